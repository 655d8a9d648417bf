#include "leaching_report.h"

#include <algorithm>
#include <cmath>

namespace vados
{

double percentileOf(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double h = (static_cast<double>(values.size()) - 1) * p / 100;
    const auto lo = static_cast<size_t>(std::floor(h));
    const size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (h - static_cast<double>(lo)) * (values[hi] - values[lo]);
}

LeachingEvaluation evaluateLeaching(const std::vector<int> &years, const std::vector<double> &mass,
                                    const std::vector<double> &water, int initYears, int periodYears,
                                    double percentile)
{
    LeachingEvaluation e;
    periodYears = std::max(periodYears, 1);
    std::vector<double> values;
    for (size_t start = static_cast<size_t>(std::max(initYears, 0)); start + periodYears <= years.size();
         start += periodYears) {
        LeachingPeriod p;
        p.firstYear = years[start];
        p.lastYear = years[start + periodYears - 1];
        for (size_t k = start; k < start + periodYears; ++k) {
            p.mass += mass[k];
            p.water += water[k];
        }
        // mg/cm2 over cm of water is mg/cm3: 1e6 ug/L. Net fluxes: a period whose water or whose mass went
        // upward on balance leached nothing, so no negative concentration enters the percentile.
        p.concentration = p.water > 0 ? std::max(p.mass, 0.0) / p.water * 1e6 : 0.0;
        values.push_back(p.concentration);
        e.periods.push_back(p);
    }
    e.percentile = percentileOf(values, percentile);
    return e;
}

} // namespace vados
