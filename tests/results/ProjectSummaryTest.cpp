// The project summary: one run's "Project_Summary" block read into its fields and result slots, the
// table of a project's calculated groundwater runs on a template copy, the page, the clipboard and CSV
// texts, and the grid's sorting.

#include "ProjectSummary.h"
#include "ExpectError.h"
#include "GridSort.h"
#include "InputFileFixture.h"
#include "ReportChoice.h"
#include "RunFolders.h"
#include "TextFiles.h"

#include <QDir>

namespace
{

// Wraps the given lines as a Project_Summary block. A Header block with its own Run_ID 99 stands
// before it, so the reader has to get past an earlier block with similar markers to find its own.
QStringList SummaryBlock(const QStringList &aBody)
{
    return QStringList{"* Summary output", "* VADOS REPORT: Header", "* Run_ID 99",
                       "* End of VADOS REPORT: Header", "* VADOS REPORT: Project_Summary"} +
           aBody + QStringList{"* End of VADOS REPORT: Project_Summary"};
}

} // namespace

// These tests read single summary files directly, without a database; messages to the user are
// recorded so that their text and number can be checked.
class RunSummaryValuesTest : public ::testing::Test
{
protected:
    // Each call writes the same file, 7.sum, replacing the one before, with Windows line ends and
    // as Latin-1. It returns the path for GetRunValues.
    QString Sum(const QStringList &aLines)
    {
        return FDir.WriteFile("7.sum", (aLines.join("\r\n") + "\r\n").toLatin1());
    }
    TScriptedUserInteraction FUser;
    TTempDir FDir;
};

TEST_F(RunSummaryValuesTest, KeysFillTheirFieldsInAnyCaseAndValuesStayWhole)
{
    TRunSummaryValues values;
    // The key is matched without regard to case, and the value is the whole rest of the line: the
    // double blank and the quotes inside "Maize  'spring sown'" stay, while the blanks around it
    // go. An unknown key is passed over without a message.
    values.GetRunValues(Sum(SummaryBlock({"* Report_Type  FOCUS groundwater", "* run_id 7",
                                          "* CROP_CALENDAR   Maize  'spring sown' ", "* Substance PAR",
                                          "* Location Cork", "* Unknown_Key ignored", "* Soil_Type",
                                          "* Result_PAR 0.0123", "# Meteo_Station Cork station"})));
    EXPECT_EQ(values.FReport_Type, "FOCUS groundwater");
    EXPECT_EQ(values.FRunID, "7");
    EXPECT_EQ(values.FCrop_Calendar, "Maize  'spring sown'");
    EXPECT_EQ(values.FSubstance, "PAR");
    EXPECT_EQ(values.FSoil_Type, "");                 // a line of two words carries no value
    EXPECT_EQ(values.FMeteo_Station, "Cork station"); // the key is the second word, whatever the first
    EXPECT_EQ(values.FResultCount, 1);
    EXPECT_EQ(values.FResults[0].Name, "PAR");
    EXPECT_EQ(values.FResults[0].Value, "0.0123");
    EXPECT_TRUE(values.FResults[0].There);
    EXPECT_FALSE(values.FResults[1].There);
    EXPECT_TRUE(FUser.Messages().isEmpty());

    // Reading another file clears what the first left.
    values.GetRunValues(Sum(SummaryBlock({"* Run_ID 8"})));
    // One object can read several files in turn, so fields and result slots the second file does
    // not mention must be empty again, or one run's values would show up under another.
    EXPECT_EQ(values.FRunID, "8");
    EXPECT_EQ(values.FSubstance, "");
    EXPECT_EQ(values.FResultCount, 0);
    EXPECT_FALSE(values.FResults[0].There);
}

