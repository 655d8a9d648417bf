/*
 * Evaluates the chosen diffusion relation for one porosity, with the porosity factor and the
 * exponent fixed at construction and the phase fraction given per call.
 */
#include "relative_diffusion.h"

#include <algorithm>
#include <cmath>

namespace vados
{

double relativeDiffusion(const DiffusionRelation &r, double phase, double porosity)
{
    return RelativeDiffusionAt(r, porosity)(phase);
}

RelativeDiffusionAt::RelativeDiffusionAt(const DiffusionRelation &r, double porosity)
    : m_r(r), m_porosityFactor(porosity > 0 ? 1 / std::pow(porosity, r.b) : 0.0),
      m_power(r.model == DiffusionModel::MillingtonQuirk ? r.a : r.b)
{
}

double RelativeDiffusionAt::operator()(double phase)
{
    if (phase <= 0)
        return 0;
    switch (m_r.model) {
    case DiffusionModel::MillingtonQuirk:
        // With a = 10/3 and b = 2, a phase of 0.125 in a porosity of 0.5 gives 1/1024 times 4,
        // about 0.0039.
        return m_porosityFactor > 0 ? m_power(phase) * m_porosityFactor : 0.0;
    case DiffusionModel::Currie:
        return m_r.a * m_power(phase);
    case DiffusionModel::Troeh:
        // Below the threshold fraction a the phase forms no connected paths.
        return phase > m_r.a ? m_power((phase - m_r.a) / (1 - m_r.a)) : 0.0;
    }
    return 0;
}

} // namespace vados
