#pragma once
// Calculate: the one path from the selected runs of the current project to
// stored results. Checks the selection and the substances, clears old results,
// writes every input file, runs the kernels through TVADOSModelList and records
// each outcome in its run row. It talks to whoever started it (the main window,
// the command-line program, a test) only through TCalculateHost and
// UserInteraction(), so it runs without any window.
//
//   TCalculateCommand command(dm, host);
//   command.Execute();   // ends in EAbort when the user declined or a check failed

#include "KEMOLists.h"
#include "RunResultFiles.h"
#include "SlurmSettings.h"
#include "VADOSModelList.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TdmVados;

struct TCalculateOptions {
    int WindowType = 0; // 0 Normal, 1 Minimized, 2 Hidden
    bool StopOnError = true;
    int CoresToUse = 1;
    // The batch goes to the Slurm cluster instead of this machine's cores.
    bool OnSlurm = false;
};

class TCalculateHost
{
public:
    virtual ~TCalculateHost();

    // The "Create only input files on Calculate" check box.
    virtual bool OnlyInputFiles() = 0;
    // The options dialog for more than one run: aCoreChoices are the numbers
    // offered ("1" .. N - 1), the last preselected; aOptions holds the defaults
    // and receives the choice. False when cancelled.
    virtual bool AskRunOptions(const QStringList &aCoreChoices, TCalculateOptions &aOptions) = 0;
    // The substances of the library as the substance selector holds them, in
    // its order: "SubstanceGUID", "SubstanceCode", "Name", the two
    // incompleteness attributes, ...
    virtual QList<TKEMOAttributeList> Substances() = 0;
    // True from just before the kernels start until they have all ended.
    virtual void SetModelRunning(bool aRunning) = 0;
    // Counts of the running batch, on the calling thread.
    virtual void BatchProgress(const TBatchProgress &aProgress) = 0;
    // After a Calculate that ran the kernel: show the "Run Status" page.
    virtual void ShowRunStatusPage() = 0;
    // UpdateControlsAccess and a repaint of the run browser.
    virtual void RefreshControls() = 0;
    // One finished run's outcome as recorded (after its row was posted).
    virtual void RunRecorded(int aRunID, int aModelRunState)
    {
        Q_UNUSED(aRunID)
        Q_UNUSED(aModelRunState)
    }
};

class TCalculateCommand
{
public:
    static constexpr const char *ClassName = "TCalculateCommand";

    TCalculateCommand(TdmVados &aDM, TCalculateHost &aHost);

    // The kernel every model starts; KernelExePath() unless set.
    void SetKernelExePath(const QString &aPath) { FKernelExePath = aPath; }
    // Every batch of this command goes to the Slurm cluster with aSettings
    // (the command line); otherwise the options dialog may choose the cluster,
    // with the user's settings.
    void UseSlurm(const TSlurmSettings &aSettings) { FSlurm = aSettings; }
    // Runs the command; ends in EAbort when the user declined or a check failed
    // after its message.
    void Execute();

    // Rows of the current project whose SELECTEDFOREXECUTION is "YES"; -1 without a database.
    int SelectedRunCount();
    // False after its message: a selected run's substance is incomplete in the library.
    bool CheckSubstancesComplete(const QList<TKEMOAttributeList> &aSubstances);
    // False after its message: a selected run lacks what its input file needs.
    bool CheckRunsWritable(const QList<TKEMOAttributeList> &aSubstances);
    // The run's error listing as MODELERRORTEXT stores it.
    QString ReadModelErrorText(int aRunID);

private:
    QList<int> SelectedRunIDs();
    void WriteInputFilesOnly(const QList<int> &aRunIDs, const TCalculateOptions &aOptions);
    void RunKernels(const QList<int> &aRunIDs, const TCalculateOptions &aOptions);
    // Writes "NotAvailable" into the runs' result columns and commits; returns what they held.
    QList<TRunResultColumns> ClearStoredResults(const QList<int> &aRunIDs);
    // Gives runs whose folders were not touched their stored results back.
    void RestoreStoredResults(const QList<int> &aRunIDs, const QList<TRunResultColumns> &aStored);
    std::unique_ptr<TModelBatch> NewBatch(const TCalculateOptions &aOptions);
    void RecordOutcome(const TVADOSModel &aModel, bool aStopOnError, QSet<int> &aShownStates);
    // Records the runs of aModels that ended as finished and are not in aRecorded yet, and commits
    // them; adds their indexes to aRecorded.
    void RecordFinishedRuns(const TModelBatch &aModels, QSet<int> &aRecorded);
    void ReturnToRun(int aRunID);

    TdmVados &FDM;
    TCalculateHost &FHost;
    QString FKernelExePath;
    std::optional<TSlurmSettings> FSlurm;
};
