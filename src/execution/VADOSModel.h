#pragma once
// One kernel run: writes the run's input file into its run folder, starts the
// kernel on it, waits, and judges the outcome from the kernel's error file.
//
// Everything Run needs is captured on the creating thread (database path, run
// folder, kernel path), so Run may be called on a worker thread that touches no
// database and no process-wide state.

#include <QString>

class TdmVados;

enum TModelRunState : int {
    mrsNotRun = -99,
    mrsFinished = 0,     // no error file
    mrsErrorListing = 1, // an error file that is neither empty nor 12 lines long
    mrsNotCreated = 2,   // the kernel process could not be started
    mrsBrokenOff = 3,    // an empty error file, or one of exactly 12 lines
};

// The state the error file aErrFilePath gives a kernel that has ended (0, 1 or 3).
int JudgeErrorFile(const QString &aErrFilePath);

class TVADOSModel
{
public:
    static constexpr const char *ClassName = "TVADOSModel";

    // aDM must be connected; its database path fixes the run folder.
    TVADOSModel(TdmVados &aDM, int aRunID, int aRunWindowType, bool aAllowInterupt);
    TVADOSModel(const TVADOSModel &) = delete;
    TVADOSModel &operator=(const TVADOSModel &) = delete;

    int RunID() const { return FRunID; }
    int ModelRunState() const { return FModelRunState; }
    // What the user is told about a run that did not end cleanly, when the
    // state's standard text does not say it (a cluster's time limit, a node
    // failure); empty otherwise.
    const QString &OutcomeNote() const { return FOutcomeNote; }
    bool AllowInterupt() const { return FAllowInterupt; }
    const QString &InputPath() const { return FInputPath; }
    const QString &IODir() const { return FIODir; }

    // The kernel to start; KernelExePath() unless set (tests start a stand-in).
    void SetKernelExePath(const QString &aPath) { FKernelExePath = aPath; }
    const QString &KernelPath() const { return FKernelExePath; }

    // Runs in aFolder (ending in "/") instead of the run's own folder: the input file, the kernel's
    // working folder and the files it writes (a fit's trial runs, which leave the run's results alone).
    void SetRunFolder(const QString &aFolder) { FRunFolder = aFolder; }

    // Writes the input file through TInputFile on the data module; errors pass on.
    void CreateInputFile();
    // Runs the kernel and sets ModelRunState. A state other than 0 with
    // AllowInterupt ends in EAbort, which stops the batch.
    void Run();
    // Called by the scheduler on every running model when it stops a batch.
    void RunTerminate() {}

    // Sets the state from the run folder's error file once its kernel has
    // ended, wherever it ran.
    void JudgeEndedKernel();
    // Sets the state of a run whose kernel did not end on its own.
    void SetOutcome(int aModelRunState, const QString &aNote);

private:
    TdmVados &FDM;
    QString FDBPath;
    int FRunID;
    int FRunWindowType;
    QString FInputPath;
    QString FIODir;
    QString FKernelExePath;
    QString FRunFolder; // empty: the run's own folder
    bool FAllowInterupt;
    int FModelRunState = mrsNotRun;
    QString FOutcomeNote;
};
