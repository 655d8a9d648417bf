#pragma once
// A job array as "scontrol --oneliner show job ID" lists it: one line per
// task that has started, and one line for the tasks still pending
// ("ArrayTaskId=4-19%2"), each a series of Key=Value fields.

#include <QList>
#include <QString>

struct TSlurmTask {
    static constexpr int AllOtherTasks = -1;

    // AllOtherTasks: the array's own record that names no task (its pending
    // tasks after a cancel); its state holds for every task not listed.
    int TaskID = AllOtherTasks;
    QString State;     // "PENDING", "RUNNING", "COMPLETED", "TIMEOUT", "NODE_FAIL", ...
    int ExitCode = 0;  // the task script's exit code ("ExitCode=3:0")
    QString TimeLimit; // "00:01:00", "1-00:00:00", "UNLIMITED", ...
    QString NodeList;
};

// One entry per task; a line of pending tasks gives one per task it names.
QList<TSlurmTask> ParseSlurmJobListing(const QString &aText);

enum class TSlurmTaskPhase { Waiting, Running, Ended };

// Pending or requeued tasks wait, started ones run until they reach a final state.
TSlurmTaskPhase SlurmTaskPhase(const QString &aState);

// A time limit as a user reads it: "1 minute", "90 minutes", or Slurm's own text.
QString SlurmTimeLimitText(const QString &aTimeLimit);
