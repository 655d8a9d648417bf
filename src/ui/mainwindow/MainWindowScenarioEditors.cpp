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

// The Edit menu opens the editors as the "..." buttons do; a run without an entry in that column
// leaves the editor where its table stands.
void ShowMenuEditor(TdmVados &aDM, TRunLookupEditor aLookup, TScenarioEditorDescription aDescription,
                    QWidget *aParent)
{
    LocateRunLookupEntryIfSet(aDM, aLookup);
    OpenScenarioEditor(aDM, std::move(aDescription), aParent);
}

} // namespace

void TfrmMain::ShowApplicationSchemes()
{
    ShowMenuEditor(*FDM, TRunLookupEditor::leApplicationSchemes, ApplicationSchemesEditor(), this);
}

void TfrmMain::ShowLocations()
{
    ShowMenuEditor(*FDM, TRunLookupEditor::leLocations, LocationsEditor(), this);
}

void TfrmMain::ShowCropCalendars()
{
    ShowMenuEditor(*FDM, TRunLookupEditor::leCropCalendars, CropCalendarEditor(), this);
}

void TfrmMain::ShowIrrigationSchemes()
{
    ShowMenuEditor(*FDM, TRunLookupEditor::leIrrigationSchemes, IrrigationSchemesEditor(), this);
}

void TfrmMain::ShowDepositionSchemes()
{
    ShowMenuEditor(*FDM, TRunLookupEditor::leDepositionSchemes, DepositionSchemesEditor(), this);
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
