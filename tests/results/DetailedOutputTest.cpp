// The detailed-output choice and the user-defined graphs on a template copy with the real dictionary:
// the run's choice copied into the dictionary and back, the buttons, the profile switch, the graph
// selection and its mixing rules, the header of the detailed output, the set file written from the
// database, and the graph templates' rules.

#include "DetailedOutputChoice.h"
#include "DetailedOutputGraphs.h"
#include "GraphTemplates.h"

#include "DataModule.h"
#include "ExpectError.h"
#include "InputFileFixture.h"
#include "KEMOInterface.h"
#include "RunResultFiles.h"
#include "ScriptedUserInteraction.h"
#include "TableDataset.h"
#include "TextFiles.h"

#include <QFile>

#include <sys/stat.h>

#include <chrono>
#include <future>
#include <thread>

// Each test here starts from run 501 of project 50, whose printed variables, depth type and
// results columns are filled in before the runs dataset is opened. A choice or graphs object then
// copies the run's own selection into the shared variable dictionary, works there, and on closing
// the choice goes back into the run's row. The tests check both ends: the database by SQL, and the
// open dataset or the written set file. Since SQL statements go past the dataset, a test that
// changes RUNS directly has to refresh it before using it. The header and template rule tests need
// no database.
class DetailedOutputTest : public InputFileTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the statements below work on its database and
        // update a run 501 that is not created here.
        InputFileTest::SetUp();
        // The row must exist before the UPDATE below, since an UPDATE that matches no row changes
        // nothing and reports no error.
        Exec("INSERT INTO RUNPRINTVARIABLES (RUNID) VALUES (501)");
        // The two selected variables differ in case, 'Yes' and 'yes', and both count as selected:
        // the first test finds Theta and AmaSysPro printed.
        Exec(
            "UPDATE RUNPRINTVARIABLES SET THETA = 'Yes', AMASYSPRO = 'yes', FLVLIQ = 'No' WHERE RUNID = 501");
        // Valid for posting, calculated, and current in the runs dataset as in the main window.
        Exec("UPDATE RUNS SET DELTIMQOLMAX = 0.2, ZTGT = 1, OPTOUTPUTDEPTHTYPECODE = 'Other', "
             "RESULTSSUMMARY = 'Available', RESULTSDETAILED = 'Available', RESULTSREPORT = 'Yes' WHERE RUNID = 501");
        // The dataset is opened last so that its row for run 501 already holds the values written
        // above.
        OpenRunsOf(50);
    }
    // Reads the database rather than the open dataset, so comparing it with AsString of the
    // dataset shows whether the two agree. The column name is put into the SQL text because a name
    // cannot be bound as a parameter.
    QString RunColumn(const char *aColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM RUNS WHERE RUNID = 501").arg(QLatin1String(aColumn))).toString();
    }

    // The names of the dictionary's variables whose work column is set, in dictionary order.
    QStringList Selected(bool (TPrintVariable::*aFlag)() const)
    {
        QStringList names;
        // The member pointer decides which of the two flags is asked, so one loop serves both
        // lists. The order of the result matters, as the tests compare whole lists.
        for (const TPrintVariable &v : PrintVariables(*FDM))
            if ((v.*aFlag)())
                names << v.Name;
        return names;
    }
    QStringList Printed() { return Selected(&TPrintVariable::Printed); }
    QStringList InGraph() { return Selected(&TPrintVariable::InGraph); }
    // The condition is joined on after WHERE and cannot be left empty; a caller that wants the
    // whole dictionary passes one that is true for each row, such as "1 = 1".
    int CountWhere(const QString &aWhere) { return Count("RUNPRINTVARIABLESDICTIONARY WHERE " + aWhere); }
};

