// The run editor's five pages: every field bound to a column of the current
// run through one field binder, the "..." buttons, and the field handlers
// (the name, print method, hysteresis, system option, exposure type and the
// detailed output check box).

#include "MainWindow.h"

#include "RunOverrideScope.h"

#include "AsciiOnlyEdit.h"
#include "ClimateChangeScenarioForm.h"
#include "CommentsForm.h"
#include "ControlsAccess.h"
#include "DBFieldBinder.h"
#include "DataModule.h"
#include "DetailedOutputOptionsForm.h"
#include "RunEditorRules.h"
#include "RunOverrideScope.h"
#include "RunSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// Appends an empty page, so the order of the calls is the order of the tabs. The page has no
// layout yet; the Build method that receives it installs one.
QWidget *NewPage(QTabWidget *aPages, const char *aName, const char *aCaption)
{
    auto *page = new QWidget(aPages);
    page->setObjectName(QLatin1String(aName));
    aPages->addTab(page, QLatin1String(aCaption));
    return page;
}

// A control with an optional button beside it, as one form row.
QWidget *WithButton(QWidget *aControl, QPushButton *aButton)
{
    // Without a button the control itself is the row, with no wrapper around it.
    if (!aButton)
        return aControl;
    // The wrapper takes the control's place under its old parent and then becomes the parent of
    // both control and button. findChild on the window still reaches them, because it searches all
    // levels.
    auto *row = new QWidget(aControl->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    aControl->setParent(row);
    layout->addWidget(aControl, 1);
    layout->addWidget(aButton);
    return row;
}

} // namespace

// The object name is built from the column: DELTIMPRN gives "dbedtDELTIMPRN", the name
// UpdateRunEditorAccess searches for. A changed prefix or column name must be followed there. The
// form needs a parent widget by now, since the field is created under it.
QLineEdit *TfrmMain::AddRunEdit(QFormLayout *aForm, const QString &aLabel, const QString &aColumn)
{
    auto *edit = new QLineEdit(aForm->parentWidget());
    edit->setObjectName(QStringLiteral("dbedt") + aColumn);
    FRunBinder->BindEdit(edit, aColumn);
    aForm->addRow(aLabel, edit);
    return edit;
}

// aColumn is the run's column, aLookup the table that supplies the entries and aShown the column
// displayed: for the location these are LOCATIONCODE, Locations and NAME. aEditor may be null; the
// box then fills the row alone.
QComboBox *TfrmMain::AddRunLookup(QFormLayout *aForm, const QString &aLabel, const QString &aName,
                                  const QString &aColumn, const QString &aLookup, const QString &aShown,
                                  QPushButton *aEditor)
{
    auto *box = new QComboBox(aForm->parentWidget());
    box->setObjectName(aName);
    // Long descriptions do not widen the page; the list itself shows them whole.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the width hint comes from the length given here, twelve characters and
    // room for an icon, and not from the longest entry.
    box->setMinimumContentsLength(12);
    FRunBinder->BindLookup(box, aColumn, FDM->Table(aLookup), aShown);
    aForm->addRow(aLabel, WithButton(box, aEditor));
    return box;
}

QCheckBox *TfrmMain::AddRunCheck(QFormLayout *aForm, const QString &aLabel, const QString &aName,
                                 const QString &aColumn)
{
    auto *box = new QCheckBox(aForm->parentWidget());
    box->setObjectName(aName);
    FRunBinder->BindCheck(box, aColumn);
    aForm->addRow(aLabel, box);
    return box;
}

QPushButton *TfrmMain::AddEditorButton(QWidget *aParent, const QString &aName, const QString &aHint,
                                       void (TfrmMain::*aCommand)())
{
    // An editor not built yet leaves its button disabled.
    QPushButton *button = AddButton(aParent, aName, QStringLiteral("..."), aHint, aCommand);
    // Caps the width in pixels; the control beside it has the stretch in WithButton and takes the
    // rest of the row.
    button->setMaximumWidth(32);
    return button;
}

