// The scheduler on real stand-in kernel processes: how many run at once and in
// which order, the stop on a failing run, the sequential mode, the progress
// counts, the job array's growth and every argument check.

#include "VADOSModelList.h"

#include "ExecutionFixture.h"
#include "ScriptedUserInteraction.h"

#include <QDir>
#include <QSet>

#include <thread>

namespace
{

class VADOSModelListTest : public ExecutionTest
{
protected:
    // Adds a model of each run to aList; aBehaviour(i) and aAllowInterupt(i) for the i-th.
    void AddModels(
        TVADOSModelList &aList, int aFirstRunID, int aCount,
        const std::function<TFakeKernelBehaviour(int)> &aBehaviour,
        const std::function<bool(int)> &aAllowInterupt = [](int) { return false; })
    {
        AddRuns(aFirstRunID, aCount);
        // release() gives the model up to the list, so the list must be one that deletes its
        // models, made with true as its first argument.
        for (int i = 0; i < aCount; ++i)
            aList.Add(FakeModel(aFirstRunID + i, aBehaviour(i), aAllowInterupt(i)).release());
    }

    // Keeps the order of the entries, so the names of the start entries show the order in which
    // the runs started.
    static QStringList Names(const QList<TKernelLogEntry> &aEntries)
    {
        QStringList names;
        for (const TKernelLogEntry &entry : aEntries)
            names << entry.InputName;
        return names;
    }
};

} // namespace

// With three cores the sleeps of 200, 300 and 400 ms end one after another, so run 604 starts at
// about 200 ms, 605 at 300 and 606 at 400. Run 604 then sleeps 500 ms and ends at about 700, which
// lets 607 in.
TEST_F(VADOSModelListTest, TenModelsOnThreeCoresNeverOverlapMoreThanThreeAndStartInOrder)
{
    TScriptedUserInteraction ui;
    TVADOSModelList list(true, 8);
    list.SetCoresToUseCount(3);
    // Longer runs later, so each start after the first three follows a different end.
    AddModels(list, 601, 10, [](int i) { return Sleeping(200 + 100 * i); });
    // Reports must arrive on the thread that called Run. That is also why the callback can append
    // to the list without a lock.
    const std::thread::id caller = std::this_thread::get_id();
    QList<TBatchProgress> progress;
    list.Run([&](const TBatchProgress &aProgress) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        // Every report has to account for the whole batch: a job moving from waiting to running or
        // finished may not be missed or counted twice.
        EXPECT_EQ(aProgress.Finished + aProgress.Running + aProgress.Waiting, 10);
        EXPECT_LE(aProgress.Running, 3);
        progress << aProgress;
    });

    const QList<TKernelLogEntry> log = ReadKernelLog(FLog);
    EXPECT_EQ(Starts(log).size(), 10);
    EXPECT_EQ(Ends(log).size(), 10);
    // Three is a hard limit, but the lower bound is only two, since a busy machine may delay the
    // start of a process.
    EXPECT_LE(MaxOverlap(log), 3);
    EXPECT_GE(MaxOverlap(log), 2) << "the runs did not run side by side";
    // The first three start in one pass of the scheduler; every later one when an earlier run ended.
    const QStringList started = Names(Starts(log));
    // Compared as a set because these three processes start together and may write their log
    // entries in either order.
    EXPECT_EQ(QSet<QString>(started.begin(), started.begin() + 3),
              (QSet<QString>{InputName(601), InputName(602), InputName(603)}));
    // From the fourth run on the order is exact, as each start waits for a separate end.
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(started.value(i), InputName(601 + i));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(list.GetObjectToRun(i)->ModelRunState(), mrsFinished);
        // A job that has ended has status 2, while one that was never started has 0. Its thread
        // handle is its own index in the list.
        EXPECT_EQ(list.JobInfo(i).Status, 2);
        EXPECT_FALSE(list.JobInfo(i).RunException);
        EXPECT_EQ(list.JobInfo(i).ThreadHandle, i);
    }
    // The calling thread only polls; workers never touch the user interface.
    EXPECT_EQ(ui.BusyCount(), 0);
    EXPECT_EQ(ui.ProcessEventsCount(), 0);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first().Finished, 0);
    EXPECT_EQ(progress.last().Finished, 10);
    EXPECT_EQ(progress.last().Running, 0);
    EXPECT_GE(progress.size(), 10); // every end changes the counts
}