TEST_F(DetailedOutputTest, TheRunsChoiceGoesIntoTheDictionaryAndBackOnClose)
{
    // The dictionary is shared between runs, so it may still hold another selection. FlvLiq is set
    // here although run 501 has it as 'No', and Open has to clear it.
    Exec("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORPRINT = 'Yes' WHERE VARIABLENAME = 'FlvLiq'");
    TDetailedOutputChoice choice(*FDM, 501);
    choice.Open();
    EXPECT_EQ(Printed(), (QStringList{"Theta", "AmaSysPro"}));
    // An unselected variable is stored as a single blank in the dictionary, while the run's own
    // row uses 'No'.
    EXPECT_EQ(
        Scalar("SELECT SELECTEDFORPRINT FROM RUNPRINTVARIABLESDICTIONARY WHERE VARIABLENAME = 'FlvLiq'"),
        " ");
    // One variable goes off and one comes on, so the count stays 2: AmaSysPro and FlvLiq.
    choice.Toggle("Theta");
    choice.Toggle("FlvLiq");
    EXPECT_EQ(choice.SelectedCount(), 2);
    // Close translates the dictionary back into the run's row: a blank becomes 'No' and a selected
    // variable 'Yes', which also turns the 'yes' of AMASYSPRO into 'Yes'.
    EXPECT_TRUE(choice.Close());
    EXPECT_EQ(Scalar("SELECT THETA FROM RUNPRINTVARIABLES WHERE RUNID = 501"), "No");
    EXPECT_EQ(Scalar("SELECT FLVLIQ FROM RUNPRINTVARIABLES WHERE RUNID = 501"), "Yes");
    EXPECT_EQ(Scalar("SELECT AMASYSPRO FROM RUNPRINTVARIABLES WHERE RUNID = 501"), "Yes");
    EXPECT_EQ(Scalar("SELECT CONLIQ FROM RUNPRINTVARIABLES WHERE RUNID = 501"), "No");

    choice.SetAll(TDetailedOutputChoice::TSetAll::saClear);
    EXPECT_FALSE(choice.Close()) << "nothing selected: the dialog warns";
    // The false result is only a warning. The empty choice has been stored all the same, so a
    // caller must not take false to mean that nothing was written.
    EXPECT_EQ(Count("RUNPRINTVARIABLES WHERE RUNID = 501 AND FLVLIQ = 'No' AND AMASYSPRO = 'No'"), 1);
}

TEST_F(DetailedOutputTest, TheFourButtonsSetTheWholeDictionary)
{
    TDetailedOutputChoice choice(*FDM, 501);
    choice.Open();
    const int all = CountWhere("1 = 1");
    const int defaults = CountWhere("UPPER(DEFAULTVALUE) = 'YES'");
    // The defaults have to be some but not all of the variables, or the checks below could not
    // tell the defaults button from the clear button or the add-all button.
    ASSERT_GT(defaults, 0);
    ASSERT_LT(defaults, all);

    choice.SetAll(TDetailedOutputChoice::TSetAll::saDefaults);
    EXPECT_EQ(choice.SelectedCount(), defaults);
    // The selected count equals the number of defaults, and so does the number of selected
    // defaults; together they show that no other variable is selected.
    EXPECT_EQ(CountWhere("UPPER(DEFAULTVALUE) = 'YES' AND SELECTEDFORPRINT = 'Yes'"), defaults);
    // "Add FLUVEX Variables" adds to what is selected.
    choice.SetAll(TDetailedOutputChoice::TSetAll::saFluvex);
    // The expected number is that of the union, so a variable that is both a default and a FLUVEX
    // variable counts once.
    EXPECT_EQ(choice.SelectedCount(),
              CountWhere("UPPER(DEFAULTVALUE) = 'YES' OR UPPER(ISFLUVEXVARIABLE) = 'YES'"));
    choice.SetAll(TDetailedOutputChoice::TSetAll::saAll);
    EXPECT_EQ(choice.SelectedCount(), all);
    choice.SetAll(TDetailedOutputChoice::TSetAll::saClear);
    EXPECT_EQ(choice.SelectedCount(), 0);
    EXPECT_EQ(CountWhere("SELECTEDFORPRINT = ' '"), all);
}

