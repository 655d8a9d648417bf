// The real main window on a template copy, offscreen: start, the checks of
// the first activation and of a project switch, closing, the database
// commands and the formats under a decimal-comma locale.

#include "MainWindowFixture.h"

#include "AboutForm.h"
#include "ArchiveDirectoryForm.h"
#include "ControlsAccessRules.h"
#include "DataModule.h"
#include "DatasetGrid.h"
#include "FileViewForm.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "KemoFixture.h"
#include "ModalDriver.h"
#include "ProjectsForm.h"
#include "RunFolders.h"
#include "TraxoApplication.h"
#include "TraxoGraphsForm.h"
#include "VersionInfo.h"
#include "WindowPictures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace
{

// A name that matches no action fails the test here and gives false instead of a crash. An
// EXPECT_FALSE around the call therefore cannot pass quietly on a misspelt name.
bool ActionEnabled(TfrmMain &aWindow, const char *aName)
{
    auto *action = aWindow.findChild<QAction *>(QLatin1String(aName));
    EXPECT_NE(action, nullptr) << aName;
    return action && action->isEnabled();
}

} // namespace

// The broken file has to be remembered and the answer to the path dialog queued before the window
// is created, because the database is opened during creation.
TEST_F(MainWindowTest, ADatabaseThatCannotBeOpenedGivesOneMessageAndNoWindow)
{
    const QString broken = FDir.WriteFile(QStringLiteral("Broken.fdb"), "not a database");
    RememberDatabase(broken);
    FForms.QueueOption(TDBPathOption::poCancel);

    // The window is created but not shown, as a start that fails must be recognised before that
    // point.
    TfrmMain &window = CreateWindow();

    EXPECT_FALSE(window.CanStart());
    // Cancelling the one dialog must end the attempt: a second request would mean that the window
    // asked again.
    ASSERT_EQ(FForms.Requests().size(), 1);
    EXPECT_EQ(FForms.Requests().at(0).Caption, QStringLiteral("An error occurred..."));
    ASSERT_EQ(FUi.Messages().size(), 1) << FUi.MessageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(FUi.Messages().at(0).Kind, TMessageKind::mkError);
    EXPECT_EQ(FUi.Messages().at(0).Text,
              QStringLiteral("TRAXOVADOS cannot start. Reason :\r\rDatabase not connected."));
    EXPECT_FALSE(window.isVisible());
    // Looks at all top-level widgets, so that a dialog or helper window left open is noticed as
    // well as the main window.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
}

// Uses the template copy as it is, with its default project and no runs, so the note about the
// Wizard has to be the sole message.
TEST_F(MainWindowTest, StartShowsTheProjectInTheCaptionAndTellsWhenItHasNoRuns)
{
    TfrmMain &window = StartWindow();

    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("TRAXOVADOS 5.5.5 - Database: %1, Project: Default project").arg(FPath));
    EXPECT_EQ(FUi.MessageTexts(),
              QStringList{
                  QStringLiteral("No runs yet in project, create new runs by clicking the Wizard button.")});
    // Zero means an open project without runs; after the database is closed the count is -1
    // instead.
    EXPECT_EQ(window.State().RunCount(), 0);
    EXPECT_FALSE(window.findChild<QWidget *>(QStringLiteral("gbEditRun"))->isVisible());
    EXPECT_TRUE(ActionEnabled(window, "mnuProjects"));
    EXPECT_FALSE(ActionEnabled(window, "mnuRunsCalculate")) << "no runs";
}

// Run 1 carries a checksum that differs from the library's and run 2 the current one. Both are
// otherwise alike, so a difference in their results afterwards can come only from the comparison
// of checksums.
TEST_F(MainWindowTest, ASubstanceChangedInTheLibraryClearsItsRunsResultsAtActivation)
{
    const QString guid = FirstStandardSubstanceGUID();
    const QString current = TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid);
    InsertRuns({RunRow(1, 1, QStringLiteral("Available"), guid, QStringLiteral("an older checksum")),
                RunRow(2, 1, QStringLiteral("Available"), guid, current)});
    for (int run : {1, 2}) {
        WriteRunFile(run, QStringLiteral("%1.sum").arg(run), SummaryWithReport());
        WriteRunFile(run, QStringLiteral("%1.out").arg(run));
    }
    const QString kept = WriteRunFile(1, QStringLiteral("%1.SWE").arg(1));

    // The rows and files must be in place before this call, because the checksums are compared
    // during the first activation.
    TfrmMain &window = StartWindow();

    EXPECT_FALSE(SumFileExists(FPath, 1));
    EXPECT_FALSE(OutFileExists(FPath, 1));
    EXPECT_TRUE(QFileInfo::exists(kept)) << "the run folder keeps its .SWE files";
    // The database has to agree with the folder: with the files of run 1 gone, its summary,
    // detailed output and report are all marked as missing.
    EXPECT_EQ(Value("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID=1").toString(),
              QStringLiteral("NotAvailable"));
    EXPECT_EQ(Value("SELECT RESULTSDETAILED FROM RUNS WHERE RUNID=1").toString(),
              QStringLiteral("NotAvailable"));
    EXPECT_EQ(Value("SELECT RESULTSREPORT FROM RUNS WHERE RUNID=1").toString(), QStringLiteral("No"));
    // The stored checksum is brought up to the library's, so the two agree from then on and the
    // run does not count as changed again.
    EXPECT_EQ(Value("SELECT SUBSTANCECHECKSUM FROM RUNS WHERE RUNID=1").toString(), current);
    // The run whose substance did not change keeps its results.
    EXPECT_TRUE(SumFileExists(FPath, 2));
    EXPECT_EQ(Value("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID=2").toString(), QStringLiteral("Available"));
    EXPECT_EQ(Value("SELECT RESULTSREPORT FROM RUNS WHERE RUNID=2").toString(), QStringLiteral("Yes"));
    EXPECT_EQ(window.findChild<QComboBox *>(QStringLiteral("cbxSubstances"))->currentIndex(), 0)
        << "the selector shows the first run's substance";
}

