// The gas phase of a compound: its partitioning between soil air and pore water
// (Henry coefficient from vapour pressure, solubility and molar mass, each at the
// soil temperature), the temperature dependence of diffusion, and the loss from
// the surface through the laminar air boundary layer.
#pragma once

namespace vados
{

// exp(-dH/R (1/T - 1/Tref)), temperatures in degrees C, dH in kJ/mol: the van 't Hoff relation of an
// equilibrium quantity with its molar enthalpy (vapour pressure, solubility, sorption coefficient).
double vantHoffFactor(double temperature, double temRef, double molEntKJ);

struct Volatility {
    double preVapRef = 0;                  // saturated vapour pressure, Pa
    double temRefVap = 20, molEntVap = 95; // degrees C, kJ/mol
    double slbWatRef = 1;                  // solubility in water, mg/L (= g/m3)
    double temRefSlb = 20, molEntSlb = 27; // degrees C, kJ/mol
};

// Dimensionless Henry coefficient (gas over liquid concentration) at a temperature:
// KH = P(T) M / (R T S(T)). Zero without vapour pressure.
double henryCoefficient(const Volatility &v, double molarMassGPerMol, double temperature);

// Diffusion coefficients relative to their values at temRef: in air proportional to T^1.75 (Fuller,
// Schettler and Giddings 1966), in water to T over the viscosity of water (Stokes-Einstein).
double airDiffusionFactor(double temperature, double temRef);
double waterDiffusionFactor(double temperature, double temRef);

// Volatilisation flux per liquid concentration in the top compartment (cm/d): the gas concentration
// there crosses half the compartment (soil air and pore water in parallel) and then the air boundary
// layer, in series. henry dimensionless; layer and halfDepth cm; airDiffusion (free air) and the soil's
// effective gas and liquid diffusion cm2/d.
double volatilisationConductance(double henry, double layer, double airDiffusion, double halfDepth,
                                 double soilGasDiffusion, double soilLiquidDiffusion);

} // namespace vados
