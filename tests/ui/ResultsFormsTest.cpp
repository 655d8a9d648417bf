// The report, project summary, archive and move windows on a template copy, driven offscreen: what
// each shows, the grid's sorting by header clicks, the clipboard, CSV and browser outputs (a stand-in
// "xdg-open" on PATH records the page it was asked to open; without one the program's own report
// viewer shows the page), the archive log and the move on close.

#include "ArchiveDirectoryForm.h"
#include "InputFileFixture.h"
#include "ModalDriver.h"
#include "MoveRunToOtherProjectForm.h"
#include "ProjectSummaryForm.h"
#include "ReportOptionsForm.h"
#include "ReportViewerForm.h"
#include "ReportsAction.h"
#include "RunFolders.h"
#include "ScopedEnv.h"
#include "TempFiles.h"
#include "TextFiles.h"
#include "VersionInfo.h"
#include "WindowPictures.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

// Opens the report, project summary, archive and move windows on a copied database and checks
// their titles, messages, grids and the files they leave behind. SetUp puts a small script in
// front on PATH, so a page handed to the desktop opener ends up as a path in FOpened, which
// OpenedPage waits for. AddCalculatedRun supplies runs whose summary files hold the blocks that
// the reports read. A modal window blocks the call that opens it, so its WhenModal action has to
// be registered before that call. Questions and file dialogs are answered from queues in FUI,
// which also keeps what was shown.
class ResultsFormsTest : public InputFileTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the inherited FIO is used from the next statement
        // on.
        InputFileTest::SetUp();
        // The desktop's opener: records the page instead of starting a browser.
        const QString bin = FIO.MakeDir("bin");
        // The script writes to a ".part" file and renames it, so OpenedPage, which only waits for
        // the name to exist, cannot read a half-written path. The path stands between single
        // quotes in the script and so must not contain one itself.
        FOpened = FIO.FilePath("opened.txt");
        const QString opener =
            FIO.WriteFile("bin/xdg-open", ("#!/bin/sh\necho \"$1\" > '" + FOpened + ".part' && mv '" +
                                           FOpened + ".part' '" + FOpened + "'\n")
                                              .toUtf8());
        // The execute bit lets the script be started by name through PATH; the read bit is needed
        // as well, because the shell has to read the script.
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script's folder goes before the old PATH, so this xdg-open is found ahead of an
        // installed one while the script still finds mv. The setting is held in a member so that
        // it outlasts SetUp.
        FPathEnv =
            std::make_unique<TScopedEnv>("PATH", (bin + ":" + qEnvironmentVariable("PATH")).toLocal8Bit());
    }

    // A calculated groundwater run of project 50 with a summary file holding the report blocks.
    void AddCalculatedRun(int aRunID, const QString &aSubstance, const QString &aResult)
    {
        // The row starts as the fixture's groundwater run and is only marked as calculated here;
        // the report text itself comes from the summary file written below.
        QVariantMap run = GroundwaterRun(aRunID);
        run["RESULTSSUMMARY"] = "Available";
        run["OPTEXPOSURETYPECODE"] = "GROUNDWATER";
        Insert("RUNS", run);
        // The result is dropped: the call is made for the run's folder, which must be there before
        // the summary file is written into it.
        RunDir(FDM->getdbDirFileNameExt(), aRunID);
        // Each block stands between a "VADOS REPORT" line and its "End of" line. The substance is
        // part of the result's key: 601 with PAR and 0.5 gives "* Substance PAR" and "* RESULT_PAR
        // 0.5", and the summary grid makes a column of its own for each such substance.
        WriteTextLines(SumFilePath(FDM->getdbDirFileNameExt(), aRunID),
                       {"* VADOS REPORT: Header", QStringLiteral("* Run   %1").arg(aRunID),
                        "* End of VADOS REPORT: Header", "* VADOS REPORT: Project_Summary",
                        QStringLiteral("* Run_ID %1").arg(aRunID), "* Substance " + aSubstance,
                        "* RESULT_" + aSubstance + " " + aResult, "* End of VADOS REPORT: Project_Summary"});
    }

    // The path the opener was given, once it ran.
    QString OpenedPage()
    {
        // The opener is a separate process, so its file may appear after the call under test has
        // returned. Polling every 20 ms stops after 10 seconds, and the empty result then fails
        // the caller's comparison instead of hanging the test.
        QElapsedTimer wait;
        wait.start();
        while (!QFile::exists(FOpened) && wait.elapsed() < 10000)
            QThread::msleep(20);
        // Trimming removes the newline that echo adds. The file stays in place, so a test that
        // opens a second page must remove it before waiting again.
        return QFile::exists(FOpened) ? QString::fromUtf8(ReadFileBytes(FOpened).trimmed()) : QString();
    }

    // Reads the cells from top to bottom as the grid holds them now, so the result shows the
    // current sort order. Each row needs an item in this column, as item() gives null for a cell
    // that was never set.
    static QStringList Column(const QTableWidget &aGrid, int aCol)
    {
        QStringList cells;
        for (int row = 0; row < aGrid.rowCount(); ++row)
            cells << aGrid.item(row, aCol)->text();
        return cells;
    }

    // Does not exist until the opener has finished once; a later page replaces the earlier path.
    QString FOpened;
    std::unique_ptr<TScopedEnv> FPathEnv;
};