TEST_F(DetailedOutputTest, SwitchingAProfileVariableOnSwitchesAllAndAddsTheLastDay)
{
    TDetailedOutputChoice choice(*FDM, 501);
    choice.Open();
    const int profiles = CountWhere("CATEGORYCODE = 'VadosVerticalProfiles'");
    ASSERT_EQ(profiles, 8);
    EXPECT_TRUE(choice.ProfileDates().isEmpty());

    // The result tells whether a date was added, not whether the variables are now on: it is true
    // here, and false further down when they come on again with a date already present.
    EXPECT_TRUE(choice.SwitchAllProfileVariables("Tem_VPRF"));
    EXPECT_EQ(choice.ProfileDates(), QList<QDate>{QDate(1926, 12, 31)});
    EXPECT_EQ(CountWhere("CATEGORYCODE = 'VadosVerticalProfiles' AND SELECTEDFORPRINT = 'Yes'"), profiles);
    // The eight profile variables join Theta and AmaSysPro, which stay selected: 8 + 2 = 10.
    EXPECT_EQ(choice.SelectedCount(), profiles + 2);

    // The whole group follows the one variable that is switched, so ConLiq_VPRF turns off what
    // Tem_VPRF turned on.
    EXPECT_FALSE(choice.SwitchAllProfileVariables("ConLiq_VPRF"));
    EXPECT_EQ(CountWhere("CATEGORYCODE = 'VadosVerticalProfiles' AND SELECTEDFORPRINT = 'Yes'"), 0);
    // On again with a date already there: no second date.
    EXPECT_FALSE(choice.SwitchAllProfileVariables("ConLiq_VPRF"));
    // Switching the group off did not remove its date, so the list still holds the one from the
    // first call.
    EXPECT_EQ(choice.ProfileDates().size(), 1);
}

TEST_F(DetailedOutputTest, DepthTypeAndListsAreTheRunsOwn)
{
    // Open is not called in this test: the depth type, depths and profile dates are reached
    // without copying the variable selection into the dictionary.
    TDetailedOutputChoice choice(*FDM, 501);
    EXPECT_EQ(choice.DepthTypes(), (QStringList{"All", "None", "Other"}));
    EXPECT_FALSE(TDetailedOutputChoice::DepthListEditable("All"));
    EXPECT_TRUE(TDetailedOutputChoice::DepthListEditable("Other"));
    choice.AddDepth(0.3);
    choice.AddDepth(0.05);
    choice.AddDepth(0.3);
    // Depths come back in ascending order and without duplicates: adding 0.3, 0.05 and 0.3 gives
    // 0.05 and 0.3.
    EXPECT_EQ(choice.Depths(), (QList<double>{0.05, 0.3}));
    choice.DeleteDepth(0.05);
    EXPECT_EQ(choice.Depths(), QList<double>{0.3});
    choice.AddProfileDate(QDate(1910, 5, 1));
    choice.DeleteProfileDate(QDate(1910, 5, 1));
    EXPECT_TRUE(choice.ProfileDates().isEmpty());
    choice.SetDepthType("All");
    EXPECT_EQ(choice.DepthType(), "All");
}

TEST_F(DetailedOutputTest, ANewDepthTypeGoesThroughTheRunsAndSurvivesTheNextPostOfTheRun)
{
    TScriptedUserInteraction ui;
    TTableDataset &runs = T("RUNS");
    TDetailedOutputChoice choice(*FDM, 501);
    // SetUp already gave the run the type 'Other', so this call must leave the results alone.
    choice.SetDepthType("Other");
    EXPECT_EQ(RunColumn("RESULTSSUMMARY"), "Available") << "the same type changes nothing";

    // Results computed with other output depths no longer fit the run, so a real change of type
    // resets all three results columns along with it.
    choice.SetDepthType("All");
    EXPECT_EQ(RunColumn("OPTOUTPUTDEPTHTYPECODE"), "All");
    EXPECT_EQ(RunColumn("RESULTSSUMMARY"), "NotAvailable");
    EXPECT_EQ(RunColumn("RESULTSDETAILED"), "NotAvailable");
    EXPECT_EQ(RunColumn("RESULTSREPORT"), "No");
    EXPECT_EQ(runs.AsString("OPTOUTPUTDEPTHTYPECODE"), "All") << "the dataset's row is the database's";
    EXPECT_FALSE(runs.IsEditing());

    // What Calculate does before writing the input file: clear the results, posting the run.
    Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available' WHERE RUNID = 501");
    // The SQL above went past the dataset, so it is read again. Locate then makes run 501 the
    // current row, because ClearRunResults is given no run number.
    runs.Refresh();
    ASSERT_TRUE(runs.Locate("RUNID", 501));
    ClearRunResults(*FDM, true);
    // Posting a dataset row that still held 'Other' could write the old type back over the new
    // one; this check guards against that.
    EXPECT_EQ(RunColumn("OPTOUTPUTDEPTHTYPECODE"), "All");
    EXPECT_EQ(RunColumn("RESULTSSUMMARY"), "NotAvailable");
    EXPECT_TRUE(ui.MessageTexts().isEmpty()) << ui.MessageTexts().join("\n").toStdString();
}

