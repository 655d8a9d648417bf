#include "relative_diffusion.h"

#include <algorithm>
#include <cmath>

namespace vados
{

double relativeDiffusion(const DiffusionRelation &r, double phase, double porosity)
{
    if (phase <= 0)
        return 0;
    switch (r.model) {
    case DiffusionModel::MillingtonQuirk:
        return porosity > 0 ? std::pow(phase, r.a) / std::pow(porosity, r.b) : 0.0;
    case DiffusionModel::Currie:
        return r.a * std::pow(phase, r.b);
    case DiffusionModel::Troeh:
        // Below the threshold fraction a the phase forms no connected paths.
        return phase > r.a ? std::pow((phase - r.a) / (1 - r.a), r.b) : 0.0;
    }
    return 0;
}

} // namespace vados
