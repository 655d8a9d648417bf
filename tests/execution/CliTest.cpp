// traxovados-cli end to end: the staged program as a child process on a database it created, with
// settings and the substance library's database of the test's own. Runs are made in this process
// through the data module, as a user makes them, on the same library.

#include "CliFixture.h"
#include "DataModule.h"
#include "KEMOInterface.h"
#include "KEMOStartup.h"
#include "RunFolders.h"
#include "ScriptedUserInteraction.h"
#include "ShortRun.h"
#include "TemplateCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

namespace
{

bool ProcessAlive(qint64 aPid)
{
    // A zombie still answers kill(0): read its state instead.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(aPid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    return !stat.readAll().contains(") Z ");
}

} // namespace

class CliTest : public CliFixture
{
protected:
    // Two short runs in the last project (1), made through the data module on the shared library.
    QList<int> AddTwoRuns()
    {
        RegisterProgramKEMOLibrary(StageBin());
        EXPECT_TRUE(InitializeKEMO(StageBin()));
        TKEMOInterface &library = TKEMOInterface::GetSingleton();
        const QString guid = library.GetGUIDBySubstanceCode("SAMPLIFEN");
        QList<int> runIDs;
        {
            TScriptedUserInteraction ui;
            TDACDatabase session;
            ConnectSession(session, FDatabase);
            {
                TdmVados dm(&library);
                dm.SetDB(session.FDDatabase(), FDatabase);
                TTableDataset &projects = dm.Table("PROJECTS");
                dm.OpenOrRefresh(projects);
                EXPECT_TRUE(projects.Locate("PROJECTID", 1));
                TTableDataset &runs = dm.Table("RUNS");
                dm.OpenOrRefresh(runs);
                for (const char *name : {"first", "second"}) {
                    runs.Append();
                    const QVariantMap values = ShortMaizeRunValues(session.FDDatabase(), name, guid);
                    for (auto value = values.cbegin(); value != values.cend(); ++value)
                        runs.SetValue(value.key(), value.value());
                    runs.SetValue("SELECTEDFOREXECUTION", " ");
                    ui.QueueAnswer(mbYes); // "Save the changed information ?"
                    runs.Post();
                    runIDs << runs.AsInteger("RUNID");
                }
            }
            session.Disconnect();
        }
        TKEMOInterface::DestroySingleton();
        return runIDs;
    }
};

TEST_F(CliTest, CreateSelectAndCalculateTwoRunsOnTwoCores)
{
    TCliResult created = Cli({"create-database", FDatabase});
    ASSERT_EQ(created.Code, 0) << created.Err.toStdString();
    EXPECT_EQ(created.OutLines(), QStringList{FDatabase});
    created = Cli({"create-database", FDatabase});
    EXPECT_EQ(created.Code, 2);
    EXPECT_TRUE(created.Err.contains("exists already")) << created.Err.toStdString();

    const TCliResult projects = Cli(OnDatabase({"projects"}));
    EXPECT_EQ(projects.Code, 0);
    EXPECT_EQ(projects.OutLines().value(0), "PROJECTID\tDESCRIPTION");
    EXPECT_TRUE(projects.OutLines().value(1).startsWith("1\t"));

    const QList<int> runIDs = AddTwoRuns();
    const QString first = QString::number(runIDs[0]), second = QString::number(runIDs[1]);
    EXPECT_EQ(Runs().value(runIDs[0]).value(1), "");

    // Nothing selected yet: Calculate says so and fails as a usage error.
    TCliResult calculated = Cli(OnDatabase({"calculate"}));
    EXPECT_EQ(calculated.Code, 2);
    EXPECT_TRUE(calculated.Err.contains("No runs selected in this project.")) << calculated.Err.toStdString();

    ASSERT_EQ(Cli(OnDatabase({"select", first, second})).Code, 0);
    EXPECT_EQ(Runs().value(runIDs[1]).value(1), "Yes");
    const TCliResult unknown = Cli(OnDatabase({"select", "999"}));
    EXPECT_EQ(unknown.Code, 2);
    EXPECT_TRUE(unknown.Err.contains("Run 999 is not in project 1")) << unknown.Err.toStdString();

    calculated = Cli(OnDatabase({"calculate", "--cores", "2"}));
    EXPECT_EQ(calculated.Code, 0) << calculated.Err.toStdString();
    EXPECT_EQ(calculated.OutLines(), (QStringList{first + "\tfinished", second + "\tfinished", "2 passed, 0 failed"}));
    for (const int runID : runIDs) {
        const QStringList run = Runs().value(runID);
        EXPECT_EQ(run.mid(1), (QStringList{"", run.value(2), "Available", "Available", "Yes"}));
    }

    // The View menu's input file: into the Temp folder beside the database, the run folder untouched.
    QDir(RunDirPath(FDatabase, runIDs[0])).removeRecursively();
    const TCliResult input = Cli(OnDatabase({"input-file", first}));
    EXPECT_EQ(input.Code, 0) << input.Err.toStdString();
    EXPECT_EQ(input.OutLines(), QStringList{QDir(FDir.FilePath("batch/Temp")).filePath(first + ".qvd")});
    EXPECT_GT(QFileInfo(input.OutLines().value(0)).size(), 1000);
    EXPECT_FALSE(QDir(RunDirPath(FDatabase, runIDs[0])).exists());
}

