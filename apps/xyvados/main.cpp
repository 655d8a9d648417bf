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

#include <cstring>
#include <memory>

namespace
{

bool WantsNoWindow(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char *option : {"--png", "--svg", "--dump", "--data"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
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
    if (WantsNoWindow(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TProgramTmpDirScope temporaryFolder;
    UsePrivateRuntimeDirWhenUnset();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("XYVados"));
    QTextStream err(stderr);

    const TGraphCommandLine commandLine = ParseGraphCommandLine(QApplication::arguments().mid(1));
    if (!commandLine.Error.isEmpty()) {
        err << commandLine.Error << Qt::endl;
        if (!commandLine.Headless() && !WantsNoWindow(argc, argv))
            QMessageBox::critical(nullptr, QStringLiteral("XYVados"), commandLine.Error);
        return 2;
    }

    // Data files are named relative to the job or set file's folder: the run folder.
    const TParsedGraphFile parsed = ParseGraphFile(commandLine.GraphFile);
    TGraphData data =
        ReadGraphData(parsed.Definition, parsed.Messages, QFileInfo(commandLine.GraphFile).absolutePath());
    const TColorSet colors =
        LoadColorSet({QDir::current().filePath(QStringLiteral("XYCOLOR.SET")),
                      QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("XYCOLOR.SET"))});
    data.Messages.append(colors.Messages);
    for (const TGraphMessage &message : data.Messages)
        err << message.Formatted() << Qt::endl;

    if (!commandLine.Headless()) {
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
