// The program's start on a database of many runs: the substance library's
// start, the main window's creation (opening the database) and its first
// activation (lists loaded, the substance and result checks walking every
// run), timed separately and together; then moving through every run with
// the run editor following, and copying a run with its detail rows. The
// setup (template copy, runs with their detail rows, their result files, a
// library of its own) is not timed. Settings go to a temporary folder; the
// user's own are never touched.
//
//   bench_ui_main_window [runs]                  prints the figures (default 1,000 runs)
//   bench_ui_main_window 6 --screenshot out.png  saves the window as it first shows, and each
//                                                page of the run editor beside it
//                                                (run-editor-1.png ... run-editor-5.png)
//                                                and the scenario editors (editor-<name>.png)
//
// With --screenshot, run it under a display (xvfb-run) so the platform style paints it.

#include "BenchTemplateCopy.h"
#include "DataModule.h"
#include "InitialConditionsForm.h"
#include "InitialGroundWaterForm.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "KEMORegistry.h"
#include "KEMOStartup.h"
#include "MainWindow.h"
#include "MultipleRunOptionsForm.h"
#include "RememberedDBPath.h"
#include "RunCopy.h"
#include "RunFolders.h"
#include "ScenarioEditor.h"
#include "ScenarioEditors.h"
#include "TraxoApplication.h"
#include "UserInteraction.h"
#include "VersionInfo.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace
{

// Both values come from one library entry, and AddRuns writes them as they are into SUBSTANCEGUID
// and SUBSTANCECHECKSUM, so GUID and checksum have to stay a matching pair.
struct TSubstance {
    QString GUID;
    QString Checksum;
};

// Starts the library, reads its first listed substance and shuts the library down again. The KEMO
// settings have to be written before the call, because main names the library's database and
// shared object there. Any failure ends the benchmark through qFatal, so the caller gets a filled
// pair.
TSubstance FirstLibrarySubstance(const QString &aProgramFolder)
{
    if (!InitializeKEMO(aProgramFolder))
        qFatal("the substance library refused the model version");
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    TKEMOStringList list;
    kemo.GetSubstancesGUIDList(false, true, list);
    if (list.IsEmpty())
        qFatal("no standard substances in the library");
    // The pair is read into members of its own while the singleton still exists; kemo is a
    // dangling reference after the next statement.
    TSubstance substance{list.Strings(0), kemo.GetSubstanceChecksumByGUID(list.Strings(0))};
    // Without this, the timed InitializeKEMO in main would find the singleton of this untimed call
    // still in place instead of creating one.
    TKEMOInterface::DestroySingleton();
    return substance;
}

// aRuns runs in the default project; every third has its results on disk.
void AddRuns(TDACDatabase &aDB, const QString &aPath, int aRuns, const TSubstance &aSubstance)
{
    // One transaction spans all runs and is committed once after the last. Each run brings 15
    // rows: the run itself, two in each contents table, nine output depths and one of print
    // variables. The default 1,000 runs therefore insert 15,000 rows.
    TDACTransaction transaction(aDB);
    QSqlQuery insert(aDB.FDDatabase());
    // Prepared once and executed per run. The eight placeholders are filled by position in the
    // loop below: id, name, selection, summary, detailed and report state, GUID, checksum. A
    // column added with a placeholder needs its addBindValue at the same place in that order.
    insert.prepare(
        "INSERT INTO RUNS (RUNID, PROJECTID, NAME, SUBSTANCEASS, OPTEXPOSURETYPECODE, OPTDELTIMEVT, "
        "DELTIMPRN, DELTIMQOLMIN, DELTIMQOLMAX, THETATOL, ZTGT, GWLTOL, MAXITQOL, PREHEAWETDRYMIN, "
        "ZGRWLEVSTA, DIFTEM, FACPRC, FACEVP, INTPOSTAPP, FREF, ZEADTOP, ZEADBOT, DISABLERESULTS, "
        "SELECTEDFOREXECUTION, RESULTSSUMMARY, RESULTSDETAILED, RESULTSREPORT, SUBSTANCEGUID, "
        "SUBSTANCECHECKSUM, "
        "LOCATIONCODE, REALFORMAT, OPTSYSCODE, TIMSTART, TIMEND, CULTIVATIONSEQUENCECODE, "
        "APPLICATIONSCHEMECODE, IRRIGATIONSCHEMECODE, DEPOSITIONSCHEMECODE, TILLAGESCHEMECODE, "
        "OPTDATEFORMATCODE, OPTDELTIMPRNCODE, OPTHYD, OPTHYSTERESISCODE) VALUES (?, 1, ?, 'Parent', "
        "'GROUNDWATER', '1', 1, 0.00001, 0.2, "
        "0.001, "
        "1, 1, 30, 0.2, -100, 0, 1, 1, 0, 1, 0, 0.2, 'Yes', ?, ?, ?, ?, ?, ?, 'Cork', 'G12.4', 'All', "
        "'1901-01-01', '1926-12-31', 'No', 'No', 'No', 'No', 'EMG_30', 'DaysFromSta', 'Day', 'OnLine', "
        "'No')");
    const char *names[] = {"Maize, Cork",
                           "Winter wheat, Cork",
                           "Potatoes, spring application",
                           "Maize, two applications",
                           "Grass, autumn application",
                           "Sugar beets, Cork"};
    // The rows a run saved by the program has: contents, output depths, print variables.
    QSqlQuery details(aDB.FDDatabase());
    // Takes complete SQL text and reuses the one query object. A failed insert ends the benchmark
    // with the statement and the database's message, so no run is left with part of its detail
    // rows.
    const auto addDetail = [&details](const QString &aSql) {
        if (!details.exec(aSql))
            qFatal("cannot insert %s: %s", qPrintable(aSql), qPrintable(details.lastError().text()));
    };
    for (int run = 1; run <= aRuns; ++run) {
        // Runs 1, 4, 7 and so on count as calculated, which makes 334 of 1,000. The same flag sets
        // the three result columns and decides whether files are written, so the table and the
        // disk agree.
        const bool calculated = run % 3 == 1;
        const QString results = calculated ? QStringLiteral("Available") : QStringLiteral("NotAvailable");
        insert.addBindValue(run);
        // Up to 20 runs get readable names, as suits a screenshot; the six names repeat, so run 7
        // takes index (7 - 1) % 6 = 0, "Maize, Cork". Larger sets are numbered.
        insert.addBindValue(aRuns <= 20 ? QString::fromLatin1(names[(run - 1) % 6])
                                        : QStringLiteral("Run %1").arg(run));
        // Odd runs are selected and even ones hold a single blank. As this alternates by two and
        // the results by three, all four combinations occur: run 1 is selected with results, run 4
        // only has results, run 3 is only selected and run 2 is neither.
        insert.addBindValue(run % 2 ? QStringLiteral("Yes") : QStringLiteral(" "));
        insert.addBindValue(results);
        insert.addBindValue(results);
        insert.addBindValue(calculated ? QStringLiteral("Yes") : QStringLiteral("No"));
        insert.addBindValue(aSubstance.GUID);
        insert.addBindValue(aSubstance.Checksum);
        if (!insert.exec())
            qFatal("cannot insert run %d", run);
        for (int z : {0, 50}) {
            addDetail(QStringLiteral("INSERT INTO CNTSYSEQL (RUNID, Z, CNTSYSEQL) VALUES (%1, %2, 0)")
                          .arg(run)
                          .arg(z));
            addDetail(QStringLiteral("INSERT INTO CNTSYSNEQ (RUNID, Z, CNTSYSNEQ) VALUES (%1, %2, 0)")
                          .arg(run)
                          .arg(z));
        }
        // The depths are kept as text so that they enter the SQL exactly as spelled, with no
        // floating-point formatting in between.
        for (const char *depth : {"0.05", "0.1", "0.2", "0.3", "0.4", "0.5", "0.75", "1.0", "2.0"})
            addDetail(QStringLiteral("INSERT INTO RUNPRINTOUTPUTDEPTHS (RUNID, OUTPUTDEPTH) VALUES (%1, %2)")
                          .arg(run)
                          .arg(QLatin1String(depth)));
        // Only the key is given; the print variables themselves are left to the column defaults.
        addDetail(QStringLiteral("INSERT INTO RUNPRINTVARIABLES (RUNID) VALUES (%1)").arg(run));
        if (calculated) {
            // The file names are appended without a separator, so RunDir's result has to end in
            // one. QFile creates the files but no missing folder, in which case the open below
            // fails and ends the benchmark.
            const QString folder = RunDir(aPath, run);
            QFile sum(folder + QStringLiteral("%1.sum").arg(run));
            QFile out(folder + QStringLiteral("%1.out").arg(run));
            if (!sum.open(QIODevice::WriteOnly) || !out.open(QIODevice::WriteOnly))
                qFatal("cannot write the result files of run %d", run);
            sum.write("* VADOS REPORT: Header\r\n");
            out.write("x\r\n");
        }
    }
    // Until this commit the rows are not visible to another connection, such as the one the main
    // window opens later.
    transaction.Commit();
}

} // namespace

