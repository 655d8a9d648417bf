// kill -9 of traxovados-cli at random moments (a fixed seed) while it imports, generates runs,
// calculates, archives and copies a working copy back; Ctrl-C and termination signals of a Calculate
// and of the desktop program; the runs a batch finished before a kill. After each kill the database must open
// in the program, pass the engine's full validation (check-database), and hold its invariants: a station all
// old or all new, each run recorded or "NotAvailable" and selected, an archive folder complete or marked
// incomplete, the changes of a working copy all there or none.
//
// TRAXO_CRASH_MOMENTS sets the kills per scenario (3 by default); scripts/crash-test.sh runs 20.

#include "CliFixture.h"
#include "CliShortRuns.h"
#include "DailyWeatherFile.h"
#include "ProcessState.h"
#include "RunArchive.h"
#include "RunFolders.h"
#include "RunResultFiles.h"
#include "ShmDir.h"
#include "TemplateCopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <csignal>
#include <functional>
#include <random>

namespace
{

int Moments()
{
    bool ok = false;
    const int moments = qEnvironmentVariableIntValue("TRAXO_CRASH_MOMENTS", &ok);
    return ok && moments > 0 ? moments : 3;
}

// Copies the folder aSource with everything in it to aTarget.
void CopyTree(const QString &aSource, const QString &aTarget)
{
    QProcess copy;
    copy.start("cp", {"-a", aSource + "/.", aTarget});
    ASSERT_TRUE(copy.waitForFinished(60000));
    ASSERT_EQ(copy.exitCode(), 0) << copy.readAllStandardError().toStdString();
}

// One kill: whether it hit the program while it ran, and whether everything held afterwards.
struct TKillTally {
    int Kills = 0;
    int Held = 0;
    int EndedFirst = 0;
};

class CrashTest : public CliFixture
{
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        FPrepared = FDir.MakeDir("prepared");
        FDatabase = FPrepared + "/batch.fdb";
        ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    }

