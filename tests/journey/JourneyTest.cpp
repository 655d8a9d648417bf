// A new user's way from the first start to results, through the real main
// window with clicks and keys: the database made from the template, runs from
// the wizard, an edit, Calculate with the real kernel, a report, graphs, the
// detailed output, move, archive, copy, deleting output, and the database
// opened again. After each step the screen and the database are checked, and
// no error or warning box may have been shown. With TRAXO_GUIDE_PICTURES set,
// the steps leave the pictures of the user guide (docs/getting-started.md).

#include "NewUserFixture.h"

#include "DataModule.h"
#include "DatasetGrid.h"
#include "GraphProgramStart.h"
#include "ModalDriver.h"
#include "RunFolders.h"
#include "TextFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

namespace
{

// A click on a check box's square, where a user clicks (a box without text is wider than its square).
void ClickBox(QCheckBox *aBox)
{
    QStyleOptionButton option;
    option.initFrom(aBox);
    const QRect square = aBox->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, aBox);
    QTest::mouseClick(aBox, Qt::LeftButton, {}, square.center());
}

// A double click as a user makes it: the first press selects, the second opens.
void DoubleClick(QWidget *aViewport, const QPoint &aAt)
{
    QTest::mouseClick(aViewport, Qt::LeftButton, {}, aAt);
    QTest::mouseDClick(aViewport, Qt::LeftButton, {}, aAt);
}

// Picks the entry aText of a drop-down list with the arrow keys, as a user does without the mouse.
void PickEntry(QComboBox *aBox, const QString &aText)
{
    const int target = aBox->findText(aText);
    ASSERT_GE(target, 0) << aText.toStdString();
    aBox->setFocus();
    const Qt::Key direction = target > aBox->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
    for (int press = 0; press < aBox->count() && aBox->currentIndex() != target; ++press)
        QTest::keyClick(aBox, direction);
    ASSERT_EQ(aBox->currentText(), aText);
}

// The header line of a detailed output file: its first line that is not a comment.
QString HeaderLine(const QString &aPath)
{
    const QStringList lines =
        ReadTextLinesUntil(aPath, [](const QString &aLine) { return !aLine.startsWith(QLatin1Char('*')); });
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

class JourneyTest : public NewUserTest
{
protected:
    // The grid's rows and the caption's project agree with the database's current project.
    void ExpectProjectShown(const QString &aDescription)
    {
        EXPECT_TRUE(FWindow->windowTitle().endsWith(QStringLiteral("Project: ") + aDescription))
            << FWindow->windowTitle().toStdString();
        const int projectID =
            Value(QStringLiteral("SELECT PROJECTID FROM PROJECTS WHERE DESCRIPTION = '%1'").arg(aDescription))
                .toInt();
        auto *grid = Find<TDatasetGrid>("grdRuns");
        EXPECT_EQ(grid->model()->rowCount(), RunCount(QStringLiteral("PROJECTID = %1").arg(projectID)));
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(Value("SELECT PROJECTID FROM PROJECTLAST").toInt(), projectID) << "the next start shows it";
    }
    void SelectGridRow(int aRow)
    {
        auto *grid = Find<TDatasetGrid>("grdRuns");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(aRow, 1)).center());
    }
    // Clicks the grid's rows until run aRunID is current, as a user looks for it.
    void SelectRun(int aRunID)
    {
        auto *grid = Find<TDatasetGrid>("grdRuns");
        for (int row = 0; row < grid->model()->rowCount() && CurrentRunID() != aRunID; ++row)
            SelectGridRow(row);
        ASSERT_EQ(CurrentRunID(), aRunID);
    }
    QString DBPath() const { return FWindow->DataModule()->getdbDirFileNameExt(); }
};

} // namespace

