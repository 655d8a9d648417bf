#include "substance.h"

#include "tridiagonal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vados
{

namespace
{
// Below this fraction of ConLiqRef the Freundlich isotherm continues as the chord
// through zero: its slope stays finite, so concentrations can approach zero (and
// the solver can pass through small undershoots) without breaking the balance.
constexpr double kLinearBelow = 1e-9;
// Upper bound on the linearisation rounds per compound and step; when it is reached, the last
// iterate is used.
constexpr int kMaxIterations = 60;
} // namespace

// Slows transformation in dry soil. At half the reference moisture with an exponent of 0.7 the
// factor is 0.5^0.7, about 0.62; at or above the reference, or without a positive reference, it is
// 1.
double walkerFactor(double theta, double thetaRef, double exponent)
{
    if (thetaRef <= 0 || theta >= thetaRef)
        return 1.0;
    return std::pow(std::max(theta, 0.0) / thetaRef, exponent);
}

SoluteSystem::SoluteSystem(SoluteSoil soil, std::vector<CompoundSetup> compounds,
                           std::vector<FormationLink> links)
    : m_soil(std::move(soil)), m_c(std::move(compounds)), m_links(std::move(links))
{
    const size_t n = m_soil.dz.size();
    if (m_soil.rho.size() != n || m_soil.thetaSat.size() != n || m_soil.lenDis.size() != n ||
        m_soil.dist.size() + 1 != n)
        throw std::invalid_argument(
            "solute soil: every compartment needs density, porosity and dispersion length");
    for (const FormationLink &l : m_links)
        if (l.parent >= l.daughter || l.daughter >= m_c.size())
            throw std::invalid_argument("formation fractions: a metabolite must be listed after its parent");
    for (CompoundSetup &c : m_c) {
        if (c.facZTra.empty())
            c.facZTra.assign(n, 1.0);
        if (c.facZSor.empty())
            c.facZSor.assign(n, 1.0);
    }
    m_cLiq.assign(m_c.size(), std::vector<double>(n, 0.0));
    m_total = m_cLiq;
    m_transformedStep = m_cLiq;
    m_faceMass.assign(m_c.size(), std::vector<double>(n + 1, 0.0));
    m_faceGasMass = m_faceMass;
    m_sorbedNeq = m_cLiq;
    m_balance.assign(m_c.size(), {});
    m_volatilisationFlux.assign(m_c.size(), 0.0);
    m_rate = m_kf = m_henry = m_difWat = m_difAir = m_cLiq;
    m_cLiqBefore = m_cLiq;
    for (const CompoundSetup &c : m_c) {
        m_freundlich.emplace_back(n, AnchoredPower(c.props.expFre));
        m_lowChord.push_back(std::pow(kLinearBelow, c.props.expFre));
    }
    for (size_t j = 0; j < n; ++j) {
        const double sat =
            j + 1 == n ? m_soil.thetaSat[0] : 0.5 * (m_soil.thetaSat[j] + m_soil.thetaSat[j + 1]);
        m_satAt.push_back(sat);
        m_relLiquidAt.emplace_back(m_soil.diffusion.liquid, sat);
        m_relGasAt.emplace_back(m_soil.diffusion.gas, sat);
    }
    m_anyGas = std::any_of(m_c.begin(), m_c.end(), [](const CompoundSetup &c) {
        return c.props.volatility.preVapRef > 0 && c.props.cofDifAirRef > 0;
    });
    m_lastDt.assign(m_c.size(), 0.0);
    updateTemperatureFactors(nullptr);
}

void SoluteSystem::updateTemperatureFactors(const std::vector<double> *temperature)
{
    if (temperature ? !m_factorsAtReference && *temperature == m_factorTemperature : m_factorsAtReference)
        return;
    m_factorsAtReference = !temperature;
    m_factorTemperature = temperature ? *temperature : std::vector<double>{};
    for (size_t j = 0; j < m_soil.dz.size(); ++j) {
        // Without a temperature every relation stands at its own reference temperature.
        auto at = [&](double ref) { return temperature ? (*temperature)[j] : ref; };
        // The diffusion factors depend on the temperature alone: compounds with the same reference
        // temperature share them.
        double difRef = NAN, wat = 0, air = 0;
        for (size_t i = 0; i < m_c.size(); ++i) {
            const CompoundProperties &p = m_c[i].props;
            m_rate[i][j] = std::log(2.0) / p.dt50Ref *
                           arrheniusFactor(at(p.temRefTra), p.temRefTra, p.molEntTra) * m_c[i].facZTra[j];
            m_kf[i][j] = p.kf * m_c[i].facZSor[j] * vantHoffFactor(at(p.temRefSor), p.temRefSor, p.molEntSor);
            m_henry[i][j] = henryCoefficient(p.volatility, p.molarMass, at(p.volatility.temRefVap));
            if (!(p.temRefDif == difRef)) {
                difRef = p.temRefDif;
                wat = waterDiffusionFactor(at(p.temRefDif), p.temRefDif);
                air = airDiffusionFactor(at(p.temRefDif), p.temRefDif);
            }
            m_difWat[i][j] = p.cofDifWatRef * wat;
            m_difAir[i][j] = p.cofDifAirRef * air;
        }
    }
}

double SoluteSystem::fluidCapacity(size_t i, size_t node, double theta) const
{
    // Mass held in water and air per unit of liquid concentration. With theta 0.30, saturation
    // 0.40 and a Henry coefficient of 0.01 it is 0.30 + 0.10 * 0.01 = 0.301. The max stops a theta
    // slightly above saturation from counting as negative air.
    return theta + std::max(m_soil.thetaSat[node] - theta, 0.0) * m_henry[i][node];
}

double SoluteSystem::sorbed(size_t i, size_t node, double c) const
{
    const CompoundProperties &p = m_c[i].props;
    const double k = m_kf[i][node];
    if (k == 0)
        return 0;
    if (p.expFre == 1)
        return k * c;
    const double low = kLinearBelow * p.conLiqRef;
    if (c < low)
        return k * p.conLiqRef * m_lowChord[i] * c / low;
    return k * p.conLiqRef * std::pow(c / p.conLiqRef, p.expFre);
}

double SoluteSystem::sorbedSlope(size_t i, size_t node, double c) const
{
    const CompoundProperties &p = m_c[i].props;
    const double k = m_kf[i][node];
    if (k == 0 || p.expFre == 1)
        return k;
    const double low = kLinearBelow * p.conLiqRef;
    if (c < low)
        return k * m_lowChord[i] / kLinearBelow;
    return k * p.expFre * std::pow(c / p.conLiqRef, p.expFre - 1);
}

// Inverts the equilibrium content for the concentration. The total passed in must exclude the
// non-equilibrium sorbed part. A total of zero or less returns 0.
double SoluteSystem::liquidAt(size_t i, size_t node, double total, double theta) const
{
    // The total content grows monotonically with the concentration: bisect.
    const double capacity = fluidCapacity(i, node, theta);
    // The upper bound assumes nothing is sorbed; sorption can only lower the answer. With capacity
    // 0.3, density 1.5, a linear k of 1 and total 1.8, hi is 6 and the root is 1.8 / (0.3 + 1.5) =
    // 1. The floor on the capacity avoids dividing by zero.
    double lo = 0, hi = std::max(total, 0.0) / std::max(capacity, 1e-12);
    for (int it = 0; it < 200 && hi - lo > 1e-15 * hi; ++it) {
        const double mid = 0.5 * (lo + hi);
        (capacity * mid + m_soil.rho[node] * sorbed(i, node, mid) < total ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

void SoluteSystem::sorbedWithSlope(size_t i, size_t node, double c, double &x, double &dx)
{
    // At most one power per evaluation: on the Freundlich branch the slope is N X / c.
    const CompoundProperties &p = m_c[i].props;
    if (p.expFre == 1 || c < kLinearBelow * p.conLiqRef || m_kf[i][node] == 0) {
        x = sorbed(i, node, c);
        dx = sorbedSlope(i, node, c);
        return;
    }
    x = m_kf[i][node] * p.conLiqRef * m_freundlich[i][node](c / p.conLiqRef);
    dx = p.expFre * x / c;
}

void SoluteSystem::setContent(size_t i, const std::vector<double> &total, const std::vector<double> &theta)
{
    double stored = 0;
    for (size_t j = 0; j < total.size(); ++j) {
        m_cLiq[i][j] = liquidAt(i, j, total[j], theta[j]);
        m_total[i][j] = total[j];
        stored += total[j] * m_soil.dz[j];
    }
    std::fill(m_sorbedNeq[i].begin(), m_sorbedNeq[i].end(), 0.0); // starts with the equilibrium domain only
    m_lastDt[i] = 0;
    m_balance[i] = {};
    m_balance[i].storedStart = m_balance[i].stored = stored;
}

void SoluteSystem::add(size_t i, size_t node, double amount, double theta)
{
    if (amount == 0)
        return;
    // New mass joins the equilibrium domain; the non-equilibrium domain takes it up over time.
    m_total[i][node] += amount / m_soil.dz[node];
    m_cLiq[i][node] = liquidAt(i, node, m_total[i][node] - nonEquilibrium(i, node), theta);
    m_balance[i].applied += amount;
    m_balance[i].stored += amount;
    m_lastDt[i] = 0;
}

void SoluteSystem::setContents(size_t i, const std::vector<double> &equilibrium,
                               const std::vector<double> &nonEquilibrium, const std::vector<double> &theta)
{
    // Has to come first, because it clears the non-equilibrium domain and the balance that the
    // loop then fills.
    setContent(i, equilibrium, theta);
    for (size_t j = 0; j < equilibrium.size(); ++j) {
        // The argument is a content per soil volume, while m_sorbedNeq holds mass per mass of dry
        // soil.
        m_sorbedNeq[i][j] = nonEquilibrium[j] / m_soil.rho[j];
        m_total[i][j] += nonEquilibrium[j];
        m_balance[i].storedStart += nonEquilibrium[j] * m_soil.dz[j];
    }
    m_balance[i].stored = m_balance[i].storedStart;
}

void SoluteSystem::mixLayer(double depth, const std::vector<double> &theta)
{
    size_t mixed = 0;
    double thickness = 0;
    for (double top = 0; mixed < m_soil.dz.size() && top + 0.5 * m_soil.dz[mixed] < depth; ++mixed) {
        top += m_soil.dz[mixed];
        thickness += m_soil.dz[mixed];
    }
    for (size_t i = 0; i < m_c.size() && mixed > 1; ++i) {
        double eqMass = 0, neqMass = 0;
        for (size_t j = 0; j < mixed; ++j) {
            eqMass += (m_total[i][j] - nonEquilibrium(i, j)) * m_soil.dz[j];
            neqMass += nonEquilibrium(i, j) * m_soil.dz[j];
        }
        for (size_t j = 0; j < mixed; ++j) {
            m_sorbedNeq[i][j] = neqMass / thickness / m_soil.rho[j];
            m_total[i][j] = (eqMass + neqMass) / thickness;
            m_cLiq[i][j] = liquidAt(i, j, eqMass / thickness, theta[j]);
        }
        m_lastDt[i] = 0;
    }
}

void SoluteSystem::step(const SoluteForcing &f)
{
    const size_t n = m_soil.dz.size();
    updateTemperatureFactors(f.temperature);
    // Relative diffusion at the faces and in the top half compartment (index n - 1) depends on the water
    // content only: the same for every compound.
    const std::vector<double> &th = *f.thetaNew;
    m_relLiquid.resize(n);
    m_relGas.resize(n);
    for (size_t j = 0; j < n; ++j) {
        const double theta = j + 1 == n ? th[0] : 0.5 * (th[j] + th[j + 1]);
        m_relLiquid[j] = m_relLiquidAt[j](theta);
        m_relGas[j] = m_anyGas ? m_relGasAt[j](std::max(m_satAt[j] - theta, 0.0)) : 0.0;
    }
    std::vector<double> &source = m_work.source;
    source.resize(n);
    for (size_t i = 0; i < m_c.size(); ++i) {
        std::fill(source.begin(), source.end(), 0.0);
        for (const FormationLink &l : m_links)
            if (l.daughter == i) {
                const double massRatio = m_c[i].props.molarMass / m_c[l.parent].props.molarMass;
                for (size_t j = 0; j < n; ++j)
                    source[j] +=
                        l.molarFraction * massRatio * m_transformedStep[l.parent][j] / (m_soil.dz[j] * f.dt);
            }
        solveCompound(i, f, source);
    }
}

void SoluteSystem::firstGuess(size_t i, double dt)
{
    std::vector<double> &c = m_cLiq[i], &before = m_cLiqBefore[i];
    const double r = m_lastDt[i] > 0 ? std::min(dt / m_lastDt[i], 1.0) : 0.0;
    for (size_t j = 0; j < c.size(); ++j) {
        const double start = c[j];
        if (r > 0)
            c[j] = std::max(0.0, start + r * (start - before[j]));
        before[j] = start;
    }
    m_lastDt[i] = dt;
}

void SoluteSystem::solveCompound(size_t i, const SoluteForcing &f, const std::vector<double> &source)
{
    const size_t n = m_soil.dz.size();
    const std::vector<double> &q = *f.faceFlux, &th = *f.thetaNew;
    const CompoundProperties &p = m_c[i].props;
    const std::vector<double> &henry = m_henry[i], &difWat = m_difWat[i], &difAir = m_difAir[i];
    const double influx = i < f.surfaceInflux.size() ? f.surfaceInflux[i] : 0.0;
    const bool gasPhase = p.volatility.preVapRef > 0 && p.cofDifAirRef > 0;

    // Rate constants and face conductances do not depend on the concentration.
    // Liquid leaving sideways: drains carry the pore water, roots a fraction of it.
    Work &w = m_work;
    std::vector<double> &sink = w.sink, &rate = w.rate, &capacity = w.capacity, &cond = w.cond,
                        &gasCond = w.gasCond, &wUp = w.wUp, &weight = w.weight;
    sink.resize(n);
    for (size_t j = 0; j < n; ++j)
        sink[j] = (f.drainage ? (*f.drainage)[j] : 0.0) + p.facUpt * (f.uptake ? (*f.uptake)[j] : 0.0);
    rate.resize(n);
    capacity.resize(n);
    weight.resize(n);
    cond.resize(n > 0 ? n - 1 : 0);
    gasCond.assign(cond.size(), 0.0);
    wUp.resize(cond.size());
    for (size_t j = 0; j < n; ++j) {
        const double moisture =
            p.optimumMoisture ? 1.0 : walkerFactor(th[j] / m_soil.rho[j], p.cntLiqTraRef, p.expLiqTra);
        rate[j] = m_rate[i][j] * moisture;
        capacity[j] = fluidCapacity(i, j, th[j]);
    }
    // Transformation weighted between the old and the new content so that decay alone is exact
    // over the step: centred (second order) for short steps, fully implicit for steps much longer
    // than the half-life, never a negative content.
    for (size_t j = 0; j < n; ++j) {
        const double x = rate[j] * f.dt;
        // 1/(1 - e^-x) - 1/x; below 0.01 by its series (the next term, x^7/1209600, is below 1e-20),
        // which also spares the closed form its cancellation.
        if (x < 1e-2) {
            const double x2 = x * x;
            weight[j] = 0.5 + x * (1.0 / 12 - x2 * (1.0 / 720 - x2 / 30240));
        } else {
            const double e = std::exp(-x);
            weight[j] = (x - 1 + e) / (x * (1 - e));
        }
    }
    for (size_t j = 0; j + 1 < n; ++j) {
        const double qF = q[j + 1];
        const double lenF = 0.5 * (m_soil.lenDis[j] + m_soil.lenDis[j + 1]);
        const double diffusion = 0.5 * (difWat[j] + difWat[j + 1]) * m_relLiquid[j];
        cond[j] = (lenF * std::fabs(qF) + diffusion) / m_soil.dist[j];
        if (gasPhase)
            gasCond[j] = 0.5 * (difAir[j] + difAir[j + 1]) * m_relGas[j] / m_soil.dist[j];
        // Central weights where dispersion dominates the face; upstream weights where
        // convection does, so the profile cannot oscillate.
        const double peclet = cond[j] > 0 ? std::fabs(qF) / cond[j] : 1e30;
        wUp[j] = peclet <= 2 ? 0.5 : 1.0;
    }
    // Loss to the atmosphere, proportional to the concentration in the top compartment.
    double volatilisation = 0;
    if (gasPhase && n > 0)
        volatilisation =
            volatilisationConductance(henry[0], m_soil.airBoundaryLayer, difAir[0], 0.5 * m_soil.dz[0],
                                      difAir[0] * m_relGas[n - 1], difWat[0] * m_relLiquid[n - 1]);

    std::vector<double> &c = m_cLiq[i], &total = m_total[i];
    std::vector<double> &totalOld = w.totalOld, &neqOld = w.neqOld, &eqOld = w.eqOld;
    totalOld = total;
    // Transformation acts on the equilibrium domain (liquid, gas and equilibrium-sorbed) only.
    std::vector<double> &neqSorbed = m_sorbedNeq[i];
    neqOld = neqSorbed;
    eqOld.resize(n);
    for (size_t j = 0; j < n; ++j)
        eqOld[j] = totalOld[j] - m_soil.rho[j] * neqOld[j];
    // Exchange, implicit: Xn' = (Xn + kd dt F X(c')) / (1 + kd dt).
    const double kdDt = p.cofDesRat * f.dt;
    const double keep = 1 / (1 + kdDt), gain = kdDt * p.facSorNeqEql / (1 + kdDt);
    // With a linear isotherm the step's equations are linear in c: one solve is the solution.
    const bool linear =
        p.expFre == 1 || std::all_of(m_kf[i].begin(), m_kf[i].end(), [](double k) { return k == 0; });
    firstGuess(i, f.dt);
    std::vector<double> &next = w.next, &x = w.sorbed, &dx = w.sorbedSlope;
    next.resize(n);
    x.resize(n);
    dx.resize(n);
    Tridiagonal &sys = w.sys;
    sys.resize(n);
    double lastChange = 0;
    const double perDay = 1 / f.dt; // multiplications in the loop, not divisions
    for (int it = 0; it < kMaxIterations; ++it) {
        ++m_iterations;
        for (size_t j = 0; j < n; ++j)
            sorbedWithSlope(i, j, c[j], x[j], dx[j]);
        // Plain arithmetic from here on, which the compiler can vectorise.
        for (size_t j = 0; j < n; ++j) {
            // Storage linearised about the iterate: T(c) ~ T(cm) + S (c - cm); T holds the equilibrium part
            // E(c) and the non-equilibrium sorbed part at the end of the step, implicit in the exchange.
            const double eq = capacity[j] * c[j] + m_soil.rho[j] * x[j];
            const double eqSlope = capacity[j] + m_soil.rho[j] * dx[j];
            const double neq = m_soil.rho[j] * (neqOld[j] * keep + gain * x[j]);
            const double neqSlope = m_soil.rho[j] * gain * dx[j];
            const double dz = m_soil.dz[j], decay = weight[j] * rate[j];
            sys.diag[j] = dz * ((eqSlope + neqSlope) * perDay + decay * eqSlope) + sink[j] * dz;
            sys.rhs[j] =
                dz * (((eqSlope + neqSlope) * c[j] - eq - neq) * perDay + decay * (eqSlope * c[j] - eq)) +
                dz * (totalOld[j] * perDay - (1 - weight[j]) * rate[j] * eqOld[j] + source[j]);
            sys.lower[j] = sys.upper[j] = 0;
        }
        sys.rhs[0] += influx;
        sys.diag[0] += volatilisation;
        if (q[n] > 0)
            sys.diag[n - 1] += q[n];
        for (size_t j = 0; j + 1 < n; ++j) {
            // Flux from j to j+1: qF (wa c_j + wb c_j+1) - cond (c_j+1 - c_j)
            //                     + gasCond (KH_j c_j - KH_j+1 c_j+1).
            const double qF = q[j + 1];
            const double wa = qF >= 0 ? wUp[j] : 1.0 - wUp[j], wb = 1.0 - wa;
            const double ga = gasCond[j] * henry[j], gb = gasCond[j] * henry[j + 1];
            sys.diag[j] += qF * wa + cond[j] + ga;
            sys.upper[j] += qF * wb - cond[j] - gb;
            sys.diag[j + 1] += -qF * wb + cond[j] + gb;
            sys.lower[j + 1] += -qF * wa - cond[j] - ga;
        }
        if (!sys.solve(next))
            throw std::runtime_error("solute transport: singular system for compound " + p.code);
        double change = 0, scale = 0;
        for (size_t j = 0; j < n; ++j) {
            change = std::max(change, std::fabs(next[j] - c[j]));
            scale = std::max(scale, std::fabs(next[j]));
        }
        c.swap(next); // next: the iterate the storage was linearised about
        if (linear || change <= 1e-13 * scale || scale == 0)
            break;
        // Newton converges quadratically: once the error left after this solve, estimated from the
        // last two changes, is far below the tolerance, a further solve would only confirm it.
        if (it > 0 && change < lastChange &&
            change * change * change < 1e-14 * scale * lastChange * lastChange)
            break;
        lastChange = change;
    }

    CompoundBalance &b = m_balance[i];
    double stored = 0;
    for (size_t j = 0; j < n; ++j) {
        // The sorbed content the last solve put there (linearised about its iterate), so that the
        // stored and transformed masses are exactly those its fluxes balance.
        const double sorbedNow = x[j] + dx[j] * (c[j] - next[j]);
        const double eq = capacity[j] * c[j] + m_soil.rho[j] * sorbedNow;
        neqSorbed[j] = neqOld[j] * keep + gain * sorbedNow;
        total[j] = eq + m_soil.rho[j] * neqSorbed[j];
        m_transformedStep[i][j] =
            rate[j] * ((1 - weight[j]) * eqOld[j] + weight[j] * eq) * m_soil.dz[j] * f.dt;
        b.transformed += m_transformedStep[i][j];
        b.formed += source[j] * m_soil.dz[j] * f.dt;
        b.drained += (f.drainage ? (*f.drainage)[j] : 0.0) * c[j] * m_soil.dz[j] * f.dt;
        b.takenUp += p.facUpt * (f.uptake ? (*f.uptake)[j] : 0.0) * c[j] * m_soil.dz[j] * f.dt;
        stored += total[j] * m_soil.dz[j];
    }
    if (f.drainageBySystem)
        for (size_t k = 0; k < kDrainageSystems; ++k) {
            const std::vector<double> &rate = (*f.drainageBySystem)[k];
            for (size_t j = 0; j < rate.size(); ++j)
                b.drainedBySystem[k] += rate[j] * c[j] * m_soil.dz[j] * f.dt;
        }
    m_volatilisationFlux[i] = n > 0 ? volatilisation * c[0] : 0.0;
    std::vector<double> &faces = m_faceMass[i], &gasFaces = m_faceGasMass[i];
    faces[0] += (influx - m_volatilisationFlux[i]) * f.dt;
    gasFaces[0] -= m_volatilisationFlux[i] * f.dt;
    for (size_t j = 0; j + 1 < n; ++j) {
        const double qF = q[j + 1];
        const double wa = qF >= 0 ? wUp[j] : 1.0 - wUp[j];
        const double gas = gasCond[j] * (henry[j] * c[j] - henry[j + 1] * c[j + 1]);
        faces[j + 1] += (qF * (wa * c[j] + (1 - wa) * c[j + 1]) - cond[j] * (c[j + 1] - c[j]) + gas) * f.dt;
        gasFaces[j + 1] += gas * f.dt;
    }
    faces[n] += (q[n] > 0 ? q[n] * c[n - 1] : 0.0) * f.dt;
    b.applied += influx * f.dt;
    b.volatilised += m_volatilisationFlux[i] * f.dt;
    b.leached += (q[n] > 0 ? q[n] * c[n - 1] : 0.0) * f.dt;
    b.stored = stored;
}

} // namespace vados
