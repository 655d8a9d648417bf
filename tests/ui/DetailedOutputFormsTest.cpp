// "Detailed Output Options", "User Defined Graphs", "Graph Templates" and "Use Template With Graph" on a
// template copy with the real substance library, driven offscreen. The graph program's folder is the
// test's own, holding only the colour settings, so no graph window is started; the export runs the
// staged export shell on a small detailed output file.

#include "DetailedOutputGraphsForm.h"
#include "DetailedOutputOptionsForm.h"
#include "GraphTemplatesForm.h"
#include "GraphUsingTemplateForm.h"

#include "DataModule.h"
#include "InputFileFixture.h"
#include "KEMOInterface.h"
#include "ModalDriver.h"
#include "RunFolders.h"
#include "ScriptedUserInteraction.h"
#include "TableDataset.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace
{

// Two depths in the header, Theta at both on three days, a profile of two compartments on one date.
const QByteArray OutFile = "* detailed output of run 501\r\n"
                           "      Time        Date    0.05    0.30\r\n"
                           "         1 01-Jan-1901 THETA   0.31   0.35\r\n"
                           "         2 02-Jan-1901 THETA   0.30   0.35\r\n"
                           "         3 03-Jan-1901 THETA   0.29   0.34\r\n"
                           "         3 03-Jan-1901 Profile_PAR 0.05 0.29 -10 8 0.1 0.1 0 0.5 0\r\n"
                           "         3 03-Jan-1901 Profile_PAR 0.15 0.32 -20 8 0.0 0.0 0 0.2 0\r\n";

} // namespace

// Fixture around run 501, which uses substance PAR with MET as its metabolite. Tests change the
// database directly with Exec, which the open RUNS dataset does not notice, so a test that alters
// RUNS afterwards calls T("RUNS").Refresh() before it relies on the new values.
class DetailedOutputFormsTest : public InputFileTest
{
protected:
    // The order matters: the library must hold PAR before the run can use it, the print row must
    // exist before it is updated, and the RUNS changes come before the dataset is opened.
    void SetUp() override
    {
        InputFileTest::SetUp();
        CreateLibrary({"PAR", "MET"}, {}, {"PAR,MET"});
        UseSubstance(501, "PAR");
        // The row is inserted with its key alone and then three variables are switched on: two
        // time series, THETA and CONLIQ, and one vertical profile, THETA_VPRF. The counts in the
        // tests start from these three.
        Exec("INSERT INTO RUNPRINTVARIABLES (RUNID) VALUES (501)");
        Exec("UPDATE RUNPRINTVARIABLES SET THETA = 'Yes', CONLIQ = 'Yes', THETA_VPRF = 'Yes' WHERE RUNID = "
             "501");
        // Depth type 'Other' is the state from which the depth type test starts, and it asserts
        // this before it changes anything.
        Exec("UPDATE RUNS SET OPTDATEFORMATCODE = 'DaysFromSta', PRINTCUMULATIVES = 'No', "
             "OPTOUTPUTDEPTHTYPECODE = 'Other' WHERE RUNID = 501");
        Exec("INSERT INTO RUNPRINTVERTPROFDATES (RUNID, OUTPUTDATE) VALUES (501, '1901-01-03')");
        // Valid for posting and current in the runs dataset, as the main window has it.
        Exec("UPDATE RUNS SET DELTIMQOLMAX = 0.2, ZTGT = 1 WHERE RUNID = 501");
        // Opened after the updates so that the dataset reads them. The 0.2 for DELTIMQOLMAX lies
        // within the accepted range of 0.01 to 0.5; one test later sets 1 to have the post
        // refused.
        OpenRunsOf(50);
        // File names are appended to this path and to FXYVados without a separator, so both have
        // to end in one.
        FRunDir = RunDir(FDM->getdbDirFileNameExt(), 501);
        FXYVados = FIO.MakeDir("XYVados");
        FIO.WriteFile("XYVados/XYCOLOR.SET", "series 1 #000000 solid 1\n");
    }

    // Called before a graphs form is made, as the form takes its depths and dates from this file.
    // The file is opened without the Text flag, so the \r\n line ends are written unchanged on
    // every platform.
    void WriteOutFile()
    {
        QFile file(FRunDir + "501.out");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OutFile);
    }
    // The export runs this program, so TRAXO_STAGE_DIR has to name the staged tree; when it is
    // unset the path would begin at /bin.
    QString Viewer() const { return qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin/sdwin32"; }
    // Reads the selection from the dictionary table, not from the form, so it shows what has been
    // stored. A selected variable gives "Yes" and a cleared one a single space, not an empty text.
    QString GraphFlag(const QString &aName)
    {
        return Scalar("SELECT SELECTEDFORGRAPH FROM RUNPRINTVARIABLESDICTIONARY WHERE VARIABLENAME = '" +
                      aName + "'")
            .toString();
    }

    QString FRunDir, FXYVados;
};

