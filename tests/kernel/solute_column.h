// A uniform soil column with steady water flow for the solute solver's tests:
// theta 0.4, porosity 0.45, bulk density 1.5 g/cm3, equal compartments.
#pragma once
#include "substance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vados::test
{

struct Column {
    size_t n;
    double dz, q, theta = 0.4;
    std::vector<double> faces, thetaVec;
    SoluteSoil soil;
    // Adding 0.5 before truncation rounds to the nearest count, so a quotient just below a whole
    // number loses no compartment: 10 cm at 0.2 cm gives 50. The depth must yield at least one
    // compartment, because n - 1 is unsigned.
    Column(double depth, double dzCm, double flux, double lenDis)
        : n(size_t(depth / dzCm + 0.5)), dz(dzCm), q(flux)
    {
        faces.assign(n + 1, q);
        thetaVec.assign(n, theta);
        soil.dz.assign(n, dz);
        // Distances lie between neighbouring centres, hence one fewer than compartments; a single
        // compartment has none.
        soil.dist.assign(n - 1, dz);
        soil.rho.assign(n, 1.5);
        soil.thetaSat.assign(n, 0.45);
        soil.lenDis.assign(n, lenDis);
    }
    // The result points into this column's vectors, so the column must outlive it and later
    // changes to them show through.
    SoluteForcing forcing(double dt, std::vector<double> influx) const
    {
        return {dt, &faces, &thetaVec, &thetaVec, nullptr, std::move(influx)};
    }
    // Centre of compartment j counted from zero: j = 3 with dz 0.2 gives 0.7 cm.
    double depthOf(size_t j) const { return (j + 0.5) * dz; }
};

inline CompoundProperties compound(const char *code, double dt50, double kf, double expFre = 1,
                                   double molarMass = 300)
{
    CompoundProperties p;
    p.code = code;
    p.dt50Ref = dt50;
    p.kf = kf;
    p.expFre = expFre;
    p.molarMass = molarMass;
    return p;
}

// The tolerance is absolute once scaled, so reference must be a positive mass in the balance's own
// unit.
inline void expectBalanceClosed(const SoluteSystem &s, double reference)
{
    for (size_t i = 0; i < s.compoundCount(); ++i)
        EXPECT_LE(std::fabs(s.balance(i).error()), 1e-6 * reference) << "compound " << i;
}

} // namespace vados::test
