/*
 * Writes a batch of kernel runs as files for one Slurm job array, submits it and follows it until
 * each run has an outcome. Add fills two parallel vectors, models and phases; their index is also
 * the array task ID and the order of the lines in the list file, so nothing may be added once a
 * job ID exists. Run writes the files, submits and then polls in a loop; Poll updates the phases
 * and hands each newly ended task to Judge, which sets the model's outcome. FJobID and FDone
 * together tell the destructor whether a job may still be on the cluster.
 */
#include "SlurmModelList.h"

#include "Exceptions.h"
#include "RunAndWait.h"
#include "SlurmClient.h"
#include "StopSignalWatch.h"
#include "UserInteraction.h"
#include "VADOSModel.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <chrono>

namespace
{

// The task script: fixed text, whatever the runs. Line SLURM_ARRAY_TASK_ID + 1
// of the list (its first argument) holds the run folder, the kernel and the
// input file, separated by tabs.
const char *const KTaskScript = R"(#!/bin/sh
# One task of a TRAXOVADOS batch: the kernel on the input file of one run, in
# its run folder, at the lowest priority. Exit code 125: the run folder cannot
# be entered on this node; 126 or 127: the kernel cannot be started here.
tab=$(printf '\t')
line=$(sed -n "$((SLURM_ARRAY_TASK_ID + 1))p" "$1")
folder=${line%%"$tab"*}
rest=${line#*"$tab"}
kernel=${rest%%"$tab"*}
input=${rest#*"$tab"}
cd "$folder" || exit 125
VADOS_WINDOW_TYPE=2
export VADOS_WINDOW_TYPE
exec nice -n 19 "$kernel" "$input"
)";

const QString KScriptName = QStringLiteral("task.sh");
const QString KListName = QStringLiteral("runs.list");
// The shortest pause between two questions to the controller.
constexpr int KMinimumPollMilliseconds = 100;
// How long the controller may leave the questions unanswered before the batch is given up.
constexpr auto KUnansweredLimit = std::chrono::minutes(10);

QString Where(const char *aRoutine)
{
    return QStringLiteral("%1.%2 : ").arg(QLatin1String(TSlurmModelList::ClassName), QLatin1String(aRoutine));
}

// A failed open, a short write and refused permissions all end in the same exception, with
// errorString telling them apart. Run submits only after both files are written, so such an error
// never reaches sbatch.
void WriteFile(const QString &aPath, const QByteArray &aContent, QFileDevice::Permissions aPermissions)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(aContent) != aContent.size() ||
        !file.setPermissions(aPermissions))
        throw EInOutError(QStringLiteral("Cannot write \"%1\"").arg(aPath), file.errorString(), 0);
}

} // namespace

// The folder is made absolute because it is passed on to sbatch and to tasks on other nodes, where
// this process's working folder means nothing.
TSlurmModelList::TSlurmModelList(const TSlurmSettings &aSettings, const QString &aBatchDir)
    : FSettings(aSettings), FBatchDir(QDir(aBatchDir).absolutePath())
{
}

TSlurmModelList::~TSlurmModelList()
{
    // An empty ID means that no job was taken. FDone is set on every normal way out of Run after
    // the submission, so what remains here is a Run left by an exception.
    if (!FJobID.isEmpty() && !FDone)
        RunSlurmClient(QStringLiteral("scancel"), {FJobID});
}

// The list takes ownership of the model. The returned index is fixed from then on, since it
// becomes the task's ID in the job array.
int TSlurmModelList::Add(TVADOSModel *aObjectToRun)
{
    TRAXO_ASSERT(FJobID.isEmpty(), Where("Add") + QStringLiteral("the batch was submitted already"));
    FModels.emplace_back(aObjectToRun);
    FPhases.push_back(TSlurmTaskPhase::Waiting);
    return Count() - 1;
}

// The list keeps ownership of the returned model. Ended relies on the exception thrown here, as it
// then reads FPhases without a check of its own.
TVADOSModel *TSlurmModelList::GetObjectToRun(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ETraxoError(Where("GetObjectToRun") +
                          QStringLiteral("Index (%1) not in range of 0 to %2.").arg(aIndex).arg(Count() - 1));
    return FModels[size_t(aIndex)].get();
}

bool TSlurmModelList::Ended(int aIndex) const
{
    GetObjectToRun(aIndex); // checks the index
    return FPhases[size_t(aIndex)] == TSlurmTaskPhase::Ended;
}

