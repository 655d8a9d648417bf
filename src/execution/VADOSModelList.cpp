/*
 * Runs the models on this machine, either in turn on the calling thread or on one thread per job
 * with a limit on how many run at once. In the threaded case the scheduling thread alone changes a
 * job's Status (0 waiting, 1 running, 2 finished). A worker fills in the exception fields and then
 * raises Ended; the scheduler joins it, marks the job finished and looks for a failure. The first
 * failure found stops new starts, waits for the running jobs and is thrown as one ETraxoError.
 */
#include "VADOSModelList.h"

#include "ExceptionClassName.h"
#include "Exceptions.h"
#include "VADOSModel.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

namespace
{

constexpr int KInitialJobCapacity = 1000;
constexpr auto KPollInterval = std::chrono::milliseconds(100);

QString Where(const char *aRoutine)
{
    return QStringLiteral("%1.%2 : ").arg(QLatin1String(TVADOSModelList::ClassName), QLatin1String(aRoutine));
}

} // namespace

// A worker thread and the flag it raises as its very last step, after the
// job's exception fields are complete.
struct TVADOSModelList::TWorker {
    std::thread Thread;
    std::atomic<bool> Ended{false};
};

// Lets the scheduler's 100 ms pause end early when a worker ends.
struct TVADOSModelList::TWakeUp {
    std::mutex Mutex;
    std::condition_variable Signal;
    // Counters guarded by Mutex. A worker that ends while the scheduler is not waiting leaves
    // EndedCount ahead of SeenCount, so the next wait returns at once instead of missing the
    // signal.
    int EndedCount = 0;
    int SeenCount = 0; // EndedCount when the scheduler last woke
};

TVADOSModelList::TVADOSModelList(bool aOwnsObjects) : TVADOSModelList(aOwnsObjects, MachineCoreCount()) {}

TVADOSModelList::TVADOSModelList(bool aOwnsObjects, int aMachineCoreCount)
    : FMachineCoreCount(aMachineCoreCount), FCoresToUseCount(DefaultCoresToUse(aMachineCoreCount)),
      FAJobInfoCM(KInitialJobCapacity), FOwnsObjects(aOwnsObjects), FWakeUp(std::make_unique<TWakeUp>())
{
}

TVADOSModelList::~TVADOSModelList()
{
    // Run waits for its threads on every path out; this only guards the models.
    for (const std::unique_ptr<TWorker> &worker : FWorkers)
        if (worker && worker->Thread.joinable())
            worker->Thread.join();
    if (FOwnsObjects)
        for (int i = 0; i < Count(); ++i)
            delete FAJobInfo[i].ObjectToRun;
}

int TVADOSModelList::MachineCoreCount()
{
    return std::max(1, QThread::idealThreadCount());
}

int TVADOSModelList::DefaultCoresToUse(int aMachineCoreCount)
{
    // Leaves one core free where it can: 8 cores give 7, 2 give 1, and 1 gives 1.
    return aMachineCoreCount >= 2 ? aMachineCoreCount - 1 : 1;
}

QStringList TVADOSModelList::CoreChoices(int aMachineCoreCount)
{
    QStringList choices;
    for (int cores = 1; cores <= DefaultCoresToUse(aMachineCoreCount); ++cores)
        choices << QString::number(cores);
    return choices;
}

void TVADOSModelList::SetCoresToUseCount(int aCount)
{
    // Zero is accepted and selects the sequential run.
    if (aCount < 0)
        throw ETraxoError(Where("SetCoresToUseCount") +
                          QStringLiteral("Cannot run on %1 cores.").arg(aCount));
    if (aCount > FMachineCoreCount)
        throw ETraxoError(Where("SetCoresToUseCount") +
                          QStringLiteral("Cannot run on %1 cores on a machine that has only %2 cores.")
                              .arg(aCount)
                              .arg(FMachineCoreCount));
    FCoresToUseCount = aCount;
}

int TVADOSModelList::Add(TVADOSModel *aObjectToRun)
{
    if (!aObjectToRun)
        throw ETraxoError(Where("Add") + QStringLiteral("aObjectToRun not assigned"));
    const int capacity = FAJobInfoCM.Inc(Capacity());
    // The array is grown ahead of need, so loops must stop at Count(), not at its size. Growing
    // can move the entries, which running workers hold by reference, so no job may be added during
    // a threaded run.
    if (capacity > 0)
        FAJobInfo.resize(capacity);
    const int index = Count() - 1;
    FAJobInfo[index] = TJobInfo();
    FAJobInfo[index].ObjectToRun = aObjectToRun;
    return index;
}