// The failure comes at about 100 ms and the others sleep 1500 ms, so the scheduler has ample time
// to start jobs 4 and 5 wrongly before the batch ends.
TEST_F(VADOSModelListTest, FailureWithStopOnErrorStartsNothingNewAndLetsTheOthersEnd)
{
    TVADOSModelList list(true, 8);
    list.SetCoresToUseCount(4);
    // Job 2 fails soon while jobs 0, 1 and 3 still run; jobs 4 and 5 wait.
    AddModels(
        list, 601, 6, [](int i) { return i == 2 ? WithErrorFile("13", 100) : Sleeping(1500); },
        [](int) { return true; });
    // The abort happened on a worker, so Run raises it on the calling thread wrapped in a message
    // that names the job and the exception's class.
    EXPECT_TRUE(ThrowsWithMessage([&] { list.Run(); }, "Exception in JobIndex=2, ExceptionClassName=EAbort, "
                                                       "ExceptionMessage=Operation aborted"));

    const QList<TKernelLogEntry> log = ReadKernelLog(FLog);
    const QStringList running = {InputName(601), InputName(602), InputName(603), InputName(604)};
    QStringList started = Names(Starts(log)), ended = Names(Ends(log));
    // Sorted because runs side by side start and end in no fixed order; only which of them did so
    // matters here.
    std::sort(started.begin(), started.end());
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(started, running);
    EXPECT_EQ(ended, running); // the others ran to their end before Run raised
    // The two waiting jobs remain not run, and the failure of job 2 does not change the state of
    // its neighbours.
    const int states[] = {mrsFinished, mrsFinished, mrsErrorListing, mrsFinished, mrsNotRun, mrsNotRun};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.GetObjectToRun(i)->ModelRunState(), states[i]) << i;
    EXPECT_TRUE(list.JobInfo(2).RunException);
    EXPECT_EQ(list.JobInfo(2).RunExceptionClassName, "EAbort");
    // A job that never got a thread keeps the markers it was created with.
    EXPECT_EQ(list.JobInfo(4).Status, 0);
    EXPECT_EQ(list.JobInfo(4).ThreadHandle, TJobInfo::NoThreadHandle);
    EXPECT_EQ(list.JobInfo(4).ThreadID, 0xFFFFFFFFu);
}

// The models are made without permission to interrupt, so the failing run only records its state
// and raises nothing. Both later runs still start.
TEST_F(VADOSModelListTest, FailureWithoutStopOnErrorKeepsItsStateAndTheBatchGoesOn)
{
    TVADOSModelList list(true, 8);
    list.SetCoresToUseCount(2);
    AddModels(list, 601, 4, [](int i) { return i == 1 ? WithErrorFile("13") : Sleeping(50); });
    list.Run();
    EXPECT_EQ(Starts(ReadKernelLog(FLog)).size(), 4);
    const int states[] = {mrsFinished, mrsErrorListing, mrsFinished, mrsFinished};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetObjectToRun(i)->ModelRunState(), states[i]) << i;
}