// Follows one selection from the dictionary through the lists and the grid to the set file and the
// exported table. The steps share one form, so later checks depend on the choices made before
// them.
TEST_F(DetailedOutputFormsTest, OpeningTheGraphsDropsUnprintedVariablesAndFillsTheLists)
{
    TScriptedUserInteraction ui;
    WriteOutFile();
    // Two variables are flagged, but SetUp prints only Theta of them. The flag of Tem must be gone
    // once the form is open, which leaves a count of 1.
    Exec("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORGRAPH = 'Yes' WHERE VARIABLENAME IN ('Theta', "
         "'Tem')");
    TfrmDetailedOutputGraphs2 form(*FDM, TKEMOInterface::GetSingleton(), 501, FXYVados, Viewer());
    form.show();
    EXPECT_TRUE(form.windowTitle().endsWith(" - User Defined Graphs"));
    EXPECT_EQ(GraphFlag("Theta"), "Yes");
    EXPECT_EQ(GraphFlag("Tem"), " ") << "Tem is not printed by the run";
    EXPECT_EQ(form.StatusText(), "Number of selected variables: 1");

    auto *depths = form.findChild<QListWidget *>("clbDepths");
    // An assertion that ends the test, because item(1) would be null in a shorter list. The two
    // entries are the header depths 0.05 and 0.30, with the trailing zero kept as in the file.
    ASSERT_EQ(depths->count(), 2);
    EXPECT_EQ(depths->item(1)->text(), "0.30");
    EXPECT_EQ(depths->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(depths->isEnabled());
    auto *substances = form.findChild<QListWidget *>("clbSubstances");
    // The two entries are PAR and MET from the library that SetUp creates.
    ASSERT_EQ(substances->count(), 2);
    EXPECT_EQ(substances->item(0)->checkState(), Qt::Checked);
    EXPECT_FALSE(substances->isEnabled()) << "Theta needs no substance";
    // Single choice among substances.
    substances->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(substances->item(0)->checkState(), Qt::Unchecked);
    auto *dates = form.findChild<QListWidget *>("clbDates");
    // The output file has two profile lines, one for each compartment, but both carry the same
    // day, so the date is listed once.
    ASSERT_EQ(dates->count(), 1);
    EXPECT_EQ(dates->item(0)->text(), "03-Jan-1901");

    // Only printed variables are in the grid.
    form.SelectCategory("VadosWaterBalance");
    auto *grid = form.findChild<QTableWidget *>("grdVariables");
    // The run prints three variables, but CONLIQ and THETA_VPRF do not belong to this category,
    // which leaves the row of Theta.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), "Volumetric water content");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Description Normal");
    // The check lists shown are those the current variable needs: depths for Theta.
    EXPECT_TRUE(depths->isVisibleTo(&form));
    // isVisibleTo tells whether the list would show if the form did, so the answer does not depend
    // on the form being visible on a screen.
    EXPECT_FALSE(substances->isVisibleTo(&form));
    EXPECT_FALSE(dates->isVisibleTo(&form));
    form.SelectCategory("VadosVerticalProfiles");
    EXPECT_FALSE(depths->isVisibleTo(&form));
    EXPECT_TRUE(substances->isVisibleTo(&form));
    EXPECT_TRUE(dates->isVisibleTo(&form));
    form.SelectCategory("VadosWaterBalance");

    // "Graph..." writes the set file of the two checked depths.
    const QString set = form.Graph();
    EXPECT_EQ(set, FRunDir + "UserDefinedGraph.set");
    const QByteArray text = ReadFileBytes(set);
    // In a THETA line the time, date and name are fields 1 to 3, so the value at 0.05 m is field
    // $4 and the one at 0.30 m is $5. Each checked depth gets its own data line.
    EXPECT_TRUE(text.contains("data 501.out 1 1*$4 3 Theta\r\ndata 501.out 1 1*$5 3 Theta\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("legend '0.05 m' '0.30 m'\r\n"));
    // The colour settings are expected in the run's folder with the same contents as in the graph
    // program's folder, next to the set file that was written.
    EXPECT_EQ(ReadFileBytes(FRunDir + "XYCOLOR.SET"), "series 1 #000000 solid 1\n");
    // The test's graph program folder has no program.
    EXPECT_EQ(ui.MessageTexts(),
              QStringList{"The graph program \"" + FXYVados +
                          "xyvados\" cannot be started; check that it is installed in that folder."});

    // "Export to file ..." runs the export shell on the same series and records it in run.bat.
    const QString target = FIO.FilePath("export.txt");
    // Must be queued before Export, since a file dialog that finds the queue empty fails the test.
    ui.QueueFile(target);
    EXPECT_EQ(form.Export(), target);
    EXPECT_EQ(ui.FileRequests().at(0).Request.Caption, "Save Export as");
    EXPECT_EQ(ui.FileRequests().at(0).Request.InitialFile, "TRAXOVADOS_Export.txt");
    const QStringList table = QString::fromLatin1(ReadFileBytes(target)).split('\n', Qt::SkipEmptyParts);
    // One heading line and one line for each of the three days. The rows below hold the day and
    // then the values at 0.05 and 0.30 m, separated by tabs.
    ASSERT_EQ(table.size(), 4) << table.join("\n").toStdString();
    EXPECT_EQ(table[1].trimmed().split('\t'), (QStringList{"1", "0.31", "0.35"}));
    EXPECT_EQ(table[3].trimmed().split('\t'), (QStringList{"3", "0.29", "0.34"}));
    // Compared byte for byte. The target stands in single quotes inside the double quotes of its
    // argument, and the set file is given by name without its folder.
    EXPECT_EQ(
        ReadFileBytes(FRunDir + "run.bat"),
        ("\"" + Viewer() + "\" \"UserDefinedGraph.set\" \"-o\" \"'" + target + "'\" \"-xy\"\r\n").toLatin1());
}

// WriteOutFile is left out on purpose. The form must still open, report the missing file in a
// single message and leave the depth list empty.
TEST_F(DetailedOutputFormsTest, AMissingDetailedOutputIsAnInternalError)
{
    TScriptedUserInteraction ui;
    TfrmDetailedOutputGraphs2 form(*FDM, TKEMOInterface::GetSingleton(), 501, FXYVados, Viewer());
    form.show();
    EXPECT_EQ(ui.MessageTexts(), QStringList{"Internal error: output file not found"});
    EXPECT_EQ(form.findChild<QListWidget *>("clbDepths")->count(), 0);
}

// Goes through the three cases in turn: mixing refused, mixing accepted towards a profile
// variable, and accepted back towards a time series. Each step starts from the selection the step
// before has left.
TEST_F(DetailedOutputFormsTest, NormalAndProfileVariablesAreMixedOnlyAfterClearingTheOthers)
{
    TScriptedUserInteraction ui;
    WriteOutFile();
    TfrmDetailedOutputGraphs2 form(*FDM, TKEMOInterface::GetSingleton(), 501, FXYVados, Viewer());
    form.show();
    // Starts from an empty selection, whatever the dictionary held, so that the next double click
    // switches Theta on.
    form.ClearAllVariables();
    EXPECT_FALSE(form.findChild<QPushButton *>("btnGraph")->isEnabled());
    form.VariableDoubleClicked("Theta");
    EXPECT_TRUE(form.findChild<QPushButton *>("btnGraph")->isEnabled());

    // Cancel must leave the selection as it was: Theta stays and the profile variable is not
    // added.
    ui.QueueAnswer(mbCancel);
    form.VariableDoubleClicked("Theta_VPRF");
    EXPECT_EQ(ui.Messages().at(0).Text,
              "A vertical profile variable cannot be mixed with another variable.\r\r"
              "Do you want to clear the other variable(s) ?");
    EXPECT_EQ(GraphFlag("Theta"), "Yes");
    EXPECT_EQ(GraphFlag("Theta_VPRF"), " ");

    ui.QueueAnswer(mbOK);
    form.VariableDoubleClicked("Theta_VPRF");
    EXPECT_EQ(GraphFlag("Theta"), " ");
    EXPECT_EQ(GraphFlag("Theta_VPRF"), "Yes");
    // The selected variable decides which lists can be used: a profile needs dates, a time series
    // needs depths.
    EXPECT_TRUE(form.findChild<QListWidget *>("clbDates")->isEnabled());
    EXPECT_FALSE(form.findChild<QListWidget *>("clbDepths")->isEnabled());

    ui.QueueAnswer(mbOK);
    form.VariableDoubleClicked("ConLiq");
    // Messages accumulate, so index 2 is the third question, after the cancelled and the accepted
    // one. The wording depends on which kind of variable is being added.
    EXPECT_EQ(ui.Messages().at(2).Text,
              "A normal time series variable cannot be mixed with a vertical profile variable.\r\r"
              "Do you want to clear the other variable(s) ?");
    EXPECT_EQ(GraphFlag("ConLiq"), "Yes");
    EXPECT_EQ(GraphFlag("Theta_VPRF"), " ");
}

TEST_F(DetailedOutputFormsTest, SwitchingAProfileVariableOnAddsTheLastDay)
{
    TScriptedUserInteraction ui;
    // With no dates left the form has to add one itself, and with THETA_VPRF off the double click
    // below switches the profiles on, not off.
    Exec("DELETE FROM RUNPRINTVERTPROFDATES");
    Exec("UPDATE RUNPRINTVARIABLES SET THETA_VPRF = 'No' WHERE RUNID = 501");
    {
        // The form lives in its own block, so it is closed and destroyed before the database is
        // read at the end.
        TfrmDetailedOutputOptions2 form(*FDM, 501);
        form.show();
        EXPECT_TRUE(form.windowTitle().endsWith(" - Detailed Output Options"));
        EXPECT_EQ(form.StatusText(), "Number of selected variables: 2");
        form.SelectCategory("VadosVerticalProfiles");
        EXPECT_TRUE(form.findChild<QListWidget *>("lstDepths")->isVisibleTo(&form));
        EXPECT_FALSE(form.findChild<QListWidget *>("lstDates")->isVisibleTo(&form));
        // One answer serves for two messages: one of them is a question and the other has a single
        // button, which needs no answer.
        ui.QueueAnswer(mbOK);
        form.VariableDoubleClicked("PreHea_VPRF");
        EXPECT_EQ(
            ui.MessageTexts(),
            (QStringList{"Switching a \"Vados Vertical Profiles\" variable on/off switches them ALL on/off.",
                         "No output dates for Vertical Profiles added yet, added the last day of simulation "
                         "of this run."}));
        // THETA and CONLIQ were counted before; switching one profile variable on brings in the
        // whole group of 8, so 2 + 8 = 10.
        EXPECT_EQ(form.StatusText(), "Number of selected variables: 10");
        form.SelectCategory("VadosWaterBalance");
        auto *dates = form.findChild<QListWidget *>("lstDates");
        ASSERT_EQ(dates->count(), 1);
        EXPECT_EQ(dates->item(0)->text(), "31/12/1926");
        form.findChild<QPushButton *>("btnClose")->click();
    }
    // CONGAS_VPRF was never clicked itself, so its "Yes" shows that the whole group was stored.
    // THETA shows that the other variables keep their state.
    EXPECT_EQ(Scalar("SELECT CONGAS_VPRF FROM RUNPRINTVARIABLES WHERE RUNID = 501"), "Yes");
    EXPECT_EQ(Scalar("SELECT THETA FROM RUNPRINTVARIABLES WHERE RUNID = 501"), "Yes");
}

TEST_F(DetailedOutputFormsTest, TheDepthTypeIsPostedToTheRunAtOnceOrShownAgainWhenRefused)
{
    TScriptedUserInteraction ui;
    // The results are marked as available so that the test can see them become unavailable when
    // the depth type changes.
    Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available', RESULTSDETAILED = 'Available' WHERE RUNID = 501");
    T("RUNS").Refresh();
    TfrmDetailedOutputOptions2 form(*FDM, 501);
    form.show();
    form.SelectCategory("VadosVerticalProfiles");
    auto *box = form.findChild<QComboBox *>("cbDepthType");
    auto *depths = form.findChild<QListWidget *>("lstDepths");
    ASSERT_EQ(box->currentText(), "Other");
    EXPECT_TRUE(depths->isEnabled());
    // Setting the index from code does not emit textActivated, which Qt keeps for a choice made by
    // the user, so the signal is sent by hand after the index has changed.
    auto choose = [box](const QString &aCode) {
        box->setCurrentIndex(box->findText(aCode));
        Q_EMIT box->textActivated(aCode);
    };

    choose("All");
    EXPECT_EQ(Scalar("SELECT OPTOUTPUTDEPTHTYPECODE FROM RUNS WHERE RUNID = 501"), "All");
    EXPECT_EQ(Scalar("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID = 501"), "NotAvailable");
    // Checked in the dataset as well as in the table, because the main window's RUNS record must
    // not lag behind the stored one.
    EXPECT_EQ(T("RUNS").AsString("OPTOUTPUTDEPTHTYPECODE"), "All");
    EXPECT_FALSE(depths->isEnabled());
    EXPECT_TRUE(ui.MessageTexts().isEmpty());

    // A run its own rules refuse to save keeps its type, and the box shows it.
    Exec("UPDATE RUNS SET DELTIMQOLMAX = 1 WHERE RUNID = 501");
    // Brings the invalid value 1 into the dataset, so the next choice meets the run's own check
    // when it is posted.
    T("RUNS").Refresh();
    choose("Other");
    EXPECT_EQ(ui.MessageTexts(),
              QStringList{"The value (1) for DELTIMQOLMAX is not in the valid range (0.01, 0.5)"});
    // The box had already been moved to "Other", so "All" here means that the form put the stored
    // type back.
    EXPECT_EQ(box->currentText(), "All");
    EXPECT_FALSE(depths->isEnabled());
    EXPECT_EQ(Scalar("SELECT OPTOUTPUTDEPTHTYPECODE FROM RUNS WHERE RUNID = 501"), "All");
}

// No answer is queued, so the warning has to be a message with one button. The cleared variables
// are stored all the same.
TEST_F(DetailedOutputFormsTest, ClosingWithNothingSelectedWarns)
{
    TScriptedUserInteraction ui;
    TfrmDetailedOutputOptions2 form(*FDM, 501);
    form.show();
    form.findChild<QPushButton *>("btnClearAllVariables")->click();
    EXPECT_EQ(form.StatusText(), "Number of selected variables: 0");
    form.findChild<QPushButton *>("btnClose")->click();
    EXPECT_EQ(ui.MessageTexts(), QStringList{"You have not selected any variable !"});
    EXPECT_EQ(Scalar("SELECT THETA FROM RUNPRINTVARIABLES WHERE RUNID = 501"), "No");
}

TEST_F(DetailedOutputFormsTest, AnAccentedLetterTypedIntoATemplateCodeIsRemoved)
{
    TScriptedUserInteraction ui;
    TfrmGraphTemplates form(*FDM);
    form.show();
    EXPECT_TRUE(form.windowTitle().endsWith(" - Graph Templates"));
    form.findChild<QPushButton *>("navInsert")->click();
    auto *code = form.findChild<QLineEdit *>("edtCode");
    code->clear();
    QTest::keyClicks(code, "Fix");
    // A line edit inserts the text of a key event, whatever its key code, so the letter 0xe9 is
    // sent as text with an unknown key.
    QTest::sendKeyEvent(QTest::Click, code, Qt::Key_unknown, QString(QChar(0xe9)), Qt::NoModifier);
    QTest::keyClicks(code, "d");
    // The "d" typed after the removed letter lands behind "Fix", so the removal must also leave
    // the cursor at the end.
    EXPECT_EQ(code->text(), "Fixd");
    EXPECT_EQ(form.findChild<QLineEdit *>("edtName")->text(), "GraphTemplate0Name") << "a new row's default";
    // The default name has to go first, otherwise the typed text would be added to it.
    form.findChild<QLineEdit *>("edtName")->clear();
    QTest::keyClicks(form.findChild<QLineEdit *>("edtName"), "Fixed axes");
    QTest::keyClicks(form.findChild<QLineEdit *>("edtY1MIN"), "1");
    form.findChild<QPushButton *>("navPost")->click();
    EXPECT_EQ(
        Count("XYGRAPHTEMPLATES WHERE GRAPHTEMPLATECODE = 'Fixd' AND NAME = 'Fixed axes' AND Y1MIN = 1"), 1);
    // Deleting asks nothing.
    form.findChild<QPushButton *>("navDelete")->click();
    EXPECT_EQ(Count("XYGRAPHTEMPLATES WHERE GRAPHTEMPLATECODE = 'Fixd'"), 0);
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.MessageTexts().join("\n").toStdString();
    form.findChild<QPushButton *>("btnClose")->click();
}

TEST_F(DetailedOutputFormsTest, AnAxisValueIsTypedThroughItsPartsAndRefusedOnlyWhenLeftUnreadable)
{
    TScriptedUserInteraction ui;
    TfrmGraphTemplates form(*FDM);
    form.show();
    // Keyboard focus belongs to the active window; without one, focusWidget and the moves by Tab
    // below could not be relied on.
    QApplication::setActiveWindow(&form);
    form.findChild<QPushButton *>("navInsert")->click();
    // A reference to the form's own dataset, so the checks see each value as it is typed, before
    // anything is posted.
    TTableDataset &templates = form.Editing().Templates();

    auto *start = form.findChild<QLineEdit *>("edtY1MIN");
    start->setFocus();
    QTest::keyClicks(start, "-");
    EXPECT_TRUE(ui.Messages().isEmpty()) << "a sign first is no error";
    EXPECT_TRUE(templates.Value("Y1MIN").isNull());
    // Continues after the sign already typed, so the edit now holds "-0.5" and the field goes from
    // null to that number.
    QTest::keyClicks(start, "0.5");
    EXPECT_EQ(templates.Value("Y1MIN"), -0.5);
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), start);

    auto *end = form.findChild<QLineEdit *>("edtXMAX");
    end->setFocus();
    QTest::keyClicks(end, ".");
    QTest::keyClick(end, Qt::Key_Tab);
    EXPECT_EQ(ui.MessageTexts(),
              QStringList{"'.' is not a valid floating point value for field 'XMAX'; type a "
                          "number with a \".\" for decimals."});
    // The focus returns to the refused edit with its "." still there. Typing 5 makes it ".5",
    // which is the 0.5 found in the table below.
    EXPECT_EQ(QApplication::focusWidget(), end);
    QTest::keyClicks(end, "5");
    QTest::keyClick(end, Qt::Key_Tab);
    // Still the one message from before: leaving with a readable number adds none.
    EXPECT_EQ(ui.Messages().size(), 1);
    form.findChild<QPushButton *>("navPost")->click();
    SavePictureIfAsked("TRAXO_SCREENSHOT_DIR", &form, "graph-templates.png");
    // The code was not typed over, so the row is found under the default that the insert gave it.
    EXPECT_EQ(
        Count("XYGRAPHTEMPLATES WHERE GRAPHTEMPLATECODE = 'GraphTemplate0' AND Y1MIN = -0.5 AND XMAX = 0.5"),
        1);
    form.findChild<QPushButton *>("btnClose")->click();
}

TEST_F(DetailedOutputFormsTest, TheChooserDrawsWithTheCurrentTemplate)
{
    TScriptedUserInteraction ui;
    WriteOutFile();
    // XUSE is "No" and YUSE "Yes", so the template should give limits for the y axis alone.
    // FREETEXT is there to be found again in the set file.
    Insert("XYGRAPHTEMPLATES", {{"GRAPHTEMPLATECODE", "T"},
                                {"NAME", "Zero to one"},
                                {"XUSE", "No"},
                                {"YUSE", "Yes"},
                                {"Y1MIN", 0},
                                {"Y1MAX", 1},
                                {"FREETEXT", "chart lines\n"}});
    Exec("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORGRAPH = 'Yes' WHERE VARIABLENAME = 'Theta'");
    TfrmDetailedOutputGraphs2 form(*FDM, TKEMOInterface::GetSingleton(), 501, FXYVados, Viewer());
    form.show();
    QString written;
    // Registered before GraphUsingTemplate, which does not return until the chooser closes. The
    // path is kept in a local because the chooser may be gone by the time it is checked.
    WhenModal<TfrmGraphUsingTemplate>([&](TfrmGraphUsingTemplate *aChooser) {
        EXPECT_TRUE(aChooser->windowTitle().endsWith(" - Use Template With Graph"));
        EXPECT_TRUE(aChooser->SelectTemplate("T"));
        written = aChooser->Graph();
        aChooser->findChild<QPushButton *>("btnClose")->click();
    });
    form.GraphUsingTemplate();
    ASSERT_EQ(written, FRunDir + "UserDefinedGraph.set");
    const QByteArray text = ReadFileBytes(written);
    // Y1MIN 0 and Y1MAX 1 give "y1_axis 0 1", and no x axis line comes before it.
    EXPECT_TRUE(
        text.startsWith("escape=^\r\nopen_graph\r\nno_legendbox\r\nlegend_columns 1\r\ny1_axis 0 1 ! !\r\n"))
        << text.toStdString();
    // The free text follows the last generated line, and its \n is written as \r\n like the rest
    // of the file.
    EXPECT_TRUE(text.endsWith("legend '0.05 m' '0.30 m'\r\nchart lines\r\n")) << text.toStdString();
}
