// One reader per section of the input file; each converts its keys and tables
// into the scenario and reports every problem it finds.
#pragma once
#include "input_fields.h"
#include "scenario.h"

namespace vados
{

void readControl(Fields &f, Scenario &s);
void readSoil(Fields &f, Scenario &s);
void readWeather(Fields &f, Scenario &s);
void readLowerBoundary(Fields &f, Scenario &s);
void readCrops(Fields &f, Scenario &s);
void readOutput(Fields &f, Scenario &s);
// Needs the compound codes and the horizons read first.
void readCompounds(Fields &f, Scenario &s);
void readApplications(Fields &f, Scenario &s);
// Crop canopy keys of every compound; needs the compounds read first.
void readCanopy(Fields &f, Scenario &s);

} // namespace vados
