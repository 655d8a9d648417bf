#include "gas_phase.h"

#include <cmath>

namespace vados
{

namespace
{
constexpr double kGasConstantKJ = 8.314e-3; // kJ/(mol K)
constexpr double kGasConstantJ = 8.314;     // J/(mol K) = Pa m3/(mol K)
constexpr double kKelvin = 273.15;

// Dynamic viscosity of liquid water (Vogel equation), Pa s.
double waterViscosity(double kelvin)
{
    return 2.414e-5 * std::pow(10.0, 247.8 / (kelvin - 140.0));
}
} // namespace

double vantHoffFactor(double temperature, double temRef, double molEntKJ)
{
    return std::exp(-molEntKJ / kGasConstantKJ * (1.0 / (temperature + kKelvin) - 1.0 / (temRef + kKelvin)));
}

double henryCoefficient(const Volatility &v, double molarMass, double temperature)
{
    if (v.preVapRef <= 0 || v.slbWatRef <= 0)
        return 0;
    const double pressure = v.preVapRef * vantHoffFactor(temperature, v.temRefVap, v.molEntVap);   // Pa
    const double solubility = v.slbWatRef * vantHoffFactor(temperature, v.temRefSlb, v.molEntSlb); // g/m3
    // P M / (R T) is the saturated vapour concentration in g/m3.
    return pressure * molarMass / (kGasConstantJ * (temperature + kKelvin)) / solubility;
}

double airDiffusionFactor(double temperature, double temRef)
{
    return std::pow((temperature + kKelvin) / (temRef + kKelvin), 1.75);
}

double waterDiffusionFactor(double temperature, double temRef)
{
    const double t = temperature + kKelvin, tRef = temRef + kKelvin;
    return t / tRef * waterViscosity(tRef) / waterViscosity(t);
}

double volatilisationConductance(double henry, double layer, double airDiffusion, double halfDepth,
                                 double soilGasDiffusion, double soilLiquidDiffusion)
{
    if (henry <= 0 || airDiffusion <= 0)
        return 0;
    // Resistances per gas concentration, d/cm: the boundary layer, then the half compartment where the
    // pore water carries the compound beside the soil air (as gas concentration, divided by KH).
    const double layerResistance = layer / airDiffusion;
    const double soilConductance = soilGasDiffusion + soilLiquidDiffusion / henry;
    if (soilConductance <= 0)
        return 0;
    return henry / (layerResistance + halfDepth / soilConductance);
}

} // namespace vados
