// XYVados, the graph program: draws a job file (-j) or graph set file (-c) in a window, or renders it
// to PNG or SVG, dumps its series or writes their data without a window. Started in the run folder.

#include "ChartBuilder.h"
#include "ColorSet.h"
#include "DataTable.h"
#include "GraphCommandLine.h"
#include "GraphData.h"
#include "GraphFileParser.h"
#include "GraphRenderer.h"
#include "GraphWindow.h"
#include "TempFiles.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextStream>

#include <memory>

namespace
{

// The command line is read before any application object exists, so that "--help" and bad arguments
// need no display.
QStringList Arguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool WantsNoWindow(const QStringList &aArguments)
{
    for (const char *option : {"--png", "--svg", "--dump", "--data"})
        if (aArguments.contains(QLatin1String(option)))
            return true;
    return false;
}

// Whether someone can see a message box: without a display, creating the application aborts, and on
// the offscreen platform the box would wait for ever.
bool DisplayVisible()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal")
        return false;
    return !platform.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Said on the error stream and, for a window the system started, in a message box when one can show.
// Returns the exit code of bad arguments and refused input.
int Refuse(int &argc, char **argv, bool aWindow, const QString &aText)
{
    QTextStream(stderr) << aText << Qt::endl;
    if (!aWindow || !DisplayVisible())
        return 2;
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance())
        own = std::make_unique<QApplication>(argc, argv);
    QMessageBox::critical(nullptr, QStringLiteral("XYVados"), aText);
    return 2;
}

QString DumpText(const TGraphData &aData, const QChart &aChart)
{
    QString text;
    QTextStream out(&text);
    out << "chart\t"
        << (aData.Definition.Chart == TChartKind::ckLines  ? "lines"
            : aData.Definition.Chart == TChartKind::ckBars ? "bars"
                                                           : "stacked_bars")
        << "\n";
    out << "title_1\t" << aData.Definition.Title1 << "\n";
    out << "chart_series\t" << aChart.series().size() << "\n";
    for (int i = 0; i < aData.Series.size(); ++i)
        out << "series\t" << i + 1 << "\t" << aData.Series[i].Name << "\t" << aData.Series[i].Points.size()
            << "\n";
    for (const TGraphMessage &message : aData.Messages)
        out << (message.IsError ? "error\t" : "note\t") << message.Formatted() << "\n";
    return text;
}

// Replaces an existing file and writes UTF-8. aError is set only on failure.
bool WriteText(const QString &aPath, const QString &aText, QString *aError)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(aText.toUtf8()) < 0) {
        *aError = QStringLiteral("cannot write \"%1\": %2").arg(aPath, file.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Before any application object, also the one of a message box about the arguments.
    const TProgramTmpDirScope temporaryFolder;
    UsePrivateRuntimeDirWhenUnset();
    const QStringList arguments = Arguments(argc, argv);
    const TGraphCommandLine commandLine = ParseGraphCommandLine(arguments);
    if (commandLine.Help) {
        QTextStream(stdout) << GraphCommandLineHelp() << Qt::endl;
        return 0;
    }
    const bool window = !commandLine.Headless() && !WantsNoWindow(arguments);
    if (!commandLine.Error.isEmpty())
        return Refuse(argc, argv, window, commandLine.Error);

    // Read before the window system starts, so that refused input needs no display either. Data files
    // are named relative to the job or set file's folder: the run folder.
    const TParsedGraphFile parsed = ParseGraphFile(commandLine.GraphFile);
    TGraphData data =
        ReadGraphData(parsed.Definition, parsed.Messages, QFileInfo(commandLine.GraphFile).absolutePath());
    // Input beyond a limit draws and writes nothing.
    if (data.IsRefused()) {
        QStringList texts;
        for (const TGraphMessage &message : data.Messages)
            texts << message.Formatted();
        return Refuse(argc, argv, window, texts.join('\n'));
    }

    if (!window && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("XYVados"));
    QTextStream err(stderr);
    const TColorSet colors =
        LoadColorSet({QDir::current().filePath(QStringLiteral("XYCOLOR.SET")),
                      QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("XYCOLOR.SET"))});
    data.Messages.append(colors.Messages);
    for (const TGraphMessage &message : data.Messages)
        err << message.Formatted() << Qt::endl;

    if (window) {
        TGraphWindow window(data, colors);
        window.show();
        return app.exec();
    }

    std::unique_ptr<QChart> chart(BuildChart(data, colors));
    bool written = true;
    QString error;
    if (commandLine.Dump)
        QTextStream(stdout) << DumpText(data, *chart);
    if (!commandLine.PngFile.isEmpty() &&
        !RenderChartToPng(*chart, commandLine.Size, commandLine.PngFile, &error)) {
        err << error << Qt::endl;
        written = false;
    }
    if (!commandLine.SvgFile.isEmpty() &&
        !RenderChartToSvg(*chart, commandLine.Size, commandLine.SvgFile, data.Definition.Title1, &error)) {
        err << error << Qt::endl;
        written = false;
    }
    if (!commandLine.DataFile.isEmpty() && !WriteText(commandLine.DataFile, SeriesTable(data), &error)) {
        err << error << Qt::endl;
        written = false;
    }
    return !written ? 3 : data.HasErrors() ? 1 : 0;
}
