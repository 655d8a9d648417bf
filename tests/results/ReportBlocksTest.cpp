// The report blocks at the end of a summary file and the run report made of them: the words of the
// start and end lines, the blocks in their order, a block that is missing, a file that ends inside a
// block, and the page with the version in its title.

#include "ReportBlocks.h"
#include "ExpectError.h"
#include "GridwayReport.h"
#include "TempDir.h"
#include "VersionInfo.h"

#include <gtest/gtest.h>

namespace
{

// Writes the lines with CR LF ends in Latin-1. The name is always 12.sum, so a second call in the
// same folder replaces the first file, which must have been read by then.
QString SumFile(const TTempDir &aDir, const QStringList &aLines)
{
    return aDir.WriteFile("12.sum", (aLines.join("\r\n") + "\r\n").toLatin1());
}

// Ordinary result lines that stand before the blocks and must not turn up in a report.
const QStringList Records = {"* Summary output", "1901 WaterBalance_Target 1 2 3"};
// The two blanks inside the quoted location are deliberate: the page test checks that both
// survive.
const QStringList Header = {"* VADOS REPORT: Header", "* Run      12", "* Location 'Cork  Ireland'",
                            "* End of VADOS REPORT: Header"};
const QStringList Leaching = {"* VADOS REPORT: Leaching", "*   Year   Water", "*   1901   312.5",
                              "* End of VADOS REPORT: Leaching"};
const QStringList Soil = {"* VADOS REPORT: Soil", "* Horizon 1", "* End of VADOS REPORT: Soil"};

} // namespace

TEST(ReportBlocksTest, TheRunReportIsHeaderLeachingAndSoilWithEmptyLinesBetween)
{
    TTempDir dir;
    // Soil before Header in the file: each block is found from the start.
    const QString sum = SumFile(dir, Records + Soil + Header + Leaching + QStringList{"* trailing"});
    // Start and end lines belong to their block, so this is 4 + 1 + 4 + 1 + 3 = 13 lines. The
    // records and the trailing line fall outside the blocks and are dropped.
    EXPECT_EQ(RunReportLines(sum), Header + QStringList{""} + Leaching + QStringList{""} + Soil);
}

TEST(ReportBlocksTest, StartAndEndLinesAreComparedWordByWord)
{
    struct TCase {
        const char *Start, *End;
        bool Found;
    };
    // The first two cases show what is ignored: the number of blanks, quotes round the name, and
    // further words. The other three show what counts: letter case in the name and in the keyword,
    // and a first word that is exactly one asterisk.
    for (const TCase &c : {TCase{"*   VADOS  REPORT:   Soil", "*  End of VADOS REPORT: Soil", true},
                           {"* VADOS REPORT: 'Soil' extra words", "* End of VADOS REPORT: Soil more", true},
                           {"* VADOS REPORT: SOIL", "* End of VADOS REPORT: SOIL", false},
                           {"* VADOS Report: Soil", "* End of VADOS REPORT: Soil", false},
                           {"** VADOS REPORT: Soil", "* End of VADOS REPORT: Soil", false}}) {
        SCOPED_TRACE(c.Start);
        const QStringList lines = {"x", c.Start, "* a  b", c.End, "y"};
        EXPECT_EQ(ReportBlock(lines, "Soil", "f.sum"), c.Found ? lines.mid(1, 3) : QStringList());
    }
    // An end line of another block does not end this one.
    EXPECT_TRUE(ThrowsWithMessage(
        [] {
            // The lines are handed in directly, so the path need not exist; it is there for the
            // message.
            ReportBlock({"* VADOS REPORT: Soil", "* End of VADOS REPORT: Leaching"}, "Soil", "/d/f.sum");
        },
        "Report_Unit.ShowReport : Unexpected end of file in file /d/f.sum"));
}

TEST(ReportBlocksTest, LeachingInCapitalsMakesATraxoRunButNoLeachingBlock)
{
    TTempDir dir;
    const QStringList capitals = {"* VADOS REPORT: LEACHING", "* 1901 1.0",
                                  "* End of VADOS REPORT: LEACHING"};
    // The capitals are enough to pass as a TRAXO run, but the block search respects letter case
    // and finds no Leaching. Missing blocks add nothing while the two separators stay, so the
    // header is followed by two empty lines.
    EXPECT_EQ(RunReportLines(SumFile(dir, Records + Header + capitals)), (Header + QStringList{"", ""}));
    EXPECT_EQ(RunReportLines(SumFile(dir, Records + capitals)), (QStringList{"", ""}));
}