TEST_F(RunSummaryValuesTest, FourResultLinesFillThreeSlotsAndWarnOnce)
{
    TRunSummaryValues values;
    values.GetRunValues(Sum(SummaryBlock(
        {"* RESULT_PAR 1.5", "* result_met1 0.2", "* Result_Met2 0.03", "* RESULT_MET3 0.004"})));
    // The count stops at the three slots there are, so it can be used as a limit when going
    // through FResults.
    EXPECT_EQ(values.FResultCount, 3);
    QStringList names, numbers;
    for (const TSummaryResult &result : values.FResults)
        names << result.Name, numbers << result.Value;
    // The name is what follows "Result_", turned into capitals: "result_met1" gives MET1. Runs
    // that write the same name in different case therefore share a name.
    EXPECT_EQ(names, (QStringList{"PAR", "MET1", "MET2"}));
    EXPECT_EQ(numbers, (QStringList{"1.5", "0.2", "0.03"}));
    EXPECT_EQ(FUser.MessageTexts(), QStringList{"More than 3 results, ignoring"});
    EXPECT_EQ(FUser.Messages()[0].Kind, TMessageKind::mkError);
}

TEST_F(RunSummaryValuesTest, AFileEndingBeforeOrInsideTheBlockRaises)
{
    TRunSummaryValues values;
    // The first file has no Project_Summary block at all. The second opens one but closes it with
    // the Header's end marker, which does not count as its end, so both run out of lines.
    for (const QStringList &lines :
         {QStringList{"* VADOS REPORT: Header", "* End of VADOS REPORT: Header"},
          QStringList{"* VADOS REPORT: Project_Summary", "* Run_ID 7", "* End of VADOS REPORT: Header"}}) {
        const QString path = Sum(lines);
        EXPECT_TRUE(
            ThrowsWithMessage([&] { values.GetRunValues(path); },
                              "TfrmProjectSummary.GetRunValues : Unexpected end of file in file " + path));
    }
}

class ProjectSummaryTest : public InputFileTest
{
protected:
    // A calculated groundwater run of project 50 whose summary file holds aBody as its block.
    // The exposure type in any case counts as groundwater.
    void AddCalculatedRun(int aRunID, const QStringList &aBody, bool aWithFile = true)
    {
        // Starts from a complete groundwater run and changes only the columns that decide whether
        // the run belongs in the table.
        QVariantMap run = GroundwaterRun(aRunID);
        // Odd run numbers get capitals and even ones mixed case: 601 has "GROUNDWATER" and 602
        // "Groundwater".
        run["OPTEXPOSURETYPECODE"] = aRunID % 2 ? "GROUNDWATER" : "Groundwater";
        run["RESULTSSUMMARY"] = "available";
        Insert("RUNS", run);
        if (aWithFile)
            WriteSum(aRunID, SummaryBlock(aBody));
    }
    void WriteSum(int aRunID, const QStringList &aLines)
    {
        // Called for the run's folder, which has to be there before the file can be written into
        // it; the returned value is not needed.
        RunDir(FDM->getdbDirFileNameExt(), aRunID);
        WriteTextLines(SumFilePath(FDM->getdbDirFileNameExt(), aRunID), aLines);
    }
};

