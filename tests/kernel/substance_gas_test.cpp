// The gas phase and the temperature relations of the substance solver: the
// relative diffusion relations, van 't Hoff factors and the Henry coefficient,
// sorption that follows the temperature, and volatilisation from a closed column
// against the plane-sheet solution with surface evaporation (Crank 1975); the
// volatilised mass in the run's log and yearly balances.
#include "kernel_run.h"
#include "sample_run.h"
#include "solute_column.h"
#include "substance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <sstream>

using namespace vados;
using namespace vados::test;

// Values computed by hand from the published forms.
TEST(RelativeDiffusion, PublishedFormsAtAFewPoints)
{
    struct Case {
        const char *name;
        DiffusionRelation relation;
        double phase, porosity, expected;
    };
    const Case cases[] = {
        {"Millington-Quirk 1960", {DiffusionModel::MillingtonQuirk, 10.0 / 3.0, 2}, 0.3, 0.45, 0.0892577267},
        {"Millington-Quirk 1961", {DiffusionModel::MillingtonQuirk, 2, 2.0 / 3.0}, 0.2, 0.5, 0.0634960421},
        {"Currie", {DiffusionModel::Currie, 2.5, 3}, 0.2, 0.45, 0.02},
        {"Troeh", {DiffusionModel::Troeh, 0.05, 1.5}, 0.3, 0.45, 0.1349971516},
        {"Troeh below its threshold", {DiffusionModel::Troeh, 0.05, 1.5}, 0.04, 0.45, 0},
        {"Troeh at the whole pore space", {DiffusionModel::Troeh, 0.05, 1.5}, 1, 1, 1},
        {"phase absent", {DiffusionModel::Currie, 2.5, 3}, 0, 0.45, 0},
        {"phase absent, Millington-Quirk", {DiffusionModel::MillingtonQuirk, 2, 2.0 / 3.0}, 0, 0.45, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(relativeDiffusion(c.relation, c.phase, c.porosity), c.expected, 1e-9) << c.name;
}

// 95 kJ/mol from 20 to 10 degrees C: 0.252436. Henry coefficient of 1e-3 Pa, 300 g/mol, 100 mg/L at 20
// degrees C: P M / (R T S) = 1.230896e-6; at 10 degrees C with 95 kJ/mol for the vapour pressure and
// 27 kJ/mol for the solubility it falls to 0.386491 of that.
TEST(GasPhase, VantHoffFactorAndHenryCoefficient)
{
    EXPECT_NEAR(vantHoffFactor(10, 20, 95), 0.2524358917, 1e-9);
    EXPECT_NEAR(vantHoffFactor(5, 20, -20), 1.5566398339, 1e-9);
    EXPECT_EQ(vantHoffFactor(20, 20, 95), 1.0);
    Volatility v;
    v.preVapRef = 1e-3, v.slbWatRef = 100, v.molEntVap = 95, v.molEntSlb = 27;
    EXPECT_NEAR(henryCoefficient(v, 300, 20) / 1.230895931e-6, 1, 1e-8);
    EXPECT_NEAR(henryCoefficient(v, 300, 10) / henryCoefficient(v, 300, 20), 0.3864910004, 1e-9);
    v.preVapRef = 0;
    EXPECT_EQ(henryCoefficient(v, 300, 20), 0);
}

// A closed compartment whose temperature changes from step to step: the sorption coefficient follows
// van 't Hoff (-20 kJ/mol: 1.55664 times the reference at 5 against 20 degrees C), the liquid
// concentration the isotherm at the new temperature, and the mass stays what it was.
TEST(GasPhase, SorptionFollowsTheTemperatureWithoutChangingTheMass)
{
    Column col(1, 1, 0, 0);
    std::fill(col.faces.begin(), col.faces.end(), 0.0);
    CompoundProperties p = compound("P", 1e30, 2.0);
    p.molEntSor = -20;
    SoluteSystem s(col.soil, {{p, {}, {}}}, {});
    s.setContent(0, {1.0}, col.thetaVec);
    for (double t : {20.0, 5.0, 30.0, 5.0}) {
        std::vector<double> temperature{t};
        SoluteForcing f = col.forcing(0.5, {});
        f.temperature = &temperature;
        s.step(f);
        const double kf = 2.0 * vantHoffFactor(t, 20, -20);
        EXPECT_NEAR(s.liquid(0, 0), 1.0 / (0.4 + 1.5 * kf), 1e-12) << t;
        EXPECT_NEAR(s.total(0, 0), 1.0, 1e-13) << t;
    }
    EXPECT_NEAR(vantHoffFactor(5, 20, -20), 1.55664, 1e-5);
    expectBalanceClosed(s, 1.0);
}

namespace
{

// Fraction left in a layer of thickness l with a uniform start, no flux at the bottom and loss at the
// surface proportional to the concentration there (Crank 1975, eq. 4.54):
// sum 2 B^2 exp(-b_n^2 D t / l^2) / (b_n^2 (b_n^2 + B^2 + B)), b_n tan b_n = B, B = l alpha / D.
double fractionLeft(double biot, double dOverL2, double t)
{
    double sum = 0;
    for (int n = 0; n < 400; ++n) {
        double lo = n * M_PI, hi = n * M_PI + M_PI / 2 - 1e-15;
        for (int it = 0; it < 200; ++it) {
            const double mid = 0.5 * (lo + hi);
            (mid * std::tan(mid) < biot ? lo : hi) = mid;
        }
        const double b = 0.5 * (lo + hi);
        sum += 2 * biot * biot * std::exp(-b * b * dOverL2 * t) / (b * b * (b * b + biot * biot + biot));
    }
    return sum;
}

} // namespace

// A closed 10 cm column, no water flow, theta 0.2 of a porosity 0.45, Kd 0.5 cm3/g, Henry coefficient
// 0.0123 (1e-1 Pa, 300 g/mol, 1 mg/L), diffusion 0.43 m2/d in air and 4.3e-5 m2/d in water with the
// Millington-Quirk (1960) relations: the compound diffuses in air and water to the surface and leaves
// through the air boundary layer. A thin layer lets the soil control the loss, a thick one the layer.
// Tolerance 3e-4 of the mass (measured at most 6.7e-5 on a 0.2 cm grid with 0.01 d steps).
TEST(GasPhase, VolatilisationFromAClosedColumn)
{
    struct Case {
        const char *name;
        double layer; // cm
    };
    const Case cases[] = {{"thin boundary layer", 0.5}, {"thick boundary layer", 200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Column col(10, 0.2, 0, 0);
        std::fill(col.faces.begin(), col.faces.end(), 0.0);
        col.thetaVec.assign(col.n, 0.2);
        col.soil.airBoundaryLayer = c.layer;
        CompoundProperties p = compound("P", 1e30, 0.5);
        p.volatility.preVapRef = 0.1, p.volatility.slbWatRef = 1;
        p.cofDifAirRef = 4300, p.cofDifWatRef = 0.43;
        SoluteSystem s(col.soil, {{p, {}, {}}}, {});
        s.setContent(0, std::vector<double>(col.n, 0.1), col.thetaVec); // mass 1
        const double kh = henryCoefficient(p.volatility, 300, 20);
        const double air = 0.25, theta = 0.2;
        const double dEff = 4300 * kh * std::pow(air, 10.0 / 3.0) / (0.45 * 0.45) +
                            0.43 * std::pow(theta, 10.0 / 3.0) / (0.45 * 0.45); // per liquid concentration
        const double capacity = theta + air * kh + 1.5 * 0.5;
        const double biot = 10 * kh / (c.layer / 4300) / dEff, dOverL2 = dEff / capacity / 100;
        const double dt = 0.01;
        int step = 0;
        for (double t : {2.0, 10.0, 40.0}) {
            for (; step * dt < t - 1e-9; ++step)
                s.step(col.forcing(dt, {}));
            EXPECT_NEAR(s.balance(0).stored, fractionLeft(biot, dOverL2, t), 3e-4) << "t " << t;
        }
        EXPECT_NEAR(s.gas(0, 3) / s.liquid(0, 3), kh, 1e-15);
        EXPECT_GT(s.balance(0).volatilised, 0.1);
        expectBalanceClosed(s, 1.0);
    }
}

// A whole run of the sample with a volatile persistent parent (10 Pa, DT50 100 d, boundary layer 1 cm): the
// volatilised mass is logged in R.LOG and written in column 11 of the yearly SubstanceBalance records of
// R.sum (4 significant digits) and in R.out's cumulative volatilisation flux, and the run's balance stays
// closed.
TEST(GasPhase, WholeRunReportsTheVolatilisedMass)
{
    TempDir dir;
    auto lines = sampleInputLines();
    replaceLine(lines, "DT50Ref_Sub1", "100.                DT50Ref_Sub1 (d)");
    replaceLine(lines, "PreVapRef_Sub1", "10.                 PreVapRef_Sub1 (Pa)");
    replaceLine(lines, "ThiAirBouLay", "0.01                ThiAirBouLay (m)");
    replaceLine(lines, "print_THETA_VPRF",
                keyLine("Yes", "print_FLMGASVOL") + "\r\n" + keyLine("Yes", "print_CONGAS"));
    const auto input = writeSampleRun(dir.path(), lines);
    ASSERT_EQ(runKernel(input.string()), kExitClean);

    double logged = -1, relativeError = -1;
    for (const std::string &l : readLines(dir.path() / "123.LOG")) {
        if (l.rfind("  Volatilised ", 0) == 0)
            logged = leadingNumber(l.substr(l.find_last_of(' ') + 1));
        const std::string rel = "  Balance error relative to the mass applied, formed and stored: ";
        if (l.rfind(rel, 0) == 0)
            relativeError = leadingNumber(l.substr(rel.size()));
    }
    EXPECT_GE(relativeError, 0);
    EXPECT_LE(relativeError, 1e-4); // per cent: 1e-6 of the mass
    double applied = 0, volatilised = 0;
    int records = 0;
    for (const std::string &l : readLines(dir.path() / "123.sum")) {
        if (l.empty() || l[0] == '*' || l.find(" SubstanceBalance_Sub1") == std::string::npos)
            continue;
        std::istringstream in(l);
        std::vector<std::string> w{std::istream_iterator<std::string>(in), {}};
        ASSERT_EQ(w.size(), 13u) << l;
        applied += leadingNumber(w[4]);
        volatilised += leadingNumber(w[10]);
        ++records;
    }
    EXPECT_EQ(records, 2); // two years
    EXPECT_GT(volatilised, 0.01 * applied);
    EXPECT_NEAR(volatilised, logged, 2e-3 * logged);

    double printed = -1, soilAir = -1;
    for (const std::string &l : readLines(dir.path() / "123.out")) {
        std::istringstream in(l);
        std::vector<std::string> w{std::istream_iterator<std::string>(in), {}};
        if (w.size() >= 4 && w[2] == "FLMGASVOL_Sub1")
            printed = leadingNumber(w[3]); // cumulative since the start: the last record holds the total
        if (w.size() >= 4 && w[2] == "CONGAS_Sub1")
            soilAir = std::max(soilAir, leadingNumber(w[3]));
    }
    EXPECT_NEAR(printed, logged, 2e-3 * logged);
    EXPECT_GT(soilAir, 0);
}