    void TearDown() override
    {
        const TKillTally &tally = FTally;
        std::printf("[ KILLS    ] %s: %d kills while running, invariants held after %d, %d ended before "
                    "their moment\n",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), tally.Kills, tally.Held,
                    tally.EndedFirst);
        CliFixture::TearDown();
    }

    // The seconds the command takes to its end on a fresh copy of the prepared folder.
    double Duration(const std::function<QStringList(const QString &)> &aArguments)
    {
        const QString folder = Fresh();
        QElapsedTimer clock;
        clock.start();
        const TCliResult result = Cli(aArguments(folder));
        EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
        return clock.nsecsElapsed() / 1e9;
    }

    // A new folder holding a copy of the prepared one.
    QString Fresh()
    {
        const QString folder = FDir.MakeDir(QStringLiteral("kill%1").arg(++FFolders));
        CopyTree(FPrepared, folder);
        return folder;
    }

    // Runs the command on a fresh copy and kills it aSeconds after its start; then aCheck (which
    // asserts the invariants) on that folder. Counted as a kill only when the program still ran.
    void KillAt(double aSeconds, const std::function<QStringList(const QString &)> &aArguments,
                const std::function<void(const QString &)> &aCheck)
    {
        const QString folder = Fresh();
        QProcess process;
        Start(process, aArguments(folder));
        QElapsedTimer clock;
        clock.start();
        while (clock.nsecsElapsed() < qint64(aSeconds * 1e9) && process.state() == QProcess::Running)
            QThread::usleep(200);
        const bool running = process.state() == QProcess::Running;
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
        SCOPED_TRACE(
            QStringLiteral("killed %1 s after the start in %2").arg(aSeconds).arg(folder).toStdString());
        running ? ++FTally.Kills : ++FTally.EndedFirst;
        const int failuresBefore = FailureCount();
        ExpectOpensAndValidates(folder + "/batch.fdb");
        aCheck(folder);
        if (running && FailureCount() == failuresBefore)
            ++FTally.Held;
    }

    static int FailureCount()
    {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    // aCount moments drawn evenly from [aFrom, aTo] seconds.
    QList<double> DrawMoments(double aFrom, double aTo)
    {
        std::uniform_real_distribution<double> moment(aFrom, aTo);
        QList<double> moments;
        for (int index = 0; index < Moments(); ++index)
            moments << moment(FRandom);
        return moments;
    }

    // The program opens the file (taking over what a killed one left) and the engine finds no damage.
    void ExpectOpensAndValidates(const QString &aDatabase)
    {
        const TCliResult opened = Cli({"--database", aDatabase, "projects"});
        EXPECT_EQ(opened.Code, 0) << opened.Err.toStdString();
        const TCliResult checked = Cli({"check-database", aDatabase});
        EXPECT_EQ(checked.Code, 0) << checked.Out.toStdString() << checked.Err.toStdString();
    }

    // The rows of aSQL, each as its columns' texts, read in this process.
    QList<QStringList> Rows(const QString &aDatabase, const QString &aSQL)
    {
        TScriptedUserInteraction ui;
        TDACDatabase session;
        ConnectSession(session, aDatabase);
        QList<QStringList> rows;
        {
            QSqlQuery query(session.FDDatabase());
            EXPECT_TRUE(query.exec(aSQL)) << aSQL.toStdString();
            while (query.next()) {
                QStringList row;
                for (int column = 0; column < query.record().count(); ++column)
                    row << query.value(column).toString();
                rows << row;
            }
        }
        session.Disconnect();
        return rows;
    }

    // Six short runs, calculated once (results and reports there) and selected again.
    QList<int> PrepareCalculatedRuns()
    {
        const QList<int> runIDs = AddShortRuns(FDatabase, 6);
        EXPECT_EQ(Cli({"--database", FDatabase, "select", "--all"}).Code, 0);
        const TCliResult calculated = Cli({"--database", FDatabase, "calculate", "--cores", "2"});
        EXPECT_EQ(calculated.Code, 0) << calculated.Err.toStdString();
        EXPECT_EQ(Cli({"--database", FDatabase, "select", "--all"}).Code, 0);
        return runIDs;
    }

    // Each run either recorded (its results and report there, as its columns say) or cleared and
    // still selected for the next Calculate.
    void ExpectRunsRecordedOrCleared(const QString &aFolder, const QList<int> &aRunIDs)
    {
        const QString database = aFolder + "/batch.fdb";
        const QList<QStringList> rows =
            Rows(database, "SELECT RUNID, RESULTSSUMMARY, RESULTSREPORT, SELECTEDFOREXECUTION FROM RUNS");
        ASSERT_EQ(rows.size(), aRunIDs.size());
        int reportable = -1;
        for (const QStringList &row : rows) {
            const int runID = row[0].toInt();
            SCOPED_TRACE(row.join(' ').toStdString());
            if (row[1] == "NotAvailable") {
                EXPECT_EQ(row[2], "No");
                EXPECT_EQ(row[3], "Yes") << "a cleared run must stay selected";
            } else if (row[1] == "Available") {
                EXPECT_TRUE(QFileInfo::exists(SumFilePath(database, runID)));
                EXPECT_EQ(row[2] == "Yes", SummaryHasReport(SumFilePath(database, runID)));
                if (row[2] == "Yes")
                    reportable = runID;
            } else {
                EXPECT_EQ(row[1], "Error");
                EXPECT_EQ(row[3], "Yes");
            }
        }
        if (reportable >= 0) {
            const TCliResult report = Cli({"--database", database, "report", QString::number(reportable),
                                           "--html", aFolder + "/report.htm"});
            EXPECT_EQ(report.Code, 0) << report.Err.toStdString();
        }
    }

    // A kernel that says when the first one starts, then is the real kernel.
    QString MarkingKernel(const QString &aMarker)
    {
        const QString kernel =
            FDir.WriteFile("kernel.sh", QStringLiteral("#!/bin/sh\ntouch '%1'\nexec '%2/vadosmodel' \"$1\"\n")
                                            .arg(aMarker, StageBin())
                                            .toUtf8());
        QFile::setPermissions(kernel,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return kernel;
    }

    // A kernel that adds its process id to the file aPids as it starts, then is the real kernel.
    QString PidKernel(const QString &aPids)
    {
        const QString kernel = FDir.WriteFile(
            "pid-kernel.sh", QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nexec '%2/vadosmodel' \"$1\"\n")
                                 .arg(aPids, StageBin())
                                 .toUtf8());
        QFile::setPermissions(kernel,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return kernel;
    }

    static QStringList KernelPids(const QString &aPids)
    {
        QFile file(aPids);
        if (!file.open(QIODevice::ReadOnly)) // no kernel started yet
            return {};
        return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // One calculate on a fresh copy, not killed, with a kernel that marks when the first one starts:
    // the arguments for a copy in a folder, and the seconds until the first kernel and until the end.
    struct TCalculateStages {
        std::function<QStringList(const QString &)> Arguments;
        double InputFiles = 0, Whole = 0;
        bool Finished = false;
    };
    TCalculateStages TimeCalculateStages()
    {
        const QString marker = FDir.FilePath("first-kernel");
        const QString kernel = MarkingKernel(marker);
        TCalculateStages stages;
        stages.Arguments = [kernel](const QString &aFolder) {
            return QStringList{"--database", aFolder + "/batch.fdb", "calculate", "--cores", "2", "--kernel",
                               kernel};
        };
        QProcess process;
        QElapsedTimer clock;
        Start(process, stages.Arguments(Fresh()));
        clock.start();
        // The input-file stage ends when the first kernel starts.
        while (!QFileInfo::exists(marker) && process.state() == QProcess::Running)
            QThread::usleep(200);
        stages.InputFiles = clock.nsecsElapsed() / 1e9;
        stages.Finished = process.waitForFinished(5 * 60 * 1000);
        stages.Whole = clock.nsecsElapsed() / 1e9;
        QFile::remove(marker);
        return stages;
    }

    TScriptedUserInteraction FUI;
    QString FPrepared;
    int FFolders = 0;
    std::mt19937 FRandom{20270103};
    TKillTally FTally;
};

} // namespace

// The station's series is replaced in one transaction: all old or all new.
TEST_F(CrashTest, ImportOfADailySeries)
{
    const auto series = [](int aDays, int aRain) {
        return DailyWeatherFile("Crash Station", QDate(1950, 1, 1), aDays,
                                QStringLiteral("1 2 3 4 5 %1 1").arg(aRain));
    };
    Rows(FDatabase,
         "INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
         "EVAPORATIONOPTIONCODE, LOCKED) VALUES ('Crash Station', 'n', 'c', 5, 52, 0, 'Input', 'No')");
    const QString old = FDir.WriteFile("old.txt", series(1000, 1));
    ASSERT_EQ(Cli({"--database", FDatabase, "import", "daily", old}).Code, 0);
    const QString fresh = FDir.WriteFile("new.txt", series(20000, 2));
    const auto import = [&](const QString &aFolder) {
        return QStringList{"--database", aFolder + "/batch.fdb", "import", "daily", fresh};
    };
    const double duration = Duration(import);
    for (const double moment : DrawMoments(0, duration))
        KillAt(moment, import, [&](const QString &aFolder) {
            const QList<QStringList> rows =
                Rows(aFolder + "/batch.fdb", "SELECT COUNT(*), MIN(RAIN), MAX(RAIN) FROM METEODATA WHERE "
                                             "METEOSTATIONCODE = 'Crash Station'");
            ASSERT_EQ(rows.size(), 1);
            EXPECT_TRUE(rows[0] == (QStringList{"1000", "1", "1"}) ||
                        rows[0] == (QStringList{"20000", "2", "2"}))
                << rows[0].join(' ').toStdString();
        });
}

// About fifty standard runs, one row each: every run there is whole.
TEST_F(CrashTest, GroundwaterWizardOfFiftyRuns)
{
    const QList<QStringList> pairs = Rows(
        FDatabase, "SELECT CROPCODE, LOCATIONCODE FROM TRAXOCROPSXLOCATIONS ORDER BY LOCATIONCODE, CROPCODE");
    QStringList crops, locations;
    int expected = 0;
    for (const QStringList &pair : pairs) {
        if (!locations.contains(pair[1])) {
            if (expected >= 50)
                break;
            locations << pair[1];
        }
        if (!crops.contains(pair[0]))
            crops << pair[0];
        ++expected;
    }
    const auto wizard = [&](const QString &aFolder) {
        return QStringList{"--database",
                           aFolder + "/batch.fdb",
                           "wizard",
                           "groundwater",
                           "--crops",
                           crops.join(','),
                           "--locations",
                           locations.join(','),
                           "--substance",
                           "SAMPLIFEN",
                           "--application-scheme",
                           "SOIL_EMG-1",
                           "--repeat-interval",
                           "1"};
    };
    std::printf("[ KILLS    ] GroundwaterWizardOfFiftyRuns: %d runs at %lld locations\n", expected,
                qlonglong(locations.size()));
    const double duration = Duration(wizard);
    for (const double moment : DrawMoments(0, duration))
        KillAt(moment, wizard, [&](const QString &aFolder) {
            const QList<QStringList> rows = Rows(
                aFolder + "/batch.fdb",
                "SELECT COUNT(*), COUNT(LOCATIONCODE), COUNT(CULTIVATIONSEQUENCECODE), COUNT(SUBSTANCEGUID), "
                "COUNT(DISTINCT RUNID) FROM RUNS");
            ASSERT_EQ(rows.size(), 1);
            const int runs = rows[0][0].toInt();
            EXPECT_LE(runs, expected);
            EXPECT_EQ(rows[0], QStringList(5, QString::number(runs))) << "a run is not whole";
        });
}

TEST_F(CrashTest, CalculateWhileInputFilesAreWritten)
{
    const QList<int> runIDs = PrepareCalculatedRuns();
    const TCalculateStages stages = TimeCalculateStages();
    for (const double moment : DrawMoments(0, stages.InputFiles))
        KillAt(moment, stages.Arguments,
               [&](const QString &aFolder) { ExpectRunsRecordedOrCleared(aFolder, runIDs); });
}

TEST_F(CrashTest, CalculateWhileKernelsRun)
{
    const QList<int> runIDs = PrepareCalculatedRuns();
    const TCalculateStages stages = TimeCalculateStages();
    ASSERT_TRUE(stages.Finished);
    for (const double moment : DrawMoments(stages.InputFiles, stages.Whole))
        KillAt(moment, stages.Arguments,
               [&](const QString &aFolder) { ExpectRunsRecordedOrCleared(aFolder, runIDs); });
}

// The deterministic case of the input-file stage: killed the moment the first run folder is emptied,
// which is before its new input file exists and long before the batch's last input file.
TEST_F(CrashTest, CalculateKilledAsTheFirstRunFolderIsEmptied)
{
    const QList<int> runIDs = PrepareCalculatedRuns();
    const QString folder = Fresh();
    const QString firstSummary = SumFilePath(folder + "/batch.fdb", runIDs.first());
    ASSERT_TRUE(QFileInfo::exists(firstSummary));
    QProcess process;
    Start(process, {"--database", folder + "/batch.fdb", "calculate", "--cores", "2"});
    while (QFileInfo::exists(firstSummary) && process.state() == QProcess::Running)
        QThread::usleep(100);
    ASSERT_EQ(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
    ++FTally.Kills;
    ExpectOpensAndValidates(folder + "/batch.fdb");
    ExpectRunsRecordedOrCleared(folder, runIDs);
    if (FailureCount() == 0)
        ++FTally.Held;
}

// The archive folder is complete, or marked as not complete (or not begun: empty).
TEST_F(CrashTest, ArchiveOfARun)
{
    const QList<int> runIDs = PrepareCalculatedRuns();
    const QString run = QString::number(runIDs.first());
    const auto archive = [&](const QString &aFolder) {
        return QStringList{"--database", aFolder + "/batch.fdb", "--yes", "archive",
                           run,          aFolder + "/archives"};
    };
    // Half of the kills find an earlier archive to be emptied and refilled.
    QDir().mkpath(FPrepared + "/archives");
    const TCliResult first = Cli(archive(FPrepared));
    ASSERT_EQ(first.Code, 0) << first.Err.toStdString();
    const double duration = Duration(archive);
    const QList<double> moments = DrawMoments(0, duration);
    for (int index = 0; index < moments.size(); ++index) {
        if (index == moments.size() / 2)
            QDir(ArchiveDirPath(FPrepared + "/archives", FDatabase, runIDs.first())).removeRecursively();
        KillAt(moments[index], archive, [&](const QString &aFolder) {
            const QString database = aFolder + "/batch.fdb";
            const QDir archived(ArchiveDirPath(aFolder + "/archives", database, runIDs.first()));
            const QStringList files = archived.entryList(QDir::Files);
            if (files.isEmpty() || files.contains(ArchiveIncompleteMarker))
                return;
            for (const QString &name : {run + ".qvd", run + ".sum"})
                EXPECT_TRUE(files.contains(name, Qt::CaseInsensitive)) << name.toStdString();
            EXPECT_FALSE(archived.entryList({"*.met"}, QDir::Files).isEmpty());
            const QString runDir = RunDirPath(database, runIDs.first());
            for (const QString &name : files)
                if (QFileInfo::exists(runDir + name)) {
                    EXPECT_EQ(ReadFileBytes(archived.filePath(name)), ReadFileBytes(runDir + name))
                        << name.toStdString();
                }
        });
    }
}

// A database on tmpfs is worked on as a copy; a kill before, during or after the copy back leaves the
// original as it was or complete, and the change is in it after the next open, or not at all.
TEST_F(CrashTest, CopyBackOfAWorkingCopy)
{
    TShmDir shm;
    const QString original = shm.FilePath("batch.fdb");
    const auto copy = [&](const QString &) {
        return QStringList{"--database", original, "copy", "location", "Cork"};
    };
    ASSERT_TRUE(QFile::copy(FDatabase, original));
    const QByteArray before = ReadFileBytes(original);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Cli(copy(QString())).Code, 0);
    const double duration = clock.nsecsElapsed() / 1e9;
    QMap<QString, int> stages;
    // The copy back is at the end; earlier moments are the other scenarios' ground.
    for (const double moment : DrawMoments(duration * 0.3, duration)) {
        for (const QString &name : shm.FileNames())
            QFile::remove(shm.FilePath(name));
        ASSERT_TRUE(QFile::copy(FDatabase, original));
        QProcess process;
        Start(process, copy(QString()));
        QElapsedTimer since;
        since.start();
        while (since.nsecsElapsed() < qint64(moment * 1e9) && process.state() == QProcess::Running)
            QThread::usleep(200);
        const bool running = process.state() == QProcess::Running;
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
        SCOPED_TRACE(QStringLiteral("killed %1 s after the start").arg(moment).toStdString());
        running ? ++FTally.Kills : ++FTally.EndedFirst;
        const int failuresBefore = FailureCount();
        // Where the kill met the copy back: the busy file still naming the working copy, a new file
        // beside the original, the original replaced.
        const bool busy = QFileInfo::exists(shm.FilePath("batch.busy"));
        const bool replaced = ReadFileBytes(original) != before;
        const bool returning =
            !QDir(shm.FilePath("")).entryList({"batch.fdb.*.returning"}, QDir::Files).isEmpty();
        ++stages[QStringLiteral("%1%2%3").arg(busy ? "busy file" : "no busy file",
                                              replaced ? ", original replaced" : "",
                                              returning ? ", copy beside it" : "")];
        // The original itself, before anyone takes over the working copy: old, or whole.
        if (replaced) {
            const TCliResult checked = Cli({"check-database", original});
            EXPECT_EQ(checked.Code, 0) << checked.Out.toStdString() << checked.Err.toStdString();
        }
        ExpectOpensAndValidates(original);
        const QList<QStringList> copies =
            Rows(original, "SELECT COUNT(*) FROM LOCATIONS WHERE UPPER(LOCATIONCODE) = 'COPY_CORK'");
        EXPECT_TRUE(copies.value(0).value(0) == "0" || copies.value(0).value(0) == "1");
        EXPECT_FALSE(QFileInfo::exists(shm.FilePath("batch.busy")));
        if (running && FailureCount() == failuresBefore)
            ++FTally.Held;
    }
    for (auto stage = stages.cbegin(); stage != stages.cend(); ++stage)
        std::printf("[ KILLS    ] CopyBackOfAWorkingCopy: %d left %s\n", stage.value(),
                    qPrintable(stage.key()));
}

namespace
{

// Whether the process has the embedded engine loaded, which it does from its first attach on.
bool EngineLoaded(qint64 aPid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(aPid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libEngine");
}

} // namespace

// A Ctrl-C or a kill ends a Calculate at once, as it ends any program, with the kernels it started;
// the database holds each run as recorded or cleared. (The engine used to catch both signals and shut
// itself down: the batch ran all its kernels and then could record none.)
TEST_F(CrashTest, CtrlCAndTerminationSignalsEndCalculateWithItsKernels)
{
    const QList<int> runIDs = PrepareCalculatedRuns();
    const QString pids = FDir.FilePath("kernel-pids");
    const QString kernel = PidKernel(pids);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        QFile::remove(pids);
        const QString folder = Fresh();
        QProcess process;
        Start(process,
              {"--database", folder + "/batch.fdb", "calculate", "--cores", "2", "--kernel", kernel});
        while (!QFileInfo::exists(pids) && process.state() == QProcess::Running)
            QThread::msleep(5);
        ASSERT_EQ(process.state(), QProcess::Running) << "the batch ended before its first kernel was seen";
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60 * 1000)) << "still running a minute after the signal";
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit)
            << "ended by itself with " << process.exitCode() << ": "
            << process.readAllStandardError().toStdString();
        for (const QString &pid : KernelPids(pids))
            EXPECT_TRUE(ProcessEndsWithin(pid.toLongLong(), 30))
                << "kernel " << pid.toStdString() << " runs on";
        ExpectOpensAndValidates(folder + "/batch.fdb");
        ExpectRunsRecordedOrCleared(folder, runIDs);
    }
}

