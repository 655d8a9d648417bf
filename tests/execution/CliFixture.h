#pragma once
// traxovados-cli as a child process: the staged program on a database in the
// test's folder, with settings and the substance library's database of the
// test's own, shared by the child and the test process.

#include "TempDir.h"

#include <QMap>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

struct TCliResult {
    int Code = -1;
    QString Out;
    QString Err;
    QStringList OutLines() const { return Out.split('\n', Qt::SkipEmptyParts); }
    // The lines of calculate: one per run as it is recorded ("RUNID<tab>outcome", in the order the runs
    // finish), sorted by run, and the count line last.
    QStringList RunLinesByID() const;
};

// The program's folder in the staging tree.
QString StageBin();

class CliFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    // Runs the program to its end (at most five minutes).
    TCliResult Cli(const QStringList &aArguments);
    void Start(QProcess &aProcess, const QStringList &aArguments);
    QStringList OnDatabase(const QStringList &aArguments)
    {
        return QStringList{"--database", FDatabase} + aArguments;
    }
    // The RUNS lines of the runs command by RUNID, each split at tabs.
    QMap<int, QStringList> Runs(const QStringList &aOptions = {});

    TTempDir FDir;
    QString FConfig;
    QString FDatabase;
};
