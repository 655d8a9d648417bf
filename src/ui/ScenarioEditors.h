#pragma once
// The descriptions of the scenario data editors built on TfrmScenarioEditor,
// one file each.

#include "ScenarioEditorDescription.h"

TScenarioEditorDescription CropCalendarEditor();
TScenarioEditorDescription CropsEditor();
TScenarioEditorDescription CropStagesEditor();
TScenarioEditorDescription LocationsEditor();
TScenarioEditorDescription IrrigationSchemesEditor();
TScenarioEditorDescription TillageSchemesEditor();
TScenarioEditorDescription DepositionSchemesEditor();
TScenarioEditorDescription RootDensityEditor();
