// The staged programs as the system starts them: xyvados in the run folder on a job or set file,
// headless, and the export shell sdwin32 writing a set file's series as a table.

#include "GraphFixtures.h"

#include "TempDir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace
{

// The exit code stays -1 until a finished run replaces it. Both output streams are decoded as
// UTF-8.
struct TProgramResult {
    int ExitCode = -1;
    QString Out, Err;
};

// Starts the program directly, without a shell, so quotes inside an argument reach it unchanged.
// Problems are recorded with EXPECT, so the caller still gets a result and can show the program's
// error output.
TProgramResult RunProgram(const QString &aProgram, const QStringList &aArguments, const QString &aFolder,
                          const QProcessEnvironment &aEnvironment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(aFolder);
    process.setProcessEnvironment(aEnvironment);
    process.start(aProgram, aArguments);
    EXPECT_TRUE(process.waitForStarted(10000)) << aProgram.toStdString();
    // Two minutes leave room for the large inputs; a program that hangs fails here instead of
    // blocking the tests for good.
    EXPECT_TRUE(process.waitForFinished(120000));
    // An exit code means something only after a normal exit, so a crash is caught here and not
    // mistaken for a refusal.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // QProcess collects both streams while waiting, so they can be read in full after the program
    // has ended.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString XYVados()
{
    // TRAXO_STAGE_DIR must name the folder of the staged programs. If it is unset the path begins
    // at the root folder and the start fails, which RunProgram reports with the path.
    return qEnvironmentVariable("TRAXO_STAGE_DIR") + QStringLiteral("/XYVados/xyvados");
}

QString Sdwin32()
{
    return qEnvironmentVariable("TRAXO_STAGE_DIR") + QStringLiteral("/bin/sdwin32");
}

// Each test gets its own folder with the run folder db/7 inside, holding the sample output under
// the names the job and set files use.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests append file names directly, as in FRunDir + "g.png", so this path has to end
        // with a separator.
        FRunDir = FDir.MakeDir(QStringLiteral("db/7"));
        FDir.WriteFile(QStringLiteral("db/7/7.out"), SmallOutFile());
        FDir.WriteFile(QStringLiteral("db/7/7.sum"), SmallSumFile());
    }
    TTempDir FDir;
    QString FRunDir;
};

} // namespace

// All files are given by bare name, so this also checks that they are found and written in the
// working directory, the run folder.
TEST_F(ProgramTest, RendersAJobToPngAndSvgAndDumpsItsSeries)
{
    FDir.WriteFile(QStringLiteral("db/7/traxo_groundwater.job"),
                   "open_graph\r\nchart lines\r\ntitle_1 Run 7\r\nlegend 'ABC'\r\n"
                   "leaching 7.sum ABC concentration\r\npercentile 7.sum ABC\r\n");
    const TProgramResult result =
        RunProgram(XYVados(),
                   {"-W", "p", "-j", "traxo_groundwater.job", "--png", "g.png", "--svg", "g.svg", "--size",
                    "800x500", "--dump", "--data", "g.txt"},
                   FRunDir);
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // A series line holds the number of the series, its name and its count of points. The
    // percentile has two points because its line runs from the first to the last x of the other
    // series.
    EXPECT_EQ(result.Out.toStdString(), "chart\tlines\ntitle_1\tRun 7\nchart_series\t2\n"
                                        "series\t1\tABC\t2\nseries\t2\t80th percentile\t2\n");
    EXPECT_EQ(QImage(FRunDir + "g.png").size(), QSize(800, 500));
    // The exact SVG text is not fixed here; a size above 1000 bytes is enough to tell a drawing
    // from an empty file.
    EXPECT_GT(QFileInfo(FRunDir + "g.svg").size(), 1000);
    // The percentile's two ends fall on 1906 and 1907, the years of ABC, so both rows have a value
    // in each column.
    EXPECT_EQ(ReadFileBytes(FRunDir + "g.txt"),
              "x\tABC\t80th percentile\n1906\t0.0333\t0.0466\n1907\t0.05\t0.0466\n");
}

