// The run commands that have landed: selection for execution (double click,
// select all, deselect all), deleting a run's output, the input file written
// for viewing, reports, archive, move, the wizard and the predefined summary
// graphs. Each posts a pending run edit first.

#include "MainWindow.h"

#include "ArchiveDirectoryForm.h"
#include "DataModule.h"
#include "DatasetGrid.h"
#include "EnsembleForm.h"
#include "EnsembleResultsForm.h"
#include "EnsembleStore.h"
#include "Exceptions.h"
#include "ExecutablePaths.h"
#include "FileViewForm.h"
#include "FitToMeasurementsForm.h"
#include "InputFile.h"
#include "KEMOInterface.h"
#include "LastProject.h"
#include "MoveRunToOtherProjectForm.h"
#include "ReportsAction.h"
#include "RunCopy.h"
#include "RunFolders.h"
#include "RunSelection.h"
#include "RunsFromTableForm.h"
#include "RunsWizardButton.h"
#include "RunsWizardSoilExposureForm.h"
#include "SummaryGraphs.h"
#include "TraxoGraphsForm.h"
#include "UserInteraction.h"
#include "WizardChoice.h"

#include <QFileInfo>

#include <QScopeGuard>

void TfrmMain::ToggleSelectedForExecution()
{
    ShowBusyCursor();
    if (FState->RunCount() <= 0)
        return;
    ToggleRunSelection(*FDM);
    UpdateControlsAccess();
}

void TfrmMain::CopyRun()
{
    ShowBusyCursor();
    if (FState->RunCount() <= 0)
        return;
    CopyCurrentRun(*FDM);
    SyncSubstanceSelector();
    UpdateControlsAccess();
}

void TfrmMain::NavigateRuns(const std::function<void(TTableDataset &)> &aAction)
{
    ShowBusyCursor();
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    if (!runs.Active())
        return;
    aAction(runs);
    UpdateControlsAccess();
    FRunsGrid->setFocus();
}

void TfrmMain::NavigateRunsFirst()
{
    NavigateRuns([](TTableDataset &aRuns) { aRuns.First(); });
}

void TfrmMain::NavigateRunsLast()
{
    NavigateRuns([](TTableDataset &aRuns) { aRuns.Last(); });
}

void TfrmMain::NavigateRunsDelete()
{
    // The data module asks "Delete record ?".
    NavigateRuns([](TTableDataset &aRuns) {
        if (!aRuns.IsEmpty())
            aRuns.Delete();
    });
}

void TfrmMain::NavigateRunsPost()
{
    // The user's own post needs no question.
    NavigateRuns([this](TTableDataset &aRuns) {
        if (!aRuns.IsEditing())
            return;
        FDM->UnProtectTables();
        const auto guard = qScopeGuard([this]() { FDM->ProtectTables(); });
        aRuns.Post();
    });
}

void TfrmMain::NavigateRunsCancel()
{
    NavigateRuns([this](TTableDataset &aRuns) {
        if (aRuns.IsEditing())
            aRuns.Cancel();
        SyncSubstanceSelector();
    });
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
    const int runID = CurrentRunID();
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

void TfrmMain::ShowRunReports()
{
    PostRunsIfEditing(*FDM);
    ShowReports(*FDM, CurrentRunID(), this);
}

void TfrmMain::ArchiveSelectedRun()
{
    PostRunsIfEditing(*FDM);
    // The dialog is told its first folder, the database's, instead of finding it as the process's
    // current folder: nothing else is affected.
    ShowArchiveDirectory(*FDM, CurrentRunID(), QFileInfo(FDM->getdbDirFileNameExt()).absolutePath(), this);
}

void TfrmMain::MoveSelectedRunToOtherProject()
{
    ShowBusyCursor();
    PostRunsIfEditing(*FDM);
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    const int runID = CurrentRunID();
    MoveRunToOtherProject(*FDM, runID, runs.AsString(QStringLiteral("NAME")),
                          runs.AsInteger(QStringLiteral("PROJECTID")), this);
    // The dialog has made the target project current: it is the one shown from now on.
    RememberCurrentProject(*FDM);
    FDM->OpenOrRefresh(runs);
    if (!runs.Locate(QStringLiteral("RUNID"), runID))
        RaiseInternalError(QStringLiteral("C0A57B17-B70D-410D-819E-DEFA68EDF807"));
    UpdateTitle();
    CheckAllRunResultFlags();
    UpdateControlsAccess();
}

void TfrmMain::StartWizard()
{
    if (!FKEMO)
        return;
    PostRunsIfEditing(*FDM);
    // The grid stays hidden while the wizard creates runs.
    SetWalking(true);
    const auto shown = qScopeGuard([this]() { SetWalking(false); });
    const std::optional<int> runToShow =
        StartRunsWizard(this, *FDM, *FKEMO, [this](QWidget *aParent, int aProjectID) {
            return StartSoilExposureWizard(aParent, *FDM, *FKEMO, aProjectID);
        });
    if (runToShow)
        ShowGeneratedRuns(*runToShow);
}

void TfrmMain::StartRunsFromTable()
{
    if (!FKEMO)
        return;
    PostRunsIfEditing(*FDM);
    SetWalking(true);
    const auto shown = qScopeGuard([this]() { SetWalking(false); });
    if (ShowRunsFromTable(*FDM, *FKEMO, this))
        ShowGeneratedRuns(NoRunToShow);
}

void TfrmMain::StartEnsemble()
{
    if (!FKEMO || FDM->Table(QStringLiteral("RUNS")).IsEmpty())
        return;
    PostRunsIfEditing(*FDM);
    SetWalking(true);
    const auto shown = qScopeGuard([this]() { SetWalking(false); });
    if (ShowEnsembleDialog(*FDM, *FKEMO, CurrentRunID(), this))
        ShowGeneratedRuns(NoRunToShow);
}

void TfrmMain::ShowEnsembleResultsWindow()
{
    PostRunsIfEditing(*FDM);
    ShowEnsembleResults(*FDM, FDM->Table(QStringLiteral("PROJECTS")).AsInteger(QStringLiteral("PROJECTID")),
                        this);
}

void TfrmMain::StartFitToMeasurements()
{
    if (!FKEMO)
        return;
    PostRunsIfEditing(*FDM);
    if (FDM->Table(QStringLiteral("RUNS")).IsEmpty()) {
        UserInteraction().Information(QStringLiteral("Choose the run to fit in the grid first."));
        return;
    }
    SetWalking(true);
    const auto shown = qScopeGuard([this]() { SetWalking(false); });
    if (ShowFitToMeasurements(*FDM, *FKEMO, CurrentRunID(), this))
        ShowGeneratedRuns(NoRunToShow);
}

void TfrmMain::ShowGeneratedRuns(int aRunToShow)
{
    ShowBusyCursor();
    // The wizard has made the project that received the runs current; stored
    // as the last project, the tables open on it below instead of on the old one.
    RememberCurrentProject(*FDM);
    UserInteraction().ProcessEvents();
    LoadSubstances();
    OpenLookupTables();
    SyncSubstanceSelector();
    ShowRunAfterWizard(*FDM, aRunToShow);
    UpdateTitle();
    UpdateControlsAccess();
}

int TfrmMain::CurrentRunID() const
{
    return FDM->Table(QStringLiteral("RUNS")).AsInteger(QStringLiteral("RUNID"));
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
