// The widgets and menus of the main window. A command whose window is not
// built yet is created without a handler and stays disabled.

#include "MainWindow.h"

#include "ControlsAccess.h"
#include "DataModule.h"
#include "DatasetGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the main window's menus, panels, run grid and run editor and wires them to its commands.
// BuildLayout drives the rest and needs FDM in place, since the grid and the change signals use
// its RUNS table. Commands pass through AddCommand or AddButton, which run the given method inside
// Guarded; a null method puts the object name in FUnavailable instead. Controls used elsewhere in
// the window are kept in fields, and the object names are the keys by which controls can be found.
QAction *TfrmMain::AddCommand(QMenu *aMenu, const QString &aName, const QString &aText,
                              void (TfrmMain::*aCommand)())
{
    QAction *action = aMenu->addAction(aText);
    action->setObjectName(aName);
    if (aCommand)
        connect(action, &QAction::triggered, this,
                [this, aCommand]() { Guarded([&]() { (this->*aCommand)(); }); });
    else
        FUnavailable.insert(aName);
    return action;
}

// Button counterpart of AddCommand. Without a command it also disables the button on the spot,
// besides recording its name in FUnavailable.
QPushButton *TfrmMain::AddButton(QWidget *aParent, const QString &aName, const QString &aText,
                                 const QString &aHint, void (TfrmMain::*aCommand)())
{
    auto *button = new QPushButton(aText, aParent);
    button->setObjectName(aName);
    button->setToolTip(aHint);
    // An auto-default button can answer the Enter key inside a dialog; this rules it out whatever
    // parent is passed.
    button->setAutoDefault(false);
    if (aCommand)
        connect(button, &QPushButton::clicked, this,
                [this, aCommand]() { Guarded([&]() { (this->*aCommand)(); }); });
    else {
        FUnavailable.insert(aName);
        button->setEnabled(false);
    }
    return button;
}

