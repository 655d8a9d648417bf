// The daily chart of a standard station with 66 years of daily weather
// (24,106 rows): the data view's opening, then the time from "Graph..." to
// the chart drawn (the drawing-time warning answered at once), then steps of
// wheel zoom and drag pan each with a full repaint of the chart. Also the
// station editor's opening, whose grid counts each station's rows. The setup
// (template copy) is not timed.
//
//   bench_ui_meteo_graph [repeats]                   prints the figures (default 5 repeats)
//   bench_ui_meteo_graph 1 --screenshot docs/meteo-chart.png
//                                                    also saves the chart at opening, the
//                                                    chart zoomed with the temperatures on
//                                                    (meteo-chart-zoomed.png), the data view
//                                                    (meteo-data.png), the hourly chart
//                                                    (meteo-chart-hourly.png) and the station
//                                                    editor (editor-MeteoStations.png) beside it
//
// With --screenshot, run it under a display (xvfb-run) so the platform style paints it.

#include "BenchTemplateCopy.h"
#include "DataModule.h"
#include "MeteoChartView.h"
#include "MeteoData.h"
#include "MeteoGraph.h"
#include "MeteoStations.h"
#include "ScenarioEditor.h"
#include "TraxoApplication.h"
#include "UserInteraction.h"

#include <QAbstractItemView>
#include <QChart>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace
{

const QString Station = QStringLiteral("DeBilt");

double Median(QList<double> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues.isEmpty() ? 0 : aValues.at(aValues.size() / 2);
}

void Save(QWidget &aWidget, const QString &aFile)
{
    QCoreApplication::processEvents();
    if (!aWidget.grab().save(aFile))
        qFatal("cannot save %s", qPrintable(aFile));
    std::printf("picture saved to %s\n", qPrintable(aFile));
}

struct TGraphFigures {
    double Shown = 0; // ms from the click to the chart drawn
    double Zoom = 0;  // ms per wheel step with repaint
    double Pan = 0;   // ms per drag step with repaint
};

// Measures the chart opened by "Graph..." while it is modal, then closes it.
void MeasureGraph(QElapsedTimer &aClock, TGraphFigures &aFigures, const QString &aScreenshot)
{
    auto *graph = qobject_cast<TfrmMeteoGraph *>(QApplication::activeModalWidget());
    if (!graph) {
        QTimer::singleShot(
            1, [&aClock, &aFigures, aScreenshot]() { MeasureGraph(aClock, aFigures, aScreenshot); });
        return;
    }
    graph->grab(); // the first complete drawing
    aFigures.Shown = aClock.nsecsElapsed() / 1e6;
    if (!aScreenshot.isEmpty())
        Save(*graph, aScreenshot);

    TMeteoChartView *view = graph->View();
    const double middle = graph->Chart()->plotArea().center().x();
    constexpr int steps = 20;
    aClock.restart();
    for (int step = 0; step < steps; ++step) {
        view->ZoomTime(1.25, middle);
        view->viewport()->repaint();
    }
    aFigures.Zoom = aClock.nsecsElapsed() / 1e6 / steps;
    aClock.restart();
    for (int step = 0; step < steps; ++step) {
        view->PanTime(-40);
        view->viewport()->repaint();
    }
    aFigures.Pan = aClock.nsecsElapsed() / 1e6 / steps;

    if (!aScreenshot.isEmpty()) {
        // One year with the temperatures beside the rain.
        for (const char *check : {"chkTMMN", "chkTMMX"})
            graph->findChild<QCheckBox *>(QLatin1String(check))->setChecked(true);
        view->ShowWholeSpan();
        view->ZoomTime(66, graph->Chart()->plotArea().left() + graph->Chart()->plotArea().width() * 0.9);
        Save(*graph, QFileInfo(aScreenshot).dir().filePath(QStringLiteral("meteo-chart-zoomed.png")));
    }
    graph->close();
}

// The hourly chart of the station's year, from its data view, saved as it opens.
void SaveHourlyChart(TdmVados &aDM, const QString &aFile)
{
    TfrmMeteoDataHourly view(aDM);
    view.show();
    std::function<void()> save;
    save = [&save, aFile]() {
        auto *graph = qobject_cast<TfrmMeteoGraphHourly *>(QApplication::activeModalWidget());
        if (!graph) {
            QTimer::singleShot(1, save);
            return;
        }
        Save(*graph, aFile);
        graph->close();
    };
    QTimer::singleShot(0, save);
    view.findChild<QPushButton *>(QStringLiteral("btnGraph"))->click();
    view.close();
}

} // namespace

