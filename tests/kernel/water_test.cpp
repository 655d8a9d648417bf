// The water solver against published solutions. Each test states its
// tolerance and where the reference comes from.
#include "richards.h"
#include "soil_hydraulics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace vados;

namespace
{

std::vector<std::shared_ptr<const HydraulicModel>> uniform(std::shared_ptr<const HydraulicModel> m, size_t n)
{
    return std::vector<std::shared_ptr<const HydraulicModel>>(n, m);
}

// Runs to `until` days with steps growing from dtStart to dtMax, halving on failure.
void runFor(WaterColumn &col, double until, double dtStart, double dtMax, const TopCondition &top,
            const BottomCondition &bottom, SolverSettings settings = {})
{
    const std::vector<double> sink(col.grid().size(), 0);
    double t = 0, dt = dtStart;
    while (t < until - 1e-12) {
        dt = std::min(dt, until - t);
        const StepOutcome r = col.step(dt, top, bottom, sink, settings);
        if (!r.converged) {
            dt /= 2;
            ASSERT_GT(dt, 1e-12) << "no convergence at t=" << t;
            continue;
        }
        t += dt;
        if (r.iterations <= 8)
            dt = std::min(dt * 1.5, dtMax);
    }
}

// The loam of the unit-gradient case, 200 cm deep, at a uniform initial head.
WaterColumn loamColumn(size_t compartments, double initialHead)
{
    auto loam = std::make_shared<VanGenuchtenMualem>(0.078, 0.43, 0.036, 1.56, 24.96, 0.5);
    WaterColumn col(makeUniformGrid(200, static_cast<int>(compartments)), uniform(loam, compartments));
    col.setHead(std::vector<double>(compartments, initialHead));
    return col;
}

} // namespace

// Under steady downward flux q and free drainage the profile tends to the head
// where K(h) = q (unit gradient). Loam of the issue: thetaR 0.078, thetaS 0.43,
// alpha 0.036 /cm, n 1.56, Ks 24.96 cm/d, l 0.5, q 0.1 cm/d -> h -69.96 cm,
// theta 0.2724. Tolerance: 0.05 cm in h and 1e-4 in theta everywhere.
TEST(WaterVerification, UnitGradientSteadyProfileUnderFreeDrainage)
{
    WaterColumn col = loamColumn(100, -300);
    TopCondition top{TopCondition::Flux, 0.1, 0};
    BottomCondition bottom;
    bottom.kind = BottomCondition::FreeDrainage;
    SolverSettings s;
    s.thetaTol = 1e-7;
    runFor(col, 3000, 0.01, 2, top, bottom, s);
    for (size_t i = 0; i < 100; ++i) {
        EXPECT_NEAR(col.head()[i], -69.96, 0.05) << "node " << i;
        EXPECT_NEAR(col.theta()[i], 0.2724, 1e-4) << "node " << i;
    }
}

// Without flux at the top and a water table held at 150 cm depth, heads tend
// to hydrostatic equilibrium h(d) = d - 150 cm. Tolerance 1e-3 cm.
TEST(WaterVerification, HydrostaticEquilibriumAboveAWaterTable)
{
    WaterColumn col = loamColumn(80, -100);
    TopCondition top{TopCondition::Flux, 0, 0};
    BottomCondition bottom;
    bottom.kind = BottomCondition::Head;
    bottom.head = 200 - 150;
    SolverSettings s;
    s.thetaTol = 1e-7;
    s.headTol = 1e-4;
    runFor(col, 50000, 1e-3, 500, top, bottom, s);
    for (size_t i = 0; i < 80; ++i)
        EXPECT_NEAR(col.head()[i], col.grid().depth[i] - 150, 1e-3) << "node " << i;
    EXPECT_NEAR(col.groundwaterDepth(), 150, 1e-3);
}