void TfrmMain::BuildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    AddCommand(file, "mnuFileNew", "&New VADOS database...", &TfrmMain::NewDatabase);
    AddCommand(file, "mnuFileOpen", "&Open VADOS database...", &TfrmMain::OpenDatabase);
    AddCommand(file, "mnuFileSaveAs", "&Save VADOS database as...", &TfrmMain::SaveDatabaseAs);
    AddCommand(file, "mnuFileClose", "&Close VADOS database", &TfrmMain::CloseDatabase);
    file->addSeparator();
    AddCommand(file, "mnuFileExit", "E&xit", &TfrmMain::ExitProgram);

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    AddCommand(edit, "mnuProjects", "&Projects...", &TfrmMain::ShowProjects);
    edit->addSeparator();
    AddCommand(edit, "mnuEditLocations", "Locations...", &TfrmMain::ShowLocations);
    AddCommand(edit, "mnuEditCropCalendars", "Crop Calendars...", &TfrmMain::ShowCropCalendars);
    AddCommand(edit, "mnuEditIrrigationSchemes", "Irrigation Schemes...", &TfrmMain::ShowIrrigationSchemes);
    AddCommand(edit, "mnuEditSubstances", "Substances...", &TfrmMain::OpenSubstanceLibrary);
    AddCommand(edit, "mnuEditApplicationSchemes", "Application Schemes...",
               &TfrmMain::ShowApplicationSchemes);
    AddCommand(edit, "mnuEditDepositionSchemes", "Deposition Schemes...", &TfrmMain::ShowDepositionSchemes);

    QMenu *runs = bar->addMenu(QStringLiteral("&Runs"));
    runs->setObjectName(QStringLiteral("mnuRuns"));
    QAction *calculate =
        AddCommand(runs, "mnuRunsCalculate", "&Calculate Selected Runs", &TfrmMain::Calculate);
    // F9 belongs to the menu action, so the Calculate button in the tool panel has no shortcut of
    // its own.
    calculate->setShortcut(Qt::Key_F9);
    AddCommand(runs, "mnuRunsDeleteSelectedOutput", "&Delete Output of Selected Run",
               &TfrmMain::DeleteSelectedOutput);
    runs->addSeparator();
    AddCommand(runs, "mnuRunsSelectAllRuns", "Select &All Runs for execution", &TfrmMain::SelectAllRuns);
    AddCommand(runs, "mnuRunsDeselectAllRuns", "D&eselect All Runs for execution",
               &TfrmMain::DeselectAllRuns);
    runs->addSeparator();
    AddCommand(runs, "mnuRunsArchiveSelectedRun", "Archive Selected Run...", &TfrmMain::ArchiveSelectedRun);
    AddCommand(runs, "mnuRunsMoveSelectedRunToOtherProject", "Move Selected Run to other Project...",
               &TfrmMain::MoveSelectedRunToOtherProject);
    runs->addSeparator();
    AddCommand(runs, "mnuRunsFromTable", "Runs from a table...", &TfrmMain::StartRunsFromTable);
    AddCommand(runs, "mnuRunsEnsemble", "Ensemble...", &TfrmMain::StartEnsemble);
    AddCommand(runs, "mnuRunsEnsembleResults", "Ensemble results...", &TfrmMain::ShowEnsembleResultsWindow);
    AddCommand(runs, "mnuRunsFitToMeasurements", "Fit to measurements...", &TfrmMain::StartFitToMeasurements);

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    AddCommand(view, "mnuViewInputFile", "Input File", &TfrmMain::ViewInputFile);
    AddCommand(view, "mnuViewSummaryOutputFile", "Summary Output File", &TfrmMain::ViewSummaryOutputFile);
    AddCommand(view, "mnuViewDetailedOutputFile", "Detailed Output File", &TfrmMain::ViewDetailedOutputFile);
    AddCommand(view, "mnuViewLogFile", "Log File", &TfrmMain::ViewLogFile);
    AddCommand(view, "mnuViewErrorFile", "Error File", &TfrmMain::ViewErrorFile);

    QMenu *graphs = bar->addMenu(QStringLiteral("&Graphs"));
    graphs->setObjectName(QStringLiteral("mnuGraphs"));
    AddCommand(graphs, "mnuGraphsPredefined", "&Predefined Summary Graphs...",
               &TfrmMain::ShowPredefinedGraphs);
    AddCommand(graphs, "mnuGraphsUserDefined", "&User Defined Graphs...", &TfrmMain::ShowUserDefinedGraphs);
    AddCommand(graphs, "mnuGraphsTemplates", "Graph &Templates...", &TfrmMain::ShowGraphTemplates);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelpMenu"));
    // The menu and the action that opens it from the bar are two objects, so they get two names:
    // mnuHelpMenu and mnuHelp.
    help->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    AddCommand(help, "mnuHelpWhatsNew", "What's New...", &TfrmMain::OpenWhatsNew);
    QMenu *support = help->addMenu(QStringLiteral("VADOS User Support"));
    support->setObjectName(QStringLiteral("mnuHelpSupport"));
    AddCommand(support, "mnuHelpEmail", "VADOS e-mail address...", &TfrmMain::ShowSupportAddress);
    AddCommand(support, "mnuHelpTheory", "VADOS Theory Document...", &TfrmMain::OpenTheoryDocument);
    AddCommand(support, "mnuHelpManual", "VADOS User Manual Version...", &TfrmMain::OpenUserManual);
    AddCommand(support, "mnuHelpWebsite", "VADOS website...", &TfrmMain::OpenWebsite);
    help->addSeparator();
    AddCommand(help, "mnuHelpAbout", "&About TRAXOVADOS...", &TfrmMain::ShowAbout);
}

