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

#include "VADOSModelList.h"

#include <QMap>
#include <QString>
#include <QStringList>

class TdmVados;

// A substance of the library as the substance selector holds it: its
// attributes by name ("SubstanceGUID", "SubstanceCode", "Name", the two
// incompleteness attributes, ...).
using TSubstanceAttributes = QMap<QString, QString>;

struct TCalculateOptions {
    int WindowType = 0;       // 0 Normal, 1 Minimized, 2 Hidden
    bool StopOnError = true;
    int CoresToUse = 1;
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
    // The substances of the library, in the substance selector's order.
    virtual QList<TSubstanceAttributes> Substances() = 0;
    // True from just before the kernels start until they have all ended.
    virtual void SetModelRunning(bool aRunning) = 0;
    // Counts of the running batch, on the calling thread.
    virtual void BatchProgress(const TBatchProgress &aProgress) = 0;
    // After a Calculate that ran the kernel: show the "Run Status" page.
    virtual void ShowRunStatusPage() = 0;
    // UpdateControlsAccess and a repaint of the run browser.
    virtual void RefreshControls() = 0;
    // One finished run's outcome as recorded (after its row was posted).
    virtual void RunRecorded(int aRunID, int aModelRunState) { Q_UNUSED(aRunID) Q_UNUSED(aModelRunState) }
};

class TCalculateCommand
{
public:
    static constexpr const char *ClassName = "TCalculateCommand";

    TCalculateCommand(TdmVados &aDM, TCalculateHost &aHost);

    // The kernel every model starts; KernelExePath() unless set.
    void SetKernelExePath(const QString &aPath) { FKernelExePath = aPath; }
    // Runs the command; ends in EAbort when the user declined or a check failed
    // after its message.
    void Execute();

    // Rows of the current project whose SELECTEDFOREXECUTION is "YES"; -1 without a database.
    int SelectedRunCount();
    bool CheckSubstancesComplete(const QList<TSubstanceAttributes> &aSubstances);
    static bool IsSubstanceComplete(const TSubstanceAttributes &aSubstance);
    // The run's error listing as MODELERRORTEXT stores it.
    QString ReadModelErrorText(int aRunID);
    // The report test on a run's summary file.
    static bool SummaryHasReport(const QString &aSumFilePath);

private:
    TdmVados &FDM;
    TCalculateHost &FHost;
    QString FKernelExePath;
};
