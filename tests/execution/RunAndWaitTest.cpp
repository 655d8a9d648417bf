// Starting a program and waiting for it, on real child processes: the record in
// run.bat, the window types, the child's folder, priority and environment, a
// missing program, and a child that dies with the process that started it.

#include "RunAndWait.h"

#include "ExpectError.h"
#include "FakeKernelRun.h"
#include "ProcessState.h"
#include "ScriptedUserInteraction.h"
#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace
{

// Each test gets its own folder and log, so the entries it counts come only from runs it started
// itself. The log lies beside the work folder, not in it.
class RunAndWaitTest : public ::testing::Test
{
protected:
    // A work folder with an input file and the stand-in's behaviour in it.
    QString Prepare(const TFakeKernelBehaviour &aBehaviour)
    {
        // The path ends with a "/", which is why the tests append file names to it directly.
        const QString work = FDir.MakeDir("work");
        FDir.WriteFile("work/7.qvd", "input");
        WriteFakeKernelBehaviour(work, aBehaviour, FLog);
        return work;
    }

    TTempDir FDir;
    // Initialised from FDir, so it must stay declared after it.
    QString FLog = FDir.FilePath("kernel.log");
};

} // namespace

TEST_F(RunAndWaitTest, RunBatRecordsTheCommandInLatin1WithCrLf)
{
    // The accented letter is the single byte E9 in Latin-1 but two bytes in UTF-8, so the folder
    // name shows which encoding run.bat was written in.
    const QString work = FDir.MakeDir("w\u00e9");
    // The program does not exist, so the call gives false, yet run.bat must be there: the command
    // is recorded even when the start fails.
    EXPECT_FALSE(RunAndWait("/no/such/kernel", work + "1.qvd", work, 0));
    EXPECT_EQ(ReadFileBytes(work + "run.bat"), "\"/no/such/kernel\" \"" + work.toLatin1() + "1.qvd\"\r\n");
    EXPECT_TRUE(ReadFileBytes(work + "run.bat").contains('\xe9'));
    // Several arguments (the export shell's) are each recorded in quotes.
    EXPECT_FALSE(RunAndWait("/no/such/sdwin32", QStringList{"a.set", "-o", "'/t x.txt'", "-xy"}, work, 0));
    EXPECT_EQ(ReadFileBytes(work + "run.bat"),
              "\"/no/such/sdwin32\" \"a.set\" \"-o\" \"'/t x.txt'\" \"-xy\"\r\n");
}

TEST_F(RunAndWaitTest, ChildRunsInTheWorkFolderAtLowestPriorityWithTheWindowType)
{
    TScriptedUserInteraction ui;
    const QString work = Prepare({});
    const QString before = QDir::currentPath();
    for (const int windowType : {0, 1, 2})
        EXPECT_TRUE(RunAndWait(FakeKernelPath(), work + "7.qvd", work, windowType));
    // The runs follow one another, so the order of the log is the order of the window types and
    // entry i belongs to type i.
    const QList<TKernelLogEntry> starts = Starts(ReadKernelLog(FLog));
    ASSERT_EQ(starts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(starts[i].WorkDir + "/", work);
        // 19 is the highest nice value on Linux and so the lowest priority.
        EXPECT_EQ(starts[i].Nice, 19);
        EXPECT_EQ(starts[i].WindowType, QString::number(i));
        EXPECT_EQ(starts[i].InputName, "7.qvd");
    }
    EXPECT_EQ(Ends(ReadKernelLog(FLog)).size(), 3); // returned only after the child had ended
    // Nothing of the program itself changed.
    EXPECT_EQ(QDir::currentPath(), before);
    // The variable must reach the child only through the child's own environment, or it would leak
    // into later runs.
    EXPECT_FALSE(qEnvironmentVariableIsSet("VADOS_WINDOW_TYPE"));
    // On the application's thread the wait shows the busy cursor.
    EXPECT_EQ(ui.BusyCount(), 3);
    // Depth 0 means that each busy cursor shown was also taken back.
    EXPECT_EQ(ui.BusyDepth(), 0);
}

