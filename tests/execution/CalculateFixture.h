#pragma once
// Calculate on runs of the shipped standard scenarios in a template copy: a host that records what
// Calculate asked and reported, short runs, stand-in kernels, and the run rows read back.

#include "CalculateCommand.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "RunFolders.h"
#include "ShortRun.h"
#include "StandardScenarioFixture.h"

#include <QFile>

#include <optional>

// The main window as Calculate sees it, recording what it was asked.
class TRecordingHost : public TCalculateHost
{
public:
    bool CreateOnlyInputFiles = false;
    bool AnswerOptions = true;
    TCalculateOptions Chosen{1, true, 1};
    QList<TKEMOAttributeList> LibrarySubstances;

    QList<QStringList> OptionRequests;
    QList<bool> RunningStates;
    int ProgressReports = 0;
    int RunStatusPages = 0;
    QList<QPair<int, int>> Recorded;

    bool OnlyInputFiles() override { return CreateOnlyInputFiles; }
    bool AskRunOptions(const QStringList &aCoreChoices, TCalculateOptions &aOptions) override
    {
        OptionRequests << aCoreChoices;
        if (AnswerOptions)
            aOptions = Chosen;
        return AnswerOptions;
    }
    QList<TKEMOAttributeList> Substances() override { return LibrarySubstances; }
    void SetModelRunning(bool aRunning) override { RunningStates << aRunning; }
    void BatchProgress(const TBatchProgress &) override { ++ProgressReports; }
    void ShowRunStatusPage() override { ++RunStatusPages; }
    void RefreshControls() override {}
    void RunRecorded(int aRunID, int aModelRunState) override
    {
        Recorded << qMakePair(aRunID, aModelRunState);
    }
};

class CalculateFixture : public StandardScenarioTest
{
protected:
    void SetUp() override
    {
        StandardScenarioTest::SetUp();
        FHost.LibrarySubstances = KEMOSubstanceAttributeLists(TKEMOInterface::GetSingleton());
    }

    int NewShortRun(const QString &aName)
    {
        return NewRun(ShortMaizeRunValues(FDB.FDDatabase(), aName, GUID("SAMPLIFEN")));
    }

    QString Column(int aRunID, const char *aColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM RUNS WHERE RUNID = %2").arg(aColumn).arg(aRunID))
            .toString();
    }

    QString RunFile(int aRunID, const QString &aExtension)
    {
        return RunDirPath(FPath, aRunID) + QString::number(aRunID) + aExtension;
    }

    // A shell script standing in for the kernel: runs aBody in the run folder, with $1 the input file.
    QString StandIn(const QString &aBody)
    {
        const QString path =
            FIO.WriteFile(QStringLiteral("kernel.sh"),
                          ("#!/bin/sh\nrun=$(basename \"$1\" .qvd)\n" + aBody + "\n").toUtf8());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // Runs Calculate; Messages() then holds only its messages.
    void Execute(const QString &aKernel = QString())
    {
        FFirstMessage = int(FUI.Messages().size());
        TCalculateCommand command(*FDM, FHost);
        command.SetKernelExePath(
            aKernel.isEmpty() ? qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin/vadosmodel" : aKernel);
        if (FSlurm)
            command.UseSlurm(*FSlurm);
        command.Execute();
    }

    QStringList Messages() const { return FUI.MessageTexts().mid(FFirstMessage); }
    TMessageKind FirstMessageKind() const { return FUI.Messages().value(FFirstMessage).Kind; }

    TRecordingHost FHost;
    // Set: every Calculate goes to the Slurm cluster with these settings.
    std::optional<TSlurmSettings> FSlurm;
    int FFirstMessage = 0;
};
