/*
 * Shows the lower boundary inputs of the current location in a dialog with one tab for each
 * option. The constructor reads the option code from LOCATIONS, opens the boundary tables, builds
 * the tabs on them and opens the one that belongs to the code. The pages edit datasets that the
 * data module owns, so the dialog keeps no copies of the values. Pending edits are posted at two
 * moments: when a tab is left, for that page's tables, and when the dialog closes, for the whole
 * set.
 */
#include "Boundaries.h"

#include "BoundaryTimeSeriesPage.h"
#include "ControlsAccess.h"
#include "DACLiterals.h"
#include "DACQuery.h"
#include "DataModule.h"
#include "DataViewPages.h"
#include "DialogButtons.h"
#include "MainWindowState.h"
#include "PagePosting.h"
#include "UserInteraction.h"
#include "ViewFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// The option's description; codes are compared upper-cased.
QString LowerBoundaryDescription(TdmVados &aDM, const QString &aCode)
{
    // The code becomes a quoted SQL literal through QuotedSQLStr, so an apostrophe in it cannot
    // end the string early. A code without a row gives an empty description and no error.
    const auto query =
        aDM.SelectQuery(QStringLiteral("SELECT DESCRIPTION FROM LBONAMES WHERE UPPER(LBONAMECODE)=UPPER(%1)")
                            .arg(QuotedSQLStr(aCode)));
    return query->Query().isValid() ? query->Query().value(0).toString() : QString();
}

// A page of one row's fields and "Comments...".
QWidget *FieldsPage(TdmVados &aDM, const QString &aTable, const QList<TEditorField> &aFields,
                    QWidget *aParent)
{
    TTableDataset &table = aDM.Table(aTable);
    auto *page = new QWidget(aParent);
    QFormLayout *form = BoundFieldsForm(aDM, table, aFields, page);
    // The empty label puts the button in the column of the fields. Adding the table name keeps
    // object names apart between pages, for example "btnCommentsLOCATIONLBOQHS".
    form->addRow(QString(), CommentsButton(table, QStringLiteral("btnComments") + aTable, page));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    // Takes up the spare height, so the fields stay together at the top of the page.
    layout->addStretch();
    return page;
}