TEST_F(ResultsFormsTest, ReportOptionsOfferThisRunFirst)
{
    TfrmReportOptions form;
    EXPECT_TRUE(form.windowTitle().endsWith(" - Report options"));
    EXPECT_EQ(form.Choice(), TReportOption::roThisRun);
    auto *summary = form.findChild<QRadioButton *>("rbProjectSummary");
    EXPECT_EQ(summary->text(),
              "Report of all runs in project (=Project summary); only for groundwater runs !");
    // Checking one radio button unchecks the other of its group, and Choice() reflects that at
    // once, without the window being accepted.
    summary->setChecked(true);
    EXPECT_EQ(form.Choice(), TReportOption::roProjectSummary);
}

TEST_F(ResultsFormsTest, ReportsOfThisRunOpenTheRunReportInTheBrowser)
{
    // The version singleton is in place only while the run report is made. The second ShowReports
    // call below, which ends in a message, runs without it.
    TVersionInfo::CreateSingleton();
    AddCalculatedRun(601, "PAR", "0.5");
    // Accepting without touching a button leaves the default choice, the report of this run.
    WhenModal<TfrmReportOptions>([](TfrmReportOptions *aForm) { aForm->accept(); });
    ShowReports(*FDM, 601);
    TVersionInfo::DestroySingleton();
    const QString page = OpenedPage();
    EXPECT_EQ(page, GetTmpDir() + "TRAXOVADOS_TraxoReport.htm");
    // The header line "* Run   601" is written with one "&nbsp;" for each space, so the three
    // spaces before the number survive in HTML.
    EXPECT_TRUE(ReadFileBytes(page).contains("*&nbsp;Run&nbsp;&nbsp;&nbsp;601<BR>"));
    EXPECT_TRUE(FUI.Messages().isEmpty()) << FUI.MessageTexts().join('\n').toStdString();

    // A run without report blocks.
    WhenModal<TfrmReportOptions>([](TfrmReportOptions *aForm) { aForm->accept(); });
    ShowReports(*FDM, 501);
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Internal error: run is not a TRAXO run."});
}

TEST_F(ResultsFormsTest, ReportsOfAllRunsOpenTheProjectSummaryOfTheRunsProject)
{
    AddCalculatedRun(601, "PAR", "0.5");
    QString title, status;
    // Two actions wait side by side. The one for the summary returns false for the options window,
    // because the cast to its own type fails, and so is not used up by it.
    WhenModal<TfrmReportOptions>([](TfrmReportOptions *aForm) {
        aForm->findChild<QRadioButton *>("rbProjectSummary")->setChecked(true);
        aForm->accept();
    });
    // Capturing the locals by reference is sound because ShowReports does not return before this
    // window is closed, which reject() does.
    WhenModal<TfrmProjectSummary>([&](TfrmProjectSummary *aForm) {
        title = aForm->windowTitle();
        status = aForm->StatusText();
        aForm->reject();
    });
    ShowReports(*FDM, 601);
    // Only the run number was passed in; the project and its name are looked up from the run.
    EXPECT_TRUE(title.endsWith(" - Overview of results of TRAXO runs in project: Input files"))
        << title.toStdString();
    EXPECT_EQ(status, "Runs found: 1");

    // Cancel: nothing else happens.
    WhenModal<TfrmReportOptions>([](TfrmReportOptions *aForm) { aForm->reject(); });
    ShowReports(*FDM, 601);
    EXPECT_TRUE(FUI.Messages().isEmpty());
}

