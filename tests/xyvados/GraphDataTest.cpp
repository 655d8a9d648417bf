// Series read from output files as job and set files direct: records chosen by their columns, the
// Leaching and Soil report blocks, messages for missing files and empty selections, and the data table.

#include "GraphData.h"
#include "DataTable.h"
#include "GraphFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A braced list cannot be passed to EXPECT_EQ directly: the macro would split it at its commas and
// has no type for it. The call's parentheses keep the list together and give it the type of a
// series' points.
QList<QPointF> Points(std::initializer_list<QPointF> aPoints)
{
    return QList<QPointF>(aPoints);
}

} // namespace

using GraphDataTest = GraphFilesTest;

// Each data line gives one series, in the order of the lines. A pair such as "3 CONLIQ_ABC" keeps
// the records whose column 3 has that value, whatever its case, as the lower-case third line
// shows. A plus, as in "1 +2191", keeps records whose column 1 is at least that number.
TEST_F(GraphDataTest, SelectsTheRecordsOfTheDetailedOutputAsTheSetFileSays)
{
    const TGraphData data = Read(QStringLiteral("data 7.out -2191+$1 1000*$4 3 FLVLIQPRC 1 +2191\n"
                                                "data 7.out 1 1*$4 3 CONLIQ_ABC\n"
                                                "data 7.out 1 1*$5 3 conliq_abc\n"
                                                "data 7.out 1*$8 -1.0*$4 3 Profile_ABC 2 03-Jan-1907\n"
                                                "legend '0.1 m' '0.5 m'\n"));
    // No text at all is expected, so a mere note would fail the test as well as an error.
    EXPECT_EQ(MessageTexts(data.Messages).toStdString(), "");
    ASSERT_EQ(data.Series.size(), 4);
    // From day 2191 on, the days counted from there.
    EXPECT_EQ(data.Series[0].Points, Points({{0, 4}, {1, 0}, {2, 1}}));
    // The x expression "1" means column 1, the day, so these x values are not shifted as those of
    // the first series are.
    EXPECT_EQ(data.Series[1].Points, Points({{2190, 0.5}, {2191, 0.6}, {2192, 0.7}, {2193, 0.8}}));
    EXPECT_EQ(data.Series[2].Points, Points({{2190, 0.1}, {2191, 0.2}, {2192, 0.3}, {2193, 0.4}}));
    // Points stay in the order of the records and are not sorted by x, which falls here from 1.5
    // to 0.1. The factor -1.0 turns depths into negative values.
    EXPECT_EQ(data.Series[3].Points, Points({{1.5, -0.05}, {0.5, -0.15}, {0.1, -0.25}}));
    // Legend entries name the series in order; the others keep a name made from the data line.
    EXPECT_EQ(data.Series[0].Name, "0.1 m");
    EXPECT_EQ(data.Series[1].Name, "0.5 m");
    EXPECT_EQ(data.Series[3].Name, "-1.0*$4 column 3 = Profile_ABC and column 2 = 03-Jan-1907");
}

// The Leaching and Soil blocks are looked up by substance code without regard to case: "abc" finds
// the periods of ABC. ABC-M1 is a code of its own and is not mixed up with ABC.
TEST_F(GraphDataTest, ReadsBalancesAndTheReportBlocksOfTheSummaryOutput)
{
    const TGraphData data = Read(QStringLiteral("data 7.sum $1 -1000*$13 3 WaterBalance_Target\n"
                                                "data 7.sum $1 $5 3 SubstanceBalance_ABC\n"
                                                "leaching 7.sum ABC-M1 concentration\n"
                                                "leaching 7.sum abc mass\n"
                                                "percentile 7.sum ABC\n"
                                                "exposure 7.sum ABC content\n"
                                                "exposure 7.sum ABC porewater\n"));
    EXPECT_EQ(MessageTexts(data.Messages).toStdString(), "");
    ASSERT_EQ(data.Series.size(), 7);
    // The factor -1000 changes both sign and unit, so -300 comes from 0.3 in column 13.
    EXPECT_EQ(data.Series[0].Points, Points({{1906, -300}, {1907, -400}}));
    EXPECT_EQ(data.Series[1].Points, Points({{1906, 1}, {1907, 1}}));
    EXPECT_EQ(data.Series[2].Points, Points({{1906, 3.33}, {1907, 5}}));
    EXPECT_EQ(data.Series[3].Points, Points({{1906, 0.001}, {1907, 0.002}}));
    // The percentile spans the x range of the other series.
    EXPECT_TRUE(data.Series[4].IsReferenceLine);
    EXPECT_EQ(data.Series[4].Name, "80th percentile");
    // The exposure figures lie at x 0, 1 and 2 and count towards that range, so the line starts at
    // 0 although the years start at 1906.
    EXPECT_EQ(data.Series[4].Points, Points({{0, 0.0466}, {1907, 0.0466}}));
    // Exposure figures have names instead of x values: point 0 belongs to "Peak", point 1 to
    // "TWA_1D" and point 2 to "TWA_21D".
    EXPECT_EQ(data.Series[5].Categories, (QStringList{"Peak", "TWA_1D", "TWA_21D"}));
    EXPECT_EQ(data.Series[5].Points, Points({{0, 1.2}, {1, 1.1}, {2, 0.7}}));
    EXPECT_EQ(data.Series[6].Points, Points({{0, 3.4}, {1, 3.3}, {2, 2.0}}));
}

