// The numerical compartments of the soil profile, top down. Depths are in cm,
// positive downward; node values sit at compartment centres.
#pragma once
#include "scenario.h"

#include <vector>

namespace vados
{

struct Grid {
    std::vector<double> dz;    // compartment thickness
    std::vector<double> depth; // centre depth
    std::vector<double> dist;  // centre-to-centre distance below node i (size n-1)
    std::vector<int> horizon;  // horizon index of each compartment
    double bottom = 0;         // depth of the lower boundary
    size_t size() const { return dz.size(); }
    // Index of the compartment holding a depth (the last one for depths below the profile).
    size_t nodeAt(double depthCm) const;
    // Compartment face (0 = the surface, size() = the bottom) nearest a depth; the upper one on a tie.
    size_t nearestFace(double depthCm) const;
    // Depth of a compartment face.
    double faceDepth(size_t face) const;
};

Grid makeGrid(const std::vector<Horizon> &horizons);
Grid makeUniformGrid(double depth, int compartments);

} // namespace vados