TEST_F(ResultsFormsTest, TheSummaryGridSortsOnHeaderClicksAndGoesToClipboardCSVAndBrowser)
{
    // MET sorts before PAR, and the two PAR runs differ only in their result, so the second sort
    // key has something to decide.
    AddCalculatedRun(601, "PAR", "0.5");
    AddCalculatedRun(602, "MET", "2.5");
    AddCalculatedRun(603, "PAR", "0.25");
    TfrmProjectSummary form(*FDM);
    form.SetProjectID(50, "Input files");
    form.show();
    EXPECT_EQ(form.StatusText(), "Runs found: 3");
    auto *grid = form.findChild<QTableWidget *>("sgSummary");
    // Three leading columns, one for each of the two substances and eight more. PAR comes before
    // MET, as run 601 does before run 602, not by the alphabet. A wrong count ends the test here,
    // before header items are dereferenced.
    ASSERT_EQ(grid->columnCount(), 13);
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "PAR");
    EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), "MET");
    EXPECT_EQ(Column(*grid, 0), (QStringList{"601", "602", "603"}));

    // A click on SUBSTANCE, a shift-click on PAR: substance first, then the PAR result.
    QHeaderView *header = grid->horizontalHeader();
    // The position is worked out on each call, since scrolling shifts the sections within the
    // viewport. The middle of a section keeps the click away from the edges, where it would start
    // a resize.
    auto click = [&](int aCol, Qt::KeyboardModifiers aModifiers) {
        const QPoint at(header->sectionViewportPosition(aCol) + header->sectionSize(aCol) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, aModifiers, at);
    };
    // The column has to be scrolled into view, or the computed point could lie outside the
    // viewport and miss the header.
    grid->scrollToItem(grid->item(0, 2));
    click(2, Qt::NoModifier);
    EXPECT_EQ(Column(*grid, 0), (QStringList{"602", "601", "603"}));
    grid->scrollToItem(grid->item(0, 3));
    click(3, Qt::ShiftModifier);
    // Run 602 stays first because SUBSTANCE is still the leading key; below it 0.25 (603) comes
    // before 0.5 (601).
    EXPECT_EQ(Column(*grid, 0), (QStringList{"602", "603", "601"}));
    click(3, Qt::ShiftModifier); // the PAR result now descending
    EXPECT_EQ(Column(*grid, 0), (QStringList{"602", "601", "603"}));

    form.CopyToClipboard();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    // One header line and three runs; the empty piece after a final line end is skipped by the
    // split.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("RUN_ID\tRESULT_TEXT\tSUBSTANCE\tPAR\tMET\tLOCATION"));
    // Two tabs in a row mark an empty cell: 602 has no result text and no PAR result, so 2.5 comes
    // in the fifth field.
    EXPECT_TRUE(lines[1].startsWith("602\t\tMET\t\t2.5\t"));

    const QString csv = FIO.FilePath("summary.csv");
    // The queued name answers the file dialog, so it must be there before SaveAsCSV asks.
    FUI.QueueFile(csv);
    EXPECT_TRUE(form.SaveAsCSV());
    EXPECT_EQ(FUI.FileRequests().value(0).Request.DefaultExt, "csv");
    const QStringList csvLines = QString::fromLatin1(ReadFileBytes(csv)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(csvLines.size(), 4);
    // Index 2 is the second data row, and it is 601 because the export follows the grid's
    // descending PAR order. The two commas after 0.5 enclose its empty MET cell.
    EXPECT_TRUE(csvLines[2].startsWith("601,,PAR,0.5,,")) << csvLines[2].toStdString();
    FUI.QueueFile(QString());
    EXPECT_FALSE(form.SaveAsCSV());

    EXPECT_TRUE(form.ShowInBrowser());
    const QString page = OpenedPage();
    EXPECT_EQ(page, GetTmpDir() + "TRAXOVADOS_ProjectSummary.htm");
    const QString html = QString::fromLatin1(ReadFileBytes(page));
    EXPECT_TRUE(html.contains("<P class=\"FontTitle1\">Project summary report of project: Input files</P>"));
    // The rows in the window's order and the columns as wide as on screen.
    EXPECT_LT(html.indexOf(">602</TD>"), html.indexOf(">601</TD>"));
    // With the check above this gives 602, 601, 603, the order left by the last header click
    // rather than that of the run numbers.
    EXPECT_LT(html.indexOf(">601</TD>"), html.indexOf(">603</TD>"));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<TH WIDTH=%1 Align=\"Left\" VAlign=\"Top\">RUN_ID</TH>").arg(grid->columnWidth(0))));
}