QWidget *NoInputsPage(const QString &aText, QWidget *aParent)
{
    auto *page = new QWidget(aParent);
    auto *text = new QLabel(aText, page);
    text->setObjectName(QStringLiteral("lblNoInputs"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addStretch();
    return page;
}

// Describes the groundwater series for BoundaryTimeSeriesPage: the two tables, the value column,
// its captions and the import to run. The values are matched by position, so their order must
// follow the members of TBoundaryTimeSeries. The import function captures nothing and gets data
// module and code when it is called.
TBoundaryTimeSeries GroundwaterLevels()
{
    return {QStringLiteral("LOCATIONLBOGROUNDWATERS"),
            QStringLiteral("LOCATIONLBOGROUNDWATERTS"),
            QStringLiteral("GRWLEV"),
            QStringLiteral("Grw level (cm)"),
            QStringLiteral("Groundwaterlevel (cm):"),
            true,
            [](TdmVados &aDM, const QString &aCode) { aDM.ImportGroundWaterTSDataFile(aCode); }};
}

// Laid out like GroundwaterLevels(), but with its own tables, value column MVALUE, the pressure
// head import and the opposite flag.
TBoundaryTimeSeries PressureHeads()
{
    return {QStringLiteral("LOCATIONLBODIRICHLETS"),
            QStringLiteral("LOCATIONLBODIRICHLETTS"),
            QStringLiteral("MVALUE"),
            QStringLiteral("Value (cm)"),
            QStringLiteral("Pressure Head (cm):"),
            false,
            [](TdmVados &aDM, const QString &aCode) { aDM.ImportPressureHeadTSDataFile(aCode); }};
}

} // namespace

TfrmBoundaries::TfrmBoundaries(TdmVados &aDM, QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frmBoundaries"));
    setWindowTitle(QStringLiteral("%1 - Lower Boundary Conditions").arg(ApplicationTitle));
    setProperty("helpContext", HelpContext);
    // Lives until the constructor returns, and so spans the opening of the tables and the building
    // of the pages.
    TBusyCursor busy;

    // Taken from the row on which LOCATIONS stands now. The caller must have the wanted location
    // current before it creates the dialog, as no location is passed in.
    const QString option = FDM.Table(QStringLiteral("LOCATIONS")).AsString(QStringLiteral("LBONAMECODE"));
    auto *selected = new QLineEdit(LowerBoundaryDescription(FDM, option), this);
    selected->setObjectName(QStringLiteral("edtLBONAME"));
    SetControlAccess(selected, TControlAccess::caReadOnly);
    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Selected Lower Boundary Condition:"), selected);

    // Comes before the pages are built, so that their fields are bound to tables that are open and
    // up to date.
    for (const QString &table : LowerBoundaryTables())
        FDM.OpenOrRefresh(FDM.Table(table));

    FPages->setObjectName(QStringLiteral("pgcBoundaries"));
    FPages->setUsesScrollButtons(false); // every option's tab in sight
    // In the order of LowerBoundaryPageCodes().
    FPages->addTab(BoundaryTimeSeriesPage(FDM, GroundwaterLevels(), FPages),
                   QStringLiteral("Time dependent groundwater level"));
    // The constant flux and its yearly swing are stored in one row, so a plain field page is
    // enough here; a time series page is needed where values are listed by date.
    FPages->addTab(FieldsPage(FDM, QStringLiteral("LOCATIONLBOFLUXSINES"),
                              {TextField(QStringLiteral("Average annual lower boundary flux (m.a-1):"),
                                         QStringLiteral("FLVLIQLBOAVG")),
                               TextField(QStringLiteral("Amplitude of lower boundary flux (m.a-1):"),
                                         QStringLiteral("FLVLIQLBOAMP")),
                               DayInYearField(QStringLiteral("Day when flux is at its maximum:"),
                                              QStringLiteral("DATEINYRFLVLIQLBOMAX"))},
                              FPages),
                   QStringLiteral("Sine function"));
    // Unlike the other field pages, this one also has a lookup: the field OPTSHAPEGRWLEV is tied
    // to the table OPTSHAPEGRWLEVS and its NAME column.
    FPages->addTab(
        FieldsPage(
            FDM, QStringLiteral("LOCATIONLBOHEADS"),
            {LookupField(QStringLiteral("Shape type of groundwater level:"), QStringLiteral("OPTSHAPEGRWLEV"),
                         QStringLiteral("OPTSHAPEGRWLEVS"), QStringLiteral("NAME")),
             TextField(QStringLiteral("Drainage base to correct GWL (m):"), QStringLiteral("HEADRABASE")),
             TextField(QStringLiteral("Resistance of aquitard (d):"), QStringLiteral("RSTAQT")),
             TextField(QStringLiteral("Mean hydraulic head of aquifer (m):"), QStringLiteral("HEAAQFAVG")),
             TextField(QStringLiteral("Amplitude of aquifer hydraulic head (m):"),
                       QStringLiteral("HEAAQFAMP")),
             DayInYearField(QStringLiteral("Day number with top hydraulic head:"),
                            QStringLiteral("DATEINYRHEAAQFMAX"))},
            FPages),
        QStringLiteral("Cauchy"));
    FPages->addTab(FieldsPage(FDM, QStringLiteral("LOCATIONLBOQHS"),
                              {TextField(QStringLiteral("Coefficient in Q(h) relationship (m d-1):"),
                                         QStringLiteral("COFFNCGRWLEV")),
                               TextField(QStringLiteral("Exponent in Q(h) relationship (m-1):"),
                                         QStringLiteral("EXPFNCGRWLEV"))},
                              FPages),
                   QStringLiteral("Flux boundary condition"));
    FPages->addTab(BoundaryTimeSeriesPage(FDM, PressureHeads(), FPages),
                   QStringLiteral("Pressure head lower boundary conditions"));
    // The last three options have nothing to enter but still take a tab. Leaving one out would
    // shift the tabs after it, and the index would no longer agree with LowerBoundaryPageCodes().
    // Counted from 0, "Zero flux" is tab 5, "Free drainage" 6 and "Lysimeter" 7.
    FPages->addTab(NoInputsPage(QStringLiteral("No additional inputs required."), FPages),
                   QStringLiteral(" Zero flux "));
    FPages->addTab(NoInputsPage(QStringLiteral("No additional input required."), FPages),
                   QStringLiteral(" Free drainage "));
    FPages->addTab(NoInputsPage(QStringLiteral("No additional input required."), FPages),
                   QStringLiteral(" Lysimeter "));
    // A negative page number, as for a code that has no page, falls back to the first tab.
    FPages->setCurrentIndex(std::max(0, LowerBoundaryPageOf(option)));
    // Installed after the start tab is chosen, so that choice is not treated as leaving a page.
    // The function turns a page number into that page's tables at the time it is asked.
    PostBeforeLeavingPage(FDM, FPages, [this](int aPage) { return Tables(LowerBoundaryPageTables(aPage)); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FPages, 1);
    layout->addWidget(OKHelpButtons(*this));
    resize(720, 520);
}

// Looks the names up in the data module and keeps their order. The pointers refer to the module's
// own datasets, so the receiver must not delete them.
QList<TTableDataset *> TfrmBoundaries::Tables(const QStringList &aNames) const
{
    QList<TTableDataset *> tables;
    for (const QString &name : aNames)
        tables.append(&FDM.Table(name));
    return tables;
}

// QDialog leads OK, Escape and the window's close button through done(), which makes this the one
// place to post. If posting fails, the base call is skipped and the dialog stays open with the
// edits. The tables of all pages are included, not just those of the visible tab.
void TfrmBoundaries::done(int aResult)
{
    if (PostPendingEdits(FDM, Tables(LowerBoundaryTables())))
        QDialog::done(aResult);
}

void ShowBoundaries(TdmVados &aDM, QWidget *aParent)
{
    // The dialog lives on the stack and is gone when exec() returns. Its result is not needed,
    // since the edits have been dealt with in done().
    TfrmBoundaries view(aDM, aParent);
    view.exec();
}