TEST_F(RunAndWaitTest, WaitOnTheApplicationThreadProcessesEventsOtherThreadsOnlyWait)
{
    TScriptedUserInteraction ui;
    // The child has to sleep long enough for the waiting loop to process events at least twice.
    const QString work = Prepare(Sleeping(350));
    EXPECT_TRUE(RunAndWait(FakeKernelPath(), work + "7.qvd", work, 2));
    EXPECT_GE(ui.ProcessEventsCount(), 2);
    ui.Clear();
    // The second run is measured against this count, so the check does not depend on whether Clear
    // resets it.
    const int eventsBefore = ui.ProcessEventsCount();
    bool result = false;
    std::thread worker([&] { result = RunAndWait(FakeKernelPath(), work + "7.qvd", work, 2); });
    // The join must come before result is read, since the worker writes it without any other
    // synchronisation.
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(ui.ProcessEventsCount(), eventsBefore);
    EXPECT_EQ(ui.BusyCount(), 0);
    EXPECT_EQ(Ends(ReadKernelLog(FLog)).size(), 2);
}

TEST_F(RunAndWaitTest, OtherWindowTypesAreRefusedBeforeAnyProcessStarts)
{
    const QString work = Prepare({});
    // The nearest values on either side of the accepted range 0 to 2.
    for (const int windowType : {-1, 3}) {
        EXPECT_TRUE(ThrowsWithMessage([&] { RunAndWait(FakeKernelPath(), work + "7.qvd", work, windowType); },
                                      "hier"));
        EXPECT_TRUE(ThrowsWithMessage([&] { CheckWindowType(windowType); }, "hier"));
    }
    EXPECT_TRUE(ReadKernelLog(FLog).isEmpty());
}

TEST_F(RunAndWaitTest, ProgramThatCannotBeStartedGivesFalse)
{
    const QString work = Prepare({});
    const QString notExecutable = FDir.WriteFile("work/plain.txt", "not a program");
    // Three ways to fail: a path that does not exist, a plain text file and a folder.
    for (const QString &program : {FDir.FilePath("missing"), notExecutable, FDir.Path()})
        EXPECT_FALSE(RunAndWait(program, work + "7.qvd", work, 0)) << program.toStdString();
}

TEST_F(RunAndWaitTest, RunBatThatCannotBeWrittenRaisesAnInOutError)
{
    // This folder is never created, while the program itself exists, so the error can only come
    // from writing run.bat.
    const QString missing = FDir.FilePath("missing/");
    try {
        RunAndWait(FakeKernelPath(), "x.qvd", missing, 0);
        // Reached only when the call returns without an exception.
        ADD_FAILURE() << "nothing raised";
    } catch (const EInOutError &error) {
        EXPECT_TRUE(error.message().contains(missing + "run.bat")) << error.message().toStdString();
    }
}

TEST_F(RunAndWaitTest, ChildDiesWithTheProcessThatStartedIt)
{
    // Two minutes outlast the waits for the start and the end below, so a child that vanishes in
    // time was killed and did not simply finish.
    const QString work = Prepare(Sleeping(120000));
    QProcess starter;
    // The helper stands between test and child because the process that calls RunAndWait has to be
    // killed, and that cannot be the test itself.
    starter.start(RUN_AND_WAIT_HELPER_PATH, {FakeKernelPath(), work + "7.qvd", work});
    ASSERT_TRUE(starter.waitForStarted(10000));
    // QProcess knows only the helper's process id; the child's own is taken from its start line in
    // the log.
    const TKernelLogEntry child = WaitForStart(FLog, 30);
    ASSERT_GT(child.Pid, 0) << "the stand-in never started";
    // Shows that the child was alive before the kill, without which its absence afterwards would
    // prove nothing.
    ASSERT_TRUE(ProcessRunning(child.Pid));
    starter.kill(); // SIGKILL: no handler of the starter runs
    ASSERT_TRUE(starter.waitForFinished(10000));
    const bool gone = ProcessEndsWithin(child.Pid, 10);
    EXPECT_TRUE(gone) << "the stand-in " << child.Pid << " outlived the process that started it";
    // A child that survived is ended here, so a failed test does not leave it sleeping.
    if (!gone)
        ::kill(pid_t(child.Pid), SIGKILL);
    // The end line is written only after the sleep, so its absence confirms that the child was cut
    // off.
    EXPECT_TRUE(Ends(ReadKernelLog(FLog)).isEmpty());
}