TEST_F(ProjectSummaryTest, RunsWithDifferentResultNamesGiveAColumnEachAndFillTheirOwn)
{
    AddCalculatedRun(601, {"* Run_ID 601", "* Substance PAR", "* Crop_Calendar Winter wheat",
                           "* RESULT_PAR 0.5", "* RESULT_MET 0.01"});
    // This run shares no result name with 601, so it needs a column of its own and must leave PAR
    // and MET empty.
    AddCalculatedRun(602,
                     {"* Run_ID 602", "* Substance OTHER", "* RESULT_OTHER 2.25", "* Report_Type FOCUS"});
    AddCalculatedRun(603, {}, false); // calculated, but its file is gone: an empty row
    // Not in the table: another exposure type, results not available.
    QVariantMap soil = GroundwaterRun(604);
    soil["OPTEXPOSURETYPECODE"] = "SoilExposure";
    soil["RESULTSSUMMARY"] = "Available";
    Insert("RUNS", soil);
    QVariantMap other = GroundwaterRun(605);
    other["RESULTSSUMMARY"] = "Not available";
    other["OPTEXPOSURETYPECODE"] = "GROUNDWATER";
    Insert("RUNS", other);
    // Both excluded runs get a readable file, so they can only be missing from the table because
    // of their database columns, not for lack of a file.
    WriteSum(604, SummaryBlock({"* Run_ID 604"}));
    WriteSum(605, SummaryBlock({"* Run_ID 605"}));

    TProjectSummary summary(*FDM, 50, "Input files");
    summary.Collect();
    // Eleven columns are fixed. The result names stand after SUBSTANCE in the order in which the
    // runs first bring them: PAR and MET from 601, then OTHER from 602.
    const QStringList columns = {
        "RUN_ID",        "RESULT_TEXT",       "SUBSTANCE",          "PAR",           "MET",
        "OTHER",         "LOCATION",          "APPLICATION_SCHEME", "CROP_CALENDAR", "SOIL_TYPE",
        "METEO_STATION", "IRRIGATION_SCHEME", "DEPOSITION_SCHEME",  "REPORT_TYPE"};
    // The header row and one row for each of the three calculated groundwater runs.
    ASSERT_EQ(summary.Cells().size(), 4);
    EXPECT_EQ(summary.Cells()[0], columns);
    // Gives the filled cells of a row by column name. Empty cells are left out, so a value that
    // landed in the wrong column shows up as an extra entry.
    auto row = [&](int aRow) {
        QMap<QString, QString> values;
        for (int col = 0; col < columns.size(); ++col)
            if (!summary.Cells()[aRow].value(col).isEmpty())
                values[columns[col]] = summary.Cells()[aRow][col];
        return values;
    };
    EXPECT_EQ(row(1), (QMap<QString, QString>{{"RUN_ID", "601"},
                                              {"SUBSTANCE", "PAR"},
                                              {"CROP_CALENDAR", "Winter wheat"},
                                              {"PAR", "0.5"},
                                              {"MET", "0.01"}}));
    EXPECT_EQ(row(2),
              (QMap<QString, QString>{
                  {"RUN_ID", "602"}, {"SUBSTANCE", "OTHER"}, {"OTHER", "2.25"}, {"REPORT_TYPE", "FOCUS"}}));
    // A list made from a number holds that many empty strings, so run 603 has a full-width row
    // without even its run number.
    EXPECT_EQ(summary.Cells()[3], QStringList(columns.size()));
    // Only runs whose file was read are counted, so the status says 2 although the table has three
    // run rows. The missing file gives no message either.
    EXPECT_EQ(summary.RunsRead(), 2);
    EXPECT_EQ(summary.StatusText(), "Runs found: 2");
    EXPECT_TRUE(FUI.Messages().isEmpty());
}

TEST_F(ProjectSummaryTest, AProjectWithoutCalculatedGroundwaterRunsShowsZeroAndTheWarning)
{
    TProjectSummary summary(*FDM, 50, "Input files");
    summary.Collect();
    ASSERT_EQ(summary.Cells().size(), 1);
    // Without results only the fixed columns remain: the 14 of the test above less its three
    // result names.
    EXPECT_EQ(summary.Cells()[0].size(), 11);
    EXPECT_EQ(summary.StatusText(), "Runs found: 0");
    // Checked with ASSERT because the next line takes the first message, which must exist.
    ASSERT_EQ(FUI.MessageTexts(), QStringList{"No valid output found for project summary report"});
    EXPECT_EQ(FUI.Messages()[0].Kind, TMessageKind::mkWarning);
}

