// The condition at the bottom of the profile for a moment of the run, and the
// lateral drainage systems that exchange water with the saturated zone.
#pragma once
#include "grid.h"
#include "richards.h"
#include "scenario.h"

#include <vector>

namespace vados
{

// Linear interpolation in a dated series; the end values hold beyond its ends.
double interpolateSeries(const std::vector<SeriesPoint> &series, double day);

// A yearly cosine with its maximum on a day in the year.
double yearlyWave(double average, double amplitude, DayInYear maximum, double day);

// The bottom condition at time `day` given the current groundwater depth (cm).
BottomCondition bottomCondition(const Scenario &s, const std::vector<SeriesPoint> &series, const Grid &grid,
                                double day, double groundwaterDepth);

// Drainage (positive) or infiltration (negative) of one system in cm/d for a
// groundwater depth, after the resistance concept: q = (zDra - gwl) / RstDra.
double drainageFlux(const DrainageSystem &d, double groundwaterDepth, double profileBottom);

// Spreads a drainage flux over the compartments between the groundwater
// table and the drain depth; adds flux/dz (1/d) to sink.
void addDrainageSink(const Grid &grid, double groundwaterDepth, double drainDepth, double flux,
                     std::vector<double> &sink);

} // namespace vados
