/*
 * Turns the soil state of one moment into averages for a depth layer, and a daily series into
 * means over windows of days. layerWeights depends on the grid and the two depths alone, so its
 * result can serve layerValues for every moment on that grid. trailingAverage and
 * maximumWindowAverage work on plain daily values, and the second falls back on the first for a
 * short series.
 */
#include "layer_exposure.h"

#include <algorithm>

namespace vados
{

std::vector<double> layerWeights(const Grid &grid, double top, double bottom)
{
    std::vector<double> w(grid.size(), 0.0);
    double z = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
        // The overlap is zero or negative for a compartment outside the layer, so its weight stays
        // 0. With compartments of 5 cm and a layer from 0 to 12 cm the weights are 1, 1 and 0.4.
        const double overlap = std::min(bottom, z + grid.dz[i]) - std::max(top, z);
        if (overlap > 0)
            w[i] = overlap / grid.dz[i];
        z += grid.dz[i];
    }
    return w;
}

LayerValues layerValues(const SoluteSystem &sys, std::size_t compound, const Grid &grid,
                        const std::vector<double> &rho, const std::vector<double> &theta,
                        const std::vector<double> &weights)
{
    double mass = 0, soil = 0, dissolved = 0, water = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        const double v = weights[i] * grid.dz[i]; // cm3 of soil per cm2
        mass += sys.total(compound, i) * v;
        soil += rho[i] * v;
        dissolved += sys.liquid(compound, i) * theta[i] * v;
        water += theta[i] * v;
    }
    // mg/g is 1000 mg/kg; mg/cm3 is 1000 mg/L.
    return {soil > 0 ? mass / soil * 1000 : 0, water > 0 ? dissolved / water * 1000 : 0};
}

double trailingAverage(const std::vector<double> &daily, std::size_t last, int days)
{
    if (daily.empty())
        return 0;
    last = std::min(last, daily.size() - 1);
    // Comparing before subtracting keeps the unsigned index from wrapping: last 2 with 7 days
    // starts at 0 and averages three values.
    const size_t first = last + 1 >= static_cast<size_t>(days) ? last + 1 - static_cast<size_t>(days) : 0;
    double sum = 0;
    for (size_t i = first; i <= last; ++i)
        sum += daily[i];
    return sum / static_cast<double>(last - first + 1);
}

WindowMaximum maximumWindowAverage(const std::vector<double> &daily, std::size_t firstEvaluated, int days)
{
    WindowMaximum best;
    if (daily.empty())
        return best;
    const size_t n = static_cast<size_t>(days);
    if (daily.size() < n) {
        best.value = trailingAverage(daily, daily.size() - 1, days);
        best.last = daily.size() - 1;
        best.complete = false;
        return best;
    }
    // A running sum keeps this linear in the length of the series.
    double sum = 0;
    bool found = false;
    for (size_t i = 0; i < daily.size(); ++i) {
        sum += daily[i];
        // With n = 7, day 7 enters and day 0 leaves, so the sum holds days 1 to 7.
        if (i >= n)
            sum -= daily[i - n];
        if (i + 1 < n || i < firstEvaluated)
            continue;
        const double mean = sum / static_cast<double>(n);
        // The first eligible window is taken whatever its value; of equal means the earliest
        // stays.
        if (!found || mean > best.value) {
            best.value = mean;
            best.last = i;
            found = true;
        }
    }
    return best;
}

} // namespace vados
