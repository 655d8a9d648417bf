#pragma once
// The descriptions of the scenario data editors built on TfrmScenarioEditor,
// one file each.

#include "ScenarioEditorDescription.h"

class TKEMOInterface;

TScenarioEditorDescription ApplicationSchemesEditor();
TScenarioEditorDescription CropCalendarEditor();
TScenarioEditorDescription CropsEditor();
TScenarioEditorDescription CropStagesEditor();
TScenarioEditorDescription LocationsEditor();
TScenarioEditorDescription IrrigationSchemesEditor();
TScenarioEditorDescription TillageSchemesEditor();
TScenarioEditorDescription DepositionSchemesEditor();
TScenarioEditorDescription RootDensityEditor();
// The soil profiles with their horizons and the depth effect; "Edit..." opens the next one.
TScenarioEditorDescription SoilProfilesEditor();
// The substance-specific depth factors of one horizon (the current row of the horizons); aKEMO (not
// owned, may be null) lists the substances.
TScenarioEditorDescription DepthDependentSubstPropertiesEditor(TKEMOInterface *aKEMO,
                                                               const QString &aSoilProfileCode,
                                                               const QVariant &aHorizonNo);
// The drainage levels of the current location.
TScenarioEditorDescription DrainageEditor();
