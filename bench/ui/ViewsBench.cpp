// The soil-building-block editor's chart and the lower-boundary view on a
// template copy: how long the retention chart takes to follow one scroll and
// one typed change of a block, and how long the lower-boundary view takes to
// open. Prints the figures; asserts nothing.
//
//   bench_ui_views                          the figures
//   bench_ui_views --screenshot <folder>    also saves view-boundaries.png (and its Cauchy page,
//                                           view-boundaries-cauchy.png), view-soil-building-blocks.png
//                                           and view-tortuosity.png into the folder
//
// With --screenshot, run it under a display (xvfb-run -a) so the platform style paints the windows.

#include "BenchTemplateCopy.h"
#include "Boundaries.h"
#include "DataModule.h"
#include "RetentionCurveChart.h"
#include "ScenarioEditor.h"
#include "SoilBuildingBlocks.h"
#include "Tortuosity.h"
#include "TraxoApplication.h"
#include "UserInteraction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>

namespace
{

void Save(QWidget &aWindow, const QDir &aFolder, const char *aName)
{
    aWindow.show();
    QCoreApplication::processEvents();
    const QString file = aFolder.filePath(QLatin1String(aName));
    if (!aWindow.grab().save(file))
        qFatal("cannot save %s", qPrintable(file));
    std::printf("%s saved to %s\n", qPrintable(aWindow.windowTitle()), qPrintable(file));
    aWindow.hide();
}

void Locate(TdmVados &aDM, const char *aTable, const char *aColumn, const char *aCode)
{
    TTableDataset &table = aDM.Table(QLatin1String(aTable));
    aDM.OpenOrRefresh(table);
    if (!table.Locate(QLatin1String(aColumn), QLatin1String(aCode)))
        qFatal("no %s %s in the template", aTable, aCode);
}

} // namespace

int main(int argc, char **argv)
{
    TTraxoApplication app(argc, argv);
    FixProgramFormats();
    const QString screenshots = argc > 2 && QLatin1String(argv[1]) == QLatin1String("--screenshot")
                                    ? QString::fromLocal8Bit(argv[2])
                                    : QString();
    // Nobody clicks: every message is answered with its default button and printed.
    THeadlessUserInteraction interaction;
    TScopedUserInteraction installed(interaction);
    QTemporaryDir dir;
    TDACDatabase db;
    const QString path = ConnectTemplateCopy(dir, db);
    db.ExecuteDirect("UPDATE SOILBUILDINGBLOCKS SET LOCKED='No' WHERE SOILBUILDINGBLOCKCODE='Cork_H1'");
    TdmVados dm;
    dm.SetDB(db.FDDatabase(), path);

    Locate(dm, "SOILBUILDINGBLOCKS", "SOILBUILDINGBLOCKCODE", "Cork_H1");
    TTableDataset &blocks = dm.Table(QStringLiteral("SOILBUILDINGBLOCKS"));
    {
        TRetentionCurveChart chart(blocks);
        chart.resize(420, 320);
        chart.show();
        QCoreApplication::processEvents();
        const int rows = blocks.RecordCount();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 10 * rows; ++i) {
            blocks.MoveTo(i % rows);
            QCoreApplication::processEvents();
        }
        std::printf("%-52s %8.3f ms per row (%d moves)\n", "retention chart following a scroll",
                    clock.nsecsElapsed() / 1e6 / (10 * rows), 10 * rows);

        blocks.Locate(QStringLiteral("SOILBUILDINGBLOCKCODE"), QStringLiteral("Cork_H1"));
        blocks.Edit();
        const int changes = 1000;
        clock.restart();
        for (int i = 0; i < changes; ++i) {
            blocks.SetValue(QStringLiteral("N"), 1.05 + i * 0.001);
            QCoreApplication::processEvents();
        }
        std::printf("%-52s %8.3f ms per change (%d changes)\n", "retention chart following a typed n",
                    clock.nsecsElapsed() / 1e6 / changes, changes);
        blocks.Cancel();
    }

    Locate(dm, "LOCATIONS", "LOCATIONCODE", "Cork");
    const int opens = 20;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < opens; ++i) {
        TfrmBoundaries view(dm);
        view.show();
        QCoreApplication::processEvents();
        view.accept();
    }
    std::printf("%-52s %8.1f ms per opening (%d openings, seven tables read)\n",
                "lower-boundary view open and close", clock.nsecsElapsed() / 1e6 / opens, opens);

    if (!screenshots.isEmpty()) {
        const QDir folder(screenshots);
        TfrmBoundaries boundaries(dm);
        Save(boundaries, folder, "view-boundaries.png");
        boundaries.Pages()->setCurrentIndex(2);
        Save(boundaries, folder, "view-boundaries-cauchy.png");
        Locate(dm, "SOILBUILDINGBLOCKS", "SOILBUILDINGBLOCKCODE", "Cork_H1");
        TfrmScenarioEditor editor(dm, SoilBuildingBlocksEditor());
        editor.resize(1100, 640);
        Save(editor, folder, "view-soil-building-blocks.png");
        Locate(dm, "SOILPROFILES", "SOILPROFILECODE", "Cork");
        TfrmTortuosity tortuosity(dm);
        Save(tortuosity, folder, "view-tortuosity.png");
    }
    return 0;
}