QWidget *TfrmMain::BuildToolPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMain"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0); // the window's own margin is enough
    layout->addWidget(
        AddButton(panel, "btnProjects", "Projects", "Select or Edit Projects", &TfrmMain::ShowProjects));
    layout->addWidget(
        AddButton(panel, "btnCalculate", "Calculate", "Simulate selected runs", &TfrmMain::Calculate));
    layout->addWidget(
        AddButton(panel, "btnRunsWizard", "Wizard", "Generate runs with the wizard", &TfrmMain::StartWizard));
    // Kept in a field because OnlyInputFiles reads its state when a calculation asks for it.
    FCreateOnlyInputFiles = new QCheckBox(QStringLiteral("Create only input files on Calculate"), panel);
    FCreateOnlyInputFiles->setObjectName(QStringLiteral("cbCreateOnlyInputFiles"));
    // The clicked signal comes from the user's click and not from setChecked, so setting the box
    // from code brings up no message.
    connect(FCreateOnlyInputFiles, &QCheckBox::clicked, this,
            [this]() { Guarded([this]() { CreateOnlyInputFilesClicked(); }); });
    layout->addSpacing(12);
    layout->addWidget(FCreateOnlyInputFiles);
    layout->addStretch();
    return panel;
}

// Builds the run grid and the buttons beside it. The grid shares a stack with a waiting label, so
// one can take the other's place without the layout moving.
QWidget *TfrmMain::BuildBrowseRuns()
{
    FBrowseRuns = new QGroupBox(QStringLiteral(" Browse Runs "), this);
    FBrowseRuns->setObjectName(QStringLiteral("gbBrowseRuns"));
    FGridStack = new QStackedWidget(FBrowseRuns);
    // The three lists run in parallel, one entry per column: NAME, for instance, is headed "Name"
    // and gets width 330. A column added to one list must be added to the others at the same
    // position.
    FRunsGrid =
        new TDatasetGrid(FDM->Table(QStringLiteral("RUNS")),
                         {"RUNID", "SELECTEDFOREXECUTION", "NAME", "RESULTSSUMMARY", "RESULTSDETAILED"},
                         {"RunID", "Selected", "Name", "ResultsSummary", "ResultsDetailed"},
                         {48, 57, 330, 88, 81}, FGridStack);
    FRunsGrid->setObjectName(QStringLiteral("grdRuns"));
    FRunsGrid->setToolTip(QStringLiteral("Double click to select for execution"));
    // The clicked cell is not passed on: the toggle works on the current run of the data module,
    // whichever column was hit.
    connect(FRunsGrid, &QAbstractItemView::doubleClicked, this,
            [this]() { Guarded([this]() { ToggleSelectedForExecution(); }); });
    FRunsGrid->SetCentred({"RUNID", "SELECTEDFOREXECUTION", "RESULTSSUMMARY", "RESULTSDETAILED"});
    // Otherwise the last column would grow to fill the grid instead of keeping its given width.
    FRunsGrid->horizontalHeader()->setStretchLastSection(false);
    auto *wait = new QLabel(QStringLiteral("Wait for grid to be displayed ..."), FGridStack);
    wait->setObjectName(QStringLiteral("lblWaitForGrid"));
    wait->setAlignment(Qt::AlignCenter);
    // A stacked widget shows the first page added, so the grid is visible at the start and the
    // label is not.
    FGridStack->addWidget(FRunsGrid);
    FGridStack->addWidget(wait);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(AddButton(FBrowseRuns, "btnReports", "Reports", "Shows a report of the selected run",
                                 &TfrmMain::ShowRunReports));
    buttons->addWidget(AddButton(FBrowseRuns, "btnUserDefinedGraphs", "Graphs, user defined",
                                 "Show user defined graphs of the selected run",
                                 &TfrmMain::ShowUserDefinedGraphs));
    buttons->addWidget(AddButton(FBrowseRuns, "btnPredefinedGraphs", "Graphs, predefined",
                                 "Show predefined graphs of the selected run",
                                 &TfrmMain::ShowPredefinedGraphs));
    buttons->addWidget(
        AddButton(FBrowseRuns, "btnCopy", "Copy", "Copies the selected run", &TfrmMain::CopyRun));
    // The stretch takes the spare height and pushes the navigator to the bottom of the column.
    buttons->addStretch();
    buttons->addWidget(BuildRunNavigator(FBrowseRuns));
    auto *layout = new QHBoxLayout(FBrowseRuns);
    layout->addWidget(FGridStack, 1);
    layout->addLayout(buttons);
    return FBrowseRuns;
}