// The run refers to a GUID the library does not know. Activation has to empty both the reference
// and its checksum, and the selector then has no entry to show, which a QComboBox reports as index
// -1.
TEST_F(MainWindowTest, ASubstanceDeletedFromTheLibraryEmptiesItsRunsSubstance)
{
    const QString gone = QStringLiteral("{6A1D4C2B-0000-4000-8000-00000000DEAD}");
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"), gone, QStringLiteral("12345"))});

    TfrmMain &window = StartWindow();

    EXPECT_EQ(Value("SELECT COALESCE(SUBSTANCEGUID, '') FROM RUNS WHERE RUNID=1").toString(), QString());
    EXPECT_EQ(Value("SELECT COALESCE(SUBSTANCECHECKSUM, '') FROM RUNS WHERE RUNID=1").toString(), QString());
    EXPECT_EQ(window.findChild<QComboBox *>(QStringLiteral("cbxSubstances"))->currentIndex(), -1);
}

// Run 7 lies in the second project and has the current checksum, so neither the activation on
// project 1 nor a changed substance can explain the loss of its summary. What remains is the check
// of files at the project switch.
TEST_F(MainWindowTest, ASummaryFileDeletedOutsideIsNotAvailableAfterAProjectSwitch)
{
    const QString guid = FirstStandardSubstanceGUID();
    const QString checksum = TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid);
    ExecOnCopy({InsertProjectSql(2, QStringLiteral("Second"))});
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable")),
                RunRow(7, 2, QStringLiteral("Available"), guid, checksum)});
    const QString summary = WriteRunFile(7, QStringLiteral("7.sum"), SummaryWithReport());
    WriteRunFile(7, QStringLiteral("7.out"));

    TfrmMain &window = StartWindow();
    // Run 1 is already marked as having no results, so the check has nothing to change and must
    // not post the row. A needless post would show as a newer modification date.
    EXPECT_EQ(Value("SELECT MODIFICATIONDATE FROM RUNS WHERE RUNID=1").toDate(), QDate(2026, 2, 3))
        << "a run already without results is not written again";
    // Removed after the start, so that the first activation still found the file and the switch
    // below is what has to notice its absence.
    ASSERT_TRUE(QFile::remove(summary));

    // Prepared before the click on the Projects button, which does not return until the editor has
    // closed.
    WhenModal<TfrmProjects>([](TfrmProjects *aEditor) {
        TTableDataset &projects = aEditor->Grid()->Model().Dataset();
        EXPECT_TRUE(projects.Locate(QStringLiteral("PROJECTID"), 2));
        TDatasetGrid *grid = aEditor->Grid();
        // The record number of the located project is used as the row in the grid, which gives the
        // screen position to click on.
        const QPoint cell = grid->visualRect(grid->model()->index(projects.RecNo(), 1)).center();
        // The single click comes first because a Qt item view accepts a double click only on the
        // cell that was pressed before it; otherwise it treats it as a plain press.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // An editor that is still open would keep its modal loop running and hang the test, so the
        // failure is recorded and the editor closed by hand.
        if (aEditor->isVisible()) {
            ADD_FAILURE() << "a double click on the grid did not close the editor";
            aEditor->reject();
        }
    });
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnProjects")), Qt::LeftButton);

    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("TRAXOVADOS 5.5.5 - Database: %1, Project: Second").arg(FPath))
        << FUi.MessageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Value("SELECT PROJECTID FROM PROJECTLAST").toInt(), 2);
    // The summary and the report both depend on the deleted .sum file and fall together, while the
    // detailed output has its own .out file and stays available.
    EXPECT_EQ(Value("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID=7").toString(),
              QStringLiteral("NotAvailable"));
    EXPECT_EQ(Value("SELECT RESULTSREPORT FROM RUNS WHERE RUNID=7").toString(), QStringLiteral("No"));
    EXPECT_EQ(Value("SELECT RESULTSDETAILED FROM RUNS WHERE RUNID=7").toString(), QStringLiteral("Available"))
        << "the detailed output is still there";
    EXPECT_TRUE(ActionEnabled(window, "mnuViewDetailedOutputFile"));
    EXPECT_FALSE(ActionEnabled(window, "mnuViewSummaryOutputFile"));
}

// Goes through the three outcomes of closing in turn: refused while a model runs, refused by the
// answer No, and accepted by the answer Yes.
TEST_F(MainWindowTest, CloseIsRefusedWhileKernelsRunAndOtherwiseConfirmed)
{
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"))});
    TfrmMain &window = StartWindow();
    // Drops the messages of the start, so that the counts below cover the attempts to close and
    // nothing else.
    FUi.Clear();

    window.SetModelRunning(true);
    // No answer is queued here, because a running model must refuse the close before the question
    // is asked.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(FUi.Messages().isEmpty()) << "refused without a message";

    window.SetModelRunning(false);
    // Each attempt to close asks once and uses up one queued answer, so the Yes for the second
    // attempt is queued later.
    FUi.QueueAnswer(mbNo);
    EXPECT_FALSE(window.close());
    ASSERT_EQ(FUi.Messages().size(), 1);
    EXPECT_EQ(FUi.Messages().at(0).Text, QStringLiteral("Close TRAXOVADOS application ?"));
    EXPECT_TRUE(window.isVisible());

    FUi.QueueAnswer(mbYes);
    EXPECT_TRUE(window.close());
    // Closing also takes back the activated state that the first showing of the window had set.
    EXPECT_FALSE(window.FormActivated());
}

