#pragma once
// Runs a batch of kernel runs, several at a time: one worker thread per running
// model, at most CoresToUseCount at once, started in the order they were added.
// A model that ends with an exception stops the batch: nothing new starts, the
// running ones end, and Run raises "Exception in JobIndex=...". With
// CoresToUseCount 0 the models run one after the other on the calling thread.

#include "CapacityManager.h"
#include "ModelBatch.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

class TVADOSModel;

struct TJobInfo {
    static constexpr int NoThreadHandle = 2147483647;

    TVADOSModel *ObjectToRun = nullptr;
    int Status = 0; // 0 waiting, 1 running, 2 finished
    int ThreadHandle = NoThreadHandle;
    unsigned ThreadID = 0xFFFFFFFFu;
    bool RunException = false;
    QString RunExceptionClassName;
    QString RunExceptionMessage;
};

class TVADOSModelList : public TModelBatch
{
public:
    static constexpr const char *ClassName = "TVADOSModelList";

    explicit TVADOSModelList(bool aOwnsObjects);
    // As above on a machine taken to have aMachineCoreCount logical processors
    // (tests of more cores than the build machine has).
    TVADOSModelList(bool aOwnsObjects, int aMachineCoreCount);
    ~TVADOSModelList() override;
    TVADOSModelList(const TVADOSModelList &) = delete;
    TVADOSModelList &operator=(const TVADOSModelList &) = delete;

    // The number of logical processors.
    static int MachineCoreCount();
    // The cores a new list uses on a machine of aMachineCoreCount logical
    // processors: all but one, at least 1.
    static int DefaultCoresToUse(int aMachineCoreCount);
    // What the options of a Calculate offer as cores to use: "1" up to N - 1, one core left for the
    // desktop, and "1" on a machine of one core, which can run with it (the default is the last).
    static QStringList CoreChoices(int aMachineCoreCount);

    int CoresToUseCount() const { return FCoresToUseCount; }
    void SetCoresToUseCount(int aCount);

    // Returns the job's index (from 0).
    int Add(TVADOSModel *aObjectToRun) override;
    int Count() const override { return FAJobInfoCM.UsedCount(); }
    // The allocated capacity of the job array.
    int Capacity() const { return static_cast<int>(FAJobInfo.size()); }
    TVADOSModel *GetObjectToRun(int aIndex) const override;
    bool Ended(int aIndex) const override { return JobInfo(aIndex).Status == 2; }
    const TJobInfo &JobInfo(int aIndex) const;

    // Runs the batch. aProgress, when given, is called on the calling thread
    // whenever the counts change and at least every 5 seconds (in sequential
    // mode, where that thread runs the kernels itself, before each model and
    // at the end). Every thread has ended when Run returns or raises.
    void Run(const TBatchProgressCallback &aProgress = {}) override;

private:
    struct TWorker;

    void RunSequential(const TBatchProgressCallback &aProgress);
    void RunThreaded(const TBatchProgressCallback &aProgress);
    void CheckIndex(int aIndex, const char *aRoutine) const;
    void StartJob(int aIndex);
    // Sets status 2 on every running job whose thread has ended.
    void CollectEndedJobs();
    // The lowest index of a finished job that ended with an exception; -1 for none.
    int FirstFailedJob() const;
    TBatchProgress Progress() const;
    // RunTerminate on every running model, then waits for their threads.
    void StopRunningJobs();
    // Sleeps up to 100 ms, less when a worker ends meanwhile.
    void WaitForWorkers();

    int FMachineCoreCount;
    int FCoresToUseCount;
    std::vector<TJobInfo> FAJobInfo;
    TCapacityManager FAJobInfoCM;
    bool FOwnsObjects;
    // The threads of a threaded run, by job index (ThreadHandle is that index).
    std::vector<std::unique_ptr<TWorker>> FWorkers;
    struct TWakeUp;
    std::unique_ptr<TWakeUp> FWakeUp;
};
