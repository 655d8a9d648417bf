#include "richards.h"

#include <algorithm>
#include <cmath>

namespace vados
{

namespace
{
// A floor on the capacity: it keeps a fully saturated column solvable. It acts
// as a tiny specific storage, which the accepted water contents count as well.
constexpr double kMinCapacity = 1e-7;
} // namespace

WaterColumn::WaterColumn(Grid grid, std::vector<std::shared_ptr<const HydraulicModel>> models)
    : m_grid(std::move(grid)), m_models(std::move(models))
{
    const size_t n = m_grid.size();
    m_hIter.assign(n, -100);
    m_thetaIter.assign(n, 0);
    m_capIter = m_thetaIter;
    m_kIter = m_thetaIter;
    m_kLag = m_thetaIter;
    m_stepFlux.assign(n + 1, 0);
    m_fluxIter = m_stepFlux;
    m_sys.resize(n);
    for (double d : m_grid.dist)
        m_perDist.push_back(1 / d);
    setHead(m_hIter);
}

void WaterColumn::evaluate(const std::vector<double> &h)
{
    // One call per run of compartments that share a model (a horizon), so the lookups inline.
    const size_t n = h.size();
    for (size_t from = 0; from < n;) {
        size_t to = from + 1;
        while (to < n && m_models[to] == m_models[from])
            ++to;
        m_models[from]->evaluate(&h[from], to - from, &m_thetaIter[from], &m_capIter[from], &m_kIter[from]);
        from = to;
    }
}

void WaterColumn::setHead(const std::vector<double> &h)
{
    m_state.lastDt = 0; // a new state: nothing to extrapolate from
    m_canUndo = false;
    m_state.h = h;
    m_hIter = h;
    evaluate(h);
    m_state.theta = m_thetaIter;
    m_state.k = m_kIter;
    m_state.cap = m_capIter;
    std::fill(m_stepFlux.begin(), m_stepFlux.end(), 0.0);
}

void WaterColumn::undoLastStep()
{
    if (!m_canUndo)
        return;
    std::swap(m_state, m_before);
    m_canUndo = false;
}

void WaterColumn::setAside()
{
    m_asideState = m_state;
    m_asideBefore = m_before;
    m_asideFlux = m_stepFlux;
}

void WaterColumn::takeBack()
{
    m_state = m_asideState;
    m_before = m_asideBefore;
    m_stepFlux = m_asideFlux;
    m_canUndo = true;
}

double WaterColumn::storage() const
{
    double s = 0;
    for (size_t i = 0; i < m_state.theta.size(); ++i)
        s += m_state.theta[i] * m_grid.dz[i];
    return s;
}

double WaterColumn::storage(double from, double to) const
{
    double s = 0, top = 0;
    for (size_t i = 0; i < m_state.theta.size(); ++i) {
        const double bot = top + m_grid.dz[i];
        const double overlap = std::min(bot, to) - std::max(top, from);
        if (overlap > 0)
            s += m_state.theta[i] * overlap;
        top = bot;
    }
    return s;
}

double WaterColumn::faceFlux(size_t i) const
{
    const auto &h = m_state.h, &k = m_state.k;
    const double kf = 0.5 * (k[i] + k[i + 1]);
    return -kf * ((h[i + 1] - h[i]) / m_grid.dist[i] - 1);
}

double WaterColumn::groundwaterDepth() const
{
    const auto &h = m_state.h;
    const size_t n = h.size();
    if (h[n - 1] < 0)
        return m_grid.depth[n - 1] - h[n - 1];
    for (size_t i = n - 1; i-- > 0;) {
        if (h[i] < 0) {
            // linear between the unsaturated node i and the saturated node below
            const double f = -h[i] / (h[i + 1] - h[i]);
            return m_grid.depth[i] + f * m_grid.dist[i];
        }
    }
    return m_grid.depth[0] - h[0];
}

StepOutcome WaterColumn::step(double dt, const TopCondition &top, const BottomCondition &bottom,
                              const std::vector<double> &sink, const SolverSettings &settings)
{
    StepOutcome out = iterate(dt, top, bottom, sink, settings, Conductivity::Iterated);
    if (out.converged || dt > settings.startConductivityStepMax)
        return out;
    // Near saturation the conductivity of soils with a small n drops so steeply that
    // the Picard iteration swings between a saturated and a drained state without end.
    // Conductivities that start at the step's start and can only rise end that feedback,
    // yet a zone that saturates within the step still reaches its saturated conductivity.
    // Storage stays in water content, so the step conserves mass all the same. Only
    // short steps take this way: over a long one the lag would misplace fronts.
    const int spent = out.iterations;
    out = iterate(dt, top, bottom, sink, settings, Conductivity::Lagged);
    out.iterations += spent;
    out.startConductivity = out.converged;
    return out;
}

StepOutcome WaterColumn::iterate(double dt, const TopCondition &top, const BottomCondition &bottom,
                                 const std::vector<double> &sink, const SolverSettings &settings,
                                 Conductivity conductivity)
{
    const size_t n = m_grid.size();
    const std::vector<double> &kUsed = conductivity == Conductivity::Iterated ? m_kIter : m_kLag;
    const auto &dz = m_grid.dz;
    StepOutcome out;
    // First guess: the last step's change carried on linearly (the state itself when there is none).
    bool extrapolated = false;
    const State &s0 = m_state;
    if (s0.lastDt > 0 && s0.hPrev.size() == n) {
        const double r = std::min(dt / s0.lastDt, 1.0);
        for (size_t i = 0; i < n; ++i)
            m_hIter[i] = s0.h[i] + r * (s0.h[i] - s0.hPrev[i]);
        extrapolated = true;
        evaluate(m_hIter);
    }
    if (!extrapolated) {
        m_hIter = s0.h;
        m_thetaIter = s0.theta;
        m_kIter = s0.k;
        m_capIter = s0.cap;
    }
    const double perDay = 1 / dt; // multiplications in the loops below, not divisions
    for (int it = 1; it <= settings.maxIterations; ++it) {
        out.iterations = it;
        if (conductivity == Conductivity::Lagged)
            for (size_t i = 0; i < n; ++i)
                m_kLag[i] = it == 1 ? s0.k[i] : std::max(m_kLag[i], m_kIter[i]);
        auto &lo = m_sys.lower, &di = m_sys.diag, &up = m_sys.upper, &rhs = m_sys.rhs;
        for (size_t i = 0; i < n; ++i) {
            const double cap = std::max(m_capIter[i], kMinCapacity);
            const double a = dz[i] * cap * perDay;
            lo[i] = up[i] = 0;
            di[i] = a;
            rhs[i] = a * m_hIter[i] - dz[i] * (m_thetaIter[i] - s0.theta[i]) * perDay - sink[i] * dz[i];
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            const double kf = 0.5 * (kUsed[i] + kUsed[i + 1]);
            const double c = kf * m_perDist[i];
            di[i] += c;
            up[i] -= c;
            di[i + 1] += c;
            lo[i + 1] -= c;
            rhs[i] -= kf;     // gravity carries kf out of node i ...
            rhs[i + 1] += kf; // ... and into node i+1
        }
        // Top face.
        double topK = 0, topC = 0;
        if (top.kind == TopCondition::Flux) {
            rhs[0] += top.flux;
        } else {
            topK = 0.5 * (kUsed[0] + m_models[0]->at(top.head).k);
            topC = topK / (dz[0] / 2);
            di[0] += topC;
            rhs[0] += topC * top.head + topK;
        }
        // Bottom face.
        const size_t b = n - 1;
        double botK = 0, botC = 0, botHead = 0, botFixed = 0;
        BottomCondition::Kind bk = bottom.kind;
        if (bk == BottomCondition::Seepage)
            bk = m_hIter[b] + dz[b] / 2 >= 0 ? BottomCondition::Head : BottomCondition::Flux;
        switch (bk) {
        case BottomCondition::Flux:
            botFixed = bottom.kind == BottomCondition::Seepage ? 0 : bottom.flux;
            rhs[b] -= botFixed;
            break;
        case BottomCondition::FreeDrainage:
            botFixed = kUsed[b];
            rhs[b] -= botFixed;
            break;
        case BottomCondition::Head:
        case BottomCondition::Seepage:
            botHead = bottom.kind == BottomCondition::Seepage ? 0 : bottom.head;
            botK = 0.5 * (kUsed[b] + m_models[b]->at(botHead).k);
            botC = botK / (dz[b] / 2);
            di[b] += botC;
            rhs[b] += botC * botHead - botK;
            break;
        case BottomCondition::Cauchy:
            botC = 1 / bottom.resistance;
            botHead = m_grid.depth[b] + bottom.aquiferHead; // q = (h - depth - Haq) / R
            di[b] += botC;
            rhs[b] += botC * botHead;
            break;
        }
        if (!m_sys.solve(m_hNew))
            return out;
        double worstTheta = 0, worstHead = 0;
        m_thetaPrevIter = m_thetaIter;
        for (size_t i = 0; i < n; ++i) {
            if (!std::isfinite(m_hNew[i]))
                return out;
            // Heads are checked where the soil is saturated: there water content cannot show the change.
            const double dh = std::fabs(m_hNew[i] - m_hIter[i]);
            const bool saturated = m_hNew[i] >= 0 || m_hIter[i] >= 0;
            if ((saturated ? dh : dh * 1e-3) > worstHead) {
                worstHead = saturated ? dh : dh * 1e-3;
                out.worstNode = i;
            }
        }
        // Fluxes across the boundaries with the conductivities of this linear solve.
        if (top.kind == TopCondition::Flux)
            out.topFlux = top.flux;
        else
            out.topFlux = topC * (top.head - m_hNew[0]) + topK;
        switch (bk) {
        case BottomCondition::Head:
        case BottomCondition::Seepage:
            out.bottomFlux = botC * (m_hNew[b] - botHead) + botK;
            break;
        case BottomCondition::Cauchy:
            out.bottomFlux = botC * (m_hNew[b] - botHead);
            break;
        default:
            out.bottomFlux = botFixed;
        }
        // Face fluxes of this solve: Darcy's law with the conductivities and heads it used.
        m_fluxIter[0] = out.topFlux;
        for (size_t i = 0; i + 1 < n; ++i)
            m_fluxIter[i + 1] =
                0.5 * (kUsed[i] + kUsed[i + 1]) * ((m_hNew[i] - m_hNew[i + 1]) * m_perDist[i] + 1);
        m_fluxIter[n] = out.bottomFlux;
        m_hIter.swap(m_hNew); // m_hNew: the heads the linearisation was taken at
        m_thetaPrevIter.swap(m_thetaIter);
        m_capPrevIter.swap(m_capIter);
        m_thetaIter.resize(n);
        m_capIter.resize(n);
        evaluate(m_hIter);
        double stored = 0, taken = 0;
        for (size_t i = 0; i < n; ++i) {
            worstTheta = std::max(worstTheta, std::fabs(m_thetaIter[i] - m_thetaPrevIter[i]));
            stored += dz[i] * (m_thetaIter[i] - s0.theta[i]);
            taken += sink[i] * dz[i] * dt;
        }
        // Small changes per iteration can hide a step whose iteration still swings; its
        // water balance shows it.
        const double imbalance = std::fabs((out.topFlux - out.bottomFlux) * dt - stored - taken);
        if (worstTheta < settings.thetaTol && worstHead < settings.headTol &&
            imbalance < settings.balanceTol) {
            out.converged = true;
            accept(dt);
            return out;
        }
    }
    return out;
}

void WaterColumn::accept(double dt)
{
    // The water each compartment holds is what the final linear solve put there: theta + C dh
    // about its linearisation point, with the capacity the matrix used. The face fluxes of that
    // solve fill it exactly. theta(h) lies within the iteration's tolerance of it, but mostly on
    // one side, the side the retention curve bends to: storage read from theta(h) gained a little
    // more water every step than the fluxes brought (0.2 mm a year at the standard locations).
    // Near saturation the difference may put a compartment a few 1e-5 above thetaS; the next
    // step's solve drains that excess.
    const size_t n = m_grid.size();
    std::swap(m_before, m_state);
    m_canUndo = true;
    State &s = m_state;
    s.hPrev = m_before.h;
    s.lastDt = dt;
    s.h = m_hIter;
    s.k = m_kIter;
    s.cap = m_capIter;
    s.theta.resize(n);
    for (size_t i = 0; i < n; ++i)
        s.theta[i] = m_thetaPrevIter[i] + std::max(m_capPrevIter[i], kMinCapacity) * (m_hIter[i] - m_hNew[i]);
    m_stepFlux.swap(m_fluxIter);
}

} // namespace vados
