// The job and set file language: every command of the set files the system writes, the job commands,
// and bad lines, each reported with the file, the line and what was expected.

#include "GraphFileParser.h"
#include "GraphFixtures.h"

#include "TempDir.h"

#include <gtest/gtest.h>

// The text uses CRLF line ends, which must not end up in titles or values. The escape character is
// declared on the first line and used in the legend on the last.
TEST(GraphFileParserTest, ReadsASetFileAsTheUserDefinedGraphsWriteIt)
{
    // The y1 axis runs from 2.60 down to 0, and this order must survive, since it turns the axis
    // round. A "!" leaves a value unset, and y1_axis accepts six values.
    const QString text = QStringLiteral(
        "escape=^\r\nopen_graph\r\nno_legendbox\r\nlegend_columns 1\r\n"
        "x_axis 0 7300 365 !\r\n"
        "y1_axis 2.60 0 ! ! ! !\r\n"
        "data 12.out -2191+$1 1000*$4 3 FLVLIQPRC 1 +2191\r\n"
        "data 12.out 1 1*$5 3 CONLIQ_ABC\r\n"
        "data 12.out 0.001*$8 -1.0*$4 3 Profile_ABC 2 31-Dec-1926\r\n"
        "title_1 Run 12: \"Maize\", substance code of parent: ABC, substance code for graph: ABC\r\n"
        "title_2 'Profile at 31-Dec-1926'\r\n"
        "x_text Time (days from start)\r\n"
        "y1_text Depth (m)\r\n"
        "legend 'Precipitation (mm.d-1)' '0.25 m' 'It^'s (mg.kg-1)'\r\n");
    const TParsedGraphFile parsed = ParseGraphText(text, QStringLiteral("UserDefinedGraph.set"));
    EXPECT_EQ(MessageTexts(parsed.Messages).toStdString(), "");
    const TGraphDefinition &graph = parsed.Definition;
    EXPECT_FALSE(graph.LegendBox);
    EXPECT_EQ(graph.LegendColumns, 1);
    EXPECT_EQ(graph.XAxis.Start, 0);
    EXPECT_EQ(graph.XAxis.End, 7300);
    EXPECT_EQ(graph.XAxis.MajorDivision, 365);
    // Both "!" and a value left out at the end of the line give an empty optional, so code that
    // uses the axis has to test before reading.
    EXPECT_FALSE(graph.XAxis.MinorDivisions.has_value());
    EXPECT_EQ(graph.Y1Axis.Start, 2.6);
    EXPECT_EQ(graph.Y1Axis.End, 0);
    EXPECT_FALSE(graph.Y1Axis.MajorDivision.has_value());
    // A title takes the rest of its line, with commas and double quotes kept. Single quotes around
    // the whole text are removed, as title_2 shows.
    EXPECT_EQ(graph.Title1.toStdString(),
              "Run 12: \"Maize\", substance code of parent: ABC, substance code for graph: ABC");
    EXPECT_EQ(graph.Title2.toStdString(), "Profile at 31-Dec-1926");
    EXPECT_EQ(graph.XText.toStdString(), "Time (days from start)");
    EXPECT_EQ(graph.Y1Text.toStdString(), "Depth (m)");
    // The escape character makes the quote after it part of the entry, so 'It^'s (mg.kg-1)' is one
    // entry and not cut short after "It".
    EXPECT_EQ(graph.Legend, (QStringList{"Precipitation (mm.d-1)", "0.25 m", "It's (mg.kg-1)"}));

    ASSERT_EQ(graph.Sources.size(), 3);
    const TDataSource &flux = graph.Sources[0];
    EXPECT_EQ(flux.File, "12.out");
    // Lines count from 1 and include the commands before the data: the first data line follows six
    // others.
    EXPECT_EQ(flux.Line, 7);
    EXPECT_EQ(flux.X.Text(), "-2191+$1");
    EXPECT_EQ(flux.Y.Text(), "1000*$4");
    ASSERT_EQ(flux.Selectors.size(), 2);
    // Selectors keep the order of the line. A plain word is matched as text, while a leading plus
    // turns the value into a lower bound held in Minimum.
    EXPECT_EQ(flux.Selectors[0].Column, 3);
    EXPECT_EQ(flux.Selectors[0].Value, "FLVLIQPRC");
    EXPECT_FALSE(flux.Selectors[0].AtLeast);
    EXPECT_EQ(flux.Selectors[1].Column, 1);
    EXPECT_TRUE(flux.Selectors[1].AtLeast);
    EXPECT_EQ(flux.Selectors[1].Minimum, 2191);
    const TDataSource &profile = graph.Sources[2];
    ASSERT_EQ(profile.Selectors.size(), 2);
    EXPECT_EQ(profile.Selectors[1].Column, 2);
    // The date stays text, exactly as written, and is not converted.
    EXPECT_EQ(profile.Selectors[1].Value, "31-Dec-1926");
}