// Builds the row of small run buttons from a table, so a further button needs only a further row
// with its name, text, hint and command.
QWidget *TfrmMain::BuildRunNavigator(QWidget *aParent)
{
    auto *navigator = new QWidget(aParent);
    navigator->setObjectName(QStringLiteral("navRunsFull"));
    auto *layout = new QHBoxLayout(navigator);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    const struct {
        const char *Name;
        const char *Text;
        const char *Hint;
        void (TfrmMain::*Command)();
    } buttons[] = {{"navRunsFirst", "|<", "First run", &TfrmMain::NavigateRunsFirst},
                   {"navRunsLast", ">|", "Last run", &TfrmMain::NavigateRunsLast},
                   {"navRunsDelete", "-", "Delete run", &TfrmMain::NavigateRunsDelete},
                   {"navRunsPost", "\u2713", "Post edit", &TfrmMain::NavigateRunsPost},
                   {"navRunsCancel", "x", "Cancel edit", &TfrmMain::NavigateRunsCancel}};
    for (const auto &button : buttons) {
        // The text goes through fromUtf8 because the check mark lies outside Latin-1; names and
        // hints are plain ASCII.
        QPushButton *widget = AddButton(navigator, QLatin1String(button.Name), QString::fromUtf8(button.Text),
                                        QLatin1String(button.Hint), button.Command);
        // Five buttons of 26 with four gaps of 1 make the navigator 134 wide.
        widget->setFixedWidth(26);
        layout->addWidget(widget);
    }
    return navigator;
}

// Builds the run editor: the scenario page with the substance controls, the further pages from
// BuildEditPages, and the hidden field that reports a change of run data.
QWidget *TfrmMain::BuildEditRun()
{
    FEditRun = new QGroupBox(QStringLiteral(" Edit Run "), this);
    FEditRun->setObjectName(QStringLiteral("gbEditRun"));
    FEditPages = new QTabWidget(FEditRun);
    FEditPages->setObjectName(QStringLiteral("pcRunEditor"));

    auto *scenario = new QWidget(FEditPages);
    scenario->setObjectName(QStringLiteral("tsScenario"));
    auto *pesticide = new QGroupBox(QStringLiteral(" Pesticide and scenario dependent "), scenario);
    FSubstanceSelector = new QComboBox(pesticide);
    FSubstanceSelector->setObjectName(QStringLiteral("cbxSubstances"));
    // Sized for about 20 characters rather than for the longest item, so a long substance name
    // cannot widen the window.
    FSubstanceSelector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FSubstanceSelector->setMinimumContentsLength(20);
    // The activated signal is sent only when the user picks an item. The setCurrentIndex calls in
    // LoadSubstances and SyncSubstanceSelector therefore never write a substance back into the
    // run, which currentIndexChanged would do.
    connect(FSubstanceSelector, &QComboBox::activated, this,
            [this](int aIndex) { Guarded([&]() { SubstancePicked(aIndex); }); });
    auto *library =
        AddButton(pesticide, "btnSubstances", "...", "Substances", &TfrmMain::OpenSubstanceLibrary);
    library->setMaximumWidth(32);
    auto *substanceRow = new QHBoxLayout;
    substanceRow->addWidget(FSubstanceSelector, 1);
    substanceRow->addWidget(library);
    FKEMOPath = new QLineEdit(pesticide);
    FKEMOPath->setObjectName(QStringLiteral("edtKEMOPath"));
    SetControlAccess(FKEMOPath, TControlAccess::caReadOnly); // looks as read-only as it is
    auto *form = new QFormLayout(pesticide);
    form->addRow(QStringLiteral("Substance:"), substanceRow);
    form->addRow(QStringLiteral("KEMO path:"), FKEMOPath);
    // Added before BuildEditPages is called, so the scenario page is the first tab.
    FEditPages->addTab(scenario, QStringLiteral("Scenario"));
    // The pesticide group is passed along with its form because this method puts it into no layout
    // of the scenario page.
    BuildEditPages(scenario, pesticide, form);
    auto *layout = new QVBoxLayout(FEditRun);
    layout->addWidget(FEditPages);

    // Serves as a trigger, not as a display: it stays hidden and outside the layouts. A line edit
    // sends textChanged only when the text really differs, so setting the same text again does not
    // repeat the updates below.
    FChangeDetection = new QLineEdit(this);
    FChangeDetection->setObjectName(QStringLiteral("dbedtChangeDetection"));
    FChangeDetection->hide();
    connect(FChangeDetection, &QLineEdit::textChanged, this, [this]() {
        Guarded([this]() {
            // The selector follows the run first; the control access is worked out last, from the
            // state the other two steps leave.
            SyncSubstanceSelector();
            ShowRunOverrides();
            UpdateControlsAccess();
        });
    });
    return FEditRun;
}

