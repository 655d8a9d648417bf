// The lower-level parts of the solvers on their own: the tridiagonal solve, the anchored powers the
// solute solver and the relative diffusion take their isotherm and phase powers from, the water
// column's face fluxes and water contents that make every compartment's balance close, and the one
// solve a linear solute step needs.
#include "anchored_power.h"
#include "richards.h"
#include "solute_column.h"
#include "substance.h"
#include "tridiagonal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace vados;
using namespace vados::test;

// A diagonally dominant system with a known solution comes back to round-off; a zero pivot is refused.
TEST(SolverParts, TridiagonalSolvesAndRefusesAZeroPivot)
{
    const size_t n = 50;
    std::vector<double> expected(n);
    Tridiagonal sys;
    sys.resize(n);
    for (size_t i = 0; i < n; ++i) {
        expected[i] = std::sin(0.3 * static_cast<double>(i)) * 100 - 40;
        sys.lower[i] = i > 0 ? -1.5 - 0.01 * static_cast<double>(i) : 0;
        sys.upper[i] = i + 1 < n ? -2.0 : 0;
        sys.diag[i] = 4.0 + 0.1 * static_cast<double>(i % 7);
    }
    for (size_t i = 0; i < n; ++i)
        sys.rhs[i] = sys.diag[i] * expected[i] + (i > 0 ? sys.lower[i] * expected[i - 1] : 0) +
                     (i + 1 < n ? sys.upper[i] * expected[i + 1] : 0);
    std::vector<double> x;
    ASSERT_TRUE(sys.solve(x));
    for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(x[i], expected[i], 1e-12 * 100) << i;

    Tridiagonal singular;
    singular.resize(3);
    singular.diag = {1, 1, 2};
    singular.upper = {1, 0, 0};
    singular.lower = {0, 1, 0}; // the second pivot is 1 - 1 * 1 = 0
    EXPECT_FALSE(singular.solve(x));
}

// Along wandering arguments (relative steps from 1e-9 to 30 %, so the series serves some calls and
// a new anchor others) the power agrees with std::pow to a few units in the last place, for the
// exponents of Freundlich isotherms and of the relative diffusion relations.
TEST(SolverParts, AnchoredPowerAgreesWithPow)
{
    for (const double p : {0.7, 0.9, 1.0, 1.5, 2.0 / 3.0, 10.0 / 3.0, 2.5}) {
        SCOPED_TRACE(p);
        AnchoredPower power(p);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> step(-1, 1), size(-9, -0.5);
        double x = 0.3, worst = 0;
        for (int k = 0; k < 20000; ++k) {
            x *= 1 + step(rng) * std::pow(10.0, size(rng));
            x = std::clamp(x, 1e-12, 1e6);
            worst = std::max(worst, std::fabs(power(x) / std::pow(x, p) - 1));
        }
        EXPECT_LT(worst, 1e-15);
    }
}

// Every compartment's balance closes from the face fluxes of the step and the water contents it
// left (infiltration into a dry column, steps of 10 minutes), and those water contents stay within
// the iteration's tolerance of the retention curve at the heads.
TEST(SolverParts, WaterColumnFacesFillEveryCompartment)
{
    auto soil = std::make_shared<VanGenuchtenMualem>(0.102, 0.368, 0.0335, 2.0, 0.00922 * 86400, 0.5);
    const size_t n = 60;
    WaterColumn col(makeUniformGrid(60, static_cast<int>(n)),
                    std::vector<std::shared_ptr<const HydraulicModel>>(n, soil));
    col.setHead(std::vector<double>(n, -300));
    const TopCondition top{TopCondition::Flux, 1.0, 0};
    BottomCondition bottom;
    bottom.kind = BottomCondition::FreeDrainage;
    SolverSettings settings;
    settings.thetaTol = 1e-3;
    settings.maxIterations = 200;
    std::vector<double> sink(n, 0.0);
    for (size_t i = 10; i < 20; ++i)
        sink[i] = 0.01; // roots
    const double dt = 600.0 / 86400;
    double worstCell = 0, worstCurve = 0;
    for (int k = 0; k < 144; ++k) {
        const std::vector<double> before = col.theta();
        const StepOutcome r = col.step(dt, top, bottom, sink, settings);
        ASSERT_TRUE(r.converged) << "step " << k;
        const std::vector<double> &q = col.stepFaceFlux();
        EXPECT_EQ(q.front(), r.topFlux);
        EXPECT_EQ(q.back(), r.bottomFlux);
        for (size_t i = 0; i < n; ++i) {
            const double change = col.grid().dz[i] * (col.theta()[i] - before[i]);
            worstCell =
                std::max(worstCell, std::fabs(change - (q[i] - q[i + 1] - sink[i] * col.grid().dz[i]) * dt));
            worstCurve = std::max(worstCurve, std::fabs(col.theta()[i] - soil->at(col.head()[i]).theta));
        }
    }
    EXPECT_LT(worstCell, 1e-13);
    EXPECT_LT(worstCurve, settings.thetaTol);
    EXPECT_GT(col.theta()[0], soil->at(-300).theta + 0.02); // the front has wetted the top
}

// A step of a compound with a linear isotherm is one linear system: one solve per step, and the
// balance closes; a Freundlich compound on the same column needs more than one.
TEST(SolverParts, LinearSorptionTakesOneSolvePerStep)
{
    Column col(50, 1, 0.4, 2);
    for (const double expFre : {1.0, 0.9}) {
        SCOPED_TRACE(expFre);
        CompoundProperties p = compound("A", 30, 2.0, expFre);
        p.cofDifWatRef = 0.4;
        SoluteSystem s(col.soil, {{p, {}, {}}}, {});
        const int steps = 200;
        for (int i = 0; i < steps; ++i)
            s.step(col.forcing(0.05, {i < 20 ? 0.05 : 0.0}));
        if (expFre == 1)
            EXPECT_EQ(s.iterations(), steps);
        else
            EXPECT_GT(s.iterations(), steps);
        expectBalanceClosed(s, 0.05);
        EXPECT_LT(std::fabs(s.balance(0).error()), 1e-14);
    }
}