// Celia, Bouloutas and Zarba (1990), infiltration into a dry column:
// thetaS 0.368, thetaR 0.102, alpha 0.0335 /cm, n 2, Ks 0.00922 cm/s,
// h = -1000 cm initially and at the bottom, -75 cm at the top, 100 cm deep,
// 1 day. The mixed form keeps the mass balance ratio (storage change over net
// boundary inflow) at 1 for every time step size, where the head form drifts.
// Tolerance: |ratio - 1| < 1e-6 for steps from 10 s to 1 h; the front
// position agrees between step sizes within one compartment.
TEST(WaterVerification, CeliaMassBalanceAtSeveralTimeSteps)
{
    auto soil = std::make_shared<VanGenuchtenMualem>(0.102, 0.368, 0.0335, 2.0, 0.00922 * 86400, 0.5);
    std::vector<double> fronts;
    for (double dtSeconds : {10.0, 120.0, 600.0, 3600.0}) {
        SCOPED_TRACE(dtSeconds);
        WaterColumn col(makeUniformGrid(100, 100), uniform(soil, 100));
        col.setHead(std::vector<double>(100, -1000));
        TopCondition top{TopCondition::Head, 0, -75};
        BottomCondition bottom;
        bottom.kind = BottomCondition::Head;
        bottom.head = -1000;
        SolverSettings s;
        s.thetaTol = 1e-6;
        s.maxIterations = 200;
        const double dt = dtSeconds / 86400;
        const double storage0 = col.storage();
        double inflow = 0;
        const std::vector<double> sink(100, 0);
        for (int k = 0; k < static_cast<int>(std::lround(86400 / dtSeconds)); ++k) {
            const StepOutcome r = col.step(dt, top, bottom, sink, s);
            ASSERT_TRUE(r.converged) << "step " << k;
            inflow += (r.topFlux - r.bottomFlux) * dt;
        }
        const double ratio = (col.storage() - storage0) / inflow;
        EXPECT_NEAR(ratio, 1.0, 1e-6);
        size_t front = 0;
        while (front < 100 && col.head()[front] > -500)
            ++front;
        fronts.push_back(col.grid().depth[front]);
    }
    for (double f : fronts)
        EXPECT_NEAR(f, fronts.front(), 1.0 + 1e-9);
    EXPECT_GT(fronts.front(), 40.0); // the front has moved well into the column after a day
    EXPECT_LT(fronts.front(), 80.0);
}

namespace
{
// Srivastava and Yeh (1991): with K = Ks e^(alpha h) and theta = thetaR +
// (thetaS - thetaR) e^(alpha h), K* = K/Ks obeys a linear equation. In
// Z = alpha z (z up from the water table, h = 0 at z = 0) and
// T = alpha Ks t / (thetaS - thetaR): K*_T = K*_ZZ + K*_Z. The steady state of
// flux a (in units of Ks) is a + (1 - a) e^-Z; after the top flux changes to b
// the transient w = K* - (b + (1 - b) e^-Z) is e^(-Z/2 - T/4) times a sine
// series in the eigenvalues of tan(lambda L) = -2 lambda; its coefficients
// are projections of the initial difference, computed here by quadrature.
class SrivastavaYeh
{
public:
    SrivastavaYeh(double alpha, double kSat, double dTheta, double length, double a, double b)
        : m_alpha(alpha), m_ks(kSat), m_dt(dTheta), m_L(alpha * length), m_a(a), m_b(b)
    {
        for (int n = 0; n < 400; ++n) {
            // root of f(l) = sin(lL) + 2 l cos(lL) in ((n + 1/2) pi / L, (n + 1) pi / L)
            double lo = (n + 0.5) * M_PI / m_L + 1e-12, hi = (n + 1) * M_PI / m_L - 1e-12;
            auto f = [&](double l) { return std::sin(l * m_L) + 2 * l * std::cos(l * m_L); };
            for (int it = 0; it < 200; ++it) {
                const double mid = 0.5 * (lo + hi);
                (f(lo) * f(mid) <= 0 ? hi : lo) = mid;
            }
            const double l = 0.5 * (lo + hi);
            // c_n = int v0 sin / int sin^2 with v0 = e^(Z/2) (a - b)(1 - e^-Z); Simpson's rule.
            const int m = 4000;
            double num = 0;
            for (int k = 0; k <= m; ++k) {
                const double z = m_L * k / m;
                const double w = (k == 0 || k == m) ? 1 : (k % 2 ? 4 : 2);
                num += w * std::exp(z / 2) * (m_a - m_b) * (1 - std::exp(-z)) * std::sin(l * z);
            }
            num *= m_L / m / 3;
            const double den = m_L / 2 - std::sin(2 * l * m_L) / (4 * l);
            m_lambda.push_back(l);
            m_c.push_back(num / den);
        }
    }
    // Pressure head (cm) at height z (cm) above the water table after t days.
    double head(double z, double t) const
    {
        const double Z = m_alpha * z, T = m_alpha * m_ks * t / m_dt;
        double v = 0;
        for (size_t n = 0; n < m_lambda.size(); ++n)
            v += m_c[n] * std::sin(m_lambda[n] * Z) * std::exp(-m_lambda[n] * m_lambda[n] * T);
        const double k = m_b + (1 - m_b) * std::exp(-Z) + std::exp(-Z / 2 - T / 4) * v;
        return std::log(k) / m_alpha;
    }

private:
    double m_alpha, m_ks, m_dt, m_L, m_a, m_b;
    std::vector<double> m_lambda, m_c;
};
} // namespace