TEST_F(ProjectSummaryTest, ASummaryFileEndingInsideTheBlockStopsTheSummary)
{
    // No file is written here, because the helper would close the block properly; the next line
    // writes one without its end marker.
    AddCalculatedRun(601, {}, false);
    WriteSum(601, {"* VADOS REPORT: Project_Summary", "* Run_ID 601"});
    TProjectSummary summary(*FDM, 50, "Input files");
    // The error of one run's file leaves Collect instead of being turned into an empty row, as
    // happens for a missing file.
    EXPECT_TRUE(ThrowsWithMessage([&] { summary.Collect(); },
                                  "TfrmProjectSummary.GetRunValues : Unexpected end of file in file " +
                                      SumFilePath(FDM->getdbDirFileNameExt(), 601)));
}

TEST_F(ProjectSummaryTest, ThePageHasTheTitleTheDateABlankLineAndTheGrid)
{
    AddCalculatedRun(601, {"* Run_ID 601", "* Substance PAR"});
    TProjectSummary summary(*FDM, 50, "Maize & wheat");
    summary.Collect();
    // The date is handed in, so the page's text does not depend on the day the test runs. 4 March
    // 2026 is written with the day first, as 04/03/2026.
    const TGridwayReport page = summary.Page(FittedReportGrid(summary.Cells()), QDate(2026, 3, 4));
    EXPECT_TRUE(page.GetHTMLFileName().endsWith("/TRAXOVADOS_ProjectSummary.htm"));
    const QStringList lines = page.Lines();
    EXPECT_EQ(lines[2], "<TITLE>Project summary report of project: Maize &amp; wheat</TITLE>");
    // Index 17 is the first line after the page's fixed head. The table width of 1106 is the sum
    // of the eleven fitted column widths, from 64 for RUN_ID to 18 * 7 + 16 = 142 for
    // APPLICATION_SCHEME.
    EXPECT_EQ(lines.mid(17, 4),
              (QStringList{"<P class=\"FontTitle1\">Project summary report of project: Maize "
                           "&amp; wheat</P>",
                           "Date:&nbsp;04/03/2026<BR>", "&nbsp;<BR>",
                           "<TABLE WIDTH=1106 BORDER=0 CELLSPACING=0>"}));
    EXPECT_TRUE(lines.contains("<TH WIDTH=64 Align=\"Left\" VAlign=\"Top\">RUN_ID</TH>"));
    EXPECT_TRUE(
        lines.contains("<TD WIDTH=64 CLASS=\"TableFirstCell\" Align=\"Left\" VAlign=\"Top\">601</TD>"));
}

TEST(GridTextTest, ClipboardTextIsTabSeparatedAndCSVQuotesWhereNeeded)
{
    const QList<QStringList> cells = {
        {"RUN_ID", "CROP_CALENDAR"}, {"1", "Maize, late"}, {"2", "say \"hi\""}, {"3", ""}};
    // Tab text takes the cells as they are, commas and quotes included, and ends each row with a
    // line break, also the last.
    EXPECT_EQ(GridAsTabText(cells), "RUN_ID\tCROP_CALENDAR\n1\tMaize, late\n2\tsay \"hi\"\n3\t\n");
    // A cell is quoted only if it holds a comma or a quote, and quotes inside it are doubled. An
    // empty last cell still gets its comma, so each line has the same number of fields.
    EXPECT_EQ(GridAsCSVLines(cells),
              (QStringList{"RUN_ID,CROP_CALENDAR", "1,\"Maize, late\"", "2,\"say \"\"hi\"\"\"", "3,"}));
    const TReportGrid grid = FittedReportGrid(cells);
    // A column is 7 per character of its longest text plus 16, but not below 64. RUN_ID would get
    // 6 * 7 + 16 = 58 and is raised to 64; CROP_CALENDAR has 13 characters and gets 107.
    EXPECT_EQ(grid.ColWidths, (QList<int>{64, 13 * 7 + 16}));
}

