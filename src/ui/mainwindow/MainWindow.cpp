// Creation, first activation, database connection, the checks, the rule
// table applied to the controls, closing and destruction of the main window.

#include "MainWindow.h"

#include "EnsembleStore.h"

#include "ControlsAccess.h"
#include "ControlsAccessRules.h"
#include "DACErrors.h"
#include "DataModule.h"
#include "DatasetGrid.h"
#include "EngineSettings.h"
#include "Exceptions.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "KEMORegistry.h"
#include "KEMOSubstances.h"
#include "RunSelection.h"
#include "UserInteraction.h"
#include "VersionInfo.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

// Brings the main window up and down around one database connection. The constructor opens the
// database before it builds any widget, and a failure there leaves a window without layout that
// only reports the reason. The first show then queues the loading of substances, lookup tables and
// runs, followed by the checks. Afterwards the control rules are re-evaluated from the state
// object whenever the connection changes, and the event loop's idle signal takes back busy cursors
// and protects the tables again. Commands run through one guard that turns exceptions into
// messages.
TfrmMain::TfrmMain(const TMainWindowPaths &aPaths, QWidget *aParent) : QMainWindow(aParent), FPaths(aPaths)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("This should not show"));
    UserInteraction().BeginBusyCursor();
    QString reason;
    try {
        FCanStart = OpenDatabaseAtStart(reason);
    } catch (const EDatabaseError &error) {
        FCanStart = false;
        // FDB is still null when the failure came before ConnectDatabase fetched it; the
        // exception's own message is used then.
        reason = FDB ? FDB->GetDBError(error) : error.message();
    } catch (const ETraxoError &error) {
        FCanStart = false;
        reason = error.message();
    } catch (const std::exception &error) {
        FCanStart = false;
        reason = QString::fromLocal8Bit(error.what());
    }
    if (FCanStart) {
        // Built only after the database is open, so code reached from OpenDatabaseAtStart has to
        // cope with widget pointers that are still null, as UpdateControlsAccess does.
        BuildLayout();
        FEditPages->setCurrentIndex(0); // "Scenario"
        FKEMO = TKEMOInterface::Created() ? &TKEMOInterface::GetSingleton() : nullptr;
        FKEMOChecksumName = FKEMO ? FKEMO->ChecksumName() : QString();
        FStateModelIsRunning = false;
        // Idle: the normal cursor comes back and the confirmation guard is set again.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &TfrmMain::Idle);
    } else {
        // Ended before the message, so that the user does not answer it under a busy cursor.
        UserInteraction().EndBusyCursor();
        UserInteraction().Error(
            reason.isEmpty()
                ? QStringLiteral("%1 cannot start.").arg(ApplicationTitle)
                : QStringLiteral("%1 cannot start. Reason :\r\r%2").arg(ApplicationTitle, reason));
        // The program ends: main() sees CanStart() false and leaves the event loop out.
        return;
    }
    FCanFormActivate = FCanStart;
    UserInteraction().EndBusyCursor();
}

TfrmMain::~TfrmMain()
{
    // No further idle signal may come for this window, so cursors still counted are given back
    // here.
    EndBusyCursors();
    ClearSubstances();
    // The child widgets outlive this destructor's body; without the disconnect, a text change
    // during the teardown could call into a half-dismantled window.
    if (FChangeDetection)
        FChangeDetection->disconnect(this);
    // The grid lets go of its model before the data module behind it is closed and destroyed.
    if (FRunsGrid)
        FRunsGrid->setModel(nullptr);
    if (FDM)
        FDM->DeActivateAll();
    // From here on the order follows the dependencies: FDB is only borrowed from the connection,
    // FState holds a reference to *FDM, and the data module works on the connection's database, so
    // the connection goes after all three.
    FDB = nullptr;
    FState.reset();
    FDM.reset();
    if (TDACDatabaseConnection::Created())
        TDACDatabaseConnection::DestroySingleton();
    if (FKEMO)
        TKEMOInterface::DestroySingleton();
    if (TVersionInfo::Created())
        TVersionInfo::DestroySingleton();
}