TEST_F(DetailedOutputTest, ARefusedDepthTypeLeavesTheRunAsItWas)
{
    TScriptedUserInteraction ui;
    // The value 1 lies above the upper limit of 0.5, so the run cannot be posted, although the
    // depth type itself is acceptable.
    Exec("UPDATE RUNS SET DELTIMQOLMAX = 1 WHERE RUNID = 501");
    T("RUNS").Refresh();
    TDetailedOutputChoice choice(*FDM, 501);
    // EAbort follows after the user has been shown the reason, so the message is checked
    // separately from the exception.
    EXPECT_THROW(choice.SetDepthType("All"), EAbort);
    EXPECT_EQ(ui.MessageTexts(),
              QStringList{"The value (1) for DELTIMQOLMAX is not in the valid range (0.01, 0.5)"});
    EXPECT_EQ(RunColumn("OPTOUTPUTDEPTHTYPECODE"), "Other");
    EXPECT_EQ(RunColumn("RESULTSSUMMARY"), "Available");
    // After the refusal the dataset must be out of edit mode and show 'Other' again, or a later
    // post could still carry the refused type.
    EXPECT_FALSE(T("RUNS").IsEditing());
    EXPECT_EQ(T("RUNS").AsString("OPTOUTPUTDEPTHTYPECODE"), "Other");
}

TEST_F(DetailedOutputTest, ClosingAfterAChangeOfWhatTheRunPrintsMakesItsResultsUnavailable)
{
    // Make is applied between Open and Close, Stale says whether the results must then be lost,
    // and Change names the case in a failure message.
    struct TCase {
        const char *Change;
        std::function<void(TDetailedOutputChoice &)> Make;
        bool Stale;
    };
    // What counts is the difference between opening and closing, not the number of actions: Theta
    // toggled twice ends where it began and keeps the results. The cases share one run, so each
    // starts from what the one before it saved.
    const TCase cases[] = {
        {"nothing", [](TDetailedOutputChoice &) {}, false},
        {"a variable toggled twice", [](TDetailedOutputChoice &c) { c.Toggle("Theta"); c.Toggle("Theta"); }, false},
        {"a variable", [](TDetailedOutputChoice &c) { c.Toggle("FlvLiq"); }, true},
        {"a depth deleted", [](TDetailedOutputChoice &c) { c.DeleteDepth(0.05); }, true},
        {"a profile date", [](TDetailedOutputChoice &c) { c.AddProfileDate(QDate(1910, 5, 1)); }, true},
    };
    // Posting the run once gives it its default depths.
    T("RUNS").Edit();
    // The case that deletes a depth relies on 0.05 being among those defaults; without it there
    // would be nothing to delete and no change to notice.
    FDM->PostUnprotected(T("RUNS"));
    for (const TCase &c : cases) {
        // An earlier case may have left the results unavailable, so they are made available again,
        // and the dataset refreshed, before each case.
        Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available' WHERE RUNID = 501");
        T("RUNS").Refresh();
        TDetailedOutputChoice choice(*FDM, 501);
        choice.Open();
        c.Make(choice);
        // Close returns true in each case because at least one variable stays selected.
        EXPECT_TRUE(choice.Close());
        EXPECT_EQ(RunColumn("RESULTSSUMMARY"), c.Stale ? "NotAvailable" : "Available") << c.Change;
        EXPECT_EQ(T("RUNS").AsString("RESULTSSUMMARY"), RunColumn("RESULTSSUMMARY")) << c.Change;
    }
}