int main(int argc, char **argv)
{
    TTraxoApplication app(argc, argv);
    FixProgramFormats();
    const int repeats = argc > 1 ? qMax(1, std::atoi(argv[1])) : 5;
    const QString screenshot = argc > 3 && QLatin1String(argv[2]) == QLatin1String("--screenshot")
                                   ? QString::fromLocal8Bit(argv[3])
                                   : QString();
    // Nobody clicks: the drawing-time warning is answered with its default button, OK.
    THeadlessUserInteraction interaction;
    TScopedUserInteraction installed(interaction);

    QTemporaryDir dir;
    TDACDatabase db;
    ConnectTemplateCopy(dir, db);
    TdmVados dm;
    dm.SetDB(db.FDDatabase(), db.DBPathOrig());

    QElapsedTimer clock;
    QList<double> editorTimes;
    QList<double> gridTimes;
    QList<double> viewTimes;
    QList<double> shownTimes;
    QList<double> zoomTimes;
    QList<double> panTimes;
    int rows = 0;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const bool pictures = repeat == 0 && !screenshot.isEmpty();
        LocateEntry(dm, QStringLiteral("METEOSTATIONS"), QStringLiteral("METEOSTATIONCODE"), Station);
        clock.start();
        {
            TfrmScenarioEditor editor(dm, MeteoStationsEditor());
            FitMeteoStationsEditor(editor);
            editor.show();
            editor.grab();
            editorTimes << clock.nsecsElapsed() / 1e6;
            auto *grid = editor.findChild<QAbstractItemView *>(QStringLiteral("grdMaster"));
            clock.restart();
            grid->grab();
            gridTimes << clock.nsecsElapsed() / 1e6;
            if (pictures)
                Save(editor,
                     QFileInfo(screenshot).dir().filePath(QStringLiteral("editor-MeteoStations.png")));
        }

        clock.restart();
        TfrmMeteoData view(dm);
        view.show();
        view.grab();
        viewTimes << clock.nsecsElapsed() / 1e6;
        rows = view.Statistics().Count;
        if (pictures)
            Save(view, QFileInfo(screenshot).dir().filePath(QStringLiteral("meteo-data.png")));

        TGraphFigures figures;
        QTimer::singleShot(0, [&clock, &figures, pictures, screenshot]() {
            MeasureGraph(clock, figures, pictures ? screenshot : QString());
        });
        clock.restart();
        view.findChild<QPushButton *>(QStringLiteral("btnGraph"))->click();
        shownTimes << figures.Shown;
        zoomTimes << figures.Zoom;
        panTimes << figures.Pan;
        view.close();
        if (pictures)
            SaveHourlyChart(dm,
                            QFileInfo(screenshot).dir().filePath(QStringLiteral("meteo-chart-hourly.png")));
    }

    std::printf("station %s, %d daily rows, %d repeats (medians; min in brackets)\n", qPrintable(Station),
                rows, repeats);
    const auto line = [](const char *aWhat, const QList<double> &aTimes) {
        std::printf("%-58s %8.1f ms (%.1f)\n", aWhat, Median(aTimes),
                    *std::min_element(aTimes.begin(), aTimes.end()));
    };
    line("station editor opened and drawn (9 stations)", editorTimes);
    line("station grid repainted (its weather columns counted)", gridTimes);
    line("daily data view opened and drawn (rows read, counted)", viewTimes);
    line("\"Graph...\" to the daily chart drawn", shownTimes);
    line("wheel zoom step, chart repainted", zoomTimes);
    line("drag pan step, chart repainted", panTimes);
    return 0;
}
