/*
 * Derives soil thermal properties from composition and water content, and advances the temperature
 * profile with them. Each step builds one tridiagonal system from the stored temperatures and the
 * properties passed in, then replaces those temperatures with its solution.
 */
#include "heat.h"

#include <algorithm>
#include <cmath>

namespace vados
{

ThermalProperties thermalProperties(const Horizon &h, double theta)
{
    return ThermalRelation(h)(theta);
}

ThermalRelation::ThermalRelation(const Horizon &h)
{
    // Volume fractions of minerals and organic matter from bulk density and composition
    // (particle densities 2650 and 1300 kg m-3).
    const double fMin = h.rho * (1 - h.cntOm) / 2650, fOrg = h.rho * h.cntOm / 1300;
    // The cap enters the conductivity only; the heat capacity uses the uncapped fractions.
    const double solids = std::min(0.95, fMin + fOrg);
    m_solidCapacity = 1.92e6 * fMin + 2.51e6 * fOrg;
    // Campbell (1985): lambda = A + B theta - (A - D) exp(-(C theta)^E), in W m-1 K-1.
    const double quartz = fMin * h.fraSand, other = solids - quartz;
    m_a = (0.57 + 1.73 * quartz + 0.93 * other) / (1 - 0.74 * quartz - 0.49 * other) -
          2.8 * solids * (1 - solids);
    m_b = 2.8 * solids;
    // The floor on clay avoids a division by zero in clay-free soil and limits m_c to about 37.8.
    m_c = 1 + 2.6 / std::sqrt(std::max(0.005, h.fraClay));
    m_d = 0.03 + 0.7 * solids * solids;
}

ThermalProperties ThermalRelation::operator()(double theta) const
{
    ThermalProperties p;
    p.capacity = m_solidCapacity + 4.18e6 * theta;
    // Squared here and again in the exponential, this gives the exponent E = 4 without a call to
    // std::pow.
    const double ct2 = (m_c * theta) * (m_c * theta);
    const double lambda = m_a + m_b * theta - (m_a - m_d) * std::exp(-ct2 * ct2);
    // Seconds to days, to match dt in the step.
    p.conductivity = lambda * 86400;
    return p;
}

HeatColumn::HeatColumn(const Grid &g)
{
    for (double d : g.dz)
        m_dzM.push_back(d / 100);
    for (double d : g.dist)
        m_distM.push_back(d / 100);
    // Ten degrees holds until setTemperature replaces the vector, which must keep one value per
    // compartment because step takes its loop length from it.
    m_t.assign(g.size(), 10);
    m_sys.resize(g.size());
}

void HeatColumn::step(double dt, double surfaceT, const std::vector<ThermalProperties> &p)
{
    const size_t n = m_t.size();
    auto &lo = m_sys.lower, &di = m_sys.diag, &up = m_sys.upper, &rhs = m_sys.rhs;
    for (size_t i = 0; i < n; ++i) {
        lo[i] = up[i] = 0;
        di[i] = p[i].capacity * m_dzM[i] / dt;
        rhs[i] = di[i] * m_t[i];
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // harmonic mean across the face between two compartments
        const double g =
            1 / (0.5 * m_dzM[i] / p[i].conductivity + 0.5 * m_dzM[i + 1] / p[i + 1].conductivity);
        di[i] += g;
        up[i] -= g;
        di[i + 1] += g;
        lo[i + 1] -= g;
    }
    // The surface lies half a compartment above the first node, hence half the thickness.
    const double gTop = p[0].conductivity / (0.5 * m_dzM[0]);
    di[0] += gTop;
    rhs[0] += gTop * surfaceT;
    // Unless solve returns true, the previous temperatures stay in place.
    if (m_sys.solve(m_next))
        m_t.swap(m_next);
}

} // namespace vados
