/*
 * Builds the tabbed dialog for the lower boundary of a location. The constructor reads the option
 * code from the current LOCATIONS row, hands captions, description and table list to the paged
 * base view, then adds one tab per option. Two tabs are time-series pages set up by a
 * TBoundaryTimeSeries record, three are forms bound to one table each, and three show just a line
 * of text. The order of the addTab calls must stay that of the option codes, and ShowPages comes
 * last, once the tabs exist.
 */
#include "Boundaries.h"

#include "BoundaryTimeSeriesPage.h"
#include "DACLiterals.h"
#include "DACQuery.h"
#include "DataModule.h"
#include "DataViewPages.h"
#include "UserInteraction.h"
#include "ViewFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Reads the code from the row LOCATIONS stands on now, so the caller must have the right location
// current. The constructor uses it twice: for the description and for the page to open.
QString SelectedOption(TdmVados &aDM)
{
    return aDM.Table(QStringLiteral("LOCATIONS")).AsString(QStringLiteral("LBONAMECODE"));
}

// The option's description; codes are compared upper-cased.
QString LowerBoundaryDescription(TdmVados &aDM, const QString &aCode)
{
    // The code is spliced into the SQL text, so it goes through QuotedSQLStr first. UPPER on both
    // sides lets a code stored as "abc" find "ABC".
    const auto query =
        aDM.SelectQuery(QStringLiteral("SELECT DESCRIPTION FROM LBONAMES WHERE UPPER(LBONAMECODE)=UPPER(%1)")
                            .arg(QuotedSQLStr(aCode)));
    // Without a matching option the query stands on no valid row, and the description becomes an
    // empty string.
    return query->Query().isValid() ? query->Query().value(0).toString() : QString();
}

// A page of one row's fields and "Comments...".
QWidget *FieldsPage(TdmVados &aDM, const QString &aTable, const QList<TEditorField> &aFields,
                    QWidget *aParent)
{
    TTableDataset &table = aDM.Table(aTable);
    auto *page = new QWidget(aParent);
    QFormLayout *form = BoundFieldsForm(aDM, table, aFields, page);
    // The table name is part of the button's object name, for example btnCommentsLOCATIONLBOQHS,
    // which keeps the names apart between the field pages.
    form->addRow(QString(), CommentsButton(table, QStringLiteral("btnComments") + aTable, page));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

// Page for an option without a table of its own. The label has the same object name on each such
// page, so a search for it has to start from the page, not from the whole view.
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

// The values fill TBoundaryTimeSeries by position, so their order must follow the members of the
// struct. The "true" makes the navigator ask before it deletes a row.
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

// Same layout as GroundwaterLevels, but with "false" the navigator deletes a row without asking.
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

// The description is looked up while the base class is still being set up, hence the parameter aDM
// here and the inherited FDM in the body.
TfrmBoundaries::TfrmBoundaries(TdmVados &aDM, QWidget *aParent)
    : TfrmPagedDataView(aDM,
                        {QStringLiteral("frmBoundaries"), QStringLiteral("Lower Boundary Conditions"),
                         HelpContext, QStringLiteral("Selected Lower Boundary Condition:"),
                         QStringLiteral("edtLBONAME"), LowerBoundaryDescription(aDM, SelectedOption(aDM)),
                         LowerBoundaryTables()},
                        aParent)
{
    // Shows the busy cursor until the constructor returns, as building the pages reads several
    // tables.
    TBusyCursor busy;
    QTabWidget *pages = Pages();
    pages->setUsesScrollButtons(false); // every option's tab in sight
    // In the order of LowerBoundaryPageCodes().
    pages->addTab(BoundaryTimeSeriesPage(FDM, GroundwaterLevels(), pages),
                  QStringLiteral("Time dependent groundwater level"));
    // Tab 1, counted from 0. Inserting a tab before it would shift the index of each later page.
    pages->addTab(FieldsPage(FDM, QStringLiteral("LOCATIONLBOFLUXSINES"),
                             {TextField(QStringLiteral("Average annual lower boundary flux (m.a-1):"),
                                        QStringLiteral("FLVLIQLBOAVG")),
                              TextField(QStringLiteral("Amplitude of lower boundary flux (m.a-1):"),
                                        QStringLiteral("FLVLIQLBOAMP")),
                              DayInYearField(QStringLiteral("Day when flux is at its maximum:"),
                                             QStringLiteral("DATEINYRFLVLIQLBOMAX"))},
                             pages),
                  QStringLiteral("Sine function"));
    // The shape type is picked from the NAME column of OPTSHAPEGRWLEVS, while the other fields are
    // typed in or, for the day, use the day-in-year editor.
    pages->addTab(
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
            pages),
        QStringLiteral("Cauchy"));
    pages->addTab(FieldsPage(FDM, QStringLiteral("LOCATIONLBOQHS"),
                             {TextField(QStringLiteral("Coefficient in Q(h) relationship (m d-1):"),
                                        QStringLiteral("COFFNCGRWLEV")),
                              TextField(QStringLiteral("Exponent in Q(h) relationship (m-1):"),
                                        QStringLiteral("EXPFNCGRWLEV"))},
                             pages),
                  QStringLiteral("Flux boundary condition"));
    pages->addTab(BoundaryTimeSeriesPage(FDM, PressureHeads(), pages),
                  QStringLiteral("Pressure head lower boundary conditions"));
    // This tab and the next two, at indexes 5 to 7, have no fields, yet they must be present so
    // that their options have a page to open on.
    pages->addTab(NoInputsPage(QStringLiteral("No additional inputs required."), pages),
                  QStringLiteral(" Zero flux "));
    pages->addTab(NoInputsPage(QStringLiteral("No additional input required."), pages),
                  QStringLiteral(" Free drainage "));
    pages->addTab(NoInputsPage(QStringLiteral("No additional input required."), pages),
                  QStringLiteral(" Lysimeter "));
    // Opens the page of the location's option. LowerBoundaryPageTables is passed as a function, so
    // the base view can ask for the tables of a page when it needs them.
    ShowPages(LowerBoundaryPageOf(SelectedOption(FDM)), &LowerBoundaryPageTables);
    resize(720, 520);
}

// The view lives on the stack and exec blocks, so the dialog and its pages are gone when this
// returns.
void ShowBoundaries(TdmVados &aDM, QWidget *aParent)
{
    TfrmBoundaries view(aDM, aParent);
    view.exec();
}