bool TfrmMain::OpenDatabaseAtStart(QString &aReason)
{
    if (!TDACDatabaseConnection::Created())
        TDACDatabaseConnection::CreateSingleton();
    FDM = std::make_unique<TdmVados>(TKEMOInterface::Created() ? &TKEMOInterface::GetSingleton() : nullptr);
    FState = std::make_unique<TMainWindowState>(*FDM);
    FState->SetWalkObserver([this](bool aWalking) { SetWalking(aWalking); });
    // The return value says whether the connection changed, not whether there is one, so the state
    // is asked for that below.
    ConnectDatabase(cmLastOpened);
    const bool connected = FState->DatabaseConnected();
    if (!connected)
        aReason = QStringLiteral("Database not connected.");
    return connected;
}

void TfrmMain::showEvent(QShowEvent *aEvent)
{
    QMainWindow::showEvent(aEvent);
    // The zero timer lets the show event finish first and runs the work from the event loop.
    // Guarded is needed inside the lambda because no caller is left there to catch an exception.
    if (FCanFormActivate && !FFormActivated)
        QTimer::singleShot(0, this, [this]() { Guarded([this]() { FirstActivation(); }); });
}

void TfrmMain::FirstActivation()
{
    // Tested again because two show events can each queue a call before the first one runs.
    if (!FCanFormActivate || FFormActivated)
        return;
    // Set before the work, so a failure further down is shown once and not repeated at the next
    // show.
    FFormActivated = true;
    ShowBusyCursor();
    repaint();
    LoadSubstances();
    OpenLookupTables();
    SyncSubstanceSelector();
    UpdateTitle();
    CheckSubstanceChecksums();
    CheckAllRunResultFlags();
    UpdateControlsAccess();
    FEditRun->hide();
    FEditRun->setVisible(FState->RunCount() > 0);
    FRunsGrid->setFocus();
    if (FState->RunCount() == 0)
        ShowNoRunsYet();
}

void TfrmMain::ShowNoRunsYet()
{
    UserInteraction().Information(NoRunsYetText());
}

bool TfrmMain::ConnectDatabase(TDBConnectionMode aMode)
{
    TDACDatabaseConnection &connection = TDACDatabaseConnection::GetSingleton();
    // Fetched before the attempt, so that error handlers can already ask it for the database's
    // wording if connecting fails.
    if (!FDB)
        FDB = &connection.DACDatabase();
    try {
        // True only when the connection was replaced or closed; otherwise caption, state and data
        // module stay as they were.
        const bool changed = TDACDatabaseConnection::GetDBConnection(
            aMode, ApplicationTitle, ApplicationTitle, QStringLiteral("Terrasim\\TRAXOVADOS555"),
            FPaths.TemplateDBPath, QStringLiteral("theDatabase"), QStringLiteral("SYSDBA"),
            DefaultEnginePassword(), dtFDFirebirdEmbedded, ApplicationTitle, FPaths.ClientDir,
            [this](TDACDatabase &) {
                if (FDM)
                    FDM->DeActivateAll();
            });
        if (changed) {
            FDB = &connection.DACDatabase();
            FState->SetDB(FDB);
            if (FDB->Connected()) {
                setWindowTitle(ConnectedCaption(ApplicationTitle, FDB->DBPathOrig(), aMode == cmLastOpened));
                FDB->SetServerBoolTrue(QStringLiteral("Yes"));
                FDB->SetServerBoolFalse(QStringLiteral("No"));
                FDM->SetDB(FDB->FDDatabase(), FDB->DBPathOrig());
            } else {
                // Ending up without a connection is a valid result only for cmClose; in any other
                // mode it is raised as an internal error and passes through the handler below.
                if (aMode != cmClose)
                    RaiseInternalError(QStringLiteral("6B0F5F0E-2C4B-4C77-9F41-5E0C3A51D2A4"));
                setWindowTitle(NoDatabaseCaption(ApplicationTitle));
            }
            UpdateControlsAccess();
        }
        return changed;
    } catch (...) {
        // A failed attempt may have changed the connection, so the controls are matched to the
        // real state before the exception goes on to the caller.
        UpdateControlsAccess();
        if (FState->DatabaseConnected())
            UserInteraction().Error(QStringLiteral("Internal error, please report."));
        throw;
    }
}