// Gives the starting size: 1200 by 760, cut to the screen space less the frame, but not below the
// window's minimum. The minimum is applied last and so wins on a small screen.
QSize TfrmMain::DefaultSize(const QSize &aAvailable)
{
    // Room left for the window's title bar and border, which the window does not know before it shows.
    const QSize frame(16, 48);
    // For 1280 by 800 the limit is 1264 by 752, giving 1200 by 752. For 800 by 600 it is 784 by
    // 552, and the minimum raises the width to give 792 by 552.
    return QSize(1200, 760).boundedTo(aAvailable - frame).expandedTo(QSize(792, 545));
}

// Puts the window together: menus, panels, progress bar, size and place, then the signals of the
// RUNS table.
void TfrmMain::BuildLayout()
{
    BuildMenus();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    FToolPanel = BuildToolPanel();
    layout->addWidget(FToolPanel);
    // The grid takes what the run editor's pages leave.
    layout->addWidget(BuildBrowseRuns(), 1);
    layout->addWidget(BuildEditRun(), 0);
    setCentralWidget(central);

    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("pbCalculate"));
    FProgress->setMaximumWidth(240);
    // Hidden until SetModelRunning shows it at the start of a run.
    FProgress->hide();
    statusBar()->addPermanentWidget(FProgress);

    // The same minimum as in DefaultSize; change both together, or the starting size and the
    // smallest allowed size disagree.
    setMinimumSize(792, 545);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(DefaultSize(available.size()));
        // Centred, but never with the title bar above the screen.
        QRect placed = rect();
        placed.moveCenter(available.center());
        // On an available area of 800 by 500 at the origin the window is 792 by 545, and centring
        // puts its top at -23; the maximum brings it back to 0. Comparing with the area's own left
        // and top also respects a screen that does not start at 0.
        move(qMax(placed.left(), available.left()), qMax(placed.top(), available.top()));
    } else {
        // Without a screen to measure, an assumed 1280 by 800 gives 1200 by 752, and the position
        // is left alone.
        resize(DefaultSize(QSize(1280, 800)));
    }

    // Connected last, when the editor and the hidden field already exist for ChangeDetection to
    // work with.
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    // A braced list needs a single element type, so only signals with the same signature can share
    // this loop.
    for (auto signal : {&TTableDataset::currentChanged, &TTableDataset::rowChanged})
        connect(&runs, signal, this, [this]() { ChangeDetection(); });
    connect(&runs, &TTableDataset::resetDone, this, [this]() { ChangeDetection(); });
}