TEST_F(DetailedOutputTest, OpeningTheGraphsClearsTheGraphSelectionOfUnprintedVariables)
{
    // Selecting the whole dictionary shows that Open removes what the run does not print, leaving
    // just the two printed variables.
    Exec("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORGRAPH = 'Yes'");
    TDetailedOutputGraphs graphs(*FDM, OpenLibrary(), 501);
    graphs.Open();
    EXPECT_EQ(InGraph(), (QStringList{"Theta", "AmaSysPro"}));
    EXPECT_EQ(graphs.PrintedVariables("VadosWaterBalance").size(), 1);
    // The count and the flags are worked out from the current selection, so they have to be asked
    // for again after a change such as ClearAll.
    const TGraphCount count = graphs.Recount();
    EXPECT_EQ(count.Count, 2);
    EXPECT_TRUE(count.WithDepth);
    EXPECT_TRUE(count.WithSubstance);
    EXPECT_FALSE(count.WithVertProf);
    graphs.ClearAll();
    EXPECT_EQ(graphs.Recount().Count, 0);
}

TEST_F(DetailedOutputTest, NormalAndProfileVariablesAreNotMixed)
{
    // These are set before Open, which drops variables the run does not print and takes the run's
    // choice from this row.
    Exec("UPDATE RUNPRINTVARIABLES SET THETA_VPRF = 'Yes', CONLIQ_VPRF = 'Yes' WHERE RUNID = 501");
    TDetailedOutputGraphs graphs(*FDM, OpenLibrary(), 501);
    graphs.Open();
    graphs.ClearAll();
    EXPECT_EQ(graphs.DoubleClick("Theta"), TGraphClick::gcSelected);
    EXPECT_EQ(graphs.DoubleClick("AmaSysPro"), TGraphClick::gcSelected);
    // A refused mix returns a question instead of changing the selection. The caller asks the
    // user, and calls ClearAllAndSelect if the answer is yes.
    EXPECT_EQ(graphs.DoubleClick("Theta_VPRF"), TGraphClick::gcAskProfileIntoNormals);
    EXPECT_EQ(InGraph(), (QStringList{"Theta", "AmaSysPro"})) << "nothing changes before the answer";
    graphs.ClearAllAndSelect("Theta_VPRF");
    EXPECT_EQ(InGraph(), QStringList{"Theta_VPRF"});
    EXPECT_TRUE(graphs.Recount().WithVertProf);
    EXPECT_FALSE(graphs.Recount().WithDepth);
    // Two profile variables may stand together; the question arises only between the two kinds.
    EXPECT_EQ(graphs.DoubleClick("ConLiq_VPRF"), TGraphClick::gcSelected);
    EXPECT_EQ(graphs.DoubleClick("Theta"), TGraphClick::gcAskNormalIntoProfiles);
    // A second double click on a selected variable takes it out again without a question, even
    // while another profile variable remains.
    EXPECT_EQ(graphs.DoubleClick("Theta_VPRF"), TGraphClick::gcDeselected);
    EXPECT_EQ(InGraph(), QStringList{"ConLiq_VPRF"});
    EXPECT_EQ(GraphClickQuestion(TGraphClick::gcAskNormalIntoProfiles),
              "A normal time series variable cannot be mixed with a vertical profile variable.\r\r"
              "Do you want to clear the other variable(s) ?");
    EXPECT_EQ(GraphClickQuestion(TGraphClick::gcAskProfileIntoNormals),
              "A vertical profile variable cannot be mixed with another variable.\r\r"
              "Do you want to clear the other variable(s) ?");
    // A click that needs no answer has an empty question.
    EXPECT_EQ(GraphClickQuestion(TGraphClick::gcSelected), "");
}