// Closing the database leaves the window open but without data. What needs a database must then be
// disabled, while opening or creating one has to stay possible, or the user could not go on.
TEST_F(MainWindowTest, AfterClosingTheDatabaseTheCaptionSaysSoAndTheRunCommandsAreDisabled)
{
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"))});
    TfrmMain &window = StartWindow();
    // Checked beforehand, so that finding the same command disabled later is a real change.
    EXPECT_TRUE(ActionEnabled(window, "mnuEditSubstances"));
    FUi.Clear();

    FUi.QueueAnswer(mbYes);
    window.findChild<QAction *>(QStringLiteral("mnuFileClose"))->trigger();

    ASSERT_EQ(FUi.Messages().size(), 1);
    EXPECT_EQ(FUi.Messages().at(0).Text,
              QStringLiteral("Do you want to close this database ?\r\r(This is for advanced users only)"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TRAXOVADOS - (No database open)"));
    for (const char *name :
         {"mnuRunsCalculate", "mnuRunsSelectAllRuns", "mnuRunsDeleteSelectedOutput", "mnuEditSubstances",
          "mnuViewInputFile", "mnuProjects", "mnuFileSaveAs", "mnuFileClose"})
        EXPECT_FALSE(ActionEnabled(window, name)) << name;
    EXPECT_TRUE(ActionEnabled(window, "mnuFileOpen"));
    EXPECT_TRUE(ActionEnabled(window, "mnuFileNew"));
    EXPECT_FALSE(window.findChild<QPushButton *>(QStringLiteral("btnProjects"))->isEnabled());
    // -1 stands for no database at all, as opposed to 0 for a project without runs.
    EXPECT_EQ(window.State().RunCount(), -1);
    EXPECT_TRUE(window.State().IsRestrictedRun());
}

// The rules refer to controls by object name, so a renamed control would lose its rule without any
// error from the compiler. Searching for QObject covers actions as well as widgets.
TEST_F(MainWindowTest, TheWindowHasEveryControlOfTheRuleTable)
{
    TfrmMain &window = StartWindow();
    for (const TControlRule &rule : MainControlRules())
        EXPECT_NE(window.findChild<QObject *>(rule.ControlName), nullptr) << rule.ControlName.toStdString();
}

TEST_F(MainWindowTest, ADecimalCommaLocaleStillShowsPointsAndDaysFirst)
{
    // Copies the current default locale, which holds for the whole process and is set back at the
    // end for the tests that follow.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Makes sure that the German locale really writes a decimal comma here; without that the
    // checks after FixProgramFormats would prove nothing.
    ASSERT_EQ(QLocale().toString(2.5), QStringLiteral("2,5"));
    FixProgramFormats();
    EXPECT_EQ(QLocale().toString(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(QLocale().toString(1234.5), QStringLiteral("1234.5")) << "no thousands separator";
    // The day comes first: 4 March 2026 has to read 04/03/2026, and 03/04/2026 would be the wrong
    // order. Day and month differ so that the two cannot be confused.
    EXPECT_EQ(QLocale().toString(QDate(2026, 3, 4), QLocale::ShortFormat), QStringLiteral("04/03/2026"));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // the grids do not depend on it
    StartWindow();
    QString lastModified;
    WhenModal<TfrmProjects>([&](TfrmProjects *aEditor) {
        const QAbstractItemModel *model = aEditor->Grid()->model();
        // The text is taken from the model as the grid would display it, so it includes the
        // formatting of the date.
        lastModified = model->index(0, 2).data().toString();
        aEditor->accept();
    });
    FWindow->ShowProjects();
    EXPECT_EQ(lastModified, QStringLiteral("01/01/2026"));
    // The German default is in force again at this point, so a point in the text shows that
    // DisplayText does not follow the default locale.
    EXPECT_EQ(DisplayText(QVariant(2.5)), QStringLiteral("2.5"));
    QLocale::setDefault(previous);
}

// No kernel path is set in this test, since with the box ticked Calculate has to stop after
// writing the input file.
TEST_F(MainWindowTest, CalculateWithOnlyInputFilesWritesTheInputFileAndKeepsTheResults)
{
    InsertShortRun(1, 1, FirstStandardSubstanceGUID());
    TfrmMain &window = StartWindow();
    FUi.Clear();

    QTest::mouseClick(window.findChild<QCheckBox *>(QStringLiteral("cbCreateOnlyInputFiles")),
                      Qt::LeftButton);
    // Answers the question that Calculate asks before it writes. Ticking the box has already given
    // its own notice, and the list below expects the two in that order.
    FUi.QueueAnswer(mbOK);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnCalculate")), Qt::LeftButton);

    EXPECT_EQ(
        FUi.MessageTexts(),
        (QStringList{QStringLiteral("Only input file(s) will now be generated when you click on Calculate."),
                     QStringLiteral("Only input files will be generated !")}));
    // With false the path is the one in the run folder, where the kernel would read its input;
    // true gives the copy made for viewing.
    EXPECT_TRUE(QFileInfo::exists(InputFilePath(FPath, 1, false)));
    EXPECT_FALSE(SumFileExists(FPath, 1));
    EXPECT_FALSE(window.ModelIsRunning());
}

// With a single run selected no options dialog is expected, so none is prepared, unlike for an
// ensemble of several members.
TEST_F(MainWindowTest, CalculateRunsTheKernelAndShowsTheRunStatusPage)
{
    InsertShortRun(1, 1, FirstStandardSubstanceGUID());
    TfrmMain &window = StartWindow();
    window.SetKernelExePath(QDir(StagedProgramFolder()).filePath(QStringLiteral("vadosmodel")));
    FUi.Clear();

    // The results are read directly after this call, so it must not return before the kernel has
    // ended and its outcome has been stored.
    window.findChild<QAction *>(QStringLiteral("mnuRunsCalculate"))->trigger();

    EXPECT_TRUE(FUi.Messages().isEmpty()) << FUi.MessageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Value("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID=1").toString(), QStringLiteral("Available"));
    EXPECT_TRUE(SumFileExists(FPath, 1));
    // The running state and the progress bar must both be taken back at the end. A state left set
    // would also keep the window from closing.
    EXPECT_FALSE(window.ModelIsRunning());
    EXPECT_FALSE(window.findChild<QProgressBar *>(QStringLiteral("pbCalculate"))->isVisible());
    EXPECT_EQ(window.findChild<QTabWidget *>(QStringLiteral("pcRunEditor"))->currentWidget()->objectName(),
              QStringLiteral("tsRunStatus"));
    EXPECT_TRUE(ActionEnabled(window, "mnuViewSummaryOutputFile"));
}

// Selection is stored in the RUNS table itself, so the test reads the column through SQL and not
// the look of the grid.
TEST_F(MainWindowTest, RunsAreSelectedForExecutionByDoubleClickAndAllAtOnce)
{
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable")), RunRow(2, 1, QStringLiteral("NotAvailable")),
                RunRow(3, 1, QStringLiteral("NotAvailable"))});
    TfrmMain &window = StartWindow();

    window.findChild<QAction *>(QStringLiteral("mnuRunsDeselectAllRuns"))->trigger();
    // A deselected run holds a single blank in this column, not NULL and not "No", so a query for
    // such runs has to compare with ' '.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RUNS WHERE SELECTEDFOREXECUTION = ' '").toInt(), 3);

    auto *grid = window.findChild<TDatasetGrid *>(QStringLiteral("grdRuns"));
    // Row 1 counts from zero and is therefore the second run, which the check below finds as RUNID
    // 2.
    const QPoint cell = grid->visualRect(grid->model()->index(1, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(Value("SELECT SELECTEDFOREXECUTION FROM RUNS WHERE RUNID = 2").toString(),
              QStringLiteral("Yes"));
    // Together with the check before it this shows that the double click changed run 2 and left
    // runs 1 and 3 alone.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RUNS WHERE SELECTEDFOREXECUTION = 'Yes'").toInt(), 1);

    window.findChild<QAction *>(QStringLiteral("mnuRunsSelectAllRuns"))->trigger();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RUNS WHERE SELECTEDFOREXECUTION = 'Yes'").toInt(), 3);
    // Selecting all runs walks through the records with the grid hidden, so it has to be made
    // visible again afterwards.
    EXPECT_TRUE(grid->isVisible()) << "the grid is shown again after the walk";
}

// The run gets the library's current checksum, because otherwise the first activation would
// already clear its results and there would be nothing left for the command to delete.
TEST_F(MainWindowTest, DeletingTheOutputOfARunEmptiesItsFolderAndItsResults)
{
    const QString guid = FirstStandardSubstanceGUID();
    InsertRuns({RunRow(1, 1, QStringLiteral("Available"), guid,
                       TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid))});
    WriteRunFile(1, QStringLiteral("1.sum"), SummaryWithReport());
    WriteRunFile(1, QStringLiteral("1.out"));
    // The line has trailing blanks and both lines end in CR LF, so the text shown by the viewer
    // reveals what it does with them.
    const QString log = WriteRunFile(1, QStringLiteral("1.LOG"), "first line   \r\nsecond line\r\n");
    TfrmMain &window = StartWindow();
    ASSERT_TRUE(ActionEnabled(window, "mnuViewLogFile"));

    QString shown;
    WhenModal<TfrmFileView>([&](TfrmFileView *aView) {
        shown = aView->Text();
        aView->accept();
    });
    window.findChild<QAction *>(QStringLiteral("mnuViewLogFile"))->trigger();
    // The viewer drops the blanks at the end of the first line, turns CR LF into a plain line feed
    // and leaves out the break after the last line.
    EXPECT_EQ(shown, QStringLiteral("first line\nsecond line"));

    FUi.Clear();
    window.findChild<QAction *>(QStringLiteral("mnuRunsDeleteSelectedOutput"))->trigger();
    EXPECT_EQ(FUi.MessageTexts(), QStringList{QStringLiteral("Deleted output files for Run : 1")});
    // The log goes as well, although no result column of the run stands for it. The command
    // empties more than the files behind the summary and the detailed output.
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_EQ(Value("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID=1").toString(),
              QStringLiteral("NotAvailable"));
    EXPECT_EQ(Value("SELECT RESULTSREPORT FROM RUNS WHERE RUNID=1").toString(), QStringLiteral("No"));
    // The commands must follow the deletion at once, without another activation of the window.
    EXPECT_FALSE(ActionEnabled(window, "mnuViewLogFile"));
    EXPECT_FALSE(ActionEnabled(window, "mnuViewSummaryOutputFile"));
}

// Both help commands are checked on a window with an open database, which is why the About box can
// give a database version here.
TEST_F(MainWindowTest, TheHelpMenuGivesTheSupportAddressAndTheAboutBox)
{
    TfrmMain &window = StartWindow();
    FUi.Clear();

    window.findChild<QAction *>(QStringLiteral("mnuHelpEmail"))->trigger();
    EXPECT_EQ(
        FUi.MessageTexts(),
        QStringList{QStringLiteral("The TRAXOVADOS e-mail address is: \"support@traxovados.example.org\"")});

    QString title, caption, gui, database, date, guiDesigners, kernelDesigners, qolfDesigners, rights, close;
    // The values are copied into locals while the box is open and compared after it has closed, so
    // a failed check cannot leave it standing.
    WhenModal<TfrmAbout>([&](TfrmAbout *aBox) {
        caption = aBox->windowTitle();
        title = aBox->findChild<QLabel *>(QStringLiteral("lblTitle"))->text();
        gui = aBox->ValueOf(QStringLiteral("GUI Version:"));
        database = aBox->ValueOf(QStringLiteral("Database Version:"));
        date = aBox->ValueOf(QStringLiteral("Date:"));
        guiDesigners = aBox->ValueOf(QStringLiteral("GUI Designed by:"));
        kernelDesigners = aBox->ValueOf(QStringLiteral("Kernel Designed by:"));
        qolfDesigners = aBox->ValueOf(QStringLiteral("QOLF kernel designed by:"));
        const auto *notice = aBox->findChild<QLineEdit *>(QStringLiteral("edtRights"));
        // The notice is taken over only from a read-only field. If the field could be edited,
        // rights would stay empty and the comparison with RightsNotice() would fail.
        rights = notice->isReadOnly() ? notice->text() : QString();
        SavePictureIfAsked("TRAXO_SCREENSHOT_DIR", aBox, "about.png");
        QPushButton *button = aBox->findChild<QPushButton *>(QStringLiteral("btnClose"));
        close = button->text();
        // Closing through the button itself, instead of accept(), also shows that the button is
        // connected; otherwise the trigger() below would not return.
        button->click();
    });
    window.findChild<QAction *>(QStringLiteral("mnuHelpAbout"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("TRAXOVADOS - About"));
    EXPECT_EQ(title, QStringLiteral("TRAXOVADOS 5.5.5"));
    // Only the beginning is compared, because the build text after it changes from one build to
    // the next.
    EXPECT_TRUE(gui.startsWith(QStringLiteral("TRAXOVADOS 5.5.5 (build : "))) << gui.toStdString();
    EXPECT_EQ(database, QStringLiteral("5 (internal version 109)"));
    EXPECT_EQ(date, QStringLiteral("15 June 2020"));
    for (const QString &designers : {guiDesigners, kernelDesigners, qolfDesigners})
        EXPECT_FALSE(designers.isEmpty());
    EXPECT_EQ(rights, RightsNotice());
    EXPECT_EQ(close, QStringLiteral("&Close"));
}

// Needs no main window: the box is made with a null pointer in place of a data module. It then has
// to say so for the database, and it gives the program version without the build text.
TEST(AboutBoxTest, WithoutADatabaseTheDatabaseVersionIsNotConnected)
{
    TfrmAbout about(nullptr);
    EXPECT_EQ(about.ValueOf(QStringLiteral("Database Version:")), QStringLiteral("not connected"));
    EXPECT_EQ(about.ValueOf(QStringLiteral("GUI Version:")), QStringLiteral("TRAXOVADOS 5.5.5"));
}

// The window manager shows a title with the application's display name appended, when the program
// sets one of its own; the caption already starts with the title, so it would read twice.
TEST(ApplicationIdentityTest, TheProgramsNamesAddNothingToItsWindowTitles)
{
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    // The names belong to the whole process, so they are put back when the test ends, whichever
    // way it is left.
    const auto restore = qScopeGuard([&] {
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
    });
    SetApplicationIdentity();
    EXPECT_EQ(QCoreApplication::organizationName(), "Terrasim");
    EXPECT_EQ(QCoreApplication::applicationName(), "TRAXOVADOS");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "TRAXOVADOS");
    // Only a display name that follows the application name is none of the program's own.
    QCoreApplication::setApplicationName(QStringLiteral("another name"));
    // Qt answers with the application name as long as no display name was set. Following the
    // changed name thus proves that SetApplicationIdentity() set none, which comparing equal names
    // could not show.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "another name");
}

// Besides the read-only flag the colours are checked, since a read-only QLineEdit keeps the look
// of an editable one unless its palette is changed.
TEST_F(MainWindowTest, TheKEMOPathLooksReadOnly)
{
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"))});
    TfrmMain &window = StartWindow();
    auto *path = window.findChild<QLineEdit *>(QStringLiteral("edtKEMOPath"));
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->isReadOnly());
    EXPECT_FALSE(path->text().isEmpty());
    EXPECT_EQ(path->palette().color(QPalette::Base), QColor(234, 234, 234));
    EXPECT_EQ(path->palette().color(QPalette::Text), QColor(96, 96, 96));
}

// Twelve runs fill more rows than the ten that must be visible, so the grid is measured in a state
// where it really has to scroll.
TEST_F(MainWindowTest, OnA1280By800ScreenEveryRunEditorPageIsWholeAndTheGridShowsTenRuns)
{
    QList<QVariantMap> runs;
    for (int run = 1; run <= 12; ++run)
        runs << RunRow(run, 1, QStringLiteral("NotAvailable"));
    InsertRuns(runs);
    TfrmMain &window = StartWindow();
    // The free area of such a screen under a desktop panel.
    const QSize size = TfrmMain::DefaultSize(QSize(1280, 800 - 32));
    // The default size must itself fit into the free area of 1280 by 768 before the pages are
    // measured at that size.
    EXPECT_TRUE(size.width() <= 1280 && size.height() <= 800 - 32) << size.width() << "x" << size.height();
    window.resize(size);
    // The new size reaches the layouts through events, so these have to be handled before anything
    // is measured.
    QCoreApplication::processEvents();

    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pcRunEditor"));
    for (int index = 0; index < pages->count(); ++index) {
        // A page of a tab widget gets its final size when it is shown, so each one is made current
        // and its events are handled before it is compared.
        pages->setCurrentIndex(index);
        QCoreApplication::processEvents();
        const QWidget *page = pages->widget(index);
        // The minimum size hint is the least space the page's layout asks for; with less, controls
        // would be cut off or overlap.
        const QSize needed = page->minimumSizeHint();
        EXPECT_TRUE(needed.width() <= page->width() && needed.height() <= page->height())
            << pages->tabText(index).toStdString() << " needs " << needed.width() << "x" << needed.height()
            << ", has " << page->width() << "x" << page->height();
    }
    const auto *grid = window.findChild<QTableView *>(QStringLiteral("grdRuns"));
    // Guards the division below against a height of zero, which a grid without rows would give.
    ASSERT_GT(grid->rowHeight(0), 0);
    // Whole-number division counts complete rows only: with rows of 24 pixels a viewport of 245
    // gives 10 and passes, while 239 gives 9 and fails.
    EXPECT_GE(grid->viewport()->height() / grid->rowHeight(0), 10);
}

// Two windows are made one after the other on the same settings. The first has to store the chosen
// database so that the second can open it without asking.
TEST_F(MainWindowTest, TheFirstStartOffersTheChoiceAndLaterStartsOpenTheLastDatabase)
{
    // The fixture remembers the template copy as the last database; removing that entry makes this
    // start the first one.
    QSettings(QStringLiteral("Terrasim"), QStringLiteral("TRAXOVADOS555"))
        .remove(QStringLiteral("theDatabase"));
    // Two answers are needed in turn: the choice to browse, and then the file that the file dialog
    // is to return.
    FForms.QueueOption(TDBPathOption::poBrowse);
    FUi.QueueFile(FPath);

    StartWindow();
    ASSERT_EQ(FForms.Requests().size(), 1);
    EXPECT_EQ(FForms.Requests().at(0).Caption, QStringLiteral("First time use..."));
    EXPECT_EQ(FWindow->windowTitle(),
              QStringLiteral("TRAXOVADOS 5.5.5 - Database: %1, Project: Default project").arg(FPath));
    // The first window must be gone before the second is made. Its end also takes down the
    // singletons, which are created again here because the next window relies on them.
    FWindow.reset();
    TKEMOInterface::CreateSingleton(KEMOConstants::DecimalSeparator); // the window took the library along
    TVersionInfo::CreateSingleton();

    TfrmMain &again = CreateWindow();
    EXPECT_TRUE(again.CanStart());
    // The count still includes the request of the first start, so 1 means that the second start
    // added none.
    EXPECT_EQ(FForms.Requests().size(), 1) << "no second choice";
    // This window is created without being shown, so the caption is still the one from before the
    // first activation and names no project yet.
    EXPECT_EQ(again.windowTitle(), QStringLiteral("TRAXOVADOS - %1 (Last opened)").arg(FPath));
}

TEST_F(MainWindowTest, ASubstanceEditedThroughTheLibraryWindowClearsItsRunsResultsAtOnce)
{
    // The standard substances are locked in the library; this one is the user's own.
    const QString file =
        FDir.WriteFile(QStringLiteral("own.csv"),
                       CompleteSubstanceLines({QStringLiteral("OWNSUBST")}).join("\r\n").toLatin1());
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    // The import returns the number of substances taken over, and exactly the one line of the file
    // is expected. The rest of the test needs its GUID.
    ASSERT_EQ(kemo.ImportSubstances(file, QStringLiteral(","), QStringLiteral("."), QStringLiteral("\""),
                                    false, true),
              1);
    const QString guid = kemo.GetGUIDBySubstanceCode(QStringLiteral("OWNSUBST"));
    InsertRuns({RunRow(1, 1, QStringLiteral("Available"), guid,
                       TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid))});
    WriteRunFile(1, QStringLiteral("1.sum"), SummaryWithReport());
    WriteRunFile(1, QStringLiteral("1.out"));
    TfrmMain &window = StartWindow();
    // The stored checksum matches the library's, so activation must have kept the results. Without
    // this check, results lost at the start could pass for the effect of the edit.
    ASSERT_EQ(Value("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID=1").toString(), QStringLiteral("Available"));
    const QString before = TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid);

    QString openedOn;
    // The timer fires inside the modal loop that the click below opens. The editor is found by its
    // object name among the top-level widgets, not by its class.
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() != QLatin1String("frmKemoEditor") || !widget->isVisible())
                continue;
            auto *dialog = static_cast<QDialog *>(widget);
            openedOn = dialog->findChild<QLineEdit *>(QStringLiteral("edtCode"))->text();
            auto *dt50 = dialog->findChild<QLineEdit *>(QStringLiteral("edtDT50Ref"));
            // Adding 1 makes sure that the value differs from the stored one: a field showing 30
            // becomes 31. An unchanged value would leave the checksum as it was.
            const QString changed = QString::number(dt50->text().toDouble() + 1);
            // With the old text selected the typed keys replace it; otherwise they would be added
            // to it.
            dt50->selectAll();
            QTest::keyClicks(dt50, changed);
            dialog->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
            // Saving does not have to close the editor, so it is ended here to let the click on
            // the button return.
            dialog->done(QDialog::Accepted);
        }
    });
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSubstances")), Qt::LeftButton);

    EXPECT_EQ(openedOn, TKEMOInterface::GetSingleton().GetSubstanceCodeByGUID(guid))
        << "opens on the run's substance";
    // The checks after this one make sense only if the library's checksum has really changed, so
    // the test stops here if it has not.
    ASSERT_NE(TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid), before)
        << "the edit was saved";
    // The window is neither restarted nor activated by the test, so the comparison must take place
    // when the editor returns.
    EXPECT_EQ(Value("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID=1").toString(),
              QStringLiteral("NotAvailable"));
    EXPECT_EQ(Value("SELECT SUBSTANCECHECKSUM FROM RUNS WHERE RUNID=1").toString(),
              TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid));
    EXPECT_FALSE(SumFileExists(FPath, 1));
    auto *selector = window.findChild<QComboBox *>(QStringLiteral("cbxSubstances"));
    EXPECT_EQ(selector->currentText(), QStringLiteral("OWNSUBST (Name of OWNSUBST)")) << "the reloaded list";
}

