/*
 * Builds the modal dialog that edits the diffusion parameters of the soil profile, with one tab
 * per model. TortuosityPages() describes the tabs as data, and the constructor turns each entry
 * into a form bound to the dataset named at the same index of TortuosityTables(). The model code
 * read from SOILPROFILES goes to the base class as shown text and, once the tabs exist, decides
 * which one ShowPages opens.
 */
#include "Tortuosity.h"

#include "DataModule.h"
#include "DataViewPages.h"
#include "ViewFields.h"

#include <QFormLayout>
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
    // The position in this list is the tab index and also the index into TortuosityTables(), so a
    // model added or moved here needs the same change there. Otherwise a form binds its columns to
    // another model's table.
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

QString SelectedModel(TdmVados &aDM)
{
    // Reads the dataset's current row, so the profile must be located before the view is
    // constructed.
    return aDM.Table(QStringLiteral("SOILPROFILES")).AsString(QStringLiteral("TORTNAMECODE"));
}

} // namespace

TfrmTortuosity::TfrmTortuosity(TdmVados &aDM, QWidget *aParent)
    : TfrmPagedDataView(aDM,
                        {QStringLiteral("frmTortuosity"), QStringLiteral("Relative Diffusion Coefficient"),
                         HelpContext, QStringLiteral("Selected Relative Diffusion Coefficient:"),
                         QStringLiteral("edtTORTNAMECODE"), SelectedModel(aDM), TortuosityTables()},
                        aParent)
{
    const QList<TTortuosityPage> pages = TortuosityPages();
    for (int page = 0; page < pages.size(); ++page) {
        auto *widget = new QWidget(Pages());
        // The title doubles as the object name's suffix: "Troeh" gives "tabTroeh". Renaming a tab
        // therefore changes the name by which the widget can be found.
        widget->setObjectName(QStringLiteral("tab") + QLatin1String(pages[page].Title));
        auto *layout = new QVBoxLayout(widget);
        layout->addLayout(
            BoundFieldsForm(FDM, FDM.Table(TortuosityTables().at(page)), pages[page].Fields, widget));
        // Takes up the spare height, so the fields stay together at the top of the tab.
        layout->addStretch();
        Pages()->addTab(widget, QLatin1String(pages[page].Title));
    }
    // Every page edits all three tables: the selected model is the profile's, not the page's.
    ShowPages(TortuosityPageOf(SelectedModel(FDM)), [](int) { return TortuosityTables(); });
    resize(460, 280);
}

void ShowTortuosity(TdmVados &aDM, QWidget *aParent)
{
    // exec() blocks until the dialog closes, so the view can live on the stack.
    TfrmTortuosity view(aDM, aParent);
    view.exec();
}