TEST(DetailedOutputHeaderTest, DepthsAreTheHeaderWordsFromTheThirdOn)
{
    TTempDir dir;
    // A missing file gives no value at all, which differs from a file without depths, where the
    // value is there but its list is empty.
    EXPECT_FALSE(ReadOutputDepths(dir.FilePath("7.out")).has_value());
    struct TCase {
        QByteArray File;
        QStringList Depths;
    };
    // The header gets 300 depths, but only the first 254 are expected back.
    QByteArray many = "Time Date";
    QStringList first254;
    for (int i = 1; i <= 300; ++i) {
        many += " " + QByteArray::number(i);
        if (i <= 254)
            first254 << QString::number(i);
    }
    // Lines starting with an asterisk are passed over and the next line is the header, split at
    // runs of blanks. "Time Date 0.05 0.10 0.30" loses its first two words. The depths stay texts,
    // so "0.10" keeps its last zero.
    for (const TCase &c :
         {TCase{
              "* run 7\r\n* Time in days\r\n  Time   Date  0.05 0.10  0.30\r\n1 01-Jan-1901 THETA 1 2 3\r\n",
              {"0.05", "0.10", "0.30"}},
          TCase{"*\r\nTime Date\r\n1 01-Jan-1901 GRWLEV -1\r\n", {}}, TCase{"* only comments\r\n", {}},
          TCase{many + "\r\n", first254}}) {
        const auto depths = ReadOutputDepths(dir.WriteFile("7.out", c.File));
        ASSERT_TRUE(depths.has_value());
        EXPECT_EQ(*depths, c.Depths) << c.File.left(40).toStdString();
    }
}

// A pipe stands for an output file far longer than its header: the writer keeps it open (its end not
// reached) until the reader has its depths, so a reader that reads on past the header waits for the
// writer's time-out instead.
TEST(DetailedOutputHeaderTest, OnlyTheFileUpToTheHeaderIsRead)
{
    TTempDir dir;
    const QString pipe = dir.FilePath("7.out");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::promise<void> depthsRead;
    std::future<void> readerDone = depthsRead.get_future();
    // A plain bool is enough: the writer thread sets it and the test reads it only after join,
    // which puts the two in order.
    bool readerFinishedFirst = false;
    // The writer needs its own thread, because opening a pipe for writing waits until the other
    // end is opened for reading.
    std::thread writer([&] {
        QFile file(pipe);
        // Unbuffered, so that the bytes reach the pipe at once; held back in QFile's buffer, they
        // would arrive only when the file is closed, and the reader would seem to wait for the
        // end.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        file.write("* run 7\r\n  Time   Date  0.05 0.10\r\n1 01-Jan-1901 THETA 1 2\r\n");
        // The limit keeps the test from hanging. If the reader wants more, the wait ends after 60
        // seconds, the file closes as the lambda ends, the reader gets its end of file and the
        // flag stays false.
        readerFinishedFirst = readerDone.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    });
    const auto depths = ReadOutputDepths(pipe);
    // Signalled only after ReadOutputDepths has returned, which is what makes the flag show who
    // finished first.
    depthsRead.set_value();
    // Joined before the first ASSERT, since an assertion that leaves the function with the thread
    // still joinable would end the whole program.
    writer.join();
    ASSERT_TRUE(depths.has_value());
    EXPECT_EQ(*depths, (QStringList{"0.05", "0.10"}));
    EXPECT_TRUE(readerFinishedFirst) << "the reader waited for the end of the file";
}

TEST(DetailedOutputHeaderTest, ProfileDatesReadDayMonthYear)
{
    EXPECT_EQ(ProfileDateText(QDate(1994, 3, 5)), "05-Mar-1994");
    EXPECT_EQ(ProfileDateText(QDate(1926, 12, 31)), "31-Dec-1926");
    // The year is filled up to four digits and the day to two, so year 901 reads 0901.
    EXPECT_EQ(ProfileDateText(QDate(901, 1, 1)), "01-Jan-0901");
}

