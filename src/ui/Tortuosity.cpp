/*
 * Runs a dialog with three pages of bound parameter fields, one per model of the relative
 * diffusion coefficient, below a read-only line naming the model of the current soil profile. The
 * constructor builds the pages in step with TortuosityTables(), brings the selected model's page
 * forward and then opens the tables. Edits are posted through the data module when a page is left
 * and again in done(), which keeps the dialog open when that post is refused.
 */
#include "Tortuosity.h"

#include "ControlsAccess.h"
#include "DataModule.h"
#include "DataViewPages.h"
#include "DialogButtons.h"
#include "MainWindowState.h"
#include "PagePosting.h"
#include "ViewFields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

struct TTortuosityPage {
    const char *Title;
    QList<TEditorField> Fields;
};

// In the order of TortuosityPageCodes().
QList<TTortuosityPage> TortuosityPages()
{
    // Position is the link between a page and its table: entry 1, Troeh, is bound to
    // TortuosityTables().at(1). Moving or adding a page here needs the same change in that list
    // and in the page codes.
    return {
        {"Millington",
         {TextField(QStringLiteral("Exponent Dif Liquid Mil Nom (-):"), QStringLiteral("EXPDIFLIQMILNOM")),
          TextField(QStringLiteral("Exponent Dif Liquid Mil Den (-):"), QStringLiteral("EXPDIFLIQMILDEN")),
          TextField(QStringLiteral("Exponent Dif Gas Mil Nom (-):"), QStringLiteral("EXPDIFGASMILNOM")),
          TextField(QStringLiteral("Exponent Dif Gas Mil Den (-):"), QStringLiteral("EXPDIFGASMILDEN"))}},
        {"Troeh",
         {TextField(QStringLiteral("Coefficient Dif Gas (-):"), QStringLiteral("COFDIFGASTRO")),
          TextField(QStringLiteral("Exponent Dif Gas (-):"), QStringLiteral("EXPDIFGASTRO")),
          TextField(QStringLiteral("Coefficient Dif Liquid (-):"), QStringLiteral("COFDIFLIQTRO")),
          TextField(QStringLiteral("Exponent Dif Liquid (-):"), QStringLiteral("EXPDIFLIQTRO"))}},
        {"Currie",
         {TextField(QStringLiteral("Coefficient Dif Gas (-):"), QStringLiteral("COFDIFGASCUR")),
          TextField(QStringLiteral("Exponent Dif Gas (-):"), QStringLiteral("EXPDIFGASCUR")),
          TextField(QStringLiteral("Coefficient Dif Liquid (-):"), QStringLiteral("COFDIFLIQCUR")),
          TextField(QStringLiteral("Exponent Dif Liquid (-):"), QStringLiteral("EXPDIFLIQCUR"))}},
    };
}

} // namespace

// A negative index from TortuosityPageOf, say -1 for a code without a page, is raised to 0, so
// Millington then comes to the front.
TfrmTortuosity::TfrmTortuosity(TdmVados &aDM, QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frmTortuosity"));
    setWindowTitle(QStringLiteral("%1 - Relative Diffusion Coefficient").arg(ApplicationTitle));
    setProperty("helpContext", HelpContext);

    TTableDataset &profiles = FDM.Table(QStringLiteral("SOILPROFILES"));
    // The text is read once and not bound to the profile, so it stays as it was when the dialog
    // opened.
    auto *selected = new QLineEdit(profiles.AsString(QStringLiteral("TORTNAMECODE")), this);
    selected->setObjectName(QStringLiteral("edtTORTNAMECODE"));
    SetControlAccess(selected, TControlAccess::caReadOnly);
    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Selected Relative Diffusion Coefficient:"), selected);

    FPages->setObjectName(QStringLiteral("pgcTortuosity"));
    const QList<TTortuosityPage> pages = TortuosityPages();
    for (int page = 0; page < pages.size(); ++page) {
        TTableDataset &table = FDM.Table(TortuosityTables().at(page));
        auto *widget = new QWidget(FPages);
        widget->setObjectName(QStringLiteral("tab") + QLatin1String(pages[page].Title));
        auto *layout = new QVBoxLayout(widget);
        layout->addLayout(BoundFieldsForm(FDM, table, pages[page].Fields, widget));
        layout->addStretch();
        FPages->addTab(widget, QLatin1String(pages[page].Title));
    }
    // The selected model in front, then the tables read; the other pages stay reachable.
    FPages->setCurrentIndex(std::max(0, TortuosityPageOf(profiles.AsString(QStringLiteral("TORTNAMECODE")))));
    for (TTableDataset *table : Tables())
        FDM.OpenOrRefresh(*table);
    // Hooked up after the first page has been chosen, so that this choice does not count as
    // leaving a page. The lambda ignores the page number and hands over all the model tables.
    PostBeforeLeavingPage(FDM, FPages, [this](int) { return Tables(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FPages, 1);
    layout->addWidget(OKHelpButtons(*this));
    resize(460, 280);
}

QList<TTableDataset *> TfrmTortuosity::Tables() const
{
    QList<TTableDataset *> tables;
    for (const QString &table : TortuosityTables())
        tables.append(&FDM.Table(table));
    return tables;
}

// QDialog brings OK, Escape and the window's close button here alike. Without the base call exec()
// keeps running, and the user can correct the refused entry.
void TfrmTortuosity::done(int aResult)
{
    if (PostPendingEdits(FDM, Tables()))
        QDialog::done(aResult);
}

void ShowTortuosity(TdmVados &aDM, QWidget *aParent)
{
    TfrmTortuosity view(aDM, aParent);
    view.exec();
}