void TfrmMain::OpenLookupTables()
{
    static const QStringList lookups = {"APPLICATIONSCHEMES",
                                        "CultivationSequences",
                                        "DepositionSchemes",
                                        "IrrigationSchemes",
                                        "Locations",
                                        "TortNames",
                                        "TillageSchemes",
                                        "OptDelTimEvts",
                                        "OptHyds",
                                        "OptDateFormats",
                                        "OptReports",
                                        "OptDelTimPrns",
                                        "OptHysteresisCodes",
                                        "OptOutputDepthTypeCodes",
                                        "OPTSYS",
                                        "OPTEXPOSURETYPES"};
    for (const QString &name : lookups) {
        TTableDataset &table = FDM->Table(name);
        // A filter left from earlier use would hide entries from the lookup lists.
        if (table.Filtered())
            table.SetFiltered(false);
        FDM->OpenOrRefresh(table);
    }
    // The project is made current before RUNS is read, since the window shows the runs of one
    // project.
    LocateLastProject();
    FDM->OpenOrRefresh(FDM->Table(QStringLiteral("RUNS")));
}

void TfrmMain::LocateLastProject()
{
    TTableDataset &last = FDM->Table(QStringLiteral("PROJECTLAST"));
    if (!last.Active())
        last.Open();
    last.First();
    const QVariant projectID = last.Value(QStringLiteral("PROJECTID"));
    TTableDataset &projects = FDM->Table(QStringLiteral("PROJECTS"));
    FDM->OpenOrRefresh(projects);
    // With no remembered project, the cursor stays where opening the table left it.
    if (!projectID.isNull())
        projects.Locate(QStringLiteral("PROJECTID"), projectID);
}

void TfrmMain::UpdateTitle()
{
    if (!FState->DatabaseConnected())
        return;
    setWindowTitle(FState->TitleText(UserInterfaceVersionText()));
}

void TfrmMain::CheckSubstanceChecksums()
{
    if (!FKEMO)
        return;
    ShowBusyCursor();
    activateWindow();
    FState->CheckSubstanceChecksums(*FKEMO);
}

void TfrmMain::CheckAllRunResultFlags()
{
    ShowBusyCursor();
    activateWindow();
    FState->CheckAllRunResultFlags();
}

void TfrmMain::SetWalking(bool aWalking)
{
    FWalking = aWalking;
    FGridStack->setCurrentIndex(aWalking ? 1 : 0);
    // Updates are suppressed during the walk, so one is made at its end to catch up with the row
    // finally reached.
    if (!aWalking)
        ChangeDetection();
}

void TfrmMain::ChangeDetection()
{
    if (FWalking || !FDM)
        return;
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    // Joining both values makes a change in either one visible: run 12 with detection value 5
    // gives "12/5", and moving to run 13 with the same value gives "13/5". A closed table gives an
    // empty text.
    const QString text = runs.Active() ? runs.AsString(QStringLiteral("RUNID")) + QLatin1Char('/') +
                                             runs.AsString(QStringLiteral("CHANGEDETECTION"))
                                       : QString();
    FChangeDetection->setText(text); // its textChanged runs the handler below once per change
}