TEST_F(DetailedOutputTest, TheSetFileIsWrittenFromTheRunAndTheDictionary)
{
    CreateLibrary({"PAR", "MET"}, {}, {"PAR,MET"});
    UseSubstance(501, "PAR");
    // These columns come back in the set file: the name in title_1, and the date format as "days
    // from start" in the x-axis text.
    Exec("UPDATE RUNS SET NAME = 'Maize', OPTDATEFORMATCODE = 'DaysFromSta', PRINTCUMULATIVES = 'No', "
         "OPTOUTPUTDEPTHTYPECODE = 'All' WHERE RUNID = 501");
    Exec("UPDATE RUNPRINTVARIABLES SET CONLIQ = 'Yes', THETA_VPRF = 'Yes' WHERE RUNID = 501");
    Exec("INSERT INTO RUNPRINTVERTPROFDATES (RUNID, OUTPUTDATE) VALUES (501, '1902-06-30')");
    TDetailedOutputGraphs graphs(*FDM, TKEMOInterface::GetSingleton(), 501);
    graphs.Open();
    graphs.ClearAll();
    // With the depth type 'All' the depths do not start checked.
    EXPECT_FALSE(graphs.DepthsStartChecked());
    EXPECT_EQ(graphs.SubstanceCodes(), (QStringList{"PAR", "MET"}));
    EXPECT_EQ(graphs.ProfileDates(), QStringList{"30-Jun-1902"});

    graphs.DoubleClick("ConLiq");
    // Each pair is a text and whether it is checked. Only 0.10 and MET are checked, so only they
    // reach the legend and the data line.
    const TXYSetSelection series =
        graphs.Selection({{"0.05", false}, {"0.10", true}}, {{"PAR", false}, {"MET", true}}, {});
    EXPECT_EQ(series.ParentCode, "PAR");
    const QStringList lines = ReadTextLines(graphs.CreateXYSetFile(series));
    // The four opening lines are skipped. In an output line the time, date and variable name come
    // before the values, so 0.10, the second depth, is word 3 + 2 = 5, written as $5.
    EXPECT_EQ(lines.mid(4),
              (QStringList{"data 501.out 1 1*$5 3 ConLiq_MET",
                           "title_1 Run 501: \"Maize\", substance code of parent: PAR, substance code "
                           "for graph: MET",
                           "title_2 Depth variable(s): Concentration in the liquid phase (mg.L-1)",
                           "x_text Time (days from start)", "legend '0.10 m'"}));

    // The profile's computed axis is the soil profile's depth: 0.25 + 0.30 + 0.40 m.
    graphs.ClearAllAndSelect("Theta_VPRF");
    // A profile graph has dates to choose instead of depths, so the depth list is empty and the
    // date is the checked item.
    const TXYSetSelection profile =
        graphs.Selection({}, {{"PAR", true}, {"MET", false}}, {{"30-Jun-1902", true}});
    EXPECT_DOUBLE_EQ(profile.ProfileDepth, 0.95);
    const QStringList profileLines = ReadTextLines(graphs.CreateXYSetFile(profile));
    // The axis runs from 0.95 to 0, which puts the soil surface at the top.
    EXPECT_TRUE(profileLines.contains("y1_axis 0.95 0 ! ! ! !")) << profileLines.join("\n").toStdString();
    EXPECT_TRUE(profileLines.contains("data 501.out 1*$5 -1.0*$4 3 Profile_PAR 2 30-Jun-1902"));
}

TEST(GraphTemplateRulesTest, OnlyPlainAsciiIsKept)
{
    struct TCase {
        QString Text;
        int Caret;
        QString Kept;
        int KeptCaret;
    };
    for (const TCase &c : {TCase{"Fixed", 5, "Fixed", 5}, TCase{"Fix\u00e9", 4, "Fix", 3},
                           TCase{"\u00e9", 1, "", 0}, TCase{"A\u00fcB", 2, "AB", 1}}) {
        // The caret moves back by the number of characters removed before it: in the last case one
        // of the two before the caret goes, so 2 becomes 1.
        const TAsciiEdit edit = AsciiOnly(c.Text, c.Caret);
        EXPECT_EQ(edit.Text, c.Kept) << c.Text.toStdString();
        EXPECT_EQ(edit.Caret, c.KeptCaret) << c.Text.toStdString();
    }
    // Stored text ends with a line break; one is added only where it is missing, and empty text
    // stays empty. FreeTextForMemo takes the final break off again for display.
    EXPECT_EQ(FreeTextForStorage("chart lines"), "chart lines\n");
    EXPECT_EQ(FreeTextForStorage("a\nb\n"), "a\nb\n");
    EXPECT_EQ(FreeTextForStorage(""), "");
    EXPECT_EQ(FreeTextForMemo("a\nb\n"), "a\nb");
}

