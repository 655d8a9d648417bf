/*
 * Turns horizons, or one uniform depth, into compartments and answers depth lookups on them. Both
 * makers fill dz and horizon first and then call finish, which derives centres, distances and
 * bottom from dz, so a later change to dz needs that step again. The lookups sum dz afresh from
 * the surface.
 */
#include "grid.h"

#include <cmath>

namespace vados
{

namespace
{
void finish(Grid &g)
{
    double top = 0;
    g.depth.clear();
    for (double d : g.dz) {
        g.depth.push_back(top + d / 2);
        top += d;
    }
    g.bottom = top;
    g.dist.clear();
    for (size_t i = 0; i + 1 < g.dz.size(); ++i)
        g.dist.push_back(g.depth[i + 1] - g.depth[i]);
}
} // namespace

size_t Grid::nodeAt(double d) const
{
    double top = 0;
    for (size_t i = 0; i < dz.size(); ++i) {
        top += dz[i];
        // Strict, so a depth on a face belongs to the compartment below: with 5 cm compartments,
        // depth 5 gives index 1.
        if (d < top)
            return i;
    }
    return dz.size() - 1;
}

size_t Grid::nearestFace(double d) const
{
    size_t best = 0;
    double top = 0, bestDist = 1e300;
    // There is one face more than there are compartments, hence the <= here and the guard on dz[f]
    // below.
    for (size_t f = 0; f <= dz.size(); ++f) {
        if (std::fabs(top - d) < bestDist) {
            bestDist = std::fabs(top - d);
            best = f;
        }
        if (f < dz.size())
            top += dz[f];
    }
    return best;
}

double Grid::faceDepth(size_t face) const
{
    double top = 0;
    for (size_t i = 0; i < face && i < dz.size(); ++i)
        top += dz[i];
    return top;
}

Grid makeGrid(const std::vector<Horizon> &horizons)
{
    Grid g;
    for (size_t h = 0; h < horizons.size(); ++h)
        for (int c = 0; c < horizons[h].compartments; ++c) {
            g.dz.push_back(horizons[h].thickness / horizons[h].compartments);
            g.horizon.push_back(static_cast<int>(h));
        }
    finish(g);
    return g;
}

Grid makeUniformGrid(double depth, int compartments)
{
    Grid g;
    g.dz.assign(compartments, depth / compartments);
    g.horizon.assign(compartments, 0);
    finish(g);
    return g;
}

} // namespace vados