TEST_F(ResultsFormsTest, ArchiveLogsEachFileAndBecomesClosable)
{
    const QString runDir = RunDir(FDM->getdbDirFileNameExt(), 501);
    // Each file holds its own name; the archive log is expected to list them in this same order.
    for (const char *name : {"501.qvd", "501.bot", "501.sum", "TST.met"})
        WriteTextLines(runDir + name, {name});
    TfrmArchiveDirectory form(*FDM);
    form.SetRunID(501);
    EXPECT_TRUE(form.windowTitle().endsWith(" - Archive Run: 501"));
    const QString target = FIO.MakeDir("archives");
    form.SetDirectory(target);
    EXPECT_EQ(form.ArchiveDirectory(), QDir::cleanPath(target));
    form.show();

    EXPECT_TRUE(form.Archive());
    // The folder is named after the file at FPath without its last suffix, followed by the run:
    // "a.b.fdb" would give "a.b_Run501".
    const QString archive = QDir::cleanPath(target) + "/" + QFileInfo(FPath).completeBaseName() + "_Run501";
    EXPECT_EQ(form.Log(), "Archiving to " + archive +
                              "\nCopied 501.qvd\nCopied 501.bot\nCopied 501.sum\nCopied TST.met\nFINISHED");
    EXPECT_EQ(form.findChild<QPushButton *>("btnCancel")->text(), "Close");
    // After archiving, the field shows the new archive folder and no longer its parent, which is
    // why the second round sets the target again.
    EXPECT_EQ(form.ArchiveDirectory(), archive);
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Finished archiving."});

    // Again into the same place, now from the archive folder's parent: asked, emptied, a file missing.
    form.SetDirectory(target);
    QFile::remove(runDir + "TST.met");
    FUI.Clear();
    // Answers the question that comes up because the archive folder is already there.
    FUI.QueueAnswer(mbOK);
    EXPECT_FALSE(form.Archive());
    // The four files are those of the first round; they are deleted although only three can be
    // copied this time.
    EXPECT_TRUE(form.Log().contains("\nDeleted 4 file(s)\n"));
    EXPECT_TRUE(form.Log().endsWith("Could not copy TST.met !!!\nFINISHED"));
    // The first message is the question answered above, so the comparison starts at the second.
    EXPECT_EQ(FUI.MessageTexts().mid(1),
              (QStringList{"Archive of this run is missing one or more essential files.",
                           "Finished archiving with errors."}));
}

