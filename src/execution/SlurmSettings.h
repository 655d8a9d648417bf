#pragma once
// Where and how a batch runs on a Slurm cluster: the partition, the time limit
// of each run and how many runs of the batch may run at once. Read from the
// user's settings (Terrasim/TRAXOVADOS555, group "Slurm"); the command line
// overrides them.

#include <QString>

struct TSlurmSettings {
    QString Partition;        // empty: the cluster's default partition
    int TimeLimitMinutes = 0; // 0: the partition's limit
    int MaxParallel = 0;      // 0: as many as the cluster gives
    int PollMilliseconds = 1000;

    // The user's settings "Slurm/Partition", "Slurm/TimeLimitMinutes",
    // "Slurm/MaxParallel" and "Slurm/PollMilliseconds".
    static TSlurmSettings FromUserSettings();
};

// True when sbatch is found along PATH: a cluster can take batches from here.
bool SlurmAvailable();