QString TSlurmModelList::ScriptPath() const
{
    return QDir(FBatchDir).filePath(KScriptName);
}

QString TSlurmModelList::ListPath() const
{
    return QDir(FBatchDir).filePath(KListName);
}

// The order matters: sbatch reads options only before the script name and passes what follows to
// the script, so the list path arrives there as "$1".
QStringList TSlurmModelList::SubmitArguments(int aTaskCount) const
{
    // Ten tasks with MaxParallel 4 give "0-9%4". In "%%1" only "%1" is replaced; the first percent
    // sign stays as Slurm's mark for the limit. Zero tasks would give "0--1", which Run avoids by
    // returning early on an empty list.
    QString array = QStringLiteral("0-%1").arg(aTaskCount - 1);
    if (FSettings.MaxParallel > 0)
        array += QStringLiteral("%%1").arg(FSettings.MaxParallel);
    QStringList arguments{
        QStringLiteral("--parsable"), QStringLiteral("--job-name=traxovados"),
        QStringLiteral("--array=") + array, QStringLiteral("--ntasks=1"), QStringLiteral("--cpus-per-task=1"),
        // A run lost with its node stays selected instead of starting again over its own output.
        QStringLiteral("--no-requeue"), QStringLiteral("--chdir=") + FBatchDir,
        QStringLiteral("--output=") + QDir(FBatchDir).filePath(QStringLiteral("task-%a.out"))};
    if (!FSettings.Partition.isEmpty())
        arguments << QStringLiteral("--partition=") + FSettings.Partition;
    if (FSettings.TimeLimitMinutes > 0)
        arguments << QStringLiteral("--time=%1").arg(FSettings.TimeLimitMinutes);
    arguments << ScriptPath() << ListPath();
    return arguments;
}

