// Calculate from the main window: the command runs in the execution layer;
// the window answers its questions, shows the batch's progress and takes no
// input while the kernels run.

#include "MainWindow.h"

#include "DatasetGrid.h"
#include "MultipleRunOptionsForm.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>

// Starts a calculation and acts as the window's side of it. Calculate hands the command the data
// module and the window itself, which answers for the input-files-only choice, the run options and
// the substance list. SetModelRunning brackets a run: the flag it stores is set before the
// controls are updated, and the progress bar appears with it. BatchProgress then turns the batch's
// counts into the bar and the status text.
void TfrmMain::Calculate()
{
    TCalculateCommand command(*FDM, *this);
    if (!FKernelExePath.isEmpty())
        command.SetKernelExePath(FKernelExePath);
    command.Execute();
}

bool TfrmMain::OnlyInputFiles()
{
    return FCreateOnlyInputFiles->isChecked();
}

bool TfrmMain::AskRunOptions(const QStringList &aCoreChoices, TCalculateOptions &aOptions)
{
    return TfrmMultipleRunOptions::Ask(ApplicationTitle, aCoreChoices, aOptions, this);
}

QList<TKEMOAttributeList> TfrmMain::Substances()
{
    return QList<TKEMOAttributeList>(FSubstances.begin(), FSubstances.end());
}

void TfrmMain::SetModelRunning(bool aRunning)
{
    FStateModelIsRunning = aRunning;
    UpdateControlsAccess();
    FProgress->setVisible(aRunning);
    if (aRunning) {
        // A range of 0 to 0 makes Qt show a busy indicator until BatchProgress supplies a real
        // total.
        FProgress->setRange(0, 0);
        statusBar()->showMessage(QStringLiteral("Running VADOS ..."));
    } else {
        statusBar()->clearMessage();
    }
}

void TfrmMain::BatchProgress(const TBatchProgress &aProgress)
{
    // With 2 finished, 1 running and 3 waiting the total is 6, so the bar reads "2 of 6 runs
    // done".
    const int total = aProgress.Finished + aProgress.Running + aProgress.Waiting;
    FProgress->setRange(0, total);
    FProgress->setValue(aProgress.Finished);
    FProgress->setFormat(QStringLiteral("%1 of %2 runs done").arg(aProgress.Finished).arg(total));
    statusBar()->showMessage(QStringLiteral("Running VADOS: %1 running, %2 waiting")
                                 .arg(aProgress.Running)
                                 .arg(aProgress.Waiting));
}

void TfrmMain::ShowRunStatusPage()
{
    FEditPages->setCurrentWidget(FEditPages->findChild<QWidget *>(QStringLiteral("tsRunStatus")));
}

void TfrmMain::RefreshControls()
{
    UpdateControlsAccess();
    FRunsGrid->viewport()->update();
}
