// traxovados-cli calculate --slurm end to end: the staged program hands the selected runs to the
// single-node Slurm and records them as the local scheduler's would be; a Ctrl-C cancels the job.

#include "CliFixture.h"
#include "CliShortRuns.h"
#include "SlurmAtHand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

// Both tests go the whole way through the program: create a database, add short runs, select them
// all and calculate, in that order, since the calculation takes the selected runs. They judge it
// from outside, by exit state, printed lines, the runs' table and Slurm's job list. The first
// waits for the calculation to end; the second starts it in the background so that it can signal
// it midway.
class SlurmCliTest : public CliFixture
{
};

TEST_F(SlurmCliTest, CalculateOnSlurmRecordsEveryRunAndLeavesTheTasksOutputBesideTheDatabase)
{
    TRAXO_REQUIRE_SLURM();
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QList<int> runIDs = AddShortRuns(FDatabase, 3);
    ASSERT_EQ(Cli(OnDatabase({"select", "--all"})).Code, 0);

    const TCliResult calculated =
        Cli(OnDatabase({"calculate", "--slurm", "--max-parallel", "2", "--time-limit", "5"}));
    EXPECT_EQ(calculated.Code, 0) << calculated.Err.toStdString();
    QStringList expected;
    // Runs side by side may finish in any order, so the lines are compared sorted by run ID.
    for (const int runID : runIDs)
        expected << QStringLiteral("%1\tfinished").arg(runID);
    expected << "3 passed, 0 failed";
    EXPECT_EQ(calculated.RunLinesByID(), expected);
    // mid(3, 2) takes the fourth and fifth columns of the run's row.
    for (const int runID : runIDs)
        EXPECT_EQ(Runs().value(runID).mid(3, 2), (QStringList{"Available", "Available"})) << runID;
    EXPECT_EQ(QDir(FDir.FilePath("batch/Temp/Slurm")).entryList({"task-*.out"}, QDir::Files).size(), 3);
}

// A Ctrl-C while the job runs cancels the job, then ends the program as the signal does; the runs stay
// selected for the next Calculate.
TEST_F(SlurmCliTest, CtrlCCancelsTheJobBeforeTheProgramEnds)
{
    TRAXO_REQUIRE_SLURM();
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QList<int> runIDs = AddShortRuns(FDatabase, 2);
    ASSERT_EQ(Cli(OnDatabase({"select", "--all"})).Code, 0);
    // The kernel script creates this file, which shows that a task is really running and not
    // merely queued.
    const QString started = FDir.FilePath("task-started");
    // The sleep of 300 s outlasts the 30 s and 60 s waits after the signal, so a job gone by then
    // was cancelled and did not end by itself.
    const QString kernel = FDir.WriteFile(
        "slow-kernel.sh", QStringLiteral("#!/bin/sh\ntouch '%1'\nsleep 300\nexec '%2/vadosmodel' \"$1\"\n")
                              .arg(started, StageBin())
                              .toUtf8());
    QFile::setPermissions(kernel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess calculate;
    Start(calculate, OnDatabase({"calculate", "--slurm", "--max-parallel", "1", "--time-limit", "10",
                                 "--kernel", kernel}));
    QElapsedTimer clock;
    clock.start();
    // The wait also ends when the program stops early, so a failed start is reported at once and
    // not after 120 s.
    while (!QFileInfo::exists(started) && calculate.state() == QProcess::Running && clock.elapsed() < 120000)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(started)) << calculate.readAllStandardError().toStdString();
    // The job's ID is read before the signal, while the job is certain to be listed. An empty ID
    // would make the later check pass for nothing.
    const QString job = SlurmJobsNamed("traxovados").value(0);
    ASSERT_FALSE(job.isEmpty());
    ::kill(pid_t(calculate.processId()), SIGINT);
    ASSERT_TRUE(calculate.waitForFinished(30000)) << "still running 30 s after Ctrl-C";
    // QProcess reports death by a signal as CrashExit; a program that caught SIGINT and returned a
    // code would give NormalExit.
    EXPECT_EQ(calculate.exitStatus(), QProcess::CrashExit) << calculate.readAllStandardError().toStdString();
    clock.restart();
    // Slurm may list a cancelled job for a while, so its going is polled.
    while (SlurmJobsNamed("traxovados").contains(job) && clock.elapsed() < 60000)
        QThread::msleep(200);
    EXPECT_FALSE(SlurmJobsNamed("traxovados").contains(job)) << "job " << job.toStdString() << " runs on";
    for (const int runID : runIDs)
        EXPECT_EQ(Runs().value(runID).mid(1, 1), QStringList{"Yes"}) << runID;
}
