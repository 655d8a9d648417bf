// The substance solver against closed-form solutions: convection-dispersion with
// linear sorption and decay (van Genuchten and Alves 1982), the parent-metabolite
// chain (Bateman 1910), the temperature and moisture relations, and closed mass
// balances for Freundlich compounds.
#include "solute_column.h"
#include "substance.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vados;
using namespace vados::test;

namespace
{

// Flux-type inlet into a semi-infinite column, R c_t = D c_zz - v c_z - mu c with
// mu = k R (decay of the total content): van Genuchten and Alves (1982).
double fluxInlet(double z, double t, double v, double d, double r, double k)
{
    if (t <= 0)
        return 0;
    const double s = 2 * std::sqrt(d * r * t);
    if (k == 0)
        return 0.5 * std::erfc((r * z - v * t) / s) +
               std::sqrt(v * v * t / (M_PI * d * r)) *
                   std::exp(-std::pow(r * z - v * t, 2) / (4 * d * r * t)) -
               0.5 * (1 + v * z / d + v * v * t / (d * r)) * std::exp(v * z / d) *
                   std::erfc((r * z + v * t) / s);
    const double mu = k * r, u = v * std::sqrt(1 + 4 * mu * d / (v * v));
    return v / (v + u) * std::exp((v - u) * z / (2 * d)) * std::erfc((r * z - u * t) / s) +
           v / (v - u) * std::exp((v + u) * z / (2 * d)) * std::erfc((r * z + u * t) / s) +
           v * v / (2 * mu * d) * std::exp(v * z / d - mu * t / r) * std::erfc((r * z + v * t) / s);
}

// Concentration-type (first-type) inlet, c = c0 held at the surface, same equation: Ogata and Banks (1961)
// without decay, van Genuchten and Alves (1982) with it.
double concentrationInlet(double z, double t, double v, double d, double r, double k)
{
    if (t <= 0)
        return 0;
    const double s = 2 * std::sqrt(d * r * t), u = v * std::sqrt(1 + 4 * k * r * d / (v * v));
    return 0.5 * (std::exp((v - u) * z / (2 * d)) * std::erfc((r * z - u * t) / s) +
                  std::exp((v + u) * z / (2 * d)) * std::erfc((r * z + u * t) / s));
}

} // namespace

// Arrhenius with 65.4 kJ/mol: 10 degrees C against 20 gives 0.38764. Walker with
// exponent 0.7: half the reference moisture gives 0.5^0.7, wetter soil 1.
TEST(Transformation, TemperatureAndMoistureFactors)
{
    EXPECT_NEAR(arrheniusFactor(10, 20, 65.4), 0.38764, 5e-6);
    EXPECT_NEAR(arrheniusFactor(20, 20, 65.4), 1.0, 1e-15);
    EXPECT_NEAR(walkerFactor(0.15, 0.30, 0.7), std::pow(0.5, 0.7), 1e-12);
    EXPECT_EQ(walkerFactor(0.35, 0.30, 0.7), 1.0);
    EXPECT_EQ(walkerFactor(0.0, 0.30, 0.7), 0.0);
}

