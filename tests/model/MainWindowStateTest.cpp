// The main window's decisions without a window: the rule table over the
// predicates, the predicates on the current run, and the check that makes
// the result columns agree with the run's files; the run editor's page rules.

#include "MainWindowState.h"
#include "ControlsAccessRules.h"
#include "ModelFixture.h"
#include "RunEditorRules.h"
#include "RunFolders.h"

#include <QFile>

namespace
{

// The position in this array is the column number in the Holds lists below. A rule added or moved
// here needs the same change in each of those lists.
constexpr TAccessRule AllRules[] = {
    TAccessRule::arNotRunning,    TAccessRule::arConnected,       TAccessRule::arUsable,
    TAccessRule::arUsableSummary, TAccessRule::arUsableDetailed,  TAccessRule::arUsableLog,
    TAccessRule::arUsableError,   TAccessRule::arConnectedOnly,   TAccessRule::arRunsExist,
    TAccessRule::arRunsAndReport, TAccessRule::arRunsAndDetailed, TAccessRule::arRunsAndSummary};

// A run count of -1 stands for no database, as distinct from 0 for a database without runs. The
// file flags default to false, so a case names only what it needs.
TMainPredicates Predicates(bool aRunning, bool aConnected, int aRuns, bool aSummary = false,
                           bool aDetailed = false, bool aReport = false, bool aLog = false,
                           bool aError = false)
{
    TMainPredicates p;
    p.Running = aRunning;
    p.Connected = aConnected;
    p.RunCount = aRuns;
    p.SummaryResultsAvailable = aSummary;
    p.DetailedResultsAvailable = aDetailed;
    p.ReportAvailable = aReport;
    p.LogFileExists = aLog;
    p.ErrorFileExists = aError;
    return p;
}

// The function returns void because ASSERT_TRUE leaves it with a plain return. A failed open
// therefore ends this helper but not the calling test. The run's folder must exist already, as
// QFile doesn't create it, and the text is flushed to disk when the file object goes out of scope.
void WriteRunFile(const QString &aDBPath, int aRunID, const QString &aName, const QByteArray &aText)
{
    QFile file(RunDir(aDBPath, aRunID) + aName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aText);
}

} // namespace