// Commands are read without regard to case, and a later chart line replaces an earlier one: "CHART
// bars" overrides "chart stacked_bars".
TEST(GraphFileParserTest, ReadsTheJobCommands)
{
    const TParsedGraphFile parsed =
        ParseGraphText(QStringLiteral("# a comment\n\nchart stacked_bars\nleaching 7.sum ABC concentration\n"
                                      "percentile 7.sum ABC\nexposure 7.sum abc-m1 porewater\nCHART bars\n"),
                       QStringLiteral("a.job"));
    EXPECT_EQ(MessageTexts(parsed.Messages).toStdString(), "");
    EXPECT_EQ(parsed.Definition.Chart, TChartKind::ckBars);
    ASSERT_EQ(parsed.Definition.Sources.size(), 3);
    EXPECT_EQ(parsed.Definition.Sources[0].Kind, TSourceKind::skLeaching);
    EXPECT_EQ(parsed.Definition.Sources[0].Measure, "concentration");
    EXPECT_EQ(parsed.Definition.Sources[1].Kind, TSourceKind::skPercentile);
    EXPECT_EQ(parsed.Definition.Sources[1].Compound, "ABC");
    EXPECT_EQ(parsed.Definition.Sources[2].Kind, TSourceKind::skExposure);
    // The parser keeps the code as the user typed it; case is ignored later, when the report
    // blocks are searched.
    EXPECT_EQ(parsed.Definition.Sources[2].Compound, "abc-m1");
    // The comment and the blank line do nothing but still count, which keeps the numbers equal to
    // those an editor shows.
    EXPECT_EQ(parsed.Definition.Sources[2].Line, 6);
}