TEST_F(ResultsFormsTest, TheMoveDialogMovesOnCloseAndAsksOnCancel)
{
    // Reads the project from the database at each call, so the checks do not rely on what the form
    // says about itself.
    auto projectOf501 = [&] { return Scalar("SELECT PROJECTID FROM RUNS WHERE RUNID = 501").toInt(); };
    {
        TfrmMoveRunToOtherProject form(*FDM);
        form.SetRun(501, "Groundwater run", 50);
        form.show();
        EXPECT_TRUE(form.windowTitle().endsWith(" - Move Run to Other Project"));
        EXPECT_EQ(form.findChild<QLineEdit *>("edtRunID")->text(), "501");
        auto *projects = form.findChild<QComboBox *>("cbxProjects");
        EXPECT_EQ(projects->currentText(), "Input files (ID=50)");
        EXPECT_EQ(form.SelectedProjectID(), 50);

        // Cancel with another project chosen asks; No keeps the window open.
        form.SelectProject(1);
        FUI.QueueAnswer(mbNo);
        form.findChild<QPushButton *>("btnCancel")->click();
        EXPECT_EQ(FUI.MessageTexts(),
                  QStringList{"Do you want to cancel moving the run to another project ?"});
        EXPECT_TRUE(form.isVisible());
        // The window's close button moves the run.
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.Moved());
        // The refused cancel left project 1 selected, and closing the window moves the run there.
        EXPECT_EQ(projectOf501(), 1);
    }
    {
        // Cancel on the run's own project closes without a question or a change.
        TfrmMoveRunToOtherProject form(*FDM);
        // The first block has moved the run, so project 1 is now its own project.
        form.SetRun(501, "Groundwater run", 1);
        form.show();
        FUI.Clear();
        form.findChild<QPushButton *>("btnCancel")->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(FUI.Messages().isEmpty());
        EXPECT_FALSE(form.Moved());
    }
    // "&Move" on the run's own project changes nothing; on another it moves.
    WhenModal<TfrmMoveRunToOtherProject>(
        [](TfrmMoveRunToOtherProject *aForm) { aForm->findChild<QPushButton *>("btnMove")->click(); });
    // The return value tells whether the run was moved: false here, as the selection was left
    // alone.
    EXPECT_FALSE(MoveRunToOtherProject(*FDM, 501, "Groundwater run", 1));
    EXPECT_EQ(projectOf501(), 1);
    WhenModal<TfrmMoveRunToOtherProject>([](TfrmMoveRunToOtherProject *aForm) {
        aForm->SelectProject(50);
        aForm->findChild<QPushButton *>("btnMove")->click();
    });
    EXPECT_TRUE(MoveRunToOtherProject(*FDM, 501, "Groundwater run", 1));
    EXPECT_EQ(projectOf501(), 50);
}

// Someone else's links at the names the pages used to have in a shared, sticky temporary folder: showing
// the run report and the project summary writes into the program's private folder and leaves the
// links' targets as they were.
TEST_F(ResultsFormsTest, PagesNeverWriteThroughLinksPlantedInASharedTemporaryFolder)
{
    const QString shared = FIO.MakeDir("shared");
    // 0777 lets everyone create files and the leading 1 is the sticky bit, which keeps users from
    // removing each other's entries. chmod is called directly because Qt's permission flags have
    // no sticky bit.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QStringList names{"TRAXOVADOS_TraxoReport.htm", "TRAXOVADOS_ProjectSummary.htm"};
    QStringList targets;
    for (const QString &name : names) {
        // The content includes the file's name, so a target overwritten with the other's text
        // would be noticed too.
        targets << FIO.WriteFile("victim/" + name, "precious " + name.toLatin1());
        ASSERT_TRUE(QFile::link(targets.last(), shared + name));
    }
    TScopedEnv tmpdir("TMPDIR", shared.toLocal8Bit());
    // With no runtime folder set, the program's folder is made under TMPDIR, as the check on the
    // "traxovados-" prefix below confirms.
    TScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    // Comes after both settings, so that a folder made earlier is dropped and the next one follows
    // the new environment.
    RemoveTmpDir();

    TVersionInfo::CreateSingleton();
    AddCalculatedRun(601, "PAR", "0.5");
    WhenModal<TfrmReportOptions>([](TfrmReportOptions *aForm) { aForm->accept(); });
    ShowReports(*FDM, 601);
    TVersionInfo::DestroySingleton();
    const QString report = OpenedPage();
    // Without this the next OpenedPage would find the old file and return the run report's path at
    // once.
    QFile::remove(FOpened);
    TfrmProjectSummary form(*FDM);
    form.SetProjectID(50, "Input files");
    form.show();
    EXPECT_TRUE(form.ShowInBrowser());
    const QString summary = OpenedPage();

    EXPECT_TRUE(FUI.Messages().isEmpty()) << FUI.MessageTexts().join('\n').toStdString();
    for (const QString &page : {report, summary}) {
        EXPECT_TRUE(page.startsWith(GetTmpDir())) << page.toStdString();
        EXPECT_TRUE(page.startsWith(shared + "traxovados-")) << page.toStdString();
        EXPECT_FALSE(QFileInfo(page).isSymLink());
        EXPECT_TRUE(ReadFileBytes(page).contains("<HTML>"));
    }
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(ReadFileBytes(targets[i]), "precious " + names[i].toLatin1());
        // The links must also still be links: replacing one by a plain file would leave its target
        // intact and pass the check above.
        EXPECT_TRUE(QFileInfo(shared + names[i]).isSymLink());
    }
    // Done while TMPDIR still points at the shared folder, before the scoped settings end.
    RemoveTmpDir();
}

