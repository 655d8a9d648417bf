// Rendering a large detailed output: 26 years of monthly records of 10 depth variables at 5 output
// depths (3,120 records) drawn as 50 series of a set file. Times reading the set and output files,
// building the chart, writing the PNG and the SVG, and the staged program from start to exit
// (--png, offscreen). Prints milliseconds; asserts nothing. The first argument repeats the steps.

#include "ChartBuilder.h"
#include "GraphData.h"
#include "GraphFileParser.h"
#include "GraphRenderer.h"

#include <QApplication>
#include <QChart>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{

// The index of a name is also used in OutFile as phase and offset of its curve, and SetFile writes
// the same names into its data lines, so both files follow a change here.
const QStringList Variables = {"THETA",      "PREHEA",     "TEM",        "FLVLIQ",        "CONLIQ_ABC",
                               "CONSYS_ABC", "FLMLIQ_ABC", "CONGAS_ABC", "CONSYSEQL_ABC", "FLMSYS_ABC"};
const QStringList Depths = {"0.05", "0.25", "0.5", "1", "2"};

// Opened without the Text flag, so the CR LF pairs in the bytes are not translated. A short write
// ends the program, because the timings would otherwise rest on a truncated file.
void WriteFile(const QString &aPath, const QByteArray &aBytes)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size())
        qFatal("cannot write %s", qPrintable(aPath));
}

// Month ends from 1901 to 1926, each with one record per variable and a value per depth.
QByteArray OutFile()
{
    QByteArray out = "* VADOS detailed output of run 1\r\nTime Date " + Depths.join(' ').toLatin1() + "\r\n";
    const QDate start(1901, 1, 1);
    // Steps over first days, not month ends: adding a month to 31 January gives 28 February and
    // then 28 March, which is no month end.
    for (QDate first(1901, 1, 1); first.year() <= 1926; first = first.addMonths(1)) {
        const QDate month = first.addDays(first.daysInMonth() - 1);
        // Day 1 is 1 January 1901, so the first record, 31 January, is day 30 + 1 = 31.
        const qint64 day = start.daysTo(month) + 1;
        for (int v = 0; v < Variables.size(); ++v) {
            out += QByteArray::number(day) + " " + month.toString("dd-MMM-yyyy").toLatin1() + " " +
                   Variables[v].toLatin1();
            // A yearly sine with amplitude d + 1, so no two depths share a curve. Day 31 with v =
            // 0 and d = 0 gives sin(0.5336), written as 0.5087.
            for (int d = 0; d < Depths.size(); ++d)
                out += " " + QByteArray::number(std::sin(day / 365.0 * 6.283 + v) * (d + 1) + v, 'g', 4);
            out += "\r\n";
        }
    }
    return out;
}

// Data lines and legend texts grow in the same loops, so their order agrees; the legend must keep
// one text per data line.
QByteArray SetFile()
{
    QByteArray set = "escape=^\r\nopen_graph\r\nno_legendbox\r\nlegend_columns 1\r\n";
    QByteArray legend = "legend";
    for (const QString &variable : Variables)
        for (int d = 0; d < Depths.size(); ++d) {
            // OutFile writes day, date and variable name before the values, so depth d stands in
            // column d + 4: depth 0.25 has d = 1 and is read from column 5.
            set += "data 1.out 1 1*$" + QByteArray::number(d + 4) + " 3 " + variable.toLatin1() + "\r\n";
            legend += " '" + variable.toLatin1() + " " + Depths[d].toLatin1() + " m'";
        }
    return set + "title_1 Run 1: benchmark\r\nx_text Time (days from start)\r\n" + legend + "\r\n";
}

// Reads the clock and restarts it, so successive calls time successive steps without overlap.
double Milliseconds(QElapsedTimer &aClock)
{
    const double ms = aClock.nsecsElapsed() / 1e6;
    aClock.restart();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin on construction. The xyvados
    // process started below inherits the setting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A text that is no number gives 0 from atoi and is raised to 1.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    WriteFile(dir.filePath("1.out"), OutFile());
    WriteFile(dir.filePath("UserDefinedGraph.set"), SetFile());
    std::printf("1.out: %lld bytes; 50 series\n", QFile(dir.filePath("1.out")).size());

    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer clock;
        clock.start();
        const TParsedGraphFile parsed = ParseGraphFile(dir.filePath("UserDefinedGraph.set"));
        const TGraphData data = ReadGraphData(parsed.Definition, parsed.Messages, dir.path());
        const double read = Milliseconds(clock);
        std::unique_ptr<QChart> chart(BuildChart(data, DefaultColorSet()));
        const double build = Milliseconds(clock);
        QString error;
        if (!RenderChartToPng(*chart, QSize(1000, 700), dir.filePath("b.png"), &error))
            qFatal("%s", qPrintable(error));
        const double png = Milliseconds(clock);
        if (!RenderChartToSvg(*chart, QSize(1000, 700), dir.filePath("b.svg"), "b", &error))
            qFatal("%s", qPrintable(error));
        const double svg = Milliseconds(clock);
        // Counted after the last clock reading, so the loop adds nothing to the times. With 312
        // months read for each of 50 series the sum is 15,600.
        int points = 0;
        for (const TSeries &series : data.Series)
            points += series.Points.size();
        std::printf("read %7.1f ms  chart %7.1f ms  png %7.1f ms  svg %7.1f ms  (%d series, %d points)\n",
                    read, build, png, svg, int(data.Series.size()), points);
    }

    const QString program = QStringLiteral(TRAXO_STAGE_DIR "/XYVados/xyvados");
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        // The set file and p.png are passed as bare names, so they resolve in the temporary
        // folder.
        process.setWorkingDirectory(dir.path());
        process.start(program, {"-c", "UserDefinedGraph.set", "--png", "p.png"});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            qFatal("xyvados failed: %s", process.readAllStandardError().constData());
        std::printf("xyvados -c ... --png, start to exit: %7.1f ms\n", clock.nsecsElapsed() / 1e6);
    }
    return 0;
}