void TVADOSModelList::CheckIndex(int aIndex, const char *aRoutine) const
{
    if (aIndex < 0 || aIndex > Count() - 1)
        throw ETraxoError(Where(aRoutine) +
                          QStringLiteral("Index (%1) not in range of 0 to %2.").arg(aIndex).arg(Count() - 1));
}

TVADOSModel *TVADOSModelList::GetObjectToRun(int aIndex) const
{
    CheckIndex(aIndex, "GetObjectToRun");
    return FAJobInfo[aIndex].ObjectToRun;
}

const TJobInfo &TVADOSModelList::JobInfo(int aIndex) const
{
    CheckIndex(aIndex, "JobInfo");
    return FAJobInfo[aIndex];
}

void TVADOSModelList::Run(const TBatchProgressCallback &aProgress)
{
    // The two ways differ on failure and on an empty list: the sequential run passes the model's
    // exception on unchanged and accepts an empty list, the threaded run wraps the exception and
    // refuses an empty list.
    if (FCoresToUseCount == 0)
        RunSequential(aProgress);
    else
        RunThreaded(aProgress);
}

TBatchProgress TVADOSModelList::Progress() const
{
    TBatchProgress progress;
    for (int i = 0; i < Count(); ++i) {
        const int status = FAJobInfo[i].Status;
        (status == 0 ? progress.Waiting : status == 1 ? progress.Running : progress.Finished)++;
    }
    return progress;
}

void TVADOSModelList::RunSequential(const TBatchProgressCallback &aProgress)
{
    TProgressReporter reporter(aProgress);
    for (int i = 0; i < Count(); ++i) {
        TJobInfo &job = FAJobInfo[i];
        job.Status = 1;
        reporter.Report(Progress());
        try {
            job.ObjectToRun->Run();
        } catch (...) {
            // The failed job must not stay counted as running; the jobs after it remain waiting.
            job.Status = 2;
            throw;
        }
        job.Status = 2;
    }
    reporter.Report(Progress());
}

void TVADOSModelList::RunThreaded(const TBatchProgressCallback &aProgress)
{
    if (Count() == 0)
        throw ETraxoError(Where("RunThreaded") + QStringLiteral("Nothing to run."));
    FWorkers.clear();
    // Workers are allocated singly so that the references their threads hold stay valid.
    for (int i = 0; i < Count(); ++i)
        FWorkers.push_back(std::make_unique<TWorker>());
    TProgressReporter reporter(aProgress);
    int failed = -1;
    try {
        for (;;) {
            CollectEndedJobs();
            failed = FirstFailedJob();
            if (failed >= 0)
                break;
            const TBatchProgress progress = Progress();
            reporter.Report(progress);
            if (progress.Waiting == 0 && progress.Running == 0)
                break;
            // With 3 cores and 5 jobs, three rounds start jobs 0 to 2 and the fourth waits here.
            // Ended jobs are collected before a core is filled again.
            if (progress.Running >= FCoresToUseCount || progress.Waiting == 0) {
                WaitForWorkers();
                continue;
            }
            // A waiting job must exist at this point, so the search cannot run off the end; jobs
            // start in the order they were added.
            const auto next = std::find_if(FAJobInfo.begin(), FAJobInfo.begin() + Count(),
                                           [](const TJobInfo &aJob) { return aJob.Status == 0; });
            StartJob(int(next - FAJobInfo.begin()));
        }
    } catch (...) {
        // No thread may outlive the run: the caller reads and frees the models next.
        StopRunningJobs();
        throw;
    }
    if (failed < 0)
        return;
    StopRunningJobs();
    reporter.Report(Progress());
    const TJobInfo &job = FAJobInfo[failed];
    throw ETraxoError(QStringLiteral("Exception in JobIndex=%1, ExceptionClassName=%2, ExceptionMessage=%3")
                          .arg(failed)
                          .arg(job.RunExceptionClassName, job.RunExceptionMessage));
}