// Message holds only the part after the file and line, which the loop puts in front. The texts are
// compared whole, so a new command or a changed wording must be entered here too.
TEST(GraphFileParserTest, ABadLineNamesTheFileTheLineAndWhatWasExpected)
{
    struct TCase {
        const char *Line;
        const char *Message;
    };
    // The last two of the six y1_axis values may only be "!", so a 5 in fifth place is refused.
    // Selectors come in pairs, so a lone column such as the 3 in "data 1.out $1 $4 3" makes the
    // whole line wrong. Errors of an expression carry the prefix "x expression" or "y expression",
    // with positions counted within that expression, not within the line.
    const TCase cases[] = {
        {"frobnicate 1",
         "unknown command \"frobnicate\"; expected one of: escape=, open_graph, no_legendbox, "
         "legend_columns, x_axis, y1_axis, title_1, title_2, x_text, y1_text, legend, data, chart, "
         "leaching, percentile, exposure"},
        {"escape=^^", "expected one character after \"escape=\", found \"^^\""},
        {"open_graph now", "expected nothing after \"open_graph\", found \"now\""},
        {"legend_columns two",
         "expected a whole number of 1 or more after \"legend_columns\", found \"two\""},
        {"legend_columns 0", "expected a whole number of 1 or more after \"legend_columns\", found \"0\""},
        {"x_axis 0",
         "expected \"x_axis <start> <end> [<major division> [<minor divisions>]]\" (a number or \"!\" "
         "each), found \"0\""},
        {"y1_axis 0 1 a", "expected a number or \"!\" as value 3 of \"y1_axis\", found \"a\""},
        {"y1_axis 0 1 ! ! 5", "expected \"!\" after the fourth value of \"y1_axis\", found \"5\""},
        {"x_axis 0 1 -1",
         "expected a positive major division and a minor division count from 0 to 100 in \"x_axis\""},
        {"x_axis 0 10 1 1e9",
         "expected a positive major division and a minor division count from 0 to 100 in \"x_axis\""},
        {"legend 'a' b", "expected legend entries in single quotes, found \"b\""},
        {"legend 'a", "expected a closing quote after the legend entry \"a\""},
        {"data 1.out $1",
         "expected \"data <file> <x expression> <y expression> [<column> <value>]...\", found "
         "\"1.out $1\""},
        {"data 1.out $1 $4 3",
         "expected \"data <file> <x expression> <y expression> [<column> <value>]...\", "
         "found \"1.out $1 $4 3\""},
        {"data 1.out $1 $x 3 A",
         "y expression: expected a column number of 1 or more after \"$\" at character 2 "
         "of \"$x\""},
        {"data 1.out x $4",
         "x expression: expected a number, \"$\" and a column number, or \"(\" at character 1 "
         "of \"x\""},
        {"data 1.out $1 $4 three A", "expected a column number of 1 or more before \"A\", found \"three\""},
        {"data 1.out $1 $4 1 +x", "expected a number after \"+\" in \"+x\""},
        {"chart pie", "expected \"lines\", \"bars\" or \"stacked_bars\" after \"chart\", found \"pie\""},
        {"leaching 7.sum ABC",
         "expected \"leaching <file> <substance code> water|mass|concentration\", found "
         "\"7.sum ABC\""},
        {"leaching 7.sum ABC volume",
         "expected \"leaching <file> <substance code> water|mass|concentration\", "
         "found \"7.sum ABC volume\""},
        {"percentile 7.sum", "expected \"percentile <file> <substance code>\", found \"7.sum\""},
        {"exposure 7.sum ABC peak", "expected \"exposure <file> <substance code> content|porewater\", found "
                                    "\"7.sum ABC peak\""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Line);
        // The bad line is the second; the good data line after it still counts.
        const TParsedGraphFile parsed = ParseGraphText(
            QStringLiteral("open_graph\r\n%1\r\ndata 1.out $1 $4 3 A\r\n").arg(QString::fromLatin1(c.Line)),
            QStringLiteral("/runs/7/x.set"));
        // One bad line gives one message. The good data line also prevents the message about a
        // file that asks for no data, which would make two.
        ASSERT_EQ(parsed.Messages.size(), 1);
        EXPECT_TRUE(parsed.Messages[0].IsError);
        // The path appears in the message just as it was passed in, folders included.
        EXPECT_EQ(parsed.Messages[0].Formatted().toStdString(),
                  std::string("/runs/7/x.set, line 2: ") + c.Message);
        EXPECT_FALSE(parsed.Definition.Sources.isEmpty());
    }
}

TEST(GraphFileParserTest, AnEmptyOrMissingFileGivesAnEmptyGraphWithAMessage)
{
    // This message concerns the file as a whole and therefore names no line.
    const TParsedGraphFile empty = ParseGraphText(QString(), QStringLiteral("traxo_massbal.job"));
    EXPECT_TRUE(empty.Definition.Sources.isEmpty());
    ASSERT_EQ(empty.Messages.size(), 1);
    EXPECT_EQ(empty.Messages[0].Formatted().toStdString(),
              "traxo_massbal.job: the file asks for no data (no \"data\", \"leaching\", \"percentile\" or "
              "\"exposure\" line); the graph is empty");

    // No file is created in the folder, so reading it must fail. The system's reason follows the
    // parenthesis and is left out of the comparison.
    TTempDir dir;
    const TParsedGraphFile missing = ParseGraphFile(dir.FilePath(QStringLiteral("none.job")));
    ASSERT_EQ(missing.Messages.size(), 1);
    EXPECT_TRUE(missing.Messages[0].Formatted().startsWith(dir.FilePath(QStringLiteral("none.job")) +
                                                           QStringLiteral(": cannot read the file (")));
}

TEST(GraphFileParserTest, SurvivesArbitraryBytes)
{
    // Whatever a user's editor leaves in the file, the parser reports and carries on.
    QString noise;
    // The formula gives the same characters on each run, from 1 to 255 and so without a null
    // character. As 7919 and 255 share no factor, all 255 values occur before the sequence
    // repeats, line feeds, quotes and "$" among them.
    for (int i = 0; i < 4000; ++i)
        noise += QChar(ushort((i * 7919) % 255 + 1));
    const TParsedGraphFile parsed = ParseGraphText(noise, QStringLiteral("noise.set"));
    // What matters most is that the parser returns at all; such noise must also leave at least one
    // message.
    EXPECT_FALSE(parsed.Messages.isEmpty());
}
