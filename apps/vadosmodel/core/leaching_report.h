// The leaching figures of a groundwater run: flux-averaged concentrations in the
// water passing the target depth per evaluation period, and their percentile.
#pragma once
#include <string>
#include <vector>

namespace vados
{

struct LeachingPeriod {
    int firstYear = 0, lastYear = 0;
    double mass = 0, water = 0; // mg/cm2 and cm that passed the target depth downward
    double concentration = 0;   // ug/L; 0 when no water passed
};

struct LeachingEvaluation {
    std::vector<LeachingPeriod> periods;
    double percentile = 0; // ug/L
};

// Periods of `periodYears` whole years after the first `initYears` years of warm-up; an incomplete last
// period is left out. `years` gives the calendar year of each entry of mass and water.
LeachingEvaluation evaluateLeaching(const std::vector<int> &years, const std::vector<double> &mass,
                                    const std::vector<double> &water, int initYears, int periodYears,
                                    double percentile);

// The p-th percentile (0..100) by linear interpolation between the ranked values at ranks 1 + (n-1)p/100
// (Hyndman and Fan 1996, definition 7).
double percentileOf(std::vector<double> values, double p);
inline const char *percentileMethod()
{
    return "linear interpolation between ranked values at rank 1+(n-1)p/100 (Hyndman and Fan 1996, "
           "definition 7)";
}

} // namespace vados
