// Content and pore-water concentration of a compound in one soil layer, and
// the time-weighted averages over windows of whole days that the soil
// exposure figures are made of. Pure functions: the observer that records the
// daily series lives in soil_report.
#pragma once
#include "grid.h"
#include "substance.h"

#include <array>
#include <cstddef>
#include <vector>

namespace vados
{

// The windows (d) of the time-weighted averages of a soil-exposure run.
inline constexpr std::array<int, 10> kTwaWindows = {1, 2, 3, 4, 7, 14, 21, 28, 56, 100};

// Part of each compartment that lies between the depths top and bottom (cm), 0 to 1.
std::vector<double> layerWeights(const Grid &grid, double top, double bottom);

struct LayerValues {
    double content = 0;       // total content, mg per kg dry soil
    double concentration = 0; // pore water, mg per L
};

// The layer's mass over its dry soil, and its dissolved mass over its water.
// rho in g/cm3 per compartment, theta the water contents at the same moment.
LayerValues layerValues(const SoluteSystem &sys, std::size_t compound, const Grid &grid,
                        const std::vector<double> &rho, const std::vector<double> &theta,
                        const std::vector<double> &weights);

// Mean of the `days` daily values ending at index `last`; fewer at the start of the series.
double trailingAverage(const std::vector<double> &daily, std::size_t last, int days);

struct WindowMaximum {
    double value = 0;
    std::size_t last = 0; // index of the window's last day
    bool complete = true; // false: the series is shorter than the window, the whole series is averaged
};

// The largest mean over `days` consecutive daily values among the windows that end at or after
// `firstEvaluated` (the first day of the evaluated period); earlier days only fill windows.
WindowMaximum maximumWindowAverage(const std::vector<double> &daily, std::size_t firstEvaluated, int days);

} // namespace vados