// The program starts in the folder above db, not in the run folder, so 7.out can be found only by
// way of the set file's own path. The double quotes are part of the argument and the program has
// to remove them.
TEST_F(ProgramTest, ASetFileGivenWithItsQuotedPathIsReadFromItsFolder)
{
    const QString set = FDir.WriteFile(QStringLiteral("db/7/UserDefinedGraph.set"),
                                       "escape=^\r\nopen_graph\r\nno_legendbox\r\nlegend_columns 1\r\n"
                                       "data 7.out -2191+$1 1000*$4 3 FLVLIQPRC 1 +2191\r\n"
                                       "legend 'Precipitation (mm.d-1)'\r\n");
    const TProgramResult result = RunProgram(XYVados(), {"-c", "\"" + set + "\"", "--dump"}, FDir.Path());
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // Three points are left, for days 2191 to 2193; the selector drops day 2190.
    EXPECT_TRUE(result.Out.contains(QStringLiteral("series\t1\tPrecipitation (mm.d-1)\t3\n")))
        << result.Out.toStdString();
}

// Exit code 1 means that the graph was made but its input had errors. A call without a job or set
// file gives 2 and makes no graph.
TEST_F(ProgramTest, ABadOrEmptyJobStillGivesAPictureAndAMessageAndFails)
{
    FDir.WriteFile(QStringLiteral("db/7/empty.job"), "");
    const TProgramResult empty =
        RunProgram(XYVados(), {"-W", "p", "-j", "empty.job", "--png", "e.png"}, FRunDir);
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_TRUE(empty.Err.contains(QStringLiteral("empty.job: the file asks for no data")))
        << empty.Err.toStdString();
    // A null image would mean that the file is missing or cannot be read as a picture.
    EXPECT_FALSE(QImage(FRunDir + "e.png").isNull());

    FDir.WriteFile(QStringLiteral("db/7/bad.job"),
                   "data 7.sum $1 $4 3 WaterBalance_Target\r\ny1_axis 0 x\r\n");
    const TProgramResult bad = RunProgram(XYVados(), {"-j", "bad.job", "--dump"}, FRunDir);
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_TRUE(bad.Err.contains(
        QStringLiteral("bad.job, line 2: expected a number or \"!\" as value 2 of \"y1_axis\", "
                       "found \"x\"")))
        << bad.Err.toStdString();
    // The data line stands before the bad axis line and still gives its series, with one point for
    // each of the two years.
    EXPECT_TRUE(bad.Out.contains(QStringLiteral("series\t1\t$4 column 3 = WaterBalance_Target\t2\n")));

    const TProgramResult usage = RunProgram(XYVados(), {"--png", "x.png"}, FRunDir);
    EXPECT_EQ(usage.ExitCode, 2);
    EXPECT_TRUE(usage.Err.contains(QStringLiteral("no job file (-j) or set file (-c) given")));
}

// The exit codes tell the failures apart: 1 for an error in the set file, 2 for a wrong call and 3
// for a target that cannot be written.
TEST_F(ProgramTest, TheExportShellWritesTheSeriesOfASetFileAsATable)
{
    FDir.WriteFile(QStringLiteral("db/7/UserDefinedGraph.set"),
                   "escape=^\r\nopen_graph\r\nno_legendbox\r\nlegend_columns 1\r\n"
                   "data 7.out 1 1*$4 3 CONLIQ_ABC\r\n"
                   "data 7.out 1 1*$5 3 CONLIQ_ABC\r\n"
                   "title_1 Run 7\r\nx_text Time (days from start)\r\nlegend '0.1 m' '0.5 m'\r\n");
    const QString target = FDir.FilePath(QStringLiteral("export/TRAXOVADOS_Export.txt"));
    // The target's folder must exist beforehand: the program does not create it, as the case with
    // the folder "none" shows below.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The target is wrapped in single quotes that belong to the argument; the table must land at
    // the path without them.
    const TProgramResult result =
        RunProgram(Sdwin32(), {"UserDefinedGraph.set", "-o", "'" + target + "'", "-xy"}, FRunDir);
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    // Both series have the same four days, so they share rows, with the legend entries as column
    // heads.
    EXPECT_EQ(ReadFileBytes(target), "Time (days from start)\t0.1 m\t0.5 m\n"
                                     "2190\t0.5\t0.1\n2191\t0.6\t0.2\n2192\t0.7\t0.3\n2193\t0.8\t0.4\n");

    // A set file in error writes nothing.
    FDir.WriteFile(QStringLiteral("db/7/bad.set"), "data 7.out 1\r\n");
    const QString other = FDir.FilePath(QStringLiteral("export/bad.txt"));
    const TProgramResult bad = RunProgram(Sdwin32(), {"bad.set", "-o", "'" + other + "'", "-xy"}, FRunDir);
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_TRUE(bad.Err.contains(QStringLiteral("bad.set, line 1: expected \"data <file>")));
    EXPECT_FALSE(QFileInfo::exists(other));

    // The folder "none" was not created, so opening the target fails although the set file itself
    // is good.
    const TProgramResult unwritable = RunProgram(
        Sdwin32(), {"UserDefinedGraph.set", "-o", FDir.FilePath(QStringLiteral("none/x.txt")), "-xy"},
        FRunDir);
    EXPECT_EQ(unwritable.ExitCode, 3);
    EXPECT_TRUE(unwritable.Err.contains(QStringLiteral("choose another folder or file name")));

    const TProgramResult usage = RunProgram(Sdwin32(), {"UserDefinedGraph.set"}, FRunDir);
    EXPECT_EQ(usage.ExitCode, 2);
    EXPECT_TRUE(usage.Err.contains(QStringLiteral("Usage: sdwin32 SETFILE -o 'TARGET' -xy")));
}