// v 1 cm/d, D 5 cm2/d, R 6 (theta 0.4, rho 1.5, Kd 4/3 cm3/g), flux inlet with
// c0 = 1. Published points with decay ln2/30 per day: 0.214161 at 10 cm, 60 d and
// 0.0380840 at 30 cm, 180 d. Pulse: inlet open for 20 days (superposition).
// Tolerance 1e-3 in c/c0 (measured at most 3.2e-4) on a 0.5 cm grid with 0.05 d steps.
TEST(Transport, AgainstFluxInletSolutions)
{
    struct Case {
        const char *name;
        double dt50;  // d; huge: no decay
        double pulse; // d the inlet stays open; 0: continuous
        double z, t;  // cm, d
    };
    const Case cases[] = {
        {"decay published 1", 30, 0, 10, 60},  {"decay published 2", 30, 0, 30, 180},
        {"decay shallow", 30, 0, 2.25, 20},    {"no decay", 1e30, 0, 10, 60},
        {"no decay deep", 1e30, 0, 30, 180},   {"pulse with decay", 30, 20, 10, 60},
        {"pulse no decay", 1e30, 20, 20, 120},
    };
    const double v = 1, d = 5, r = 6;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Column col(300, 0.5, v * 0.4, d / v);
        SoluteSystem s(col.soil, {{compound("P", k.dt50, 4.0 / 3.0), {}, {}}}, {});
        const double dt = 0.05, c0 = 1;
        const int steps = int(std::lround(k.t / dt));
        for (int i = 0; i < steps; ++i) {
            const bool open = k.pulse == 0 || (i + 0.5) * dt < k.pulse;
            s.step(col.forcing(dt, {open ? col.q * c0 : 0.0}));
        }
        const double kRate = k.dt50 > 1e20 ? 0 : std::log(2.0) / k.dt50;
        double expected = fluxInlet(k.z, k.t, v, d, r, kRate);
        if (k.pulse > 0)
            expected -= fluxInlet(k.z, k.t - k.pulse, v, d, r, kRate);
        const size_t node = size_t(k.z / col.dz);
        // Interpolate between the centres around z.
        const double zl = col.depthOf(node - 1), w = (k.z - zl) / col.dz;
        const double got = (1 - w) * s.liquid(0, node - 1) + w * s.liquid(0, node);
        EXPECT_NEAR(got, expected, 1e-3);
        expectBalanceClosed(s, s.balance(0).applied);
    }
    EXPECT_NEAR(fluxInlet(10, 60, 1, 5, 6, std::log(2.0) / 30), 0.214161, 1e-6);
    EXPECT_NEAR(fluxInlet(30, 180, 1, 5, 6, std::log(2.0) / 30), 0.0380840, 1e-7);
}

// The first-type solution holds for the flux-averaged concentration of a column fed through a flux-type
// inlet (Parker and van Genuchten 1984): the mass crossing a face per water crossing it. Same column as
// above, with and without decay; the solver's face mass over the last step against c/c0 at mid-step.
// The two analytical solutions are also checked against each other, c_f = c_r - (D/v) dc_r/dz.
// Tolerance 1e-3 in c/c0 (measured at most 5.3e-4).
TEST(Transport, FluxAveragedConcentrationAgainstConcentrationInletSolution)
{
    const double v = 1, d = 5, r = 6, dt = 0.05;
    struct Sample {
        double z, t; // cm, d
    };
    const Sample samples[] = {{2, 10}, {10, 60}, {20, 120}, {30, 180}}; // in time order
    for (const double dt50 : {30.0, 1e30}) {
        SCOPED_TRACE(dt50);
        const double k = dt50 > 1e20 ? 0 : std::log(2.0) / dt50;
        Column col(300, 0.5, v * 0.4, d / v);
        SoluteSystem s(col.soil, {{compound("P", dt50, 4.0 / 3.0), {}, {}}}, {});
        double t = 0;
        for (const Sample &p : samples) {
            const size_t face = size_t(std::lround(p.z / col.dz));
            std::vector<double> before;
            for (; t < p.t - 1e-9; t += dt) {
                before = s.faceMass(0);
                s.step(col.forcing(dt, {col.q}));
            }
            const double flux = (s.faceMass(0)[face] - before[face]) / dt;
            const double expected = concentrationInlet(p.z, p.t - dt / 2, v, d, r, k);
            EXPECT_NEAR(flux / col.q, expected, 1e-3) << "z " << p.z << " t " << p.t;
            const double h = 1e-4, resident = fluxInlet(p.z, p.t, v, d, r, k);
            const double gradient =
                (fluxInlet(p.z + h, p.t, v, d, r, k) - fluxInlet(p.z - h, p.t, v, d, r, k)) / (2 * h);
            EXPECT_NEAR(resident - d / v * gradient, concentrationInlet(p.z, p.t, v, d, r, k), 1e-7);
        }
        expectBalanceClosed(s, s.balance(0).applied);
    }
}

