// The run commands that have landed: selection for execution (double click,
// select all, deselect all), deleting a run's output, the input file written
// for viewing and the predefined summary graphs. Each posts a pending run
// edit first.

#include "MainWindow.h"

#include "DataModule.h"
#include "DatasetGrid.h"
#include "ExecutablePaths.h"
#include "FileViewForm.h"
#include "InputFile.h"
#include "KEMOInterface.h"
#include "RunFolders.h"
#include "RunSelection.h"
#include "SummaryGraphs.h"
#include "TraxoGraphsForm.h"
#include "UserInteraction.h"

#include <QScopeGuard>

void TfrmMain::ToggleSelectedForExecution()
{
    ShowBusyCursor();
    if (FState->RunCount() <= 0)
        return;
    ToggleRunSelection(*FDM);
    UpdateControlsAccess();
}

void TfrmMain::SetAllSelected(bool aSelected)
{
    SetWalking(true); // the grid stays hidden while every run is written
    const auto shown = qScopeGuard([this]() { SetWalking(false); });
    SetAllRunsSelection(*FDM, aSelected);
    UpdateControlsAccess();
}

void TfrmMain::SelectAllRuns()
{
    SetAllSelected(true);
}

void TfrmMain::DeselectAllRuns()
{
    SetAllSelected(false);
}

void TfrmMain::DeleteSelectedOutput()
{
    PostRunsIfEditing(*FDM);
    const int runID = FDM->Table(QStringLiteral("RUNS")).AsInteger(QStringLiteral("RUNID"));
    ClearRunDir(FDM->getdbDirFileNameExt(), runID);
    FState->CheckRunResultFlags();
    UpdateControlsAccess();
    UserInteraction().Information(QStringLiteral("Deleted output files for Run : %1").arg(runID));
}

void TfrmMain::ViewInputFile()
{
    ShowBusyCursor();
    PostRunsIfEditing(*FDM);
    // Written anew into the database's Temp folder: the run folder is not touched.
    const QString dbPath = FDM->getdbDirFileNameExt();
    const int runID = FDM->Table(QStringLiteral("RUNS")).AsInteger(QStringLiteral("RUNID"));
    const QString path = InputFilePath(dbPath, runID, true);
    TInputFile(*FDM, runID, path, RunTempDir(dbPath)).WriteInputFile();
    ShowFileView(path, this);
}

void TfrmMain::ShowPredefinedGraphs()
{
    if (!FKEMO)
        return;
    PostRunsIfEditing(*FDM);
    TSummaryGraphJobs jobs(*FDM, *FKEMO,
                           FDM->Table(QStringLiteral("RUNS")).AsInteger(QStringLiteral("RUNID")));
    TfrmTraxoGraphs graphs(jobs, XYVadosDir(), this);
    graphs.exec();
}