// Input beyond a limit is refused by both programs alike, quickly and without a crash: the message
// names the file, the line and the limit, the exit code is 2, and nothing is drawn or written.
TEST_F(ProgramTest, OversizedAndHostileInputIsRefusedWithTheLimitNamed)
{
    const QByteArray data = "data 7.out 1 $4 3 CONLIQ_ABC\r\n";
    // Puts a y expression into an otherwise valid data line, so that only the expression can be
    // the cause of a refusal.
    auto dataLine = [](const QByteArray &aY) { return "data 7.out 1 " + aY + " 3 CONLIQ_ABC\r\n"; };
    // The length in the message leaves out the line end, so callers subtract 2 for the CRLF. For
    // the long title it is 8 characters of "title_1 " plus 200000, hence 200008.
    auto lineLimit = [](int aLine, qsizetype aLength) {
        return QStringLiteral("g.set, line %1: the line has %2 characters, more than the limit of 10000; the "
                              "file is refused")
            .arg(aLine)
            .arg(aLength);
    };
    // The years file has 200,000 different x values, far above the 10,000 categories allowed. The
    // points file has 2001 records, and read 1000 times it gives 2,001,000 points, just over the
    // limit of 2,000,000; 2000 records would only reach it.
    QByteArray years, points;
    for (int i = 0; i < 200000; ++i)
        years += QByteArray::number(1000 + i) + " 1\n";
    for (int i = 0; i < 2001; ++i)
        points += QByteArray::number(i) + " 1\n";
    FDir.WriteFile(QStringLiteral("db/7/years.out"), years);
    FDir.WriteFile(QStringLiteral("db/7/points.out"), points);
    FDir.WriteFile(QStringLiteral("db/7/wide.out"), "1 " + QByteArray(200000, '2') + "\n");

    // Both expressions make lines far longer than 10,000 characters, so the line limit refuses
    // them before the expression limits apply. The two short-line cases, with expressions of 204
    // and 3002 characters, are there to reach the limits on nesting and terms.
    const QByteArray deepest = QByteArray(50000, '(') + "$4" + QByteArray(50000, ')');
    const QByteArray longest = QByteArray("$4+").repeated(99999) + "$4";
    struct TCase {
        const char *Name;
        QByteArray Text;
        QString Message;
    };
    const TCase cases[] = {
        {"a 200,000-character title", "open_graph\r\ntitle_1 " + QByteArray(200000, 'x') + "\r\n" + data,
         lineLimit(2, 200008)},
        {"50,000 nested parentheses", dataLine(deepest), lineLimit(1, dataLine(deepest).size() - 2)},
        {"a sum of 100,000 terms", dataLine(longest), lineLimit(1, dataLine(longest).size() - 2)},
        {"nesting beyond the limit in a short line",
         dataLine(QByteArray(101, '(') + "$4" + QByteArray(101, ')')),
         QStringLiteral(
             "g.set, line 1: y expression: parentheses and signs nested deeper than the limit of 100 "
             "at character 101 of the expression; simplify the expression; the file is refused")},
        {"terms beyond the limit in a short line", dataLine(QByteArray("$4+").repeated(1000) + "$4"),
         QStringLiteral("g.set, line 1: y expression: more than the limit of 1000 numbers and columns at "
                        "character 3001 of the expression; simplify the expression; the file is refused")},
        {"stacked bars with 200,000 categories", "chart stacked_bars\r\ndata years.out $1 $2\r\n",
         QStringLiteral(
             "g.set, line 2: the bars have more than the limit of 10000 categories (x values); the "
             "graph is refused")},
        {"more than 2,000,000 points", QByteArray("data points.out $1 $2\r\n").repeated(1000),
         QStringLiteral("g.set, line 1: \"points.out\" gives more than the limit of 2000000 points for all "
                        "series together; the graph is refused")},
        {"more than 1,000 series", data.repeated(1001),
         QStringLiteral(
             "g.set, line 1001: more than the limit of 1000 data, leaching, percentile and exposure "
             "lines; the file is refused")},
        {"a 200,000-character line in a data file", "data wide.out $1 $2\r\n",
         QStringLiteral(
             "g.set, line 1: the data file \"wide.out\": line 1 is longer than the limit of 100000 "
             "characters; the graph is refused")},
        {"a set file over 1 MB", QByteArray("# a comment line\r\n").repeated(60000) + data,
         QStringLiteral("g.set: the file is larger than the limit of 1048576 bytes; the file is refused")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FDir.WriteFile(QStringLiteral("db/7/g.set"), c.Text);
        // Output left from an earlier case would make the checks below fail for the wrong reason,
        // so it is removed before both programs run.
        QFile::remove(FRunDir + "g.png");
        QFile::remove(FRunDir + "g.txt");
        const TProgramResult graph = RunProgram(XYVados(), {"-c", "g.set", "--png", "g.png"}, FRunDir);
        EXPECT_EQ(graph.ExitCode, 2);
        // Only the first 2000 characters are shown on failure, because a message could repeat the
        // huge input.
        EXPECT_TRUE(graph.Err.contains(c.Message)) << graph.Err.left(2000).toStdString();
        EXPECT_FALSE(QFileInfo::exists(FRunDir + "g.png"));
        // The underscore is needed because export is a C++ keyword.
        const TProgramResult export_ = RunProgram(Sdwin32(), {"g.set", "-o", "'g.txt'", "-xy"}, FRunDir);
        EXPECT_EQ(export_.ExitCode, 2);
        EXPECT_TRUE(export_.Err.contains(c.Message)) << export_.Err.left(2000).toStdString();
        EXPECT_FALSE(QFileInfo::exists(FRunDir + "g.txt"));
    }
}

// Without any display, "--help" prints the usage and succeeds, and a bad call or refused input fails
// with code 2: no window system is needed to be told how to call the programs or what is wrong.
TEST_F(ProgramTest, HelpAndUsageErrorsNeedNoDisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these gone, neither a display of the person running the tests nor a chosen Qt platform
    // can hide a program that needs a window system too early.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    for (const QString &program : {XYVados(), Sdwin32()}) {
        SCOPED_TRACE(program.toStdString());
        const TProgramResult help = RunProgram(program, {"--help"}, FRunDir, environment);
        EXPECT_EQ(help.ExitCode, 0) << help.Err.toStdString();
        EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: "))) << help.Out.toStdString();
        // The option lacks its value, which is a wrong call for both programs.
        const TProgramResult usage = RunProgram(program, {"-j"}, FRunDir, environment);
        EXPECT_EQ(usage.ExitCode, 2);
        EXPECT_TRUE(usage.Err.contains(QStringLiteral("Usage: "))) << usage.Err.toStdString();
    }
    // As the system starts it, for a window.
    FDir.WriteFile(QStringLiteral("db/7/long.set"), "title_1 " + QByteArray(20000, 'x') + "\r\n");
    // No output option is given, so a valid file would lead to a window. Exit code 2 with the
    // line's message shows that the input is checked before a display is needed: 8 characters of
    // "title_1 " plus 20000 make 20008, over the limit of 10000.
    const TProgramResult refused = RunProgram(XYVados(), {"-W", "p", "-c", "long.set"}, FRunDir, environment);
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("long.set, line 1: the line has 20008 characters")))
        << refused.Err.toStdString();
}