// Picking a substance starts an edit of the run without posting it. The test follows that pending
// change through the closing of the window into the database.
TEST_F(MainWindowTest, APickedSubstanceIsSavedWhenTheWindowCloses)
{
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"))});
    TfrmMain &window = StartWindow();
    auto *selector = window.findChild<QComboBox *>(QStringLiteral("cbxSubstances"));
    // The entry with index 1 is picked below, so the list needs at least two.
    ASSERT_GE(selector->count(), 2);
    EXPECT_EQ(selector->currentIndex(), -1) << "the run has no substance yet";
    TKEMOStringList library;
    TKEMOInterface::GetSingleton().GetSubstancesGUIDList(false, true, library);
    // The selector is expected to list the substances in the order of this library list, so the
    // same index 1 must give the same substance in both.
    const QString guid = library.Strings(1);
    FUi.Clear();

    selector->setCurrentIndex(1);
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for a choice made by the
    // user. The signal is sent by hand so that the window handles the pick.
    Q_EMIT selector->activated(1);
    EXPECT_TRUE(window.DataModule()->Table(QStringLiteral("RUNS")).IsEditing());

    FUi.QueueAnswer(mbYes); // "Close TRAXOVADOS application ?"
    FUi.QueueAnswer(mbYes); // the data module's "Save the changed information ?"
    // The answers are used in the order they were queued, so the window's own question must come
    // before the one about saving. With the two reversed, the list of texts below would fail.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(FUi.MessageTexts(), (QStringList{QStringLiteral("Close TRAXOVADOS application ?"),
                                               QStringLiteral("Save the changed information ?")}));
    EXPECT_EQ(Value("SELECT SUBSTANCEGUID FROM RUNS WHERE RUNID=1").toString(), guid);
    // The checksum has to be saved along with the GUID; without a matching one the next activation
    // would take the substance for changed.
    EXPECT_EQ(Value("SELECT SUBSTANCECHECKSUM FROM RUNS WHERE RUNID=1").toString(),
              TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid));
}