// Their wetting case: 100 cm column, alpha 0.1 /cm, thetaS 0.40, thetaR 0.06,
// Ks 1 cm/h, top flux raised from 0.1 to 0.9 cm/h, water table at the bottom.
// Tolerance: 0.2 cm in head at every node after 5, 10 and 20 hours on a 1 cm grid.
TEST(WaterVerification, SrivastavaYehTransientInfiltration)
{
    const double ks = 24; // cm/d
    auto soil = std::make_shared<GardnerExponential>(0.06, 0.40, 0.1, ks);
    const SrivastavaYeh exact(0.1, ks, 0.34, 100, 0.1, 0.9);
    const int n = 100;
    WaterColumn col(makeUniformGrid(100, n), uniform(soil, n));
    std::vector<double> h0(n);
    for (int i = 0; i < n; ++i)
        h0[i] = exact.head(100 - col.grid().depth[i], 0);
    col.setHead(h0);
    TopCondition top{TopCondition::Flux, 0.9 * ks, 0};
    BottomCondition bottom;
    bottom.kind = BottomCondition::Head;
    bottom.head = 0;
    SolverSettings s;
    s.thetaTol = 1e-7;
    s.headTol = 1e-4;
    double done = 0;
    for (double hours : {5.0, 10.0, 20.0}) {
        runFor(col, hours / 24 - done, 1e-4, 0.002, top, bottom, s);
        done = hours / 24;
        double worst = 0;
        for (int i = 0; i < n; ++i)
            worst = std::max(worst, std::fabs(col.head()[i] - exact.head(100 - col.grid().depth[i], done)));
        EXPECT_LT(worst, 0.2) << "worst " << worst << " after " << hours << " h";
    }
}

// The run uses tabulated soil functions; they must stay close to the exact
// van Genuchten-Mualem curves over the whole range of heads a run meets.
// Tolerances: water content 5e-6, conductivity and capacity 5e-4 relative.
TEST(WaterVerification, TabulatedSoilFunctionsFollowTheExactCurves)
{
    struct Soil {
        double tr, ts, alpha, n, ks, l;
    } soils[] = {{0.078, 0.43, 0.036, 1.56, 24.96, 0.5},
                 {0.045, 0.43, 0.145, 2.68, 712.8, 0.5},
                 {0.068, 0.38, 0.008, 1.09, 4.8, 0.5},
                 {0.01, 0.5, 0.02, 1.3, 10, -1.0}};
    for (const auto &s : soils) {
        const VanGenuchtenMualem exact(s.tr, s.ts, s.alpha, s.n, s.ks, s.l);
        const TabulatedHydraulics table(exact);
        for (double lh = -3; lh <= 7; lh += 0.0137) {
            const double h = -std::pow(10, lh);
            const auto a = exact.at(h), b = table.at(h);
            EXPECT_NEAR(b.theta, a.theta, 5e-6) << "h " << h;
            // relative, or negligibly small where the soil is so dry that K is below 1e-12 cm/d
            EXPECT_LE(std::fabs(b.k - a.k), 5e-4 * a.k + 1e-12) << "h " << h << " n " << s.n;
            EXPECT_LE(std::fabs(b.capacity - a.capacity), 5e-4 * a.capacity + 1e-12)
                << "h " << h << " n " << s.n;
        }
        EXPECT_EQ(table.at(5).theta, s.ts);
        EXPECT_EQ(table.at(0).k, s.ks);
    }
}