TEST(ReportBlocksTest, ARunWithoutReportBlocksIsNoTraxoRun)
{
    TTempDir dir;
    // Two ways to have no usable block: a file whose one block has another name, and a file that
    // does not exist. Both give the same message.
    for (const QString &path : {SumFile(dir, Records + QStringList{"* VADOS REPORT: Project_Summary",
                                                                   "* End of VADOS REPORT: Project_Summary"}),
                                dir.FilePath("missing.sum")})
        EXPECT_TRUE(
            ThrowsWithMessage([&] { RunReportLines(path); }, "Internal error: run is not a TRAXO run."))
            << path.toStdString();
}

TEST(ReportBlocksTest, AFileEndingInsideABlockRaisesTheMessage)
{
    TTempDir dir;
    // The first three lines of Leaching leave out its end line. The header before it is complete,
    // so the error comes from the second block.
    const QString sum = SumFile(dir, Records + Header + Leaching.mid(0, 3));
    EXPECT_TRUE(ThrowsWithMessage([&] { RunReportLines(sum); },
                                  "Report_Unit.ShowReport : Unexpected end of file in file " + sum));
}

TEST(ReportBlocksTest, TheRunReportPageHasEveryLineWithItsBlanks)
{
    // The page title contains the version, so the singleton has to exist while RunReport runs. It
    // can go afterwards because the report already holds its lines.
    TVersionInfo::CreateSingleton();
    TTempDir dir;
    const QString sum = SumFile(dir, Records + Header + Leaching + Soil);
    TGridwayReport report = RunReport(sum);
    TVersionInfo::DestroySingleton();
    EXPECT_TRUE(report.GetHTMLFileName().endsWith("/TRAXOVADOS_TraxoReport.htm"));
    const QStringList lines = report.Lines();
    EXPECT_TRUE(lines[2].startsWith("<TITLE>TRAXOVADOS 5.5.5 (build : ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(" (June 2020) Traxo Report</TITLE>")) << lines[2].toStdString();
    // The page head takes 17 lines, so the body starts at index 17.
    const QStringList body = lines.mid(17);
    // 4 + 4 + 3 block lines and 2 separators make 13. Asserted, as the checks below index into the
    // body.
    ASSERT_EQ(body.size(), Header.size() + Leaching.size() + Soil.size() + 2);
    EXPECT_EQ(body[2], "*&nbsp;Location&nbsp;'Cork&nbsp;&nbsp;Ireland'<BR>");
    EXPECT_EQ(body[Header.size()], "<BR>");
    // Index 4 is the separator and 5 the start line of Leaching, so its column heading is at 6.
    EXPECT_EQ(body[Header.size() + 2], "*&nbsp;&nbsp;&nbsp;Year&nbsp;&nbsp;&nbsp;Water<BR>");
}

TEST(ReportBlocksTest, ARunsOverridesFollowTheBlocksAndNoneAddNothing)
{
    TVersionInfo::CreateSingleton();
    TTempDir dir;
    const QString sum = SumFile(dir, Records + Header + Leaching + Soil);
    const QStringList plain = RunReport(sum).Lines();
    const QStringList overridden =
        RunReport(sum, {"DEMOXAL.DT50Ref = 40 d", "Application1.Dosage = 0.5 kg ha-1"}).Lines();
    const QStringList none = RunReport(sum, {}).Lines();
    // Destroyed only after the third report, since each of them needs the version for its title.
    TVersionInfo::DestroySingleton();
    // An empty list of overrides gives a page as long as one without the argument: not even the
    // heading is added.
    EXPECT_EQ(none.size(), plain.size());
    // The blocks as before, then an empty line, the heading and one line per override.
    const qsizetype end = plain.size();
    // Four more lines: the empty one, the heading and two overrides. They can be compared as a
    // plain tail because Lines() has no closing tags before the page is saved.
    ASSERT_EQ(overridden.size(), plain.size() + 4);
    EXPECT_EQ(overridden.mid(0, end), plain.mid(0, end));
    EXPECT_EQ(overridden[end], "<BR>");
    EXPECT_TRUE(overridden[end + 1].startsWith("*&nbsp;Overrides&nbsp;of&nbsp;this&nbsp;run"))
        << overridden[end + 1].toStdString();
    EXPECT_EQ(overridden[end + 2], "*&nbsp;&nbsp;&nbsp;DEMOXAL.DT50Ref&nbsp;=&nbsp;40&nbsp;d<BR>");
    EXPECT_EQ(overridden[end + 3],
              "*&nbsp;&nbsp;&nbsp;Application1.Dosage&nbsp;=&nbsp;0.5&nbsp;kg&nbsp;ha-1<BR>");
}