// The cases set file flags even where no run exists, to show that a file alone never makes a rule
// hold. With kernels running, a connection and three runs, the first seven rules fail and the last
// five hold: arConnected also needs that nothing runs, arConnectedOnly doesn't.
TEST(ControlsAccessRulesTest, EachRuleOverThePredicates)
{
    // Columns in the order of AllRules: not running, connected, usable, usable+summary,
    // usable+detailed, usable+log, usable+error, connected only, runs exist, runs+report,
    // runs+detailed, runs+summary.
    const struct {
        const char *Case;
        TMainPredicates Predicates;
        QList<int> Holds;
    } cases[] = {
        {"no database",
         Predicates(false, false, -1, true, true, true, true, true),
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"database without runs",
         Predicates(false, true, 0, true, true, true, true, true),
         {1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"runs, summary and log only",
         Predicates(false, true, 3, true, false, true, true, false),
         {1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1}},
        {"runs, detailed and error only",
         Predicates(false, true, 3, false, true, false, false, true),
         {1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0}},
        {"kernels running",
         Predicates(true, true, 3, true, true, true, true, true),
         {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"kernels running without database",
         Predicates(true, false, -1),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &test : cases)
        for (int rule = 0; rule < int(std::size(AllRules)); ++rule)
            EXPECT_EQ(RuleHolds(AllRules[rule], test.Predicates), test.Holds.at(rule) == 1)
                << test.Case << ", rule " << rule;
}

// A control can have several rows, one for each aspect: gbEditRun is enabled by one rule and made
// visible by another.
TEST(ControlsAccessRulesTest, TheTableNamesEachControlWithItsRule)
{
    const struct {
        const char *Control;
        TAccessAspect Aspect;
        TAccessRule Rule;
    } expected[] = {
        {"mnuFileNew", TAccessAspect::aaEnabled, TAccessRule::arNotRunning},
        {"mnuFileClose", TAccessAspect::aaEnabled, TAccessRule::arConnected},
        {"mnuRunsCalculate", TAccessAspect::aaEnabled, TAccessRule::arUsable},
        {"mnuEditSubstances", TAccessAspect::aaEnabled, TAccessRule::arUsable},
        {"mnuGraphsPredefined", TAccessAspect::aaEnabled, TAccessRule::arUsableSummary},
        {"mnuViewErrorFile", TAccessAspect::aaEnabled, TAccessRule::arUsableError},
        {"btnProjects", TAccessAspect::aaLevel, TAccessRule::arConnectedOnly},
        {"btnCalculate", TAccessAspect::aaEnabled, TAccessRule::arRunsExist},
        {"cbCreateOnlyInputFiles", TAccessAspect::aaEnabled, TAccessRule::arUsable},
        {"btnReports", TAccessAspect::aaEnabled, TAccessRule::arRunsAndReport},
        {"gbEditRun", TAccessAspect::aaEnabled, TAccessRule::arNotRunning},
        {"gbEditRun", TAccessAspect::aaVisible, TAccessRule::arRunsExist},
    };
    const QList<TControlRule> &rules = MainControlRules();
    for (const auto &row : expected) {
        // Name, aspect and rule must match in the same row. The order of the table doesn't matter,
        // and rows beyond the expected ones are accepted.
        const bool found = std::any_of(rules.begin(), rules.end(), [&](const TControlRule &aRule) {
            return aRule.ControlName == QLatin1String(row.Control) && aRule.Aspect == row.Aspect &&
                   aRule.Rule == row.Rule;
        });
        EXPECT_TRUE(found) << row.Control;
    }
}

class MainWindowStateTest : public ModelTest
{
protected:
    // The base set-up has to run first, because the state object is built on the fixture's FDM and
    // then pointed at its FDB.
    void SetUp() override
    {
        ModelTest::SetUp();
        FState = std::make_unique<TMainWindowState>(*FDM);
        FState->SetDB(&FDB);
    }
    // Reads the value with its own SELECT and not through the RUNS dataset, so the tests see what
    // was really written to the database.
    QString Column(int aRunID, const char *aColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM RUNS WHERE RUNID=%2").arg(aColumn).arg(aRunID))
            .toString();
    }
    std::unique_ptr<TMainWindowState> FState;
};

// Not every answer is false here: without a database the run counts as restricted, which keeps
// restricted actions closed. The run count is -1 and not 0, and the title is empty.
TEST_F(MainWindowStateTest, WithoutADatabaseThePredicatesOnTheRunAreFalse)
{
    FState->SetDB(nullptr);
    EXPECT_FALSE(FState->DatabaseConnected());
    EXPECT_EQ(FState->RunCount(), -1);
    EXPECT_TRUE(FState->IsRestrictedRun());
    EXPECT_FALSE(FState->SummaryResultsAvailable());
    EXPECT_FALSE(FState->DetailedOutputRequested());
    EXPECT_EQ(FState->TitleText(QStringLiteral("5.5.5")), QString());
}

TEST_F(MainWindowStateTest, TheResultColumnsFollowTheRunsFiles)
{
    AddProjectWithRuns(2, 1, 5); // every run "Available", report "Yes"
    // This header line is what turns the report column to "Yes". Runs 1 and 4 have it in their
    // summary file; run 2 has a summary without it and must end with "No".
    const QByteArray report = "* VADOS REPORT: Header\r\n";
    WriteRunFile(FPath, 1, QStringLiteral("1.sum"), report);
    WriteRunFile(FPath, 1, QStringLiteral("1.out"), "x");
    // The upper-case extension must be recognised too, also on a file system that distinguishes
    // case.
    WriteRunFile(FPath, 2, QStringLiteral("2.SUM"), "no report blocks\r\n");
    WriteRunFile(FPath, 2, QStringLiteral("2.out"), "x");
    WriteRunFile(FPath, 3, QStringLiteral("3.out"), "x");
    WriteRunFile(FPath, 4, QStringLiteral("4.sum"), report);
    // Run 5 has no files and its columns already say so. The fixed old date is a marker: if the
    // check posted this run needlessly, the date would no longer be the expected one.
    Exec("UPDATE RUNS SET RESULTSSUMMARY='NotAvailable', RESULTSDETAILED='NotAvailable', RESULTSREPORT='No', "
         "MODIFICATIONDATE='2026-02-03' WHERE RUNID=5");
    // The dataset is opened after the direct UPDATE, so that it loads run 5 with the values just
    // written.
    OpenRunsOf(2);
    // Run 3 lies in the middle, so a walk that ended on the first or last run would be noticed
    // below.
    T("RUNS").Locate(QStringLiteral("RUNID"), 3);

    FState->CheckAllRunResultFlags();

    const struct {
        int RunID;
        const char *Summary;
        const char *Detailed;
        const char *Report;
    } expected[] = {
        {1, "Available", "Available", "Yes"},      {2, "Available", "Available", "No"},
        {3, "NotAvailable", "Available", "No"},    {4, "Available", "NotAvailable", "Yes"},
        {5, "NotAvailable", "NotAvailable", "No"},
    };
    // Each column is judged by its own file. Run 4 has only a .sum with a report, giving
    // Available, NotAvailable and "Yes"; run 3 has only an .out, giving NotAvailable, Available
    // and "No", since the report is part of the summary file.
    for (const auto &run : expected) {
        EXPECT_EQ(Column(run.RunID, "RESULTSSUMMARY"), QLatin1String(run.Summary)) << run.RunID;
        EXPECT_EQ(Column(run.RunID, "RESULTSDETAILED"), QLatin1String(run.Detailed)) << run.RunID;
        EXPECT_EQ(Column(run.RunID, "RESULTSREPORT"), QLatin1String(run.Report)) << run.RunID;
    }
    EXPECT_EQ(Column(5, "MODIFICATIONDATE"), QStringLiteral("2026-02-03"))
        << "a run already reset is not posted";
    EXPECT_EQ(T("RUNS").AsInteger(QStringLiteral("RUNID")), 3) << "the walk returns to the current run";
    EXPECT_TRUE(FDM->IsProtected());
}

// Restriction and groundwater are tried separately, so each column shows the effect of one flag.
// Groundwater hides both Tier 3A variants but only makes the rrNotGroundWater controls read-only.
TEST(RunEditorRulesTest, EachPageRuleOverRestrictionAndExposure)
{
    using A = TRunEditorAccess;
    using R = TRunEditorRule;
    const struct {
        R Rule;
        A Plain;       // neither restricted nor groundwater, no detailed output
        A Restricted;  // a wizard's run
        A GroundWater; // groundwater exposure
    } cases[] = {
        {R::rrRestricted, A::reEditable, A::reReadOnly, A::reEditable},
        {R::rrRestrictedButton, A::reEditable, A::reReadOnly, A::reEditable},
        {R::rrNotGroundWater, A::reEditable, A::reEditable, A::reReadOnly},
        {R::rrTier3AEditable, A::reEditable, A::reEditable, A::reHidden},
        {R::rrTier3AReadOnly, A::reReadOnly, A::reReadOnly, A::reHidden},
        {R::rrDetailedOutput, A::reReadOnly, A::reReadOnly, A::reReadOnly},
    };
    for (const auto &test : cases) {
        // A scoped enum can't be streamed into a test message, so the failure shows the rule's
        // number.
        const int rule = int(test.Rule);
        // The three flags are, in order, restricted, groundwater and detailed output.
        EXPECT_EQ(RunEditorAccess(test.Rule, {false, false, false}), test.Plain) << rule;
        EXPECT_EQ(RunEditorAccess(test.Rule, {true, false, false}), test.Restricted) << rule;
        EXPECT_EQ(RunEditorAccess(test.Rule, {false, true, false}), test.GroundWater) << rule;
    }
    // The loop leaves the third flag false, so rrDetailedOutput is read-only in all three columns.
    // Here it is set, and the rule gives editable although the run is also restricted and has
    // groundwater exposure.
    EXPECT_EQ(RunEditorAccess(R::rrDetailedOutput, {true, true, true}), A::reEditable);
}

// The two options work in opposite ways: the print timestep is enabled for "Other" and off for the
// remaining methods tried, an empty one included, while the pressure head is off for "No" and on
// for both other codes.
TEST(RunEditorRulesTest, PrintTimestepAndPressureHeadFollowTheirOptions)
{
    EXPECT_TRUE(PrintTimestepEnabled("Other"));
    for (const char *method : {"Day", "Month", "Year", ""})
        EXPECT_FALSE(PrintTimestepEnabled(method)) << method;
    EXPECT_FALSE(MinimumPressureHeadEnabled("No"));
    for (const char *code : {"InitDrying", "InitWetting"})
        EXPECT_TRUE(MinimumPressureHeadEnabled(code)) << code;
}
