// The main window's entries to the scenario data editors.

#include "DataModule.h"
#include "InitialConditionsForm.h"
#include "InitialGroundWaterForm.h"
#include "MainWindow.h"
#include "RunLookupEditors.h"
#include "RunSelection.h"
#include "ScenarioEditor.h"
#include "ScenarioEditors.h"

namespace
{

// The run's pending edit is posted first and the editor opens on the run's own entry.
void ShowRunEditor(TdmVados &aDM, TRunLookupEditor aLookup, TScenarioEditorDescription aDescription,
                   QWidget *aParent)
{
    LocateRunLookupEntry(aDM, aLookup);
    OpenScenarioEditor(aDM, std::move(aDescription), aParent);
}

} // namespace

void TfrmMain::ShowApplicationSchemes()
{
    PostRunsIfEditing(*FDM);
    OpenScenarioEditor(*FDM, ApplicationSchemesEditor(), this);
}

void TfrmMain::ShowLocations()
{
    PostRunsIfEditing(*FDM);
    OpenScenarioEditor(*FDM, LocationsEditor(), this);
}

void TfrmMain::ShowCropCalendars()
{
    PostRunsIfEditing(*FDM);
    OpenScenarioEditor(*FDM, CropCalendarEditor(), this);
}

void TfrmMain::ShowIrrigationSchemes()
{
    PostRunsIfEditing(*FDM);
    OpenScenarioEditor(*FDM, IrrigationSchemesEditor(), this);
}

void TfrmMain::ShowDepositionSchemes()
{
    PostRunsIfEditing(*FDM);
    OpenScenarioEditor(*FDM, DepositionSchemesEditor(), this);
}

void TfrmMain::ShowRunApplicationScheme()
{
    ShowRunEditor(*FDM, TRunLookupEditor::leApplicationSchemes, ApplicationSchemesEditor(), this);
}

void TfrmMain::ShowRunLocation()
{
    ShowRunEditor(*FDM, TRunLookupEditor::leLocations, LocationsEditor(), this);
}

void TfrmMain::ShowRunCropCalendar()
{
    ShowRunEditor(*FDM, TRunLookupEditor::leCropCalendars, CropCalendarEditor(), this);
}

void TfrmMain::ShowRunIrrigationScheme()
{
    ShowRunEditor(*FDM, TRunLookupEditor::leIrrigationSchemes, IrrigationSchemesEditor(), this);
}

void TfrmMain::ShowRunTillageScheme()
{
    ShowRunEditor(*FDM, TRunLookupEditor::leTillageSchemes, TillageSchemesEditor(), this);
}

void TfrmMain::ShowRunDepositionScheme()
{
    ShowRunEditor(*FDM, TRunLookupEditor::leDepositionSchemes, DepositionSchemesEditor(), this);
}

void TfrmMain::ShowInitialConditionsPest()
{
    PostRunsIfEditing(*FDM);
    TfrmInitial initial(*FDM, this);
    initial.exec();
}

void TfrmMain::ShowInitialConditionsGroundWater()
{
    PostRunsIfEditing(*FDM);
    TfrmInitialGroundWater groundWater(*FDM, this);
    groundWater.exec();
}