// Viewing must not alter the run: its own input file belongs to a calculation, so the one made for
// the viewer goes to a temporary folder beside the database.
TEST_F(MainWindowTest, TheInputFileIsWrittenForViewingBesideTheDatabaseNotInTheRunFolder)
{
    InsertShortRun(1, 1, FirstStandardSubstanceGUID());
    TfrmMain &window = StartWindow();

    QString shown;
    WhenModal<TfrmFileView>([&](TfrmFileView *aView) {
        shown = aView->Text();
        aView->accept();
    });
    window.findChild<QAction *>(QStringLiteral("mnuViewInputFile"))->trigger();

    const QString written = InputFilePath(FPath, 1, true);
    ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
    EXPECT_TRUE(written.startsWith(RunTempDir(FPath)));
    // A name from the input file itself shows that the viewer got real content. The message on
    // failure is cut to 200 characters because the file can be long.
    EXPECT_TRUE(shown.contains(QStringLiteral("TimStart"))) << shown.left(200).toStdString();
    EXPECT_FALSE(QFileInfo::exists(InputFilePath(FPath, 1, false))) << "the run folder is not touched";
}

// Just the summary is written, which is enough for the predefined graphs. Without a .out file the
// user-defined ones must stay disabled, whatever the row in the database says.
TEST_F(MainWindowTest, PredefinedGraphsOpenForARunWithItsSummary)
{
    const QString guid = FirstStandardSubstanceGUID();
    InsertRuns({RunRow(1, 1, QStringLiteral("Available"), guid,
                       TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid))});
    WriteRunFile(1, QStringLiteral("1.sum"), SummaryWithReport());
    TfrmMain &window = StartWindow();
    auto *button = window.findChild<QPushButton *>(QStringLiteral("btnPredefinedGraphs"));
    ASSERT_TRUE(button->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton *>(QStringLiteral("btnUserDefinedGraphs"))->isEnabled())
        << "no detailed output";

    bool opened = false;
    WhenModal<TfrmTraxoGraphs>([&](TfrmTraxoGraphs *aGraphs) {
        opened = true;
        aGraphs->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

// Runs the same steps for each command: open its window, note its class, cancel it, and check that
// no message came and the grid is still visible.
TEST_F(MainWindowTest, EachRunCommandOpensItsWindowAndCancellingChangesNothing)
{
    // Moving a run needs another project to move it to, so a second one is added before the window
    // starts.
    ExecOnCopy({InsertProjectSql(2, QStringLiteral("Second"))});
    const QString guid = FirstStandardSubstanceGUID();
    InsertRuns({RunRow(1, 1, QStringLiteral("Available"), guid,
                       TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid))});
    WriteRunFile(1, QStringLiteral("1.sum"), SummaryWithReport()); // "Reports" needs the report blocks
    TfrmMain &window = StartWindow();
    const QString directory = QDir::currentPath();
    // Pairs the object name of a button or menu command with the class of the window it has to
    // open. A new command is covered by adding a line.
    const struct {
        const char *Control;
        const char *Window;
    } cases[] = {
        {"btnReports", "TfrmReportOptions"},
        {"btnRunsWizard", "TfrmRunsWizardChoice"},
        {"mnuRunsArchiveSelectedRun", "TfrmArchiveDirectory"},
        {"mnuRunsMoveSelectedRunToOtherProject", "TfrmMoveRunToOtherProject"},
        {"mnuGraphsTemplates", "TfrmGraphTemplates"},
    };
    for (const auto &test : cases) {
        FUi.Clear();
        QString opened;
        // This form of WhenModal gets whatever modal widget appears. Returning false says that it
        // was not the expected kind, and true that it has been dealt with.
        WhenModal([&](QWidget *aModal) {
            auto *dialog = qobject_cast<QDialog *>(aModal);
            if (!dialog)
                return false;
            // The class name comes from Qt's meta-object, so the windows can be told apart without
            // including the header of each.
            opened = QLatin1String(dialog->metaObject()->className());
            dialog->reject();
            return true;
        });
        // The name is tried as an action first and as a button after that, which lets the table
        // mix both kinds.
        if (auto *action = window.findChild<QAction *>(QLatin1String(test.Control))) {
            ASSERT_TRUE(action->isEnabled()) << test.Control;
            action->trigger();
        } else {
            auto *button = window.findChild<QPushButton *>(QLatin1String(test.Control));
            ASSERT_TRUE(button->isEnabled()) << test.Control;
            button->click();
        }
        // opened is empty at the start of each case, so a command that opens no window fails here
        // as well.
        EXPECT_EQ(opened, QLatin1String(test.Window)) << test.Control;
        EXPECT_TRUE(FUi.Messages().isEmpty())
            << test.Control << ": " << FUi.MessageTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(window.findChild<QWidget *>(QStringLiteral("grdRuns"))->isVisible()) << test.Control;
    }
    EXPECT_EQ(QDir::currentPath(), directory) << "the archive gives the current folder back";
    // The run is still in its project and still the only one, so neither the cancelled move nor
    // the other windows have written anything.
    EXPECT_EQ(Value("SELECT PROJECTID FROM RUNS WHERE RUNID=1").toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RUNS").toInt(), 1);
}

// A new user's first start: the library stands beside the program and is found there, so the only
// question is the one about the database; no library message, no library file dialog.
TEST_F(MainWindowNewUserTest, FirstStartFindsTheLibraryBesideTheProgramAndAsksOnlyForTheDatabase)
{
    // Queued before the start, as both the choice and the file are asked for while the window is
    // being created.
    FForms.QueueOption(TDBPathOption::poBrowse);
    FUi.QueueFile(FPath);
    StartWindow();
    ASSERT_EQ(FForms.Requests().size(), 1);
    EXPECT_EQ(FForms.Requests().at(0).Caption, QStringLiteral("First time use..."));
    // The one message is the new database's note; nothing about the library.
    EXPECT_EQ(FUi.MessageTexts(),
              QStringList{
                  QStringLiteral("No runs yet in project, create new runs by clicking the Wizard button.")});
    // The one file dialog was the one for the database: its filter does not offer *.so files, as a
    // search for the library would.
    ASSERT_EQ(FUi.FileRequests().size(), 1);
    EXPECT_FALSE(FUi.FileRequests().at(0).Request.Filter.contains(QStringLiteral("*.so")));
    // The library in use is the staged one, so it was found without a stored setting or a
    // question.
    EXPECT_EQ(TKEMOInterface::GetSingleton().DLLPath(), StagedLibraryPath());
    EXPECT_EQ(FWindow->windowTitle(),
              QStringLiteral("TRAXOVADOS 5.5.5 - Database: %1, Project: Default project").arg(FPath));
}

// The archive command works with the current folder of the process, so the test checks both the
// folder the dialog offers and that the current one is unchanged after cancelling.
TEST_F(MainWindowTest, TheArchiveDialogOpensOnTheDatabasesFolder)
{
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"))});
    TfrmMain &window = StartWindow();
    const QString databaseFolder = QFileInfo(FPath).absolutePath();
    const QString current = QDir::currentPath();
    // If the two folders were the same, the dialog could show the current folder and still pass,
    // so the test stops in that case.
    ASSERT_NE(QDir::cleanPath(current), databaseFolder) << "the test needs another current folder";
    QString shown;
    WhenModal<TfrmArchiveDirectory>([&shown](TfrmArchiveDirectory *aDialog) {
        shown = aDialog->ArchiveDirectory();
        aDialog->reject();
    });
    auto *archive = window.findChild<QAction *>(QStringLiteral("mnuRunsArchiveSelectedRun"));
    // A disabled action ignores trigger(), and the dialog would never open; the test stops here
    // with a clear reason instead.
    ASSERT_TRUE(archive->isEnabled());
    archive->trigger();
    EXPECT_EQ(shown, databaseFolder);
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_TRUE(FUi.Messages().isEmpty()) << FUi.MessageTexts().join(QStringLiteral(" | ")).toStdString();
}
