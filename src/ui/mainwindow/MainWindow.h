#pragma once
// The main window: opens the database at start, shows the runs of one
// project, the run editor's pages with the substance selector, the menus and
// the tool panel, and starts every other window. Decisions live in
// TMainWindowState and the rule table (ControlsAccessRules.h); this class
// builds the widgets and wires them.
//
//   TfrmMain window;                 // opens the last database
//   if (!window.CanStart()) return;  // the reason has been shown
//   window.show();                   // the first activation loads and checks

#include "CalculateCommand.h"
#include "DACDatabaseConnection.h"
#include "KEMOLists.h"
#include "MainWindowState.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class TDBFieldBinder;
class TTableDataset;
class TDatasetGrid;
class TKEMOInterface;
class TdmVados;

// Where the database commands find the template and the engine's client
// library; the program's folder unless a test says otherwise.
struct TMainWindowPaths {
    QString TemplateDBPath = ProgramTemplateDBPath();
    QString ClientDir = ProgramClientDir();
};

class TfrmMain : public QMainWindow, public TCalculateHost
{
    Q_OBJECT
public:
    explicit TfrmMain(const TMainWindowPaths &aPaths = TMainWindowPaths(), QWidget *aParent = nullptr);
    ~TfrmMain() override;

    bool CanStart() const { return FCanStart; }
    // The size the window opens with on a screen whose free area is aAvailable: room for every page of
    // the run editor and ten runs or more in the grid; less on a small screen, where the grid gives way.
    static QSize DefaultSize(const QSize &aAvailable);
    bool FormActivated() const { return FFormActivated; }
    TdmVados *DataModule() const { return FDM.get(); }
    TMainWindowState &State() const { return *FState; }
    bool ModelIsRunning() const { return FStateModelIsRunning; }
    // The kernel Calculate starts (the staged one unless a test says otherwise).
    void SetKernelExePath(const QString &aPath) { FKernelExePath = aPath; }

    // What Calculate asks of the window.
    bool OnlyInputFiles() override;
    bool AskRunOptions(const QStringList &aCoreChoices, TCalculateOptions &aOptions) override;
    QList<TKEMOAttributeList> Substances() override;
    void SetModelRunning(bool aRunning) override;
    void BatchProgress(const TBatchProgress &aProgress) override;
    void ShowRunStatusPage() override;
    void RefreshControls() override;

    // The operations of the window (the menu commands call them).
    bool ConnectDatabase(TDBConnectionMode aMode);
    void OpenLookupTables();
    void LocateLastProject();
    void ShowProjects();
    // The scenario data editors on the current run's entry: from the Edit menu (also for a run
    // without one) and from the run editor's "..." buttons.
    void ShowApplicationSchemes();
    void ShowLocations();
    void ShowCropCalendars();
    void ShowIrrigationSchemes();
    void ShowDepositionSchemes();
    void ShowRunApplicationScheme();
    void ShowRunLocation();
    void ShowRunCropCalendar();
    void ShowRunIrrigationScheme();
    void ShowRunTillageScheme();
    void ShowRunDepositionScheme();
    // The run editor's initial conditions of the current run, after its pending edit is posted.
    void ShowInitialConditionsPest();
    void ShowInitialConditionsGroundWater();
    void UpdateTitle();
    void LoadSubstances();
    void ClearSubstances();
    void SyncSubstanceSelector();
    void CheckSubstanceChecksums();
    void CheckAllRunResultFlags();
    void UpdateControlsAccess();
    // "Calculate" and "&Calculate Selected Runs".
    void Calculate();

    // The file menu's four database commands, each after its question.
    void NewDatabase();
    void OpenDatabase();
    void SaveDatabaseAs();
    void CloseDatabase();

    // Shows an exception that reached the top of a command: nothing for a
    // silent abort, the database's sentence for a database error, otherwise its message.
    void ShowException(const std::exception &aError);

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;

private:
    // MainWindowLayout.cpp
    void BuildLayout();
    void BuildMenus();
    QWidget *BuildToolPanel();
    QWidget *BuildBrowseRuns();
    QWidget *BuildRunNavigator(QWidget *aParent);
    QWidget *BuildEditRun();
    QAction *AddCommand(QMenu *aMenu, const QString &aName, const QString &aText,
                        void (TfrmMain::*aCommand)());
    QPushButton *AddButton(QWidget *aParent, const QString &aName, const QString &aText, const QString &aHint,
                           void (TfrmMain::*aCommand)());