TEST_F(GraphDataTest, MissingFilesAndEmptySelectionsAreReportedWithTheirLine)
{
    const TGraphData data = Read(QStringLiteral("open_graph\n"
                                                "data 8.out $1 $4 3 A\n"
                                                "data 7.out $1 $4 3 NOSUCH\n"
                                                "leaching 7.sum XYZ water\n"
                                                "percentile 7.out ABC\n"
                                                "exposure 7.sum ABC-M1 content\n"
                                                "legend 'missing' 'none'\n"));
    ASSERT_EQ(data.Series.size(), 5);
    EXPECT_EQ(data.Series[0].Name, "missing");
    EXPECT_EQ(data.Series[1].Name, "none");
    for (const TSeries &series : data.Series)
        EXPECT_TRUE(series.Points.isEmpty()) << series.Name.toStdString();
    ASSERT_EQ(data.Messages.size(), 5);
    EXPECT_TRUE(data.Messages[0].IsError);
    // The reason between the parentheses comes from the system and can differ, so only the text
    // before and after it is compared.
    EXPECT_TRUE(data.Messages[0].Formatted().startsWith(
        QStringLiteral("t.job, line 2: cannot read the data file \"8.out\" (")));
    EXPECT_TRUE(data.Messages[0].Formatted().endsWith(
        QStringLiteral("); the graph must be started in the run folder, after a successful run")));
    EXPECT_TRUE(data.HasErrors());
    // A file that was read but holds nothing fitting gives a note, not an error. Message 0 is the
    // unreadable file, hence the offset of one in the loop.
    const QStringList notes = {
        "t.job, line 3: no record of \"7.out\" with column 3 = NOSUCH gives numbers for \"$1\" and \"$4\"",
        "t.job, line 4: the Leaching report of \"7.sum\" has no periods for the substance \"XYZ\"",
        "t.job, line 5: the Leaching report of \"7.out\" gives no percentile for the substance \"ABC\"",
        "t.job, line 6: the Soil report of \"7.sum\" has no exposure figures for the substance \"ABC-M1\""};
    for (int i = 0; i < notes.size(); ++i) {
        EXPECT_FALSE(data.Messages[i + 1].IsError);
        EXPECT_EQ(data.Messages[i + 1].Formatted(), notes[i]);
    }
}

// The rows are the x values of all series merged in rising order. The legend stands before the
// data lines here, which makes no difference to the names.
TEST_F(GraphDataTest, TheDataTableHasOneRowPerXValueAndEmptyCellsWhereASeriesHasNone)
{
    const TGraphData data = Read(QStringLiteral("x_text Time (days)\n"
                                                "legend 'Precipitation' 'CONLIQ 0.1 m'\n"
                                                "data 7.out -2191+$1 1000*$4 3 FLVLIQPRC 1 +2191\n"
                                                "data 7.out -2191+$1 $4 3 CONLIQ_ABC\n"));
    // Precipitation starts at day 2191, which is x 0, while CONLIQ_ABC also has day 2190, which is
    // x -1. That first row therefore has two tabs in a row around an empty cell.
    EXPECT_EQ(SeriesTable(data).toStdString(), "Time (days)\tPrecipitation\tCONLIQ 0.1 m\n"
                                               "-1\t\t0.5\n"
                                               "0\t4\t0.6\n"
                                               "1\t0\t0.7\n"
                                               "2\t1\t0.8\n");
    // For exposure figures the category name takes the place of the x value, and without an x_text
    // line the column is headed "x".
    const TGraphData figures = Read(QStringLiteral("exposure 7.sum ABC content\n"));
    EXPECT_EQ(SeriesTable(figures).toStdString(), "x\tABC content\nPeak\t1.2\nTWA_1D\t1.1\nTWA_21D\t0.7\n");
}

// Only the whole positions 0, 1, ... of a figure series are named by its categories; any other x, however
// large or odd, is written as a number. The job text is the one fuzzing found casting 1.33e63 to int.
TEST_F(GraphDataTest, OnlyWholePositionsWithinTheCategoriesAreNamed)
{
    const QStringList figures = {"Peak", "TWA_1D"};
    // With two categories, 2.0 is the first position past the end. NaN and values such as 1.33e63
    // have no int equivalent and converting them is undefined behaviour, so CategoryAt has to
    // check the range before any cast.
    for (const auto &[x, expected] : {std::pair{0.0, "Peak"},
                                      {1.0, "TWA_1D"},
                                      {0.5, ""},
                                      {2.0, ""},
                                      {-1.0, ""},
                                      {1.33e63, ""},
                                      {-1e300, ""},
                                      {std::nan(""), ""}}) {
        SCOPED_TRACE(x);
        const QString *category = CategoryAt(figures, x);
        // A null pointer means that the position has no name; it is compared as an empty string.
        EXPECT_EQ(category ? category->toStdString() : std::string(), expected);
    }
    // The second line selects day 2190, so its x is 1e60 * 2190 = 2.19e63. It must get a numeric
    // row of its own after the three named ones.
    const TGraphData data =
        Read(QStringLiteral("exposure 7.sum ABC content\ndata 7.out 1e60*$1 $4 3 FLVLIQPRC 1 2190\n"));
    EXPECT_EQ(SeriesTable(data).toStdString(), "x\tABC content\t$4 column 3 = FLVLIQPRC and column 1 = 2190\n"
                                               "Peak\t1.2\t\nTWA_1D\t1.1\t\nTWA_21D\t0.7\t\n"
                                               "2.19e+63\t\t0.002\n");
}