// The desktop program with a database open ends on a termination signal, and the next start takes
// the database over.
TEST_F(CrashTest, ATerminationSignalEndsTheDesktopProgram)
{
    const QString folder = Fresh();
    QProcess desktop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", FDir.MakeDir("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    desktop.setProcessEnvironment(environment);
    desktop.start(StageBin() + "/traxovados", {folder + "/batch.fdb"});
    ASSERT_TRUE(desktop.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    while (!EngineLoaded(desktop.processId()) && desktop.state() == QProcess::Running &&
           clock.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_TRUE(EngineLoaded(desktop.processId())) << desktop.readAllStandardError().toStdString();
    // The attach that loaded the engine has had time to end.
    QThread::msleep(1000);
    ::kill(pid_t(desktop.processId()), SIGTERM);
    EXPECT_TRUE(desktop.waitForFinished(30 * 1000)) << "still running 30 s after SIGTERM";
    EXPECT_EQ(desktop.exitStatus(), QProcess::CrashExit);
    if (desktop.state() != QProcess::NotRunning) {
        desktop.kill();
        desktop.waitForFinished();
    }
    ExpectOpensAndValidates(folder + "/batch.fdb");
}

// Runs are recorded as the batch sees them finish (the first at once, later ones at most a second
// apart): a kill as the third of six runs starts (one at a time) keeps the first one's results.
TEST_F(CrashTest, RunsFinishedBeforeAKillKeepTheirResults)
{
    const QList<int> runIDs = PrepareCalculatedRuns();
    const QString pids = FDir.FilePath("kernel-pids");
    const QString kernel = PidKernel(pids);
    const QString folder = Fresh();
    QProcess process;
    Start(process, {"--database", folder + "/batch.fdb", "calculate", "--cores", "1", "--kernel", kernel});
    while (KernelPids(pids).size() < 3 && process.state() == QProcess::Running)
        QThread::msleep(5);
    ASSERT_EQ(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
    ExpectOpensAndValidates(folder + "/batch.fdb");
    ExpectRunsRecordedOrCleared(folder, runIDs);
    const QList<QStringList> rows = Rows(
        folder + "/batch.fdb", "SELECT RUNID, RESULTSSUMMARY, SELECTEDFOREXECUTION FROM RUNS ORDER BY RUNID");
    ASSERT_EQ(rows.size(), runIDs.size());
    EXPECT_EQ(rows[0][1].toStdString(), "Available");
    EXPECT_NE(rows[0][2], "Yes") << "the first run is still selected";
}
