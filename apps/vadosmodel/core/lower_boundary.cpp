/*
 * Works out what happens at the bottom of the profile and at the drains for one moment.
 * bottomCondition turns the scenario's choice into a head, a flux or another condition, taking
 * time-dependent values from interpolateSeries or yearlyWave. Separately, drainageFlux gives the
 * exchange of one drainage system, and addDrainageSink spreads that flux over compartments. Depths
 * count downward from the surface in cm.
 */
#include "lower_boundary.h"

#include "interpolation.h"

#include <algorithm>
#include <cmath>

namespace vados
{

double interpolateSeries(const std::vector<SeriesPoint> &s, double day)
{
    return interpolateLinear(
        s, day, [](const SeriesPoint &p) { return p.day; }, [](const SeriesPoint &p) { return p.value; });
}

double yearlyWave(double average, double amplitude, DayInYear maximum, double day)
{
    const int year = civilDate(static_cast<long>(std::floor(day))).year;
    // The peak is placed in the calendar year of `day` itself, so the wave is tied to the given
    // date again every year.
    const double peak = static_cast<double>(dayInYearToDay(maximum, year));
    return average + amplitude * std::cos(2 * M_PI * (day - peak) / 365.25);
}

BottomCondition bottomCondition(const Scenario &s, const std::vector<SeriesPoint> &series, const Grid &grid,
                                double day, double gwl)
{
    BottomCondition b;
    switch (s.lbo) {
    case LowerBoundaryKind::GroundwaterLevel:
        // the series gives the level in cm, negative below the surface
        b.kind = BottomCondition::Head;
        // The level becomes the pressure head at the profile bottom: a bottom at 500 cm and a
        // level of -150 cm give 350 cm.
        b.head = grid.bottom + interpolateSeries(series, day);
        break;
    case LowerBoundaryKind::PressureHead:
        b.kind = BottomCondition::Head;
        b.head = interpolateSeries(series, day);
        break;
    case LowerBoundaryKind::SineFlux:
        b.kind = BottomCondition::Flux;
        b.flux =
            -yearlyWave(s.flvLiqLboAvg, s.flvLiqLboAmp, s.dayFlvLiqLboMax, day); // input is upward positive
        break;
    case LowerBoundaryKind::Cauchy:
        b.kind = BottomCondition::Cauchy;
        b.aquiferHead = yearlyWave(s.heaAqfAvg, s.heaAqfAmp, s.dayHeaAqfMax, day);
        b.resistance = s.rstAqt;
        break;
    case LowerBoundaryKind::FluxOfLevel:
        b.kind = BottomCondition::Flux;
        b.flux = -s.cofFncGrwLev * std::exp(s.expFncGrwLev * std::fabs(gwl)); // upward positive in the input
        break;
    case LowerBoundaryKind::ZeroFlux:
        b.kind = BottomCondition::Flux;
        b.flux = 0;
        break;
    case LowerBoundaryKind::FreeDrainage:
        b.kind = BottomCondition::FreeDrainage;
        break;
    case LowerBoundaryKind::Lysimeter:
        b.kind = BottomCondition::Seepage;
        break;
    }
    return b;
}

double drainageFlux(const DrainageSystem &d, double gwl, double bottom)
{
    // A smaller depth means a higher water table. A table at 60 cm, a drain at 100 cm and a
    // resistance of 20 d give 2 cm/d of drainage.
    if (gwl < d.zDra)
        return (d.zDra - gwl) / d.rstDra;
    // A resistance of 0 switches infiltration off, which also avoids dividing by it. The table
    // depth is capped at the profile bottom, so a deeper table does not increase the inflow.
    if (d.rstInf > 0 && gwl > d.zSurWat && d.zSurWat < bottom)
        return -(std::min(gwl, bottom) - d.zSurWat) / d.rstInf;
    return 0;
}

void addDrainageSink(const Grid &g, double gwl, double z, double flux, std::vector<double> &sink)
{
    if (flux == 0)
        return;
    double from = std::clamp(std::min(gwl, z), 0.0, g.bottom),
           to = std::clamp(std::max(gwl, z), 0.0, g.bottom);
    // Table and drain at one depth, or both clamped to the same end, leave no range to divide by.
    // The whole flux then goes into one compartment, with the depth held just above the bottom so
    // that the lookup stays inside the grid.
    if (to - from < 1e-9) {
        const size_t i = g.nodeAt(std::min(from, g.bottom - 1e-9));
        sink[i] += flux / g.dz[i];
        return;
    }
    double top = 0;
    for (size_t i = 0; i < g.size(); ++i) {
        const double bot = top + g.dz[i];
        // Each compartment takes its share of the range, so sink times dz adds up to the flux: 2
        // cm/d over 40 cm gives 0.05 per day in a full 10 cm compartment.
        const double overlap = std::min(bot, to) - std::max(top, from);
        if (overlap > 0)
            sink[i] += flux * overlap / (to - from) / g.dz[i];
        top = bot;
    }
}

} // namespace vados