    // MainWindowEditPages.cpp
    void BuildEditPages(QWidget *aScenario, QGroupBox *aPesticide, QFormLayout *aPesticideForm);
    void BuildScenarioPage(QWidget *aPage, QGroupBox *aPesticide, QFormLayout *aPesticideForm);
    void BuildExposurePage(QWidget *aPage);
    void BuildOutputPage(QWidget *aPage);
    void BuildQolfPage(QWidget *aPage);
    void BuildRunStatusPage(QWidget *aPage);
    QLineEdit *AddRunEdit(QFormLayout *aForm, const QString &aLabel, const QString &aColumn);
    QComboBox *AddRunLookup(QFormLayout *aForm, const QString &aLabel, const QString &aName,
                            const QString &aColumn, const QString &aLookup, const QString &aShown,
                            QPushButton *aEditor);
    QCheckBox *AddRunCheck(QFormLayout *aForm, const QString &aLabel, const QString &aName,
                           const QString &aColumn);
    QPushButton *AddEditorButton(QWidget *aParent, const QString &aName, const QString &aHint,
                                 void (TfrmMain::*aCommand)() = nullptr);
    // The name keeps the results; the option lookups change the access at once.
    void RunFieldWritten(const QString &aColumn);
    void ShowRunComments();
    void ShowClimateChangeScenario();
    void ShowDetailedOutputOptions();
    // The page rules for the current run, after the window's rule table.
    void UpdateRunEditorAccess();

    // MainWindow.cpp
    bool OpenDatabaseAtStart(QString &aReason);
    void FirstActivation();
    void AfterConnect(TDBConnectionMode aMode);
    void ShowNoRunsYet();
    void ChangeDetection();
    void SetWalking(bool aWalking);
    // Commands show the busy cursor and leave it on; the idle handler ends
    // every one shown and sets the confirmation guard again.
    void ShowBusyCursor();
    void EndBusyCursors();
    void Idle();
    // Runs a command with every exception shown once.
    void Guarded(const std::function<void()> &aCommand);

    // MainWindowCommands.cpp
    bool AskDatabaseQuestion(const QString &aQuestion);
    // The question, then the mode, then what follows a changed database.
    void DatabaseCommand(const QString &aQuestion, TDBConnectionMode aMode);
    void SubstancePicked(int aIndex);
    void OpenSubstanceLibrary();
    void ShowAbout();
    void ShowSupportAddress();
    void OpenWhatsNew();
    void OpenTheoryDocument();
    void OpenUserManual();
    void OpenWebsite();
    QString SysDbInfoText(const QString &aColumn);
    void ViewRunFile(const QString &aPath);
    void ViewSummaryOutputFile();
    void ViewDetailedOutputFile();
    void ViewLogFile();
    void ViewErrorFile();
    void CreateOnlyInputFilesClicked();

    // MainWindowRunCommands.cpp
    void ToggleSelectedForExecution();
    void CopyRun();
    // The record navigator: each action, then the access and the grid focused.
    void NavigateRuns(const std::function<void(TTableDataset &aRuns)> &aAction);
    void NavigateRunsFirst();
    void NavigateRunsLast();
    void NavigateRunsDelete();
    void NavigateRunsPost();
    void NavigateRunsCancel();
    void SetAllSelected(bool aSelected);
    void SelectAllRuns();
    void DeselectAllRuns();
    void DeleteSelectedOutput();
    void ViewInputFile();
    void ShowPredefinedGraphs();
    void ShowRunReports();

    // MainWindowGraphCommands.cpp
    void ShowUserDefinedGraphs();
    void ShowGraphTemplates();

    void ArchiveSelectedRun();
    void MoveSelectedRunToOtherProject();
    void StartWizard();
    void StartRunsFromTable();
    // "Ensemble..." on the current run; "Ensemble results..." of the current project when it is one.
    void StartEnsemble();
    void ShowEnsembleResultsWindow();
    void StartFitToMeasurements();
    // After a wizard or a table made runs: the project that received them shown, aRunToShow current.
    void ShowGeneratedRuns(int aRunToShow);
    // The current run's overrides in the run editor's read-only list.
    void ShowRunOverrides();
    int CurrentRunID() const;
    void ExitProgram();

    bool FCanStart = false;
    bool FCanFormActivate = false;
    bool FFormActivated = false;
    TDACDatabase *FDB = nullptr;
    TKEMOInterface *FKEMO = nullptr;
    QString FKEMOChecksumName;
    bool FStateModelIsRunning = false;

    TMainWindowPaths FPaths;
    QString FKernelExePath;
    std::unique_ptr<TdmVados> FDM;
    std::unique_ptr<TMainWindowState> FState;
    // One attribute list per entry of the substance selector.
    std::vector<TKEMOAttributeList> FSubstances;
    // Controls whose command is not built yet: they stay disabled.
    QSet<QString> FUnavailable;
    QString FLastChangeDetection;
    bool FWalking = false;
    int FBusyCursors = 0;

    QWidget *FToolPanel = nullptr;
    QCheckBox *FCreateOnlyInputFiles = nullptr;
    QGroupBox *FBrowseRuns = nullptr;
    QStackedWidget *FGridStack = nullptr;
    TDatasetGrid *FRunsGrid = nullptr;
    QGroupBox *FEditRun = nullptr;
    QTabWidget *FEditPages = nullptr;
    QComboBox *FSubstanceSelector = nullptr;
    QLineEdit *FKEMOPath = nullptr;
    QLineEdit *FChangeDetection = nullptr;
    TDBFieldBinder *FRunBinder = nullptr;
    QListWidget *FRunOverrides = nullptr;
    QProgressBar *FProgress = nullptr;
};