void TfrmMain::UpdateControlsAccess()
{
    // ConnectDatabase calls this during construction, when the tool panel does not exist yet.
    if (!FState || !FToolPanel)
        return;
    // Evaluated once, so that every rule in this pass is judged on the same state.
    const TMainPredicates predicates = FState->Evaluate(FStateModelIsRunning);
    for (const TControlRule &rule : MainControlRules()) {
        const bool holds = RuleHolds(rule.Rule, predicates);
        QObject *control = findChild<QObject *>(rule.ControlName);
        if (!control)
            continue;
        // An action is not a widget, so its rule sets the enabled state whatever aspect the rule
        // names.
        if (auto *action = qobject_cast<QAction *>(control)) {
            action->setEnabled(holds && !FUnavailable.contains(rule.ControlName));
            continue;
        }
        auto *widget = qobject_cast<QWidget *>(control);
        if (!widget)
            continue;
        switch (rule.Aspect) {
        case TAccessAspect::aaEnabled:
            widget->setEnabled(holds && !FUnavailable.contains(rule.ControlName));
            break;
        case TAccessAspect::aaVisible:
            // Unlike the other two aspects, visibility ignores FUnavailable: a control without a
            // command can be shown but stays disabled.
            widget->setVisible(holds);
            break;
        case TAccessAspect::aaLevel:
            // Read-only instead of disabled when the rule does not hold.
            SetControlAccess(widget, holds && !FUnavailable.contains(rule.ControlName)
                                         ? TControlAccess::caEditable
                                         : TControlAccess::caReadOnly);
            break;
        }
    }
    // The ensemble commands: on a run, and on a project that is an ensemble.
    const bool idle = predicates.Connected && !predicates.Running;
    if (auto *ensemble = findChild<QAction *>(QStringLiteral("mnuRunsEnsemble")))
        ensemble->setEnabled(idle && FKEMO && !FDM->Table(QStringLiteral("RUNS")).IsEmpty());
    if (auto *results = findChild<QAction *>(QStringLiteral("mnuRunsEnsembleResults"))) {
        TTableDataset &projects = FDM->Table(QStringLiteral("PROJECTS"));
        // The order of the conditions matters: PROJECTID is read only from an open table that has
        // a row, and the ensemble lookup runs only when the cheaper tests pass.
        results->setEnabled(
            idle && projects.Active() && !projects.IsEmpty() &&
            EnsembleOfProject(*FDM, projects.AsInteger(QStringLiteral("PROJECTID"))).has_value());
    }
    // Runs last, so that its settings stand over those of the rule table.
    UpdateRunEditorAccess();
}

void TfrmMain::ShowBusyCursor()
{
    UserInteraction().BeginBusyCursor();
    ++FBusyCursors;
}

void TfrmMain::EndBusyCursors()
{
    // Begin and end calls must balance. FirstActivation, for example, adds one cursor itself and
    // one in each of its two checks, and the loop ends them all together.
    for (; FBusyCursors > 0; --FBusyCursors)
        UserInteraction().EndBusyCursor();
}

void TfrmMain::Idle()
{
    // Runs each time the event loop is about to wait, so it must stay cheap: with a zero count and
    // protected tables it does nothing.
    EndBusyCursors();
    if (FDM && !FDM->IsProtected())
        FDM->ProtectTables();
}

void TfrmMain::ShowException(const std::exception &aError)
{
    if (dynamic_cast<const EAbort *>(&aError))
        return;
    QString text;
    if (const auto *database = dynamic_cast<const EDatabaseError *>(&aError))
        text = FDB ? FDB->GetDBError(*database) : database->message();
    else if (const auto *traxo = dynamic_cast<const ETraxoError *>(&aError))
        text = traxo->message();
    else
        text = QString::fromLocal8Bit(aError.what());
    UserInteraction().ShowMessage(TMessageKind::mkError, text, mbOK, mbOK);
}

void TfrmMain::Guarded(const std::function<void()> &aCommand)
{
    // The exception stops here and the caller carries on after the call, so a caller that depends
    // on success has to keep its own flag, as closeEvent does.
    try {
        aCommand();
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

void TfrmMain::closeEvent(QCloseEvent *aEvent)
{
    // Refused without a question while the model is running.
    if (FStateModelIsRunning) {
        aEvent->ignore();
        return;
    }
    if (!UserInteraction().Confirm(QStringLiteral("Close %1 application ?").arg(ApplicationTitle), mbYes)) {
        aEvent->ignore();
        return;
    }
    bool closing = true;
    Guarded([&]() {
        // Set back to true only after posting succeeds. If PostRunsIfEditing throws, Guarded shows
        // the error and the flag stays false, so the window remains open with the edit pending.
        closing = false;
        if (FDM && FState->DatabaseConnected())
            PostRunsIfEditing(*FDM);
        closing = true;
    });
    if (!closing) {
        aEvent->ignore();
        return;
    }
    // Lets showEvent queue the first activation again if the closed window is shown once more.
    FFormActivated = false;
    aEvent->accept();
}