// Zero cores selects the sequential mode. The abort then leaves Run as the EAbort it is, without
// the job index and class name that the threaded mode adds.
TEST_F(VADOSModelListTest, SequentialModeRunsOnTheCallingThreadAndPassesTheAbortOut)
{
    TScriptedUserInteraction ui;
    TVADOSModelList list(true);
    list.SetCoresToUseCount(0);
    AddModels(
        list, 601, 3, [](int i) { return i == 1 ? WithErrorFile("empty") : TFakeKernelBehaviour{}; },
        [](int) { return true; });
    QList<TBatchProgress> progress;
    EXPECT_TRUE(ThrowsWithMessage<EAbort>(
        [&] { list.Run([&](const TBatchProgress &aProgress) { progress << aProgress; }); },
        "Operation aborted"));
    EXPECT_EQ(list.GetObjectToRun(0)->ModelRunState(), mrsFinished);
    EXPECT_EQ(list.GetObjectToRun(1)->ModelRunState(), mrsBrokenOff);
    EXPECT_EQ(list.GetObjectToRun(2)->ModelRunState(), mrsNotRun);
    EXPECT_EQ(Names(Starts(ReadKernelLog(FLog))), (QStringList{InputName(601), InputName(602)}));
    // Each wait ran on the application's thread: busy cursor per run.
    EXPECT_EQ(ui.BusyCount(), 2);
    // There is one report for each run that was begun. The second shows one finished, one running
    // and one waiting; the third run never begins, so it brings no report.
    ASSERT_EQ(progress.size(), 2);
    EXPECT_EQ(progress[1].Finished, 1);
    EXPECT_EQ(progress[1].Running, 1);
    EXPECT_EQ(progress[1].Waiting, 1);
}

// The first thousand models fill the array exactly, and the next one makes it grow by 300. Add
// returns the index of the new job, which must continue without a gap across the growth.
TEST_F(VADOSModelListTest, ArrayGrowsFromAThousandToThirteenHundred)
{
    TVADOSModelList list(true);
    EXPECT_EQ(list.Capacity(), 0);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(list.Add(new TVADOSModel(*FDM, 501, 0, false)), i);
    EXPECT_EQ(list.Capacity(), 1000);
    EXPECT_EQ(list.Add(new TVADOSModel(*FDM, 501, 0, false)), 1000);
    EXPECT_EQ(list.Capacity(), 1300);
    EXPECT_EQ(list.Count(), 1001);
    EXPECT_EQ(list.JobInfo(1000).Status, 0);
    // The largest signed 32-bit number marks a job without a thread; it cannot be mistaken for the
    // index of a job in this list.
    EXPECT_EQ(list.JobInfo(1000).ThreadHandle, 2147483647);
}

TEST_F(VADOSModelListTest, ArgumentChecks)
{
    TVADOSModelList list(false, 4);
    // On four cores the default is three, yet four is accepted below: leaving one free is a
    // default and not a limit.
    EXPECT_EQ(list.CoresToUseCount(), 3);
    EXPECT_TRUE(ThrowsWithMessage([&] { list.SetCoresToUseCount(-1); },
                                  "TVADOSModelList.SetCoresToUseCount : Cannot run on -1 cores."));
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { list.SetCoresToUseCount(5); },
        "TVADOSModelList.SetCoresToUseCount : Cannot run on 5 cores on a machine that has only 4 cores."));
    // A refused count must leave the earlier one in force.
    EXPECT_EQ(list.CoresToUseCount(), 3);
    list.SetCoresToUseCount(4);
    EXPECT_EQ(list.CoresToUseCount(), 4);

    EXPECT_TRUE(
        ThrowsWithMessage([&] { list.Add(nullptr); }, "TVADOSModelList.Add : aObjectToRun not assigned"));
    EXPECT_EQ(list.Count(), 0);
    // The cores are set to four, so the empty list is refused by the threaded path, whose name the
    // message carries.
    EXPECT_TRUE(ThrowsWithMessage([&] { list.Run(); }, "TVADOSModelList.RunThreaded : Nothing to run."));

    // This model lives on the stack, which works only because the list was made with false and
    // does not delete it.
    TVADOSModel model(*FDM, 501, 0, false);
    list.Add(&model);
    EXPECT_EQ(list.GetObjectToRun(0), &model);
    // With one model the only valid index is 0, so these are the nearest values outside the range
    // on both sides.
    for (const int index : {1, -1})
        EXPECT_TRUE(ThrowsWithMessage(
            [&] { list.GetObjectToRun(index); },
            QString("TVADOSModelList.GetObjectToRun : Index (%1) not in range of 0 to 0.").arg(index)));
}

