#pragma once
// The weather-station editor ("Meteo Stations"): the stations with their
// calculated "Has Daily Weather" and "Has Hourly Weather" columns, the
// station's fields, and per series (" Daily data ", " Hourly data ")
// "View data ..." and "Import Datafile...".
//
//   LocateEntry(dm, "METEOSTATIONS", "METEOSTATIONCODE", location.Value("METEOSTATIONCODE"));
//   ShowMeteoStations(dm, this);

#include "ScenarioEditorDescription.h"

TScenarioEditorDescription MeteoStationsEditor();

// Opens the editor modally on the current station of METEOSTATIONS.
void ShowMeteoStations(TdmVados &aDM, QWidget *aParent);

// The editor's size with room for every row of its edit group.
void FitMeteoStationsEditor(QWidget &aEditor);