int main(int argc, char **argv)
{
    TTraxoApplication app(argc, argv);
    // The first argument is always read as the number of runs, so --screenshot is recognised only
    // in second place with a file name after it.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const QString screenshot = argc > 3 && QLatin1String(argv[2]) == QLatin1String("--screenshot")
                                   ? QString::fromLocal8Bit(argv[3])
                                   : QString();
    // Declared before the window, so it is destroyed after it: the folder with the database copy
    // is removed only once the window is gone.
    QTemporaryDir dir;
    // Has to come before the first QSettings object, since setPath does not affect objects that
    // already exist.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
        QSettings::setPath(format, QSettings::SystemScope, dir.filePath(QStringLiteral("system")));
    }
    // Covers code that takes its configuration folder from the environment, as QStandardPaths
    // does, and not from QSettings::setPath.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("xdg")).toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("Terrasim"));
    const QString programFolder = QDir(QStringLiteral(TRAXO_STAGE_DIR)).filePath(QStringLiteral("bin"));
    QSettings kemoSettings(QSettings::UserScope, QStringLiteral("Terrasim"), QStringLiteral("KEMO"));
    kemoSettings.setValue(KEMOConstants::DBValueName, dir.filePath(QStringLiteral("library/kemo.sqlite")));
    kemoSettings.setValue(KEMOConstants::DLLValueName,
                          QDir(programFolder).filePath(QStringLiteral("libkemo.so")));
    // Writes the values out now. kemoSettings lives until main returns and no event loop has run
    // yet, so nothing else would have forced them to the file before the library starts.
    kemoSettings.sync();
    // Nobody clicks: every message is answered with its default button and printed.
    THeadlessUserInteraction interaction;
    // Declared after interaction and so destroyed before it; the installed object never outlives
    // what it refers to.
    TScopedUserInteraction installed(interaction);

    const TSubstance substance = FirstLibrarySubstance(programFolder);
    QString path;
    {
        // The block closes the set-up connection before the clock starts, so the window's timed
        // opening does not share the file with it.
        TDACDatabase db;
        path = ConnectTemplateCopy(dir, db);
        AddRuns(db, path, runs, substance);
        db.Disconnect();
    }
    // The copy's path is not among the paths handed to TfrmMain below; it is left in the
    // redirected settings as the remembered database.
    TRememberedDBPath(QStringLiteral("Terrasim\\TRAXOVADOS555"), QStringLiteral("theDatabase")).Write(path);
    std::printf("%d runs in the default project (Firebird embedded, file in %s)\n", runs,
                qPrintable(dir.path()));

    // One clock runs through the whole start and is not restarted, so library, created and
    // activated are readings from the same zero. Readings of 200, 500 and 900 ms are printed as
    // steps of 200, 300 and 400 ms and a total of 900 ms.
    QElapsedTimer clock;
    clock.start();
    TVersionInfo::CreateSingleton();
    FixProgramFormats();
    if (!InitializeKEMO(programFolder))
        return 1;
    const qint64 library = clock.nsecsElapsed();
    TMainWindowPaths paths;
    paths.TemplateDBPath =
        QDir(QStringLiteral(TRAXO_STAGE_DIR)).filePath(QStringLiteral("DatabaseTemplate/VadosDB.fdb"));
    paths.ClientDir.clear();
    TfrmMain window(paths);
    if (!window.CanStart())
        return 1;
    const qint64 created = clock.nsecsElapsed();
    window.show();
    // show() returns before the first activation is done. The loop keeps handling events until the
    // window reports its activation and no override cursor is left; the 10 ms limit has both
    // conditions tested again regularly.
    while (!window.FormActivated() || QApplication::overrideCursor())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const qint64 activated = clock.nsecsElapsed();

    std::printf("%-52s %8.1f ms\n", "library start (model version, standard substances)", library / 1e6);
    std::printf("%-52s %8.1f ms\n", "main window created (database opened)", (created - library) / 1e6);
    std::printf("%-52s %8.1f ms\n", "first activation (lists, checks over every run)",
                (activated - created) / 1e6);
    std::printf("%-52s %8.1f ms\n", "start to the end of the first activation", activated / 1e6);

    if (!screenshot.isEmpty()) {
        QCoreApplication::processEvents();
        if (!window.grab().save(screenshot))
            qFatal("cannot save %s", qPrintable(screenshot));
        std::printf("window saved to %s\n", qPrintable(screenshot));
        // The tab widget is found by its object name, so renaming it in the window has to be
        // followed here.
        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pcRunEditor"));
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const QString file =
                QFileInfo(screenshot).dir().filePath(QStringLiteral("run-editor-%1.png").arg(page + 1));
            if (!window.grab().save(file))
                qFatal("cannot save %s", qPrintable(file));
            std::printf("page \"%s\" saved to %s\n", qPrintable(pages->tabText(page)), qPrintable(file));
        }
        // The walk through the runs below is then timed with the first page in front, as it is
        // without --screenshot.
        pages->setCurrentIndex(0);
        // The location with lateral drainage, then its soil profile, its drainage levels and the
        // depth effect of the profile's top horizon; the crop calendar, then the stages and root
        // densities of the crop shown before.
        for (const auto &[description, code] :
             {std::pair{LocationsEditor(), QStringLiteral("DeBilt")},
              std::pair{SoilProfilesEditor(), QStringLiteral("DeBilt")},
              std::pair{DepthDependentSubstPropertiesEditor(&TKEMOInterface::GetSingleton(),
                                                            QStringLiteral("DeBilt"), 1),
                        QString()},
              std::pair{DrainageEditor(), QStringLiteral("1")},
              std::pair{TillageSchemesEditor(), QStringLiteral("MULTIPLE")},
              std::pair{IrrigationSchemesEditor(), QStringLiteral("No")},
              std::pair{ApplicationSchemesEditor(), QStringLiteral("CROP_EMG30")},
              std::pair{DepositionSchemesEditor(), QStringLiteral("No")},
              std::pair{CropCalendarEditor(), QStringLiteral("Cork-Maize")},
              std::pair{CropStagesEditor(), QString()}, std::pair{CropsEditor(), QStringLiteral("Maize")},
              std::pair{RootDensityEditor(), QString()}}) {
            // A stack object with a parent: it is destroyed at the end of each pass, before the
            // window, and so takes itself out of the window's children.
            TfrmScenarioEditor editor(*window.DataModule(), description, &window);
            // The code is looked up in the description's first field, so that field has to be the
            // code column.
            editor.Master().Locate(description.Fields.first().Column, code);
            editor.show();
            QCoreApplication::processEvents();
            const QString file =
                QFileInfo(screenshot)
                    .dir()
                    .filePath(QStringLiteral("editor-%1.png").arg(description.ObjectName.mid(3)));
            if (!editor.grab().save(file))
                qFatal("cannot save %s", qPrintable(file));
            std::printf("editor \"%s\" saved to %s\n", qPrintable(description.Caption), qPrintable(file));
            editor.hide();
        }
        TfrmInitial initial(*window.DataModule(), &window);
        TfrmInitialGroundWater groundWater(*window.DataModule(), &window);
        // The Slurm choice shows where sbatch is on the PATH.
        TfrmMultipleRunOptions runOptions(QStringLiteral("TRAXOVADOS"),
                                          {QStringLiteral("1"), QStringLiteral("2")}, &window);
        // The list type is spelled out because three different dialog classes cannot be deduced to
        // one element type. The dialogs are shown with show(), which returns at once, where exec()
        // would wait for someone to close them.
        for (QDialog *dialog : std::initializer_list<QDialog *>{&initial, &groundWater, &runOptions}) {
            dialog->show();
            QCoreApplication::processEvents();
            const QString file =
                QFileInfo(screenshot)
                    .dir()
                    .filePath(QStringLiteral("editor-%1.png").arg(dialog->objectName().mid(3)));
            if (!dialog->grab().save(file))
                qFatal("cannot save %s", qPrintable(file));
            std::printf("dialog \"%s\" saved to %s\n", qPrintable(dialog->windowTitle()), qPrintable(file));
            dialog->hide();
        }
    }

    // Every run in turn, as the cursor keys move the grid: the editor's fields,
    // the substance selector and the access rules follow each row.
    TTableDataset &runTable = window.DataModule()->Table(QStringLiteral("RUNS"));
    runTable.First();
    // Lets the editor settle on the first row before the clock restarts, so that work is not
    // charged to the first move.
    QCoreApplication::processEvents();
    clock.restart();
    int moves = 0;
    for (; !runTable.Eof(); ++moves) {
        runTable.Next();
        // Part of the measured time: updates and repaints that a move has queued are carried out
        // here, before the next move.
        QCoreApplication::processEvents();
    }
    const qint64 walked = clock.nsecsElapsed();
    // qMax keeps the division valid when the table had no rows. With 1,000 moves in 2,500 ms the
    // figure is 2.500 ms per row.
    std::printf("%-52s %8.3f ms per row (%d rows)\n", "moving through the runs, the editor following",
                walked / 1e6 / qMax(1, moves), moves);

    // The walk has left the table at its end, and CopyCurrentRun works on the current row. Moving
    // back is done before the restart and is not timed.
    runTable.First();
    clock.restart();
    const int copyID = CopyCurrentRun(*window.DataModule());
    const qint64 copied = clock.nsecsElapsed();
    std::printf("%-52s %8.1f ms (new run %d, detail tables of %d runs scanned)\n",
                "copy of a run with its detail rows", copied / 1e6, copyID, runs);
    return 0;
}