TEST_F(JourneyTest, FromTheFirstStartToResultsAndBack)
{
    // 1. First start: no question about the substance library, the choice of a database.
    const QString database = FHome.FilePath(QStringLiteral("documents/My assessment.fdb"));
    TfrmMain &window = StartWithNewDatabase(database);
    EXPECT_EQ(TakeProblems(), QString()) << "no library dialog, no error";
    EXPECT_TRUE(FUi.MessageTexts().contains(
        QStringLiteral("No runs yet in project, create new runs by clicking the Wizard button.")));
    EXPECT_TRUE(QFileInfo::exists(database));
    EXPECT_EQ(DBPath(), database);
    ExpectProjectShown(QStringLiteral("Default project"));
    Picture(&window, QStringLiteral("02-empty-database"));

    // 2. The wizard: two crops at two locations into a new project.
    GenerateRuns({QStringLiteral("Maize"), QStringLiteral("WinterCereals")},
                 {QStringLiteral("Cork"), QStringLiteral("Uppsala")}, QStringLiteral("Maize and cereals"));
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_EQ(RunCount(), 4);
    ExpectProjectShown(QStringLiteral("Maize and cereals"));
    EXPECT_TRUE(Find<QAction>("mnuRunsCalculate")->isEnabled());
    Picture(&window, QStringLiteral("05-runs-from-the-wizard"));

    // 3. Calculate all four with the real kernel.
    WhenWindow(QStringLiteral("frmMultipleRunOptions"), [&](QDialog *aOptions) {
        Picture(aOptions, QStringLiteral("06-calculate-options"));
        ClickIn(aOptions, "btnOK");
    });
    Click("btnCalculate");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_EQ(RunCount("RESULTSSUMMARY = 'Available' AND RESULTSREPORT = 'Yes'"), 4);
    EXPECT_FALSE(window.ModelIsRunning());
    Picture(&window, QStringLiteral("07-calculated"));

    // 4. Edit the first run: a new name and another substance make its results stale. (The wizard's runs
    //    keep their standard scenario: location and crop calendar are read-only.)
    SelectGridRow(0);
    const int edited = CurrentRunID();
    const QString substanceBefore =
        Value(QStringLiteral("SELECT SUBSTANCEGUID FROM RUNS WHERE RUNID = %1").arg(edited)).toString();
    Find<QTabWidget>("pcRunEditor")->setCurrentWidget(Find<QWidget>("tsScenario"));
    EXPECT_FALSE(Find<QComboBox>("dbcbxLocations")->isEnabled()) << "a standard scenario's location stays";
    auto *runName = Find<QLineEdit>("dbedtRunName");
    runName->selectAll();
    QTest::keyClicks(runName, QStringLiteral("Maize at Cork, other substance"));
    auto *substance = Find<QComboBox>("cbxSubstances");
    ASSERT_GE(substance->count(), 2);
    substance->setFocus();
    QTest::keyClick(substance,
                    substance->currentIndex() + 1 < substance->count() ? Qt::Key_Down : Qt::Key_Up);
    Picture(&window, QStringLiteral("08-run-editor"));
    Click("navRunsPost");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT NAME FROM RUNS WHERE RUNID = %1").arg(edited)).toString(),
              QStringLiteral("Maize at Cork, other substance"));
    EXPECT_NE(Value(QStringLiteral("SELECT SUBSTANCEGUID FROM RUNS WHERE RUNID = %1").arg(edited)).toString(),
              substanceBefore);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID = %1").arg(edited)).toString(),
        QStringLiteral("NotAvailable"));

    // 5. The report of a calculated run, read in the program without a browser.
    SelectGridRow(1);
    const int reported = CurrentRunID();
    QString reportText;
    WhenWindow(QStringLiteral("frmReportOptions"), [&](QDialog *aOptions) {
        QTest::mouseClick(Child<QRadioButton>(aOptions, "rbThisRun"), Qt::LeftButton);
        WhenWindow(QStringLiteral("frmReportViewer"), [&](QDialog *aViewer) {
            if (auto *browser = aViewer->findChild<QTextBrowser *>())
                reportText = browser->toPlainText();
            Picture(aViewer, QStringLiteral("09-report"));
            ClickIn(aViewer, "btnClose");
        });
        ClickIn(aOptions, "btnOK");
    });
    Click("btnReports");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_FALSE(reportText.isEmpty()) << "the report is shown in the program";

    // 6. A predefined graph saved as a picture.
    const QString graphPicture = FHome.FilePath(QStringLiteral("documents/leaching.png"));
    FUi.QueueFile(graphPicture);
    WhenWindow(QStringLiteral("frmTraxoGraphs"), [&](QDialog *aGraphs) {
        QTest::mouseClick(Child<QRadioButton>(aGraphs, "rbGraph1"), Qt::LeftButton);
        Picture(aGraphs, QStringLiteral("10-predefined-graphs"));
        ClickIn(aGraphs, "btnSavePicture");
        ClickIn(aGraphs, "btnClose");
    });
    Click("btnPredefinedGraphs");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_FALSE(QImage(graphPicture).isNull()) << "a PNG picture of the graph";

    // 7. Detailed output: another depth type, calculated again, the output has the new depths.
    const QString depthsBefore =
        Value(QStringLiteral("SELECT OPTOUTPUTDEPTHTYPECODE FROM RUNS WHERE RUNID = %1").arg(reported))
            .toString();
    QString depthsAfter;
    WhenWindow(QStringLiteral("frmDetailedOutputOptions2"), [&](QDialog *aOptions) {
        // The first variable of the first category is printed (a double click chooses it).
        auto *variables = Child<QTableWidget>(aOptions, "grdVariables");
        ASSERT_GT(variables->rowCount(), 0);
        DoubleClick(variables->viewport(), variables->visualItemRect(variables->item(0, 0)).center());
        auto *depthType = Child<QComboBox>(aOptions, "cbDepthType");
        depthsAfter = QStringLiteral("All");
        PickEntry(depthType, depthsAfter);
        Picture(aOptions, QStringLiteral("11-detailed-output-options"));
        ClickIn(aOptions, "btnClose");
    });
    Find<QTabWidget>("pcRunEditor")->setCurrentWidget(Find<QWidget>("tsOutputControl"));
    QTest::qWait(50);
    auto *detailed = Find<QCheckBox>("dbcbxDETAILEDOUTPUT");
    if (!detailed->isChecked())
        ClickBox(detailed);
    ASSERT_TRUE(detailed->isChecked());
    Click("navRunsPost");
    EXPECT_EQ(
        Value(QStringLiteral("SELECT DETAILEDOUTPUT FROM RUNS WHERE RUNID = %1").arg(reported)).toString(),
        QStringLiteral("Yes"));
    QTest::qWait(200); // the access of the buttons follows the check box a moment later
    Click("btnDetailedOutputOptions");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_EQ(
        Value(QStringLiteral("SELECT DETAILEDOUTPUT FROM RUNS WHERE RUNID = %1").arg(reported)).toString(),
        QStringLiteral("Yes"))
        << "after the options";
    const QString depthType =
        Value(QStringLiteral("SELECT OPTOUTPUTDEPTHTYPECODE FROM RUNS WHERE RUNID = %1").arg(reported))
            .toString();
    EXPECT_NE(depthType, depthsBefore) << depthsAfter.toStdString();
    EXPECT_EQ(
        Value(QStringLiteral("SELECT RESULTSDETAILED FROM RUNS WHERE RUNID = %1").arg(reported)).toString(),
        QStringLiteral("NotAvailable"))
        << "other depths: the detailed output is stale";
    Trigger("mnuRunsDeselectAllRuns");
    SelectRun(reported);
    auto *grid = Find<TDatasetGrid>("grdRuns");
    DoubleClick(grid->viewport(),
                grid->visualRect(grid->model()->index(grid->currentIndex().row(), 1)).center());
    ASSERT_EQ(RunCount("SELECTEDFOREXECUTION = 'Yes'"), 1);
    ASSERT_EQ(Value("SELECT RUNID FROM RUNS WHERE SELECTEDFOREXECUTION = 'Yes'").toInt(), reported);
    Click("btnCalculate");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT OPTOUTPUTDEPTHTYPECODE FROM RUNS WHERE RUNID = %1").arg(reported))
                  .toString(),
              depthType)
        << "Calculate kept the new depth type";
    EXPECT_EQ(
        Value(QStringLiteral("SELECT RESULTSDETAILED FROM RUNS WHERE RUNID = %1").arg(reported)).toString(),
        QStringLiteral("Available"))
        << Value(QStringLiteral("SELECT MODELERRORTEXT FROM RUNS WHERE RUNID = %1").arg(reported))
               .toString()
               .toStdString()
        << QDir(RunDir(database, reported)).entryList(QDir::Files).join(' ').toStdString();
    // "All": the output's header names a depth for every compartment ("Time Date d1 d2 ...").
    const QStringList header =
        HeaderLine(OutFilePath(database, reported)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GT(header.size(), 12) << header.join(' ').toStdString();
    for (const QString &depth : header.mid(2)) {
        bool isNumber = false;
        depth.toDouble(&isNumber);
        EXPECT_TRUE(isNumber) << depth.toStdString();
    }

    // 8. A user-defined graph of the new output, exported as a table.
    const QString table = FHome.FilePath(QStringLiteral("documents/moisture.txt"));
    FUi.QueueFile(table);
    WhenWindow(QStringLiteral("frmDetailedOutputGraphs2"), [&](QDialog *aGraphs) {
        auto *variables = Child<QTableWidget>(aGraphs, "grdVariables");
        QTest::qWait(50);
        ASSERT_GT(variables->rowCount(), 0);
        const QRect cell = variables->visualItemRect(variables->item(0, 0));
        DoubleClick(variables->viewport(), cell.center());
        Picture(aGraphs, QStringLiteral("12-user-defined-graphs"));
        ClickIn(aGraphs, "btnExport");
        ClickIn(aGraphs, "btnClose");
    });
    Click("btnUserDefinedGraphs");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_GT(QFileInfo(table).size(), 0) << "the exported series";

    // 9. Move the run to the default project: that project is shown, with the run current.
    SelectRun(reported);
    WhenWindow(QStringLiteral("frmMoveRunToOtherProject"), [&](QDialog *aMove) {
        auto *projects = Child<QComboBox>(aMove, "cbxProjects");
        PickEntry(projects, QStringLiteral("Default project (ID=1)"));
        Picture(aMove, QStringLiteral("13-move"));
        ClickIn(aMove, "btnMove");
    });
    Trigger("mnuRunsMoveSelectedRunToOtherProject");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT PROJECTID FROM RUNS WHERE RUNID = %1").arg(reported)).toInt(), 1);
    ExpectProjectShown(QStringLiteral("Default project"));
    EXPECT_EQ(CurrentRunID(), reported);

    // 10. Archive the run into a folder of the user's.
    const QString archive = FHome.MakeDir(QStringLiteral("archive"));
    WhenWindow(QStringLiteral("frmArchiveDirectory"), [&](QDialog *aArchive) {
        auto *folder = Child<QLineEdit>(aArchive, "edtArchiveDirectory");
        folder->setText(archive);
        ClickIn(aArchive, "btnArchive");
        Picture(aArchive, QStringLiteral("14-archive"));
        ClickIn(aArchive, "btnCancel");
    });
    Trigger("mnuRunsArchiveSelectedRun");
    EXPECT_EQ(TakeProblems(), QString());
    const QString archived = QDir(archive).filePath(QFileInfo(database).completeBaseName() +
                                                    QStringLiteral("_Run%1").arg(reported));
    EXPECT_TRUE(QFileInfo::exists(QDir(archived).filePath(QStringLiteral("%1.sum").arg(reported))))
        << archived.toStdString();

    // 11. Copy it, then delete the copy's output (it has none) and the original's.
    Click("btnCopy");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_EQ(RunCount("PROJECTID = 1"), 2);
    const int copy = CurrentRunID();
    EXPECT_NE(copy, reported);
    ExpectProjectShown(QStringLiteral("Default project"));
    SelectRun(reported);
    Trigger("mnuRunsDeleteSelectedOutput");
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_FALSE(SumFileExists(database, reported));
    EXPECT_EQ(
        Value(QStringLiteral("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID = %1").arg(reported)).toString(),
        QStringLiteral("NotAvailable"));

    // 12. Close and start again: the same database and project, nothing asked.
    EndProgram();
    TfrmMain &again = StartProgram();
    EXPECT_EQ(TakeProblems(), QString());
    EXPECT_EQ(DBPath(), database);
    ExpectProjectShown(QStringLiteral("Default project"));
    EXPECT_EQ(RunCount(), 5);
    Picture(&again, QStringLiteral("15-opened-again"));
}
