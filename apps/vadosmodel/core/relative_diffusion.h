// How much of the diffusion in free water or free air remains in a soil phase:
// the ratio of the effective diffusion coefficient in the soil (per unit of soil
// cross-section) to that in the free phase, as a function of the volume fraction
// the phase occupies and the porosity.
#pragma once
#include "anchored_power.h"

namespace vados
{

enum class DiffusionModel { MillingtonQuirk, Currie, Troeh };

// The relation chosen by OptCofDifRel and its two parameters for one phase:
//   MillingtonQuirk  eps^a / por^b  (a = 10/3, b = 2: Millington and Quirk 1960; a = 2, b = 2/3: 1961)
//   Currie           a eps^b
//   Troeh            ((eps - a) / (1 - a))^b for eps > a, else 0
struct DiffusionRelation {
    DiffusionModel model = DiffusionModel::MillingtonQuirk;
    double a = 10.0 / 3.0, b = 2.0;
};

// The relations of the liquid and the gas phase of one soil profile.
struct DiffusionRelations {
    DiffusionRelation liquid, gas;
};

// Relative diffusion coefficient of a phase that fills the volume fraction `phase` of a soil of porosity
// `porosity`; 0 where the phase is absent.
double relativeDiffusion(const DiffusionRelation &r, double phase, double porosity);

// The same for one porosity, whose share is worked out once, at a phase fraction that changes little
// from call to call: the solute solver asks at every face and every step.
class RelativeDiffusionAt
{
public:
    RelativeDiffusionAt(const DiffusionRelation &r, double porosity);
    double operator()(double phase);

private:
    DiffusionRelation m_r;
    double m_porosityFactor; // MillingtonQuirk: 1 / por^b, 0 without pores
    AnchoredPower m_power;   // the relation's power of the phase fraction
};

} // namespace vados
