#pragma once
// Runs a batch of kernel runs on a Slurm cluster: one job array, one task per
// run, each task the kernel on its input file in its run folder at the lowest
// priority. The run folders (beside the database) and the kernel must be on a
// file system every node shares. The submission is an argument vector and the
// task script fixed text that reads its run from a list file, so no folder or
// name ever becomes shell text.
//
// Run polls the job ("scontrol --oneliner show job") and reports the counts;
// each ended task is judged by its error file as a local run is. A failing run
// of a model that allows interruption cancels the pending tasks and lets the
// running ones end. A task killed at the time limit is "run broken off" with a
// note naming the limit; a task lost with its node (or cancelled on the
// cluster) is left not run, so the run stays selected.

#include "ModelBatch.h"
#include "SlurmJobListing.h"
#include "SlurmSettings.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TSlurmModelList : public TModelBatch
{
public:
    static constexpr const char *ClassName = "TSlurmModelList";

    // aBatchDir receives the task script, the list of runs and the tasks'
    // output; it must be shared with the nodes like the run folders.
    TSlurmModelList(const TSlurmSettings &aSettings, const QString &aBatchDir);
    // Cancels the job when Run did not see it to its end (an exception, a kill of the caller's wait).
    ~TSlurmModelList() override;
    TSlurmModelList(const TSlurmModelList &) = delete;
    TSlurmModelList &operator=(const TSlurmModelList &) = delete;

    int Add(TVADOSModel *aObjectToRun) override;
    int Count() const override { return int(FModels.size()); }
    TVADOSModel *GetObjectToRun(int aIndex) const override;
    bool Ended(int aIndex) const override;
    // Raises EBatchNotStarted with sbatch's message when the cluster refuses the batch.
    void Run(const TBatchProgressCallback &aProgress = {}) override;

    // The job's id once submitted; empty before.
    const QString &JobID() const { return FJobID; }

    // The arguments of sbatch for aTaskCount tasks (the task script and the list file last).
    QStringList SubmitArguments(int aTaskCount) const;

private:
    void WriteBatchFiles() const;
    void Submit();
    enum class TPollResult { Listed, Unanswered, Gone };
    // Asks the controller for the job's tasks and judges those that ended.
    TPollResult Poll();
    void Judge(int aIndex, const TSlurmTask &aTask);
    void CancelPendingTasks();
    void Wait() const;
    TBatchProgress Progress() const;
    QString ScriptPath() const;
    QString ListPath() const;

    TSlurmSettings FSettings;
    QString FBatchDir;
    std::vector<std::unique_ptr<TVADOSModel>> FModels;
    std::vector<TSlurmTaskPhase> FPhases;
    QString FJobID;
    bool FCancelled = false;
    bool FDone = false;
};
