// The colour settings file XYCOLOR.SET and the graph program's command line.

#include "ColorSet.h"
#include "GraphCommandLine.h"

#include "TempDir.h"

#include <gtest/gtest.h>

TEST(ColorSetTest, ReadsSeriesStylesAndReportsBadLines)
{
    const TColorSet set = ParseColorSet(QStringLiteral("# styles\r\n"
                                                       "series 2 #00ff00 dash 1.5\r\n"
                                                       "series 1 #FF0000 solid 2\r\n"
                                                       "series 3 red solid 2\r\n"
                                                       "series 4 #0000ff wavy 2\r\n"
                                                       "colour 5 #0000ff solid 2\r\n"
                                                       "series 6 #0000ff solid 99\r\n"),
                                        QStringLiteral("XYCOLOR.SET"));
    ASSERT_EQ(set.Styles.size(), 2);
    EXPECT_EQ(set.Styles[0].Color, "#FF0000");
    EXPECT_EQ(set.Styles[1].Line, "dash");
    EXPECT_EQ(set.Styles[1].Width, 1.5);
    // Series beyond the list use it from the start again.
    EXPECT_EQ(set.Style(2).Color, "#FF0000");
    ASSERT_EQ(set.Messages.size(), 4);
    // The quoted line ends without a carriage return although the input uses CRLF.
    EXPECT_EQ(set.Messages[0].Formatted().toStdString(),
              "XYCOLOR.SET, line 4: expected \"series <number from 1> <#rrggbb> <solid|dash|dot|dashdot> "
              "<width 0-20>\", found \"series 3 red solid 2\"");
    EXPECT_EQ(set.Messages[3].Line, 7);
}

TEST(ColorSetTest, WithoutAUsableFileTheBuiltInStylesServe)
{
    // A text without one valid line gives the built-in styles, because an empty list would leave
    // Style nothing to wrap around.
    EXPECT_EQ(ParseColorSet(QStringLiteral("nonsense"), QStringLiteral("x")).Styles.size(),
              DefaultColorSet().Styles.size());
    TTempDir dir;
    const QString second = dir.WriteFile(QStringLiteral("b/XYCOLOR.SET"), "series 1 #123456 dot 3\n");
    // Only the second path exists, so a missing file is passed over and the next one tried. The
    // built-in styles serve when no path is left.
    const TColorSet set = LoadColorSet({dir.FilePath(QStringLiteral("a/XYCOLOR.SET")), second});
    ASSERT_EQ(set.Styles.size(), 1);
    EXPECT_EQ(set.Styles[0].Color, "#123456");
    EXPECT_EQ(LoadColorSet({dir.FilePath(QStringLiteral("none"))}).Styles.size(),
              DefaultColorSet().Styles.size());
}

TEST(ColorSetTest, TheShippedFileIsValid)
{
    // The tests need TRAXO_SOURCE_DIR in the environment. If it is unset, the path starts at the
    // root folder and the assertion on opening the file fails.
    const QString path =
        qEnvironmentVariable("TRAXO_SOURCE_DIR") + QStringLiteral("/apps/xyvados/XYCOLOR.SET");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const TColorSet set = ParseColorSet(QString::fromLatin1(file.readAll()), path);
    // Each line that cannot be read would leave a message, so an empty list means that the whole
    // file was understood.
    EXPECT_TRUE(set.Messages.isEmpty());
    EXPECT_EQ(set.Styles.size(), 16);
}

TEST(GraphCommandLineTest, ReadsTheCallsOfTheSystemAndTheRenderingOptions)
{
    // The option -W with its value is accepted and leaves no error. The -j option marks the file
    // as a job, whereas -c below gives a set file.
    const TGraphCommandLine job = ParseGraphCommandLine({"-W", "p", "-j", "traxo_massbal.job"});
    EXPECT_EQ(job.Error.toStdString(), "");
    EXPECT_EQ(job.GraphFile, "traxo_massbal.job");
    EXPECT_TRUE(job.IsJob);
    EXPECT_FALSE(job.Headless());

    // The file name arrives with quotation marks inside the argument, and the parser takes them
    // off.
    const TGraphCommandLine set =
        ParseGraphCommandLine({"-c", "\"/db/7/UserDefinedGraph.set\"", "--png", "a.png", "--svg", "a.svg",
                               "--size", "640x480", "--dump"});
    EXPECT_EQ(set.Error.toStdString(), "");
    EXPECT_EQ(set.GraphFile, "/db/7/UserDefinedGraph.set");
    EXPECT_FALSE(set.IsJob);
    EXPECT_EQ(set.PngFile, "a.png");
    EXPECT_EQ(set.SvgFile, "a.svg");
    EXPECT_EQ(set.Size, QSize(640, 480));
    EXPECT_TRUE(set.Dump);
    // PNG, SVG and dump are all given here, so this does not show which of them alone makes the
    // run headless.
    EXPECT_TRUE(set.Headless());
}

TEST(GraphCommandLineTest, BadArgumentsSayWhatIsWrong)
{
    struct TCase {
        QStringList Arguments;
        const char *Error;
    };
    // The size 20000x100 has the right form but exceeds the limit of 10000 in one direction, so it
    // gets a different message from "big".
    const TCase cases[] = {
        {{}, "no job file (-j) or set file (-c) given"},
        {{"-j"}, "\"-j\" needs a value"},
        {{"-j", "a.job", "-c", "b.set"}, "give one job file (-j) or one set file (-c)"},
        {{"-j", "a.job", "--size", "big"},
         "expected the size as WIDTHxHEIGHT in pixels (e.g. 1000x700), found \"big\""},
        {{"-j", "a.job", "--size", "20000x100"},
         "a picture of at most 10000x10000 pixels, found \"20000x100\""},
        {{"-j", "a.job", "--colour"}, "unknown argument \"--colour\""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TGraphCommandLine line = ParseGraphCommandLine(c.Arguments);
        // Every error is followed by a line break and the usage text, so the whole output is
        // compared.
        EXPECT_EQ(line.Error.toStdString(),
                  std::string(c.Error) + "\n" + GraphCommandLineUsage().toStdString());
    }
}
