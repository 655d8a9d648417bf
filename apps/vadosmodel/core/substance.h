// Transport and fate of the compounds of a run: convection-dispersion in the
// liquid phase, diffusion in the liquid and gas phases, Freundlich equilibrium
// sorption, first-order transformation with temperature and moisture
// corrections, formation of metabolites and volatilisation at the surface.
// Amounts are mass per cm2 of soil surface, concentrations mass per cm3 of
// liquid (any mass unit, used consistently), contents mass per cm3 of soil.
#pragma once
#include "anchored_power.h"
#include "gas_phase.h"
#include "relative_diffusion.h"
#include "tridiagonal.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace vados
{

struct CompoundProperties {
    std::string code;
    double molarMass = 300;                     // g/mol
    double dt50Ref = 1e30;                      // d, at temRefTra and optimum moisture
    double temRefTra = 20;                      // degrees C
    double molEntTra = 65.4;                    // kJ/mol
    bool optimumMoisture = true;                // false: the Walker relation applies
    double cntLiqTraRef = 0.3, expLiqTra = 0.7; // kg water per kg dry soil, -
    double kf = 0;                              // Freundlich coefficient at conLiqRef, cm3/g
    double conLiqRef = 1;                       // mass/cm3
    double expFre = 1;
    double cofDifWatRef = 0; // cm2/d, diffusion in free water
    double cofDifAirRef = 0; // cm2/d, diffusion in free air
    double temRefDif = 20;   // degrees C, of both diffusion coefficients
    double molEntSor = 0;    // kJ/mol, van 't Hoff enthalpy of the Freundlich coefficient
    double temRefSor = 20;   // degrees C
    Volatility volatility;   // no vapour pressure: no gas phase
    double facUpt = 0;       // concentration in the uptake stream relative to the pore water
    double cofDesRat = 0;    // 1/d, exchange with the non-equilibrium sorption domain
    double facSorNeqEql = 0; // non-equilibrium capacity relative to the equilibrium isotherm
};

// A molar fraction of the parent's transformation that becomes the daughter.
struct FormationLink {
    std::size_t parent = 0, daughter = 0;
    double molarFraction = 0;
};

// The soil as the solute sees it, per compartment, top down.
struct SoluteSoil {
    std::vector<double> dz, dist; // cm; dist: centre to centre below node i (n-1)
    std::vector<double> rho;      // dry bulk density, g/cm3
    std::vector<double> thetaSat; // for the relative diffusion
    std::vector<double> lenDis;   // dispersion length, cm
    DiffusionRelations diffusion; // relative diffusion in the liquid and the gas phase
    double airBoundaryLayer = 1;  // cm, laminar air layer above the surface
};

struct CompoundSetup {
    CompoundProperties props;
    std::vector<double> facZTra, facZSor; // depth factors per compartment; empty means 1
};

// Drainage systems a run can have (levels 1 to 5).
constexpr std::size_t kDrainageSystems = 5;

struct CompoundBalance {
    double storedStart = 0, applied = 0, formed = 0, transformed = 0, takenUp = 0, drained = 0, leached = 0,
           stored = 0;      // mass/cm2
    double volatilised = 0; // mass/cm2, through the air boundary layer at the surface
    // The drained mass per drainage system (level - 1), when the forcing splits the drainage by system.
    std::array<double, kDrainageSystems> drainedBySystem{};
    // Storage change minus net gain: zero for a conserving solver.
    double error() const
    {
        return stored - storedStart -
               (applied + formed - transformed - takenUp - drained - leached - volatilised);
    }
};

// Inputs of one solute step: the water flow of the same interval.
struct SoluteForcing {
    double dt = 0;                                 // d
    const std::vector<double> *faceFlux;           // cm/d downward, n+1 faces
    const std::vector<double> *thetaOld;           // at the start of the step
    const std::vector<double> *thetaNew;           // at its end
    const std::vector<double> *temperature;        // degrees C per compartment; null: every relation at its
                                                   // reference temperature (Henry's at TemRefVap)
    std::vector<double> surfaceInflux;             // mass/cm2/d per compound entering at the top
    const std::vector<double> *uptake = nullptr;   // root water uptake, 1/d per compartment
    const std::vector<double> *drainage = nullptr; // lateral drainage, 1/d per compartment
    // The same drainage per system (index level - 1), summing to `drainage`; may be null.
    const std::array<std::vector<double>, kDrainageSystems> *drainageBySystem = nullptr;
};

// exp(-E/R (1/T - 1/Tref)) of a rate with its activation energy E (kJ/mol): the same form as van 't Hoff's.
inline double arrheniusFactor(double temperature, double temRef, double molEntKJ)
{
    return vantHoffFactor(temperature, temRef, molEntKJ);
}
double walkerFactor(double theta, double thetaRef, double exponent);

class SoluteSystem
{
public:
    // Daughters must come after their parents, so one pass per step forms them from
    // the parent's transformation of the same step.
    SoluteSystem(SoluteSoil soil, std::vector<CompoundSetup> compounds, std::vector<FormationLink> links);

    // Total contents (mass/cm3 soil) at the start, with the water contents they sit in.
    void setContent(std::size_t compound, const std::vector<double> &total, const std::vector<double> &theta);
    void step(const SoluteForcing &f);
    // An application or deposition into one compartment (mass/cm2), at the water content there.
    void add(std::size_t compound, std::size_t node, double amount, double theta);

    // Management: initial contents of both sorption domains (mass/cm3 soil each); tillage, which makes each
    // domain's content uniform over the compartments whose centre lies above `depth` (cm).
    void setContents(std::size_t compound, const std::vector<double> &equilibrium,
                     const std::vector<double> &nonEquilibrium, const std::vector<double> &theta);
    void mixLayer(double depth, const std::vector<double> &theta);

    std::size_t compoundCount() const { return m_c.size(); }
    const CompoundBalance &balance(std::size_t compound) const { return m_balance[compound]; }
    double liquid(std::size_t compound, std::size_t node) const { return m_cLiq[compound][node]; }
    // Total content: pore water, soil air and both sorbed domains, mass per cm3 of soil.
    double total(std::size_t compound, std::size_t node) const { return m_total[compound][node]; }
    // Concentration in the soil air, mass per cm3 of air, at the temperature of the last step.
    double gas(std::size_t compound, std::size_t node) const
    {
        return m_henry[compound][node] * m_cLiq[compound][node];
    }
    // Volatilisation flux of the last step, mass/cm2/d.
    double volatilisationFlux(std::size_t compound) const { return m_volatilisationFlux[compound]; }
    // Content sorbed in the non-equilibrium domain, mass per cm3 of soil.
    double nonEquilibrium(std::size_t compound, std::size_t node) const
    {
        return m_soil.rho[node] * m_sorbedNeq[compound][node];
    }
    // Sorbed content (mass/g) at a liquid concentration, for the compound and node.
    double sorbed(std::size_t compound, std::size_t node, double cLiq) const;
    long iterations() const { return m_iterations; }
    // Mass that crossed each compartment face downward since the start (mg/cm2; n+1 faces, the first
    // being the surface).
    const std::vector<double> &faceMass(std::size_t compound) const { return m_faceMass[compound]; }
    // The part of faceMass carried by diffusion in the soil air; at the surface, minus the volatilised mass.
    const std::vector<double> &faceGasMass(std::size_t compound) const { return m_faceGasMass[compound]; }

private:
    double liquidAt(std::size_t compound, std::size_t node, double total, double theta) const;
    // Liquid and gas storage per liquid concentration: theta + air-filled porosity x KH.
    double fluidCapacity(std::size_t compound, std::size_t node, double theta) const;
    void updateTemperatureFactors(const std::vector<double> *temperature);
    // The same isotherm as sorbed(), for the solver's iterations: its power continued from the last one.
    void sorbedWithSlope(std::size_t compound, std::size_t node, double c, double &x, double &dx);
    double sorbedSlope(std::size_t compound, std::size_t node, double cLiq) const;
    void solveCompound(std::size_t i, const SoluteForcing &f, const std::vector<double> &source);
    // Newton's first guess for compound i: its last step's change carried on (none after a jump).
    void firstGuess(std::size_t i, double dt);

    SoluteSoil m_soil;
    std::vector<CompoundSetup> m_c;
    std::vector<FormationLink> m_links;
    std::vector<std::vector<double>> m_cLiq, m_total, m_transformedStep, m_faceMass, m_faceGasMass;
    std::vector<std::vector<double>> m_sorbedNeq; // mass per g of soil
    std::vector<CompoundBalance> m_balance;
    std::vector<double> m_volatilisationFlux;
    // Per compound and compartment at the current temperature: transformation rate (1/d, before the
    // moisture factor), Freundlich coefficient (cm3/g, with its depth factor), Henry coefficient and the
    // diffusion coefficients in free water and free air (cm2/d). Recomputed only when the temperature
    // changes, which is once per weather interval.
    std::vector<std::vector<double>> m_rate, m_kf, m_henry, m_difWat, m_difAir;
    std::vector<double> m_factorTemperature;
    // Relative diffusion of the step in the liquid and the gas phase: faces 0..n-2, then the top compartment.
    std::vector<double> m_relLiquid, m_relGas;
    std::vector<RelativeDiffusionAt> m_relLiquidAt, m_relGasAt; // the relations at the same places
    std::vector<double> m_satAt;                                // and their porosities
    bool m_anyGas = false;
    bool m_factorsAtReference = false;
    long m_iterations = 0;
    // Per compound: concentrations at the start of its last step and that step's length, for the
    // first guess; a length of 0 where an application, tillage or new content broke the history.
    std::vector<std::vector<double>> m_cLiqBefore;
    std::vector<double> m_lastDt;
    std::vector<std::vector<AnchoredPower>> m_freundlich; // (c / ConLiqRef)^N per compound and compartment
    std::vector<double> m_lowChord; // per compound: the isotherm's (relative) value where its chord starts
    // Working arrays of one step, kept so that the time loop allocates nothing.
    struct Work {
        std::vector<double> source, sink, rate, capacity, cond, gasCond, wUp, weight;
        std::vector<double> totalOld, neqOld, eqOld, next, sorbed, sorbedSlope;
        Tridiagonal sys;
    } m_work;
};

} // namespace vados