// No program for web pages at all (nothing on the PATH opens a page): Reports → OK shows the run report
// in the program's own viewer, with no error; "Save as..." writes the page, "Open in browser" says
// plainly that none could be started. The project summary's page goes to the same viewer.
TEST_F(ResultsFormsTest, WithoutABrowserTheReportIsShownInTheProgramsViewer)
{
    // Replaces the whole PATH, so the recording script from SetUp is out of reach as well.
    TScopedEnv noOpener("PATH", FIO.MakeDir("empty").toLocal8Bit());
    TVersionInfo::CreateSingleton();
    AddCalculatedRun(601, "PAR", "0.5");
    const QString saved = FIO.FilePath("saved/report.htm");
    QDir().mkpath(QFileInfo(saved).absolutePath());
    QString text, title, page;
    bool savedOK = false, opened = true;
    QStringList messagesInViewer;
    WhenModal<TfrmReportOptions>([](TfrmReportOptions *aForm) { aForm->accept(); });
    WhenModal<TfrmReportViewer>([&](TfrmReportViewer *aViewer) {
        text = aViewer->PlainText();
        title = aViewer->windowTitle();
        page = aViewer->PagePath();
        FUI.QueueFile(saved);
        // click() runs the button's handler before it returns, so the saved file can be checked in
        // the next statement.
        aViewer->findChild<QPushButton *>("btnSaveAs")->click();
        savedOK = QFileInfo::exists(saved);
        aViewer->findChild<QPushButton *>("btnOpenInBrowser")->click();
        opened = false;
        messagesInViewer = FUI.MessageTexts();
        SavePictureIfAsked("TRAXO_SCREENSHOT_DIR", aViewer, "report-viewer.png");
        // Closing the viewer ends its event loop and lets ShowReports return.
        aViewer->findChild<QPushButton *>("btnClose")->click();
    });
    ShowReports(*FDM, 601);
    TVersionInfo::DestroySingleton();

    EXPECT_EQ(page, GetTmpDir() + "TRAXOVADOS_TraxoReport.htm");
    // The viewer shows plain spaces where the page itself holds "&nbsp;".
    EXPECT_TRUE(text.contains("* Run   601")) << text.toStdString();
    EXPECT_TRUE(title.endsWith(" Traxo Report")) << title.toStdString();
    EXPECT_TRUE(savedOK);
    EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(page));
    EXPECT_EQ(FUI.FileRequests().value(0).Request.DefaultExt, "htm");
    EXPECT_FALSE(opened);
    EXPECT_EQ(messagesInViewer,
              QStringList{"No web browser could be started for this page.\r\rInstall a web browser, or use "
                          "\"Save as...\" and open the saved file where one is available."});
    EXPECT_EQ(FUI.Messages().value(0).Kind, TMessageKind::mkWarning);

    // The project summary's "Show in browser" uses the same viewer.
    FUI.Clear();
    TfrmProjectSummary form(*FDM);
    form.SetProjectID(50, "Input files");
    form.show();
    QString summaryText;
    WhenModal<TfrmReportViewer>([&](TfrmReportViewer *aViewer) {
        summaryText = aViewer->PlainText();
        aViewer->reject();
    });
    // Showing the page in the program's viewer counts as success, so the result is true and no
    // message appears.
    EXPECT_TRUE(form.ShowInBrowser());
    EXPECT_TRUE(summaryText.contains("Project summary report of project: Input files"))
        << summaryText.toStdString();
    EXPECT_TRUE(FUI.Messages().isEmpty()) << FUI.MessageTexts().join('\n').toStdString();
}