TEST(GridSortTest, AClickSortsOnOneColumnAndShiftClickAddsColumns)
{
    TGridSortOrder order;
    // The second argument is the Shift key and the second part of a sort key means descending. A
    // first click sorts ascending and another click on the same column turns it round.
    order.Click(2, false);
    EXPECT_EQ(order.Keys(), (QList<TGridSortKey>{{2, false}}));
    order.Click(2, false);
    EXPECT_EQ(order.Keys(), (QList<TGridSortKey>{{2, true}}));
    order.Click(0, true);
    EXPECT_EQ(order.Keys(), (QList<TGridSortKey>{{2, true}, {0, false}}));
    // With Shift, a column that is already a key only changes direction; it keeps its place and
    // the other keys stay as they are.
    order.Click(0, true);
    EXPECT_EQ(order.Keys(), (QList<TGridSortKey>{{2, true}, {0, true}}));
    order.Click(0, false); // a plain click starts again from that column
    EXPECT_EQ(order.Keys(), (QList<TGridSortKey>{{0, false}}));

    struct TCase {
        QList<TGridSortKey> Keys;
        QStringList Order; // first cells after sorting
    };
    const QList<QStringList> rows = {{"a", "PAR", "10"},
                                     {"b", "met", "9.5"},
                                     {"c", "PAR", "1e-3"},
                                     {"d", "", "n.a."},
                                     {"e", "Met", "9.5"}};
    // In column 2 the order is 1e-3, 9.5, 9.5, 10 and then "n.a.". Descending is not simply the
    // reverse: "n.a." comes first, but the equal rows b and e keep their order. A later key
    // decides only where the earlier ones are equal, as for a and c, both PAR.
    for (const TCase &c :
         {TCase{{{2, false}}, {"c", "b", "e", "a", "d"}}, // numbers as numbers, before texts
          {{{2, true}}, {"d", "a", "b", "e", "c"}},
          {{{1, false}}, {"d", "b", "e", "a", "c"}}, // text without case; equal rows keep order
          {{{1, false}, {2, true}}, {"d", "b", "e", "a", "c"}},
          {{{1, true}, {2, false}}, {"c", "a", "b", "e", "d"}}}) {
        // SortGridRows sorts the list it is given, so each case works on a fresh copy of the rows.
        QList<QStringList> sorted = rows;
        SortGridRows(sorted, c.Keys);
        QStringList firsts;
        for (const QStringList &row : sorted)
            firsts << row[0];
        EXPECT_EQ(firsts, c.Order) << c.Keys.size();
    }
}

TEST(ReportChoiceTest, TheDecimalSeparatorNoticeShowsForACommaLocaleOnly)
{
    // The locale is passed in, so the result does not depend on the settings of the machine. These
    // two write decimals with a dot, as the report does, and need no notice.
    for (const QLocale::Language language : {QLocale::English, QLocale::C})
        EXPECT_EQ(DecimalSeparatorNotice(QLocale(language)), "") << language;
    for (const QLocale::Language language : {QLocale::German, QLocale::Dutch, QLocale::French})
        EXPECT_EQ(
            DecimalSeparatorNotice(QLocale(language)),
            "Please take note that the Decimal Separator character\rof this report is a dot !! (So two and a "
            "half is presented as 2.5)")
            << language;
}

TEST_F(ProjectSummaryTest, TheReportRunIsTheRunsSummaryFileAndProject)
{
    const TReportRun run = ReportRunOf(*FDM, 501);
    EXPECT_EQ(run.SumPath, SumFilePath(FDM->getdbDirFileNameExt(), 501));
    EXPECT_EQ(run.ProjectID, 50);
    EXPECT_EQ(run.ProjectName, "Input files");
    // An unknown run raises an error that names its number instead of returning an empty report
    // run.
    EXPECT_TRUE(ThrowsWithMessage([&] { ReportRunOf(*FDM, 999); }, "Reports : Run 999 not found."));
}