// Closed column, no flow: parent DT50 30 d, metabolite DT50 100 d, molar fraction
// 0.5, molar masses 300 and 200. The metabolite's total mass at 60 d from a unit
// parent mass is 0.19512093, whatever its sorption; here it is Freundlich 0.9.
TEST(Transformation, ParentMetaboliteChain)
{
    Column col(10, 1, 0, 0);
    std::fill(col.faces.begin(), col.faces.end(), 0.0);
    CompoundProperties met = compound("M", 100, 2.0, 0.9, 200);
    SoluteSystem s(col.soil, {{compound("P", 30, 1.0, 0.8), {}, {}}, {met, {}, {}}}, {{0, 1, 0.5}});
    s.setContent(0, std::vector<double>(col.n, 0.1), col.thetaVec); // 0.1 per cm3 over 10 cm: mass 1
    const double dt = 0.01;
    for (int i = 0; i < 6000; ++i)
        s.step(col.forcing(dt, {}));
    EXPECT_NEAR(s.balance(0).stored, 0.25, 1e-7);
    EXPECT_NEAR(s.balance(1).stored, 0.19512093, 1e-7); // measured 1.8e-9
    EXPECT_NEAR(s.balance(1).formed, 0.5 * 200.0 / 300.0 * s.balance(0).transformed, 1e-12);
    expectBalanceClosed(s, 1.0);
}

// Steps far longer than the half-life (a very short-lived compound in a day-long
// step) neither overshoot into negative contents nor lose the decay's exactness.
TEST(Transformation, StepsLongerThanTheHalfLife)
{
    Column col(5, 1, 0, 0);
    std::fill(col.faces.begin(), col.faces.end(), 0.0);
    SoluteSystem s(col.soil, {{compound("P", 0.1, 1.0), {}, {}}}, {});
    s.setContent(0, std::vector<double>(col.n, 1.0), col.thetaVec);
    for (double dt : {0.05, 1.0, 2.0}) {
        const double before = s.balance(0).stored;
        s.step(col.forcing(dt, {}));
        EXPECT_NEAR(s.balance(0).stored, before * std::exp2(-dt / 0.1), 1e-12 * before) << dt;
        EXPECT_GE(s.total(0, 0), 0);
    }
    expectBalanceClosed(s, 5.0);
}

// Leaching of a Freundlich parent (exponent 0.7) and metabolite (0.9) after a
// short application, until concentrations fall many decades: the solver stays
// finite and non-negative and both balances close to 1e-6 of the applied mass.
TEST(Transport, FreundlichBalancesCloseAsConcentrationsVanish)
{
    Column col(100, 1, 0.5, 2);
    CompoundProperties parent = compound("P", 20, 1.0, 0.7);
    parent.conLiqRef = 1e-3;
    parent.cofDifWatRef = 0.4;
    parent.facUpt = 0.5;
    parent.optimumMoisture = false; // theta 0.4 at bulk density 1.5: 0.267 kg/kg, drier than 0.3
    CompoundProperties met = compound("M", 15, 0.5, 0.9, 150);
    met.conLiqRef = 1e-3;
    // Depth factors: transformation slows and sorption falls below 30 cm.
    std::vector<double> fTra(col.n, 1.0), fSor(col.n, 1.0);
    for (size_t j = 30; j < col.n; ++j)
        fTra[j] = 0.3, fSor[j] = 0.5;
    SoluteSystem s(col.soil, {{parent, fTra, fSor}, {met, fTra, fSor}}, {{0, 1, 0.8}});
    // Roots take water from the top 40 cm, a drain from 60 to 80 cm.
    std::vector<double> temperature(col.n, 12.0), uptake(col.n, 0.0), drainage(col.n, 0.0);
    std::fill(uptake.begin(), uptake.begin() + 40, 0.002);
    std::fill(drainage.begin() + 60, drainage.begin() + 80, 0.001);
    for (int i = 0; i < 4000; ++i) {
        SoluteForcing f = col.forcing(0.25, {i < 4 ? 0.1 / 1.0 : 0.0}); // 0.1 mass/cm2 over one day
        f.temperature = &temperature;
        f.uptake = &uptake;
        f.drainage = &drainage;
        s.step(f);
    }
    EXPECT_NEAR(s.balance(0).applied, 0.1, 1e-12);
    for (size_t i = 0; i < 2; ++i)
        for (size_t j = 0; j < col.n; ++j) {
            ASSERT_TRUE(std::isfinite(s.liquid(i, j)));
            EXPECT_GE(s.liquid(i, j), -1e-12 * 0.1);
        }
    EXPECT_LT(s.balance(0).stored, 1e-3 * 0.1); // a thousand days: nearly all gone
    EXPECT_GT(s.balance(0).leached, 0);
    EXPECT_GT(s.balance(0).takenUp, 0);
    EXPECT_GT(s.balance(0).drained, 0);
    EXPECT_EQ(s.balance(1).takenUp, 0); // no uptake factor for the metabolite
    EXPECT_GT(s.balance(1).formed, 0);
    expectBalanceClosed(s, 0.1);
}