void TVADOSModelList::StartJob(int aIndex)
{
    TJobInfo &job = FAJobInfo[aIndex];
    TWorker &worker = *FWorkers[aIndex];
    job.Status = 1;
    TRAXO_ASSERT(job.ThreadHandle == TJobInfo::NoThreadHandle,
                 Where("RunThreaded") + QStringLiteral("ThreadHandle already set"));
    TRAXO_ASSERT(job.ThreadID == 0xFFFFFFFFu, Where("RunThreaded") + QStringLiteral("ThreadID already set"));
    TWakeUp &wakeUp = *FWakeUp;
    try {
        worker.Thread = std::thread([&job, &worker, &wakeUp] {
            try {
                // An exception leaving a thread function would terminate the program, so it is
                // turned into fields for the scheduler to read.
                job.ObjectToRun->Run();
            } catch (const ETraxoError &error) {
                job.RunExceptionClassName = ExceptionClassName(error);
                job.RunExceptionMessage = error.message();
                job.RunException = true;
            } catch (const std::exception &error) {
                job.RunExceptionClassName = ExceptionClassName(error);
                job.RunExceptionMessage = QString::fromLocal8Bit(error.what());
                job.RunException = true;
            } catch (...) {
                job.RunExceptionClassName = QStringLiteral("Exception");
                job.RunExceptionMessage = QStringLiteral("Unknown exception");
                job.RunException = true;
            }
            // The release store pairs with the acquire load in CollectEndedJobs: a scheduler that
            // sees the flag also sees the complete exception fields. It comes before the count so
            // that a woken scheduler finds it set.
            worker.Ended.store(true, std::memory_order_release);
            {
                const std::lock_guard<std::mutex> lock(wakeUp.Mutex);
                ++wakeUp.EndedCount;
            }
            wakeUp.Signal.notify_one();
        });
    } catch (const std::system_error &) {
        // No thread exists, so the job goes back to waiting and StopRunningJobs passes over it.
        job.Status = 0;
        throw ETraxoError(Where("RunThreaded") +
                          QStringLiteral("Internal error, could not create job with index = %1").arg(aIndex));
    }
    // The handle is just the job index, and the ID a hash of the thread's ID cut to unsigned.
    job.ThreadHandle = aIndex;
    job.ThreadID = unsigned(std::hash<std::thread::id>()(worker.Thread.get_id()));
}

void TVADOSModelList::CollectEndedJobs()
{
    for (int i = 0; i < Count(); ++i) {
        TJobInfo &job = FAJobInfo[i];
        TWorker &worker = *FWorkers[i];
        if (job.Status == 1 && worker.Ended.load(std::memory_order_acquire)) {
            // The worker has at most its wake-up signal left to send, so this join is short.
            worker.Thread.join();
            job.Status = 2;
        }
    }
}

int TVADOSModelList::FirstFailedJob() const
{
    // Only finished jobs: a running worker may still be writing its fields.
    for (int i = 0; i < Count(); ++i)
        if (FAJobInfo[i].Status == 2 && FAJobInfo[i].RunException)
            return i;
    return -1;
}

void TVADOSModelList::StopRunningJobs()
{
    // All running models are told to stop before the first join, so that they could wind down
    // together. RunTerminate does nothing in TVADOSModel, so the joins last until the running
    // kernels end by themselves.
    for (int i = 0; i < Count(); ++i)
        if (FAJobInfo[i].Status == 1)
            FAJobInfo[i].ObjectToRun->RunTerminate();
    for (int i = 0; i < Count(); ++i)
        if (FAJobInfo[i].Status == 1) {
            // A job is marked running before its thread exists, and joining without a thread would
            // throw.
            if (FWorkers[i]->Thread.joinable())
                FWorkers[i]->Thread.join();
            FAJobInfo[i].Status = 2;
        }
}

void TVADOSModelList::WaitForWorkers()
{
    TWakeUp &wakeUp = *FWakeUp;
    std::unique_lock<std::mutex> lock(wakeUp.Mutex);
    // Returns after 100 ms even if no worker ended. Two workers ending during one wait need a
    // single wake-up, since SeenCount then catches up by both.
    wakeUp.Signal.wait_for(lock, KPollInterval, [&] { return wakeUp.EndedCount != wakeUp.SeenCount; });
    wakeUp.SeenCount = wakeUp.EndedCount;
}