TEST_F(CliTest, UsageFaultsExitWithTwoAndSayWhatIsWrong)
{
    const struct {
        QStringList Arguments;
        const char *Message;
    } cases[] = {
        {{}, "Usage: traxovados-cli"},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"--database", "/no/such.fdb", "runs"}, "does not exist"},
        {{"--database", "/no/such.fdb", "calculate", "--cores", "many"}, "--cores needs a whole number"},
        {{"--database", "/no/such.fdb", "select"}, "name the runs or give --all"},
        {{"create-database"}, "needs exactly one file name"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Arguments.join(' ').toStdString());
        const TCliResult result = Cli(test.Arguments);
        EXPECT_EQ(result.Code, 2);
        EXPECT_TRUE((result.Err + result.Out).contains(test.Message)) << (result.Err + result.Out).toStdString();
    }
    const TCliResult help = Cli({"--help"});
    EXPECT_EQ(help.Code, 0);
    for (const char *command :
         {"create-database", "projects", "runs", "select", "calculate", "input-file", "wizard groundwater"})
        EXPECT_TRUE(help.Out.contains(QStringLiteral("  %1").arg(command))) << command;
}

TEST_F(CliTest, AKilledCalculateTakesItsKernelsAlongAndTheNextOneCompletesTheRuns)
{
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QList<int> runIDs = AddTwoRuns();
    ASSERT_EQ(Cli(OnDatabase({"select", "--all"})).Code, 0);

    // A kernel that tells its process id and then waits for a minute (exec: the kernel is the sleep).
    const QString kernel = FDir.WriteFile("kernel.sh", "#!/bin/sh\necho $$ > ../$(basename \"$1\" .qvd).pid\n"
                                                       "exec sleep 60\n");
    QFile::setPermissions(kernel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess calculate;
    Start(calculate, OnDatabase({"calculate", "--cores", "2", "--kernel", kernel}));
    QList<qint64> kernels;
    for (int wait = 0; wait < 600 && kernels.size() < 2; ++wait) {
        QThread::msleep(100);
        kernels.clear();
        for (const int runID : runIDs) {
            QFile pid(QDir(FDir.FilePath("batch")).filePath(QStringLiteral("%1.pid").arg(runID)));
            if (pid.open(QIODevice::ReadOnly))
                kernels << pid.readAll().trimmed().toLongLong();
        }
    }
    ASSERT_EQ(kernels.size(), 2) << "both kernels started";
    ::kill(pid_t(calculate.processId()), SIGKILL);
    calculate.waitForFinished();
    for (const qint64 pid : kernels) {
        for (int wait = 0; wait < 50 && ProcessAlive(pid); ++wait)
            QThread::msleep(100);
        EXPECT_FALSE(ProcessAlive(pid)) << "kernel " << pid << " outlived the program that started it";
    }

    // The database opens; the runs were cleared before the kernels started and stay selected.
    for (const int runID : runIDs) {
        const QStringList run = Runs().value(runID);
        EXPECT_EQ(run.value(1), "Yes");
        EXPECT_EQ(run.value(3), "NotAvailable");
    }
    const TCliResult again = Cli(OnDatabase({"calculate", "--cores", "2"}));
    EXPECT_EQ(again.Code, 0) << again.Err.toStdString();
    EXPECT_EQ(again.OutLines().value(2), "2 passed, 0 failed");
    for (const int runID : runIDs)
        EXPECT_EQ(Runs().value(runID).value(3), "Available");
}
