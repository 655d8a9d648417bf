#pragma once
// Runs a batch of kernel runs, several at a time: one worker thread per running
// model, at most CoresToUseCount at once, started in the order they were added.
// A model that ends with an exception stops the batch: nothing new starts, the
// running ones end, and Run raises "Exception in JobIndex=...". With
// CoresToUseCount 0 the models run one after the other on the calling thread.

#include "CapacityManager.h"

#include <QString>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TVADOSModel;

// Counts of a running batch, reported on the thread that called Run.
struct TBatchProgress {
    int Finished = 0;
    int Running = 0;
    int Waiting = 0;
};
using TBatchProgressCallback = std::function<void(const TBatchProgress &)>;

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

class TVADOSModelList
{
public:
    static constexpr const char *ClassName = "TVADOSModelList";

    explicit TVADOSModelList(bool aOwnsObjects);
    ~TVADOSModelList();
    TVADOSModelList(const TVADOSModelList &) = delete;
    TVADOSModelList &operator=(const TVADOSModelList &) = delete;

    // The number of logical processors.
    static int MachineCoreCount();

    int CoresToUseCount() const { return FCoresToUseCount; }
    void SetCoresToUseCount(int aCount);

    // Returns the job's index (from 0).
    int Add(TVADOSModel *aObjectToRun);
    int Count() const { return FAJobInfoCM.UsedCount(); }
    // The allocated capacity of the job array.
    int Capacity() const { return static_cast<int>(FAJobInfo.size()); }
    TVADOSModel *GetObjectToRun(int aIndex) const;
    const TJobInfo &JobInfo(int aIndex) const;

    // Runs the batch. aProgress, when given, is called on the calling thread
    // whenever the counts change and at least every 5 seconds.
    void Run(const TBatchProgressCallback &aProgress = {});

private:
    void RunSequential(const TBatchProgressCallback &aProgress);
    void RunThreaded(const TBatchProgressCallback &aProgress);

    int FMachineCoreCount;
    int FCoresToUseCount;
    std::vector<TJobInfo> FAJobInfo;
    TCapacityManager FAJobInfoCM;
    bool FOwnsObjects;
};
