// Transport and fate of the compounds of a run: convection-dispersion in the
// liquid phase, Freundlich equilibrium sorption, first-order transformation
// with temperature and moisture corrections, and formation of metabolites.
// Amounts are mass per cm2 of soil surface, concentrations mass per cm3 of
// liquid (any mass unit, used consistently), contents mass per cm3 of soil.
#pragma once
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
};

struct CompoundSetup {
    CompoundProperties props;
    std::vector<double> facZTra, facZSor; // depth factors per compartment; empty means 1
};

struct CompoundBalance {
    double storedStart = 0, applied = 0, formed = 0, transformed = 0, takenUp = 0, drained = 0, leached = 0,
           stored = 0; // mass/cm2
    // Storage change minus net gain: zero for a conserving solver.
    double error() const
    {
        return stored - storedStart - (applied + formed - transformed - takenUp - drained - leached);
    }
};

// Inputs of one solute step: the water flow of the same interval.
struct SoluteForcing {
    double dt = 0;                                 // d
    const std::vector<double> *faceFlux;           // cm/d downward, n+1 faces
    const std::vector<double> *thetaOld;           // at the start of the step
    const std::vector<double> *thetaNew;           // at its end
    const std::vector<double> *temperature;        // degrees C per compartment; null: reference temperature
    std::vector<double> surfaceInflux;             // mass/cm2/d per compound entering at the top
    const std::vector<double> *uptake = nullptr;   // root water uptake, 1/d per compartment
    const std::vector<double> *drainage = nullptr; // lateral drainage, 1/d per compartment
};

double arrheniusFactor(double temperature, double temRef, double molEntKJ);
double walkerFactor(double theta, double thetaRef, double exponent);
// Relative diffusion in the liquid phase (Millington and Quirk 1960).
double millingtonQuirkLiquid(double theta, double thetaSat);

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
    double total(std::size_t compound, std::size_t node) const { return m_total[compound][node]; }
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

private:
    double liquidAt(std::size_t compound, std::size_t node, double total, double theta) const;
    void sorbedWithSlope(std::size_t compound, std::size_t node, double c, double &x, double &dx) const;
    double sorbedSlope(std::size_t compound, std::size_t node, double cLiq) const;
    void solveCompound(std::size_t i, const SoluteForcing &f, const std::vector<double> &source);

    SoluteSoil m_soil;
    std::vector<CompoundSetup> m_c;
    std::vector<FormationLink> m_links;
    std::vector<std::vector<double>> m_cLiq, m_total, m_transformedStep, m_faceMass;
    std::vector<std::vector<double>> m_sorbedNeq; // mass per g of soil
    std::vector<CompoundBalance> m_balance;
    long m_iterations = 0;
};

} // namespace vados