// The default is the number of cores less one, but at least one: 8 gives 7, 2 gives 1, and 1 stays
// 1 because zero would mean the sequential mode.
TEST(VADOSModelListCoresTest, DefaultLeavesOneCoreFree)
{
    EXPECT_EQ(TVADOSModelList::DefaultCoresToUse(1), 1);
    EXPECT_EQ(TVADOSModelList::DefaultCoresToUse(2), 1);
    EXPECT_EQ(TVADOSModelList::DefaultCoresToUse(8), 7);
    EXPECT_GE(TVADOSModelList::MachineCoreCount(), 1);
    // Without a second argument the constructor uses the core count of the machine it runs on.
    EXPECT_EQ(TVADOSModelList(false).CoresToUseCount(),
              TVADOSModelList::DefaultCoresToUse(TVADOSModelList::MachineCoreCount()));
    EXPECT_EQ(TVADOSModelList(false, 1).CoresToUseCount(), 1);
}

// None of these models may interrupt the batch, yet it stops: that permission governs the outcome
// of a kernel, not an error in preparing the run.
TEST_F(VADOSModelListTest, ErrorOtherThanTheAbortStopsTheBatchNamedByItsClass)
{
    TVADOSModelList list(true, 8);
    // A single core fixes the order, so job 0 has ended before job 1 raises and job 2 is still
    // waiting.
    list.SetCoresToUseCount(1);
    AddModels(list, 601, 3, [](int) { return Sleeping(0); });
    // A folder where run.bat should go: the run cannot record its command.
    ASSERT_TRUE(QDir().mkpath(list.GetObjectToRun(1)->IODir() + "run.bat"));
    // The message ends with a path that depends on the test's folder, so only its beginning is
    // compared.
    try {
        list.Run();
        ADD_FAILURE() << "nothing raised";
    } catch (const ETraxoError &error) {
        EXPECT_TRUE(error.message().startsWith("Exception in JobIndex=1, ExceptionClassName=EInOutError, "
                                               "ExceptionMessage=Cannot access file \""))
            << error.message().toStdString();
    }
    EXPECT_EQ(list.GetObjectToRun(0)->ModelRunState(), mrsFinished);
    EXPECT_EQ(list.GetObjectToRun(2)->ModelRunState(), mrsNotRun);
}

// A run of 5600 ms passes the five-second mark once, which gives one report at its start and one
// in between. The report after its end shows nothing running and is not counted.
TEST_F(VADOSModelListTest, ProgressIsReportedAtLeastEveryFiveSeconds)
{
    TVADOSModelList list(true, 8);
    list.SetCoresToUseCount(1);
    AddModels(list, 601, 1, [](int) { return Sleeping(5600); });
    int whileRunning = 0;
    list.Run([&](const TBatchProgress &aProgress) { whileRunning += aProgress.Running == 1 ? 1 : 0; });
    EXPECT_GE(whileRunning, 2) << "no report during a run of more than five seconds";
}

// The options of a Calculate offer 1 up to N - 1 cores, the last preselected; a one-core machine is
// offered "1", the one choice it can run with, not an empty list.
TEST(VADOSModelListCoresTest, ChoicesOfferOneUpToAllButOneAndOneOnASingleCore)
{
    // The one-core and two-core machines are offered the same list, because the count less one is
    // raised to at least one.
    const struct {
        int Machine;
        QStringList Offered;
    } cases[] = {{1, {"1"}}, {2, {"1"}}, {4, {"1", "2", "3"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Machine);
        EXPECT_EQ(TVADOSModelList::CoreChoices(c.Machine), c.Offered);
        // The last choice offered must match the default, or the preselected entry would differ
        // from what a new list uses.
        EXPECT_EQ(c.Offered.last().toInt(), TVADOSModelList::DefaultCoresToUse(c.Machine));
        TVADOSModelList list(false, c.Machine);
        // Whatever is offered must also be accepted when it is set.
        for (const QString &choice : c.Offered)
            EXPECT_NO_THROW(list.SetCoresToUseCount(choice.toInt()));
    }
}
