#pragma once
// Running one of Slurm's client programs (sbatch, scontrol, scancel) found
// along PATH, with an argument vector and never through a shell.

#include <QString>
#include <QStringList>

struct TSlurmClientResult {
    int ExitCode = -1; // -1: not started, crashed or timed out
    QString Output;
    QString Errors; // stderr, or what kept the program from answering

    bool Succeeded() const { return ExitCode == 0; }
};

// Waits up to aTimeoutSeconds for the program's answer.
TSlurmClientResult RunSlurmClient(const QString &aProgram, const QStringList &aArguments,
                                  int aTimeoutSeconds = 60);