// An application into one compartment is counted as applied and stored, and
// the liquid concentration follows the isotherm there.
TEST(Transport, AddedMassJoinsTheBalance)
{
    Column col(10, 1, 0, 0);
    SoluteSystem s(col.soil, {{compound("P", 1e30, 2.0, 0.8), {}, {}}}, {});
    s.add(0, 3, 0.05, 0.4);
    EXPECT_NEAR(s.balance(0).applied, 0.05, 1e-15);
    EXPECT_NEAR(s.total(0, 3), 0.05, 1e-15);
    const double c = s.liquid(0, 3);
    EXPECT_NEAR(0.4 * c + 1.5 * s.sorbed(0, 3, c), 0.05, 1e-12);
    s.step(col.forcing(1, {}));
    expectBalanceClosed(s, 0.05);
}

// Non-equilibrium sorption in a closed compartment with a linear isotherm (Kd 2 cm3/g, factor 0.5,
// rate 0.1/d) and no transformation: the mass moves into the slow domain as
// N(t) = N_eq (1 - exp(-lambda t)), lambda = kd (1 + rho F Kd / (theta + rho Kd)), N_eq = rho F Kd c_eq,
// while the total stays. With transformation only the equilibrium domain decays.
TEST(Transport, NonEquilibriumDomainFillsAndOnlyTheEquilibriumPartDecays)
{
    Column col(1, 1, 0, 0);
    std::fill(col.faces.begin(), col.faces.end(), 0.0);
    CompoundProperties p = compound("P", 1e30, 2.0);
    p.cofDesRat = 0.1;
    p.facSorNeqEql = 0.5;
    SoluteSystem s(col.soil, {{p, {}, {}}}, {});
    s.setContent(0, {1.0}, col.thetaVec);
    const double theta = 0.4, rho = 1.5, kd = 2.0, f = 0.5;
    const double cEq = 1.0 / (theta + rho * kd * (1 + f));
    const double lambda = 0.1 * (1 + rho * f * kd / (theta + rho * kd));
    for (int i = 0; i < 1000; ++i)
        s.step(col.forcing(0.01, {}));
    EXPECT_NEAR(s.nonEquilibrium(0, 0), rho * f * kd * cEq * (1 - std::exp(-lambda * 10)), 1e-4);
    EXPECT_NEAR(s.total(0, 0), 1.0, 1e-12);
    for (int i = 0; i < 20000; ++i)
        s.step(col.forcing(0.05, {}));
    EXPECT_NEAR(s.liquid(0, 0), cEq, 1e-9);

    // Decay of the equilibrium domain: the slow domain feeds it back only at the exchange rate.
    p.dt50Ref = 1;
    SoluteSystem d(col.soil, {{p, {}, {}}}, {});
    d.setContent(0, {1.0}, col.thetaVec);
    for (int i = 0; i < 100; ++i)
        d.step(col.forcing(0.1, {}));
    EXPECT_GT(d.total(0, 0), std::exp2(-10.0)); // slower than decay of the whole content
    EXPECT_GT(d.nonEquilibrium(0, 0), 0.5 * d.total(0, 0));
    expectBalanceClosed(d, 1.0);
}

TEST(Transport, RejectsMetaboliteBeforeParent)
{
    Column col(10, 1, 0, 0);
    EXPECT_THROW(
        SoluteSystem(col.soil, {{compound("M", 10, 0), {}, {}}, {compound("P", 10, 0), {}, {}}}, {{1, 0, 1}}),
        std::invalid_argument);
}