// The pesticide group and its form belong to the caller; this method appends rows to them and
// places the group in the right column. aPage must come without a layout, because the last step
// installs one and a widget holds only one.
void TfrmMain::BuildScenarioPage(QWidget *aPage, QGroupBox *aPesticide, QFormLayout *aPesticideForm)
{
    auto *scenario = new QGroupBox(QStringLiteral(" Scenario "), aPage);
    scenario->setObjectName(QStringLiteral("gbScenario"));
    auto *form = new QFormLayout(scenario);
    // Built here and not by AddRunEdit, which has no place for a button in the row. The object
    // name is therefore "dbedtRunName" and does not follow the column, NAME.
    auto *name = new QLineEdit(scenario);
    name->setObjectName(QStringLiteral("dbedtRunName"));
    FRunBinder->BindEdit(name, QStringLiteral("NAME"));
    KeepAsciiOnly(name);
    auto *comments = AddButton(scenario, "btnRunComments", "Comments...", "Comments on this run",
                               &TfrmMain::ShowRunComments);
    form->addRow(QStringLiteral("Name:"), WithButton(name, comments));
    AddRunLookup(form, "Location:", "dbcbxLocations", "LOCATIONCODE", "Locations", "NAME",
                 AddEditorButton(scenario, "btnLocations", "Locations", &TfrmMain::ShowRunLocation));
    AddRunLookup(
        form, "Crop Calendar:", "dbcbxCultivationSequences", "CULTIVATIONSEQUENCECODE",
        "CultivationSequences", "NAME",
        AddEditorButton(scenario, "btnCropCalendars", "Crop calendars", &TfrmMain::ShowRunCropCalendar));
    AddRunLookup(form, "Irrigation:", "dbcbxIrrigationSchemes", "IRRIGATIONSCHEMECODE", "IrrigationSchemes",
                 "DESCRIPTION",
                 AddEditorButton(scenario, "btnIrrigationSchemes", "Irrigation schemes",
                                 &TfrmMain::ShowRunIrrigationScheme));
    AddRunLookup(
        form, "Tillage:", "dbcbxTillageSchemes", "TILLAGESCHEMECODE", "TillageSchemes", "DESCRIPTION",
        AddEditorButton(scenario, "btnTillageSchemes", "Tillage schemes", &TfrmMain::ShowRunTillageScheme));

    auto *events = new QWidget(aPage);
    auto *eventsForm = new QFormLayout(events);
    eventsForm->setContentsMargins(0, 0, 0, 0);
    // The option shows its own value: the same column name serves as the run's column and as the
    // column displayed.
    AddRunLookup(eventsForm, "Repeat interval for application events (a):", "dbcbxOptDelTimEvt",
                 "OPTDELTIMEVT", "OptDelTimEvts", "OPTDELTIMEVT", nullptr);
    eventsForm->addRow(QString(), AddButton(events, "btnClimateChangeScenario", "Climate change scenario...",
                                            "Climate change scenario", &TfrmMain::ShowClimateChangeScenario));

    AddRunLookup(aPesticideForm, "Application:", "dbcbxApplicationSchemes", "APPLICATIONSCHEMECODE",
                 "APPLICATIONSCHEMES", "DESCRIPTION",
                 AddEditorButton(aPesticide, "btnApplicationSchemes", "Application schemes",
                                 &TfrmMain::ShowRunApplicationScheme));
    AddRunLookup(aPesticideForm, "Deposition:", "dbcbxDepositionSchemes", "DEPOSITIONSCHEMECODE",
                 "DepositionSchemes", "DESCRIPTION",
                 AddEditorButton(aPesticide, "btnDepositionSchemes", "Deposition schemes",
                                 &TfrmMain::ShowRunDepositionScheme));
    // One above the other, so that the column stays narrow enough for the window's smallest width.
    aPesticideForm->addRow(
        QString(), AddButton(aPesticide, "btnInitialConditionsPest", "Initial conditions for pesticides...",
                             "Initial conditions for pesticides", &TfrmMain::ShowInitialConditionsPest));
    aPesticideForm->addRow(QString(), AddButton(aPesticide, "btnInitialConditionsGroundWater",
                                                "Initial conditions for groundwater...",
                                                "Initial conditions for groundwater",
                                                &TfrmMain::ShowInitialConditionsGroundWater));

    // Side by side, so that the page is no taller than the others and the run grid keeps its rows.
    auto *left = new QVBoxLayout;
    left->addWidget(scenario);
    left->addWidget(events);
    // The stretch takes the spare height, so the groups stay at the top at their natural size; the
    // right column does the same.
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(aPesticide);
    right->addStretch();
    auto *layout = new QHBoxLayout(aPage);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

void TfrmMain::BuildExposurePage(QWidget *aPage)
{
    auto *layout = new QVBoxLayout(aPage);
    auto *form = new QFormLayout;
    // The form joins the page's layout before it gets rows, so that parentWidget() in the AddRun
    // helpers already returns the page.
    layout->addLayout(form);
    AddRunEdit(form, "Simulation start date (dd/mm/yyyy):", "TIMSTART");
    AddRunEdit(form, "Simulation stop date (dd/mm/yyyy):", "TIMEND");
    // OPTSYSCODE and the exposure type in the next row are among the columns RunFieldWritten
    // watches, so a new choice in either refreshes the controls' access.
    AddRunLookup(form, "System option:", "dbcbxOptSys", "OPTSYSCODE", "OPTSYS", "DESCRIPTION", nullptr);
    AddRunLookup(form, "Exposure type:", "dbcbxOptExposureTypes", "OPTEXPOSURETYPECODE", "OPTEXPOSURETYPES",
                 "DESCRIPTION", nullptr);
    auto *tier3A = new QGroupBox(QStringLiteral(" Tier 3A options "), aPage);
    tier3A->setObjectName(QStringLiteral("gbTier3A"));
    auto *tierForm = new QFormLayout(tier3A);
    AddRunEdit(tierForm, "Scaling factor for organic matter for Tier 3A location:", "CNTOMINP");
    AddRunEdit(tierForm, "pH of Tier 3A location:", "PHINP");
    AddRunEdit(tierForm, "Time interval for post-application PEC (d):", "INTPOSTAPP");
    AddRunEdit(tierForm, "Assessment for substance:", "SUBSTANCEASS");
    layout->addWidget(tier3A);
    layout->addStretch();
}

void TfrmMain::BuildOutputPage(QWidget *aPage)
{
    auto *general = new QGroupBox(QStringLiteral(" General "), aPage);
    auto *form = new QFormLayout(general);
    AddRunLookup(form, "Format of time column in output file:", "dbcbxOptDateFormat", "OPTDATEFORMATCODE",
                 "OptDateFormats", "DESCRIPTION", nullptr);
    // The shown column is the code itself. The same code decides in UpdateRunEditorAccess whether
    // the print timestep in the next row can be used.
    AddRunLookup(form, "Print method:", "dbcbxOptDelTimPrn", "OPTDELTIMPRNCODE", "OptDelTimPrns",
                 "OPTDELTIMPRNCODE", nullptr);
    AddRunEdit(form, "Print timestep (d):", "DELTIMPRN");
    AddRunEdit(form, "Depth of leaching target layer (m):", "ZTGT");
    QLineEdit *realFormat = AddRunEdit(form, "Format for reals in output file:", "REALFORMAT");
    // Hides the label together with the field and gives up the row's space; the field itself stays
    // bound to REALFORMAT.
    form->setRowVisible(realFormat, false);
    AddRunEdit(form, "Ecotoxicological Averaging Depth (m) Top:", "ZEADTOP");
    // The label continues the row above: this is the lower end of the ecotoxicological averaging
    // depth.
    AddRunEdit(form, "Bottom:", "ZEADBOT");
    QCheckBox *detailed = AddRunCheck(form, "Detailed output:", "dbcbxDETAILEDOUTPUT", "DETAILEDOUTPUT");
    AddRunCheck(form, "Output cumulative:", "dbcbxPRINTCUMULATIVES", "PRINTCUMULATIVES");
    // The value has reached the row at once; the access follows a moment later.
    connect(detailed, &QCheckBox::clicked, this, [this]() {
        // DETAILEDOUTPUT is not among the columns RunFieldWritten watches, so this timer is what
        // refreshes the access after a click. A box set by code emits no clicked signal and starts
        // no timer. With the window as context the timer's call is dropped if the window is
        // destroyed first. Guarded stands inside the timer's function because the click has long
        // been handled when that runs.
        QTimer::singleShot(100, this, [this]() { Guarded([this]() { UpdateControlsAccess(); }); });
    });
    // The button beside the group rather than below it: this page would otherwise be the tallest.
    auto *buttons = new QVBoxLayout;
    // One text line of space, about the height of the group's title, so that the button starts
    // level with the group's contents.
    buttons->addSpacing(general->fontMetrics().height());
    buttons->addWidget(AddButton(aPage, "btnDetailedOutputOptions", "Detailed output options ...",
                                 "Detailed output options", &TfrmMain::ShowDetailedOutputOptions));
    buttons->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(general, 1);
    row->addLayout(buttons);
    auto *layout = new QVBoxLayout(aPage);
    layout->addLayout(row);
    layout->addStretch();
}

void TfrmMain::BuildQolfPage(QWidget *aPage)
{
    auto *group = new QGroupBox(QStringLiteral("QOLF Control Parameters"), aPage);
    auto *form = new QFormLayout(group);
    AddRunEdit(form, "Minimum timestep (d):", "DELTIMQOLMIN");
    AddRunEdit(form, "Maximum timestep (d):", "DELTIMQOLMAX");
    AddRunEdit(form, "Tolerance in QOLF (-):", "THETATOL");
    AddRunEdit(form, "Tolerance for groundwaterlevel (m):", "GWLTOL");
    AddRunEdit(form, "Maximum number of iterations (-):", "MAXITQOL");
    AddRunLookup(form, "Option Hydrology:", "dbcbxOptHyd", "OPTHYD", "OptHyds", "DESCRIPTION", nullptr);
    // Decides whether the pressure head in the next row can be used: writing OPTHYSTERESISCODE
    // makes RunFieldWritten refresh the access, which tests the code with
    // MinimumPressureHeadEnabled.
    AddRunLookup(form, "Option Hysteresis:", "dbcbxOptHysteresisCode", "OPTHYSTERESISCODE",
                 "OptHysteresisCodes", "DESCRIPTION", nullptr);
    AddRunEdit(form, "Minimum pressure head to switch drying/wetting (cm):", "PREHEAWETDRYMIN");
    auto *layout = new QVBoxLayout(aPage);
    layout->addWidget(group);
    layout->addStretch();
}

// Everything on this page is for reading. The fields and the memo follow the current run through
// the binder; the list of overrides is no column of the run and is filled by ShowRunOverrides.
void TfrmMain::BuildRunStatusPage(QWidget *aPage)
{
    auto *layout = new QVBoxLayout(aPage);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const struct {
        const char *Label;
        const char *Column;
    } fields[] = {{"RunID:", "RUNID"},
                  {"Summary results:", "RESULTSSUMMARY"},
                  {"Detailed results:", "RESULTSDETAILED"},
                  {"Creation date:", "CREATIONDATE"},
                  {"Modification date:", "MODIFICATIONDATE"}};
    // Bound like the editable fields and then locked once, here. A rule for one of these names in
    // RunEditorControlRules would replace this access at the next update.
    for (const auto &field : fields)
        SetControlAccess(AddRunEdit(form, QLatin1String(field.Label), QLatin1String(field.Column)),
                         TControlAccess::caReadOnly);
    auto *errors = new QPlainTextEdit(aPage);
    errors->setObjectName(QStringLiteral("dbmemMODELERRORTEXT"));
    // Each line of the message keeps to one line of the memo; long ones are scrolled sideways.
    errors->setLineWrapMode(QPlainTextEdit::NoWrap);
    FRunBinder->BindMemo(errors, QStringLiteral("MODELERRORTEXT"));
    // Four lines at least, more as the window grows: the memo does not make the run editor taller.
    errors->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // With the vertical size hint ignored, this minimum is what reserves the height: four lines,
    // the frame above and below, and a small reserve. A line spacing of 16 and a frame of 1 give
    // 64 + 2 + 8 = 74 pixels.
    errors->setMinimumHeight(errors->fontMetrics().lineSpacing() * 4 + 2 * errors->frameWidth() + 8);
    SetControlAccess(errors, TControlAccess::caReadOnly);

    // Read only: overrides are set from the command line or made by a table of variations.
    FRunOverrides = new QListWidget(aPage);
    FRunOverrides->setObjectName(QStringLiteral("lstRunOverrides"));
    FRunOverrides->setSelectionMode(QAbstractItemView::NoSelection);
    FRunOverrides->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // Three lines and the same reserve, 56 pixels at a line spacing of 16. That is less than the
    // memo's minimum, which leaves room for the caption above the list.
    FRunOverrides->setMinimumHeight(FRunOverrides->fontMetrics().lineSpacing() * 3 + 8);
    FRunOverrides->setToolTip(QStringLiteral("Values the run's input file takes instead of the substance "
                                             "library's and the application scheme's"));
    // Beside the error messages, not below them: the page has the height of four lines for both.
    auto *overrides = new QVBoxLayout;
    overrides->setContentsMargins(0, 0, 0, 0);
    overrides->addWidget(new QLabel(QStringLiteral("Overrides:"), aPage));
    overrides->addWidget(FRunOverrides, 1);
    auto *messagesAndOverrides = new QHBoxLayout;
    // The stretches share the width 3 to 2: of 500 pixels about 300 go to the messages and 200 to
    // the overrides.
    messagesAndOverrides->addWidget(errors, 3);
    messagesAndOverrides->addLayout(overrides, 2);
    form->addRow(QStringLiteral("VADOS error messages:"), messagesAndOverrides);
}

void TfrmMain::ShowRunOverrides()
{
    // Harmless before the status page is built or while there is no data module: the call then
    // does nothing.
    if (!FRunOverrides || !FDM)
        return;
    // Cleared before the table is tested, so that a closed or empty RUNS table leaves an empty
    // list and not the texts of the run shown before.
    FRunOverrides->clear();
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    if (runs.Active() && !runs.IsEmpty())
        FRunOverrides->addItems(RunOverrideTexts(*FDM, CurrentRunID()));
}

void TfrmMain::BuildEditPages(QWidget *aScenario, QGroupBox *aPesticide, QFormLayout *aPesticideForm)
{
    // Comes before the pages, since each AddRun helper binds its control through this object. The
    // window is its parent and deletes it.
    FRunBinder = new TDBFieldBinder(FDM->Table(QStringLiteral("RUNS")), this);
    BuildScenarioPage(aScenario, aPesticide, aPesticideForm);
    BuildExposurePage(NewPage(FEditPages, "tsExposureControl", "Exposure Control"));
    BuildOutputPage(NewPage(FEditPages, "tsOutputControl", "Output Control"));
    BuildQolfPage(NewPage(FEditPages, "tsQolf", "Qolf Hydrological Module"));
    BuildRunStatusPage(NewPage(FEditPages, "tsRunStatus", "Run Status"));
    // Connected once the pages stand, because the handler may go on to update controls that are
    // looked up by name. The column's name is all that is passed on; the handler reads values from
    // the row.
    connect(FRunBinder, &TDBFieldBinder::valueWritten, this,
            [this](const QString &aColumn) { Guarded([&]() { RunFieldWritten(aColumn); }); });
}

// Runs after the binder has written aColumn into the row. NAME touches only DISABLERESULTS, and
// only in a row being edited; OPTSYSCODE only refreshes the access; a column such as ZTGT does
// neither.
void TfrmMain::RunFieldWritten(const QString &aColumn)
{
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    // Renaming keeps the results (a new run has none to keep).
    if (aColumn == QLatin1String("NAME") && runs.State() == TDatasetState::dsEdit)
        runs.SetValue(QStringLiteral("DISABLERESULTS"), QStringLiteral("No"));
    // The columns whose values decide which controls can be used. A rule that comes to depend on
    // another column needs that column here, or the controls keep their old access after a change.
    // The detailed output check box has its own delayed refresh in BuildOutputPage.
    static const QStringList accessColumns = {"OPTSYSCODE", "OPTEXPOSURETYPECODE", "OPTDELTIMPRNCODE",
                                              "OPTHYSTERESISCODE"};
    if (accessColumns.contains(aColumn))
        UpdateControlsAccess();
}

// A changed comment leaves the run's row in edit; nothing is posted here.
void TfrmMain::ShowRunComments()
{
    TfrmComments comments(FDM->Table(QStringLiteral("RUNS")), QStringLiteral("COMMENTS"), this);
    comments.exec();
}

void TfrmMain::ShowDetailedOutputOptions()
{
    // The options are opened by run ID and not on the row being edited, so pending edits are
    // posted first and the ID is read after that. An exception from the post keeps the dialog from
    // opening.
    PostRunsIfEditing(*FDM);
    TfrmDetailedOutputOptions2 options(*FDM, CurrentRunID(), this);
    options.exec();
}

// No post comes first, unlike the detailed output options: this dialog edits columns of the run's
// current row itself and leaves them pending.
void TfrmMain::ShowClimateChangeScenario()
{
    TfrmClimageChangeScenario::ShowForCurrentRun(*FDM, this);
}

// Works in two passes. The rules set the access control by control, then the print timestep and
// the pressure head get their own conditions, which must come last because they overrule the first
// pass.
void TfrmMain::UpdateRunEditorAccess()
{
    // Without a run there are no values to judge by, and the controls keep the access they have.
    if (FState->RunCount() <= 0)
        return;
    // Read once, so that all rules judge the same state. The values are matched by position:
    // restricted run, groundwater exposure, detailed output.
    const TRunEditorPredicates predicates{FState->IsRestrictedRun(), FState->IsGroundWaterExposure(),
                                          FState->DetailedOutputRequested()};
    for (const TRunEditorControlRule &rule : RunEditorControlRules()) {
        // The name in the rule is the only link to the control. A rule whose control is not found
        // is passed over without a message.
        auto *control = findChild<QWidget *>(rule.ControlName);
        if (!control)
            continue;
        const TRunEditorAccess access = RunEditorAccess(rule.Rule, predicates);
        // A control listed as unavailable stays disabled whatever its rule says, and its access is
        // not set.
        if (FUnavailable.contains(rule.ControlName)) {
            control->setEnabled(false);
            continue;
        }
        // Hidden and read only are carried over; whatever remains counts as editable.
        SetControlAccess(control, access == TRunEditorAccess::reHidden     ? TControlAccess::caHidden
                                  : access == TRunEditorAccess::reReadOnly ? TControlAccess::caReadOnly
                                                                           : TControlAccess::caEditable);
    }
    // Grey as well as disabled, so that the field looks as unavailable as it is.
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    auto *timestep = findChild<QLineEdit *>(QStringLiteral("dbedtDELTIMPRN"));
    const bool timestepEnabled = PrintTimestepEnabled(runs.AsString(QStringLiteral("OPTDELTIMPRNCODE")));
    // Set in both directions, so this replaces any access the rules gave the field.
    SetControlAccess(timestep, timestepEnabled ? TControlAccess::caEditable : TControlAccess::caReadOnly);
    timestep->setEnabled(timestepEnabled);
    auto *pressureHead = findChild<QLineEdit *>(QStringLiteral("dbedtPREHEAWETDRYMIN"));
    const bool pressureHeadEnabled =
        MinimumPressureHeadEnabled(runs.AsString(QStringLiteral("OPTHYSTERESISCODE")));
    // Only locks, unlike the timestep. When the code allows the field, the access it already has
    // stands, so a rule that hides or locks it is not undone.
    if (!pressureHeadEnabled)
        SetControlAccess(pressureHead, TControlAccess::caReadOnly);
    // Set in either case, so that the field comes back to life when the hysteresis option changes
    // again.
    pressureHead->setEnabled(pressureHeadEnabled);
}