TEST_F(DetailedOutputTest, TemplatesArePostedAndDeletedWithoutQuestions)
{
    TScriptedUserInteraction ui; // any question would fail the test
    TGraphTemplateEditing editing(*FDM);
    editing.Open();
    TTableDataset &templates = editing.Templates();
    const int before = templates.RecordCount();
    templates.Append();
    editing.SetText("GRAPHTEMPLATECODE", "T1");
    editing.SetText("NAME", "Test");
    editing.SetText("XUSE", "Yes");
    editing.SetText("XMIN", "0");
    editing.SetText("XMAX", "7300");
    // An empty number is stored as NULL, not as 0, and reads back as an empty text.
    editing.SetText("XMAJORDIV", "");
    editing.SetText("YUSE", "No");
    editing.SetText("FREETEXT", "chart lines");
    editing.Post();
    // Protection has to be back on once Post has finished, and likewise after Delete.
    EXPECT_TRUE(FDM->IsProtected());
    EXPECT_EQ(Count("XYGRAPHTEMPLATES WHERE GRAPHTEMPLATECODE = 'T1' AND XMAJORDIV IS NULL"), 1);
    ASSERT_TRUE(templates.Locate("GRAPHTEMPLATECODE", "T1"));
    const TXYGraphTemplate t = GraphTemplateOf(templates);
    EXPECT_EQ(t.XMin, "0");
    EXPECT_EQ(t.XMax, "7300");
    EXPECT_EQ(t.XMajorDiv, "");
    EXPECT_EQ(t.FreeText, "chart lines\n");
    EXPECT_TRUE(ThrowsWithMessage<EConvertError>([&] { editing.SetText("Y1MIN", "1,5"); },
                                                 "'1,5' is not a valid floating point value for field "
                                                 "'Y1MIN'; type a number with a \".\" for decimals."));
    // The refused text may have left the row in edit mode; cancelling gives Delete a row without a
    // pending change.
    templates.Cancel();

    editing.Delete();
    EXPECT_TRUE(FDM->IsProtected());
    EXPECT_EQ(templates.RecordCount(), before);
    EXPECT_EQ(Count("XYGRAPHTEMPLATES WHERE GRAPHTEMPLATECODE = 'T1'"), 0);
    EXPECT_TRUE(ui.Messages().isEmpty());
    editing.Close();
}

TEST_F(DetailedOutputTest, TheShippedTemplatesGiveTheirAxisLines)
{
    TGraphTemplateEditing editing(*FDM);
    editing.Open();
    TTableDataset &templates = editing.Templates();
    struct TCase {
        const char *Code;
        QStringList Lines; // after the four opening lines
    };
    // The first two numbers are the axis ends and the third is the division. For Time20y, 7305 is
    // 20 times 365.25 and 1461 is 4 times 365.25, so five divisions fill the axis.
    for (const TCase &c :
         {TCase{"Profile1m", {"y1_axis 1 0 0.1 1"}}, TCase{"Profile2m", {"y1_axis 2 0 0.25 1"}},
          TCase{"Time20y", {"x_axis 0 7305 1461 3"}}, TCase{"WaterContent", {"y1_axis 0 0.6 0.1 1"}}}) {
        SCOPED_TRACE(c.Code);
        ASSERT_TRUE(templates.Locate("GRAPHTEMPLATECODE", c.Code));
        TXYSetSelection selection;
        selection.Variables = {{"GrwLev", "Groundwater level", "", "cm", "", "1", "No", "No", "No"}};
        selection.Template = GraphTemplateOf(templates);
        const QStringList lines = XYSetFileLines(selection);
        EXPECT_EQ(lines.mid(4, c.Lines.size()), c.Lines);
        // Only WaterContent ends the file with an axis text; the other three templates end it with
        // an empty line.
        EXPECT_EQ(lines.last(),
                  QString(c.Code) == "WaterContent" ? "y1_text Volumetric water content (m3.m-3)" : "");
    }
}