void TSlurmModelList::WriteBatchFiles() const
{
    if (!QDir().mkpath(FBatchDir))
        throw EInOutError(QStringLiteral("Cannot create the folder \"%1\"").arg(FBatchDir), QString(), 0);
    // The output of an earlier batch would be taken for this one's.
    const QDir batchDir(FBatchDir);
    // The files are named by task index, so after a batch of ten, a batch of three would overwrite
    // only task-0 to task-2 and leave seven old ones behind.
    for (const QString &old : batchDir.entryList({QStringLiteral("task-*.out")}, QDir::Files))
        QFile::remove(batchDir.filePath(old));

    QByteArray list;
    for (const auto &model : FModels) {
        // The order of the fields is the one in which the task script cuts the line at its tabs;
        // change both together.
        const QStringList fields{model->IODir(), model->KernelPath(), model->InputPath()};
        // This runs before either file is written. The test for an empty field also stops a model
        // whose CreateInputFile was never called, because its folder and input path are still
        // empty then.
        for (const QString &field : fields)
            if (field.isEmpty() || field.contains(QLatin1Char('\t')) || field.contains(QLatin1Char('\n')) ||
                field.contains(QLatin1Char('\r')))
                throw EBatchNotStarted(
                    QStringLiteral(
                        "The path \"%1\" of run %2 is empty or holds a tab or line break, which the "
                        "cluster's list of runs cannot carry. Move the database to a folder without them.")
                        .arg(field)
                        .arg(model->RunID()));
        list += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    WriteFile(ListPath(), list, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    WriteFile(ScriptPath(), KTaskScript,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                  QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

void TSlurmModelList::Submit()
{
    const TSlurmClientResult result = RunSlurmClient(QStringLiteral("sbatch"), SubmitArguments(Count()));
    // "--parsable" prints "jobid" or "jobid;cluster".
    const QString jobID = result.Output.trimmed().section(QLatin1Char(';'), 0, 0);
    // Output such as "1234;cluster" is cut to "1234". Requiring a number keeps any other text from
    // being used as a job ID in later scontrol and scancel calls.
    bool numeric = false;
    jobID.toLongLong(&numeric);
    if (!result.Succeeded() || !numeric)
        throw EBatchNotStarted(
            QStringLiteral("The Slurm cluster did not take the batch of %1 runs:\r%2\r\r"
                           "Check the partition and the limits (the settings \"Slurm/Partition\", "
                           "\"Slurm/TimeLimitMinutes\" and \"Slurm/MaxParallel\", or "
                           "--partition, --time-limit and --max-parallel); no run was started.")
                .arg(Count())
                .arg(result.Errors.isEmpty() ? result.Output.trimmed() : result.Errors));
    // Set only once the batch is accepted, because a non-empty ID makes Add refuse further models
    // and the destructor cancel the job.
    FJobID = jobID;
}

void TSlurmModelList::Run(const TBatchProgressCallback &aProgress)
{
    if (Count() == 0)
        return;
    WriteBatchFiles();
    // A Ctrl-C or a kill while the job runs cancels it first; the program then ends as by the signal.
    const TStopSignalWatch stop;
    // The watch must exist before this call: a signal that comes during the submission is then
    // noted, and the first pass of the loop cancels the new job.
    Submit();
    TProgressReporter reporter(aProgress);
    auto lastAnswer = std::chrono::steady_clock::now();
    TPollResult poll = TPollResult::Listed;
    while (true) {
        if (stop.Noted()) {
            RunSlurmClient(QStringLiteral("scancel"), {FJobID});
            // Keeps the destructor from cancelling a second time. The phases stay as last polled,
            // and leaving this scope destroys the watch, which raises the signal again.
            FDone = true;
            return;
        }
        poll = Poll();
        // Only unbroken silence counts towards the limit, so a single answer starts the ten
        // minutes afresh.
        if (poll != TPollResult::Unanswered)
            lastAnswer = std::chrono::steady_clock::now();
        if (poll == TPollResult::Gone || std::chrono::steady_clock::now() - lastAnswer > KUnansweredLimit)
            break;
        reporter.Report(Progress());
        if (Progress().Finished == Count())
            break;
        Wait();
    }
    // Here the job may still be running unseen, so it is cancelled. After Gone the controller no
    // longer knows it, and after a full count nothing is left to cancel.
    if (poll == TPollResult::Unanswered)
        RunSlurmClient(QStringLiteral("scancel"), {FJobID});
    FDone = true;
    // Tasks the cluster can no longer tell about: not run, so they stay selected.
    for (int index = 0; index < Count(); ++index)
        if (FPhases[size_t(index)] != TSlurmTaskPhase::Ended) {
            FModels[size_t(index)]->SetOutcome(
                mrsNotRun,
                QStringLiteral("The Slurm cluster gave no end state for the runs of job %1 (the job is "
                               "no longer known or the cluster did not answer). Those runs stay selected "
                               "for the next Calculate.")
                    .arg(FJobID));
            // Marking the rest as ended makes the last report add up: with 7 of 10 tasks judged,
            // it still shows 10 finished.
            FPhases[size_t(index)] = TSlurmTaskPhase::Ended;
        }
    reporter.Report(Progress());
}

TSlurmModelList::TPollResult TSlurmModelList::Poll()
{
    const TSlurmClientResult result =
        RunSlurmClient(QStringLiteral("scontrol"),
                       {QStringLiteral("--oneliner"), QStringLiteral("show"), QStringLiteral("job"), FJobID});
    if (!result.Succeeded())
        // A job the controller has forgotten cannot tell any more; anything else may pass.
        return result.Errors.contains(QStringLiteral("Invalid job id")) ? TPollResult::Gone
                                                                        : TPollResult::Unanswered;
    const QList<TSlurmTask> tasks = ParseSlurmJobListing(result.Output);
    // These pointers, like others, point into tasks, which therefore must stay unchanged until the
    // loop below is done.
    std::vector<const TSlurmTask *> byIndex(size_t(Count()), nullptr);
    const TSlurmTask *others = nullptr;
    for (const TSlurmTask &task : tasks) {
        if (task.TaskID == TSlurmTask::AllOtherTasks)
            others = &task;
        else if (task.TaskID >= 0 && task.TaskID < Count())
            byIndex[size_t(task.TaskID)] = &task;
    }
    bool anyFailure = false;
    for (int index = 0; index < Count(); ++index) {
        // A task's own record goes before the one that stands for all others. If tasks 0 to 3 of
        // ten have their own records, 4 to 9 take their state from others; without such a record
        // they keep their last phase.
        const TSlurmTask *task = byIndex[size_t(index)] ? byIndex[size_t(index)] : others;
        // Ended is final, so each task is judged once, even though later listings may show it
        // again.
        if (!task || FPhases[size_t(index)] == TSlurmTaskPhase::Ended)
            continue;
        const TSlurmTaskPhase phase = SlurmTaskPhase(task->State);
        FPhases[size_t(index)] = phase;
        if (phase != TSlurmTaskPhase::Ended)
            continue;
        Judge(index, *task);
        const TVADOSModel &model = *FModels[size_t(index)];
        // Any state but finished counts as a failure here, including a run lost with its node,
        // provided its model allows interruption.
        anyFailure = anyFailure || (model.ModelRunState() != mrsFinished && model.AllowInterupt() &&
                                    !(FCancelled && task->State == QStringLiteral("CANCELLED")));
    }
    // Cancelling waits until the whole listing is judged, and FCancelled limits it to one scancel
    // per batch.
    if (anyFailure && !FCancelled)
        CancelPendingTasks();
    return TPollResult::Listed;
}

void TSlurmModelList::Judge(int aIndex, const TSlurmTask &aTask)
{
    TVADOSModel &model = *FModels[size_t(aIndex)];
    const QString &state = aTask.State;
    if (state == QStringLiteral("COMPLETED") || state == QStringLiteral("FAILED")) {
        // These are the script's own code for an unreachable run folder and the shell's codes for
        // a kernel it cannot start. With any other exit code, even under FAILED, the kernel's
        // error file decides.
        if (aTask.ExitCode >= 125 && aTask.ExitCode <= 127)
            model.SetOutcome(
                mrsNotCreated,
                QStringLiteral("Run interrupted, could not create process: on node %1 the run folder "
                               "\"%2\" or the kernel \"%3\" could not be reached. The database's folder "
                               "and the program must be on a file system every node shares.")
                    .arg(aTask.NodeList, model.IODir(), model.KernelPath()));
        else
            model.JudgeEndedKernel();
    } else if (state == QStringLiteral("TIMEOUT") || state == QStringLiteral("DEADLINE")) {
        model.SetOutcome(
            mrsBrokenOff,
            QStringLiteral("Run broken off by the Slurm cluster at its time limit of %1 per run. Raise "
                           "the limit (the setting \"Slurm/TimeLimitMinutes\" or --time-limit) and "
                           "calculate the run again.")
                .arg(SlurmTimeLimitText(aTask.TimeLimit)));
    } else if (state == QStringLiteral("OUT_OF_MEMORY")) {
        model.SetOutcome(mrsBrokenOff,
                         QStringLiteral("Run broken off by the Slurm cluster: the run used more memory "
                                        "than the partition allows a task."));
    } else if (state == QStringLiteral("CANCELLED") && FCancelled) {
        // FCancelled separates the batch's own cancellation, which needs no note, from one made by
        // somebody else on the cluster, which falls to the last branch and gets an explanation.
        model.SetOutcome(mrsNotRun, QString()); // this batch cancelled it after a failing run
    } else {
        model.SetOutcome(
            mrsNotRun,
            QStringLiteral(
                "Run %1 did not end on the Slurm cluster (%2 on node %3); it stays selected for the next "
                "Calculate.")
                .arg(model.RunID())
                .arg(state == QStringLiteral("NODE_FAIL") ? QStringLiteral("node failure") : state.toLower(),
                     aTask.NodeList.isEmpty() ? QStringLiteral("?") : aTask.NodeList));
    }
}

void TSlurmModelList::CancelPendingTasks()
{
    // Judge reads this flag in later polls to recognise the tasks cancelled here. The state filter
    // spares the running tasks, which end normally and are still judged.
    FCancelled = true;
    RunSlurmClient(QStringLiteral("scancel"), {QStringLiteral("--state=PENDING"), FJobID});
}

void TSlurmModelList::Wait() const
{
    // A setting below 100 ms, zero or negative included, is raised to 100. The pause is slept in
    // slices of 50 ms so that the user interface can handle events in between.
    const auto end =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(std::max(KMinimumPollMilliseconds, FSettings.PollMilliseconds));
    while (std::chrono::steady_clock::now() < end) {
        if (OnApplicationThread())
            UserInteraction().ProcessEvents();
        QThread::msleep(KMinimumPollMilliseconds / 2);
    }
}

TBatchProgress TSlurmModelList::Progress() const
{
    TBatchProgress progress;
    // The conditional picks the counter itself, which is then incremented. Each phase adds to
    // exactly one counter, so their sum equals Count and Run can compare Finished with it.
    for (const TSlurmTaskPhase phase : FPhases)
        (phase == TSlurmTaskPhase::Waiting   ? progress.Waiting
         : phase == TSlurmTaskPhase::Running ? progress.Running
                                             : progress.Finished)++;
    return progress;
}
