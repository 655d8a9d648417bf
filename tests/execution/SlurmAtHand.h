#pragma once
// The tests on the single-node Slurm that the ctest fixture "slurm" starts: without it they skip,
// except in CI (CI=true), where a missing cluster is a failure.

#include "SlurmClient.h"

#include <gtest/gtest.h>

// Empty when a Slurm controller answers through SLURM_CONF; otherwise why not.
inline QString SlurmMissing()
{
    if (!qEnvironmentVariableIsSet("SLURM_CONF"))
        return QStringLiteral("SLURM_CONF is not set");
    const TSlurmClientResult ping = RunSlurmClient(QStringLiteral("scontrol"), {QStringLiteral("ping")});
    if (!ping.Succeeded() || !ping.Output.contains(QStringLiteral("UP")))
        return ping.Errors + ping.Output;
    return QString();
}

// The ids of the jobs named aName that are pending, running or completing.
inline QStringList SlurmJobsNamed(const QString &aName)
{
    const TSlurmClientResult listed = RunSlurmClient(
        QStringLiteral("squeue"), {QStringLiteral("--noheader"), QStringLiteral("--name=") + aName,
                                   QStringLiteral("--states=PD,R,CG"), QStringLiteral("--format=%F")});
    QStringList jobs = listed.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &job : jobs)
        job = job.trimmed();
    jobs.removeDuplicates();
    return jobs;
}

// In a test's body or SetUp: skips (fails in CI) without a cluster.
#define TRAXO_REQUIRE_SLURM()                                                                                \
    do {                                                                                                     \
        const QString missing = SlurmMissing();                                                              \
        if (missing.isEmpty())                                                                               \
            break;                                                                                           \
        if (qEnvironmentVariable("CI") == QStringLiteral("true"))                                            \
            FAIL() << "no Slurm controller answers (scripts/slurm-local.sh start): "                         \
                   << missing.toStdString();                                                                 \
        GTEST_SKIP() << "no Slurm controller answers (scripts/slurm-local.sh start): "                       \
                     << missing.toStdString();                                                               \
    } while (false)
