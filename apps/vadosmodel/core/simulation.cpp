#include "simulation.h"

#include "lower_boundary.h"
#include "stop_request.h"
#include "surface_water.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vados
{
namespace
{

// Driest pressure head the soil surface reaches under evaporation (about pF 5);
// below it the soil cannot deliver the demand and evaporation falls short. The
// same limit holds a prescribed outflow at the bottom.
constexpr double kSurfaceHeadMin = -1.0e5;
// Initial heads are in equilibrium with the initial groundwater level but not
// drier than field capacity, so a deep water table does not start a desert.
constexpr double kInitialHeadMin = -330;

std::string whenText(double day)
{
    const long d = static_cast<long>(std::floor(day));
    const double minutes = std::round((day - static_cast<double>(d)) * 1440);
    char buf[64];
    formatC(buf, sizeof buf, " %02d:%02d", static_cast<int>(minutes) / 60, static_cast<int>(minutes) % 60);
    return modelDateText(d) + buf;
}

} // namespace

// Builds one table per horizon and shares it among the compartments of that horizon. The entries
// of g.horizon are indexes into s.horizons, so perHorizon must keep that order.
std::vector<std::shared_ptr<const HydraulicModel>> hydraulicModels(const Scenario &s, const Grid &g)
{
    std::vector<std::shared_ptr<const HydraulicModel>> perHorizon;
    for (const auto &h : s.horizons) {
        const VanGenuchtenMualem exact(h.thetaRes, h.thetaSat, h.alphaDry, h.n, h.kSat, h.l);
        perHorizon.push_back(std::make_shared<TabulatedHydraulics>(exact));
    }
    std::vector<std::shared_ptr<const HydraulicModel>> out;
    for (int h : g.horizon)
        out.push_back(perHorizon[h]);
    return out;
}

Simulation::Simulation(const RunInput &input)
    : m_in(input), m_s(input.scenario), m_grid(makeGrid(input.scenario.horizons)), m_crop(input.scenario)
{
    const size_t n = m_grid.size();
    m_water = std::make_unique<WaterColumn>(m_grid, hydraulicModels(m_s, m_grid));
    double gwl = -m_s.zGrwLevSta;
    if (m_s.lbo == LowerBoundaryKind::GroundwaterLevel && !m_in.lowerBoundary.empty())
        gwl = -interpolateSeries(m_in.lowerBoundary, static_cast<double>(m_s.timStart));
    std::vector<double> h(n);
    for (size_t i = 0; i < n; ++i)
        h[i] = std::max(kInitialHeadMin, m_grid.depth[i] - gwl);
    m_water->setHead(h);

    m_heat = std::make_unique<HeatColumn>(m_grid);
    for (size_t i = 0; i < n; ++i)
        m_thermalRelations.emplace_back(m_s.horizons[m_grid.horizon[i]]);
    double t0 = m_s.temLboSta;
    for (const auto &w : m_in.weather.steps)
        if (w.start >= static_cast<double>(m_s.timStart) - 1e-9) {
            t0 = w.tAir + m_s.difTem;
            break;
        }
    std::vector<double> temp(n);
    for (size_t i = 0; i < n; ++i)
        temp[i] = t0 + (m_s.temLboSta - t0) * m_grid.depth[i] / m_grid.bottom;
    m_heat->setTemperature(temp);

    m_settings.thetaTol = m_s.thetaTol;
    m_settings.maxIterations = m_s.maxItQol;
    m_settings.balanceTol = m_s.thetaTol * 0.1; // ThetaTol's share of a millimetre of water
    m_settings.startConductivityStepMax = std::max(m_settings.startConductivityStepMax, m_s.delTimQolMin);
    m_dt =
        m_s.delTimQolMin * 10 <= m_s.delTimQolMax ? std::max(m_s.delTimQolMin * 10, 1e-3) : m_s.delTimQolMax;
    m_dt = std::min(m_dt, m_s.delTimQolMax);
    m_totals.faceFlux.assign(n + 1, 0);
    if (!m_s.compoundData.empty()) {
        m_substances = std::make_unique<SubstanceRun>(m_s, m_grid);
        m_substances->setInitialContents(m_water->theta());
    }
    m_totals.uptake.assign(n, 0);
    m_totals.drainageOut.assign(n, 0);
    m_sink.assign(n, 0);
    m_dayUptake.assign(n, 0);
    m_dayDrain.assign(n, 0);
    m_uptakeRate.assign(n, 0);
    m_drainRate.assign(n, 0);
    m_rootWeights.assign(n, 0);
}

// The pointers lead into the running simulation and their targets change with later steps, so an
// observer that needs values afterwards must copy them. time is 1 after the first day and 0 for
// the day before TimStart.
ModelState Simulation::state(long day) const
{
    ModelState st;
    st.day = day;
    st.time = static_cast<double>(day + 1 - m_s.timStart);
    st.water = m_water.get();
    st.heat = m_heat.get();
    st.substances = m_substances.get();
    st.crop = &m_crop.status();
    st.uptakeRate = &m_uptakeRate;
    st.drainageRate = &m_drainRate;
    st.pond = m_pond;
    st.pondStart = m_pondStart;
    st.storageStart = m_storageStart;
    st.groundwaterDepth = m_water->groundwaterDepth();
    st.meanStep = m_dayStepCount ? m_dayStepSum / static_cast<double>(m_dayStepCount) : 0;
    st.totals = &m_totals;
    st.counts = &m_counts;
    return st;
}

// Gives the irrigation of the day in cm. The crop-driven kinds read the crop status and the heads
// as they stand, so the call has to come after the crop is advanced and before the day's water
// steps.
double Simulation::irrigationOn(long day)
{
    if (m_s.irrigation == IrrigationKind::None)
        return 0;
    if (m_s.irrigation == IrrigationKind::FromFile) {
        double sum = 0;
        for (const auto &p : m_in.irrigations)
            if (p.day == day)
                sum += p.value;
        return sum;
    }
    const CropStatus &c = m_crop.status();
    if (!c.crop || !c.crop->hasIrrigationPeriod)
        return 0;
    const int year = civilDate(day).year;
    long from = dayInYearToDay(c.crop->irrigationFrom, year), to = dayInYearToDay(c.crop->irrigationTo, year);
    // For a period from 1 November to 1 March, 15 January lies before this year's start, so the
    // start moves to last November; 15 December lies after it, so the end moves to next March.
    if (to < from) { // a period over the turn of the year
        if (day < from)
            from = dayInYearToDay(c.crop->irrigationFrom, year - 1);
        else
            to = dayInYearToDay(c.crop->irrigationTo, year + 1);
    }
    if (day < from || day > to)
        return 0;
    if (m_s.irrigation == IrrigationKind::Weekly && (day - from) % 7 != 0)
        return 0;
    const size_t node = m_grid.nodeAt(c.crop->zTensiometer);
    return m_water->head()[node] < c.crop->preHeaIrrSta ? c.crop->irgThreshold : 0;
}

void Simulation::run()
{
    // Taken once before the first pass, because m_totals also run on over all passes and the
    // balance needs both to cover the same span.
    m_storageStart = m_water->storage();
    SoilEvaporationReduction boesten(m_s.cofRedEvp, m_s.prcMinEvp);
    // Earlier passes replay the same weather, crops and applications on the soil state the previous pass
    // left, so persistent residues build up before the reported pass.
    for (int pass = 1; pass <= passes(); ++pass) {
        const bool reported = pass == passes();
        if (pass > 1 && m_substances)
            m_substances->restartPeriod();
        if (reported)
            for (auto *o : m_observers)
                o->onStart(state(m_s.timStart - 1));
        runPass(reported, boesten);
    }
    for (auto *o : m_observers)
        o->onFinish(state(m_s.timEnd));
}

void Simulation::runPass(bool reported, SoilEvaporationReduction &boesten)
{
    const auto &steps = m_in.weather.steps;
    size_t wi = 0;
    while (wi < steps.size() && steps[wi].start < static_cast<double>(m_s.timStart) - 1e-9)
        ++wi;
    for (long day = m_s.timStart; day <= m_s.timEnd; ++day) {
        if (stopRequested())
            throw StopRequested("stopped before " + modelDateText(day));
        std::vector<const WeatherStep *> &today = m_today;
        today.clear();
        while (wi < steps.size() && steps[wi].start < static_cast<double>(day + 1) - 1e-9)
            today.push_back(&steps[wi++]);
        double tMean = 0, len = 0;
        for (auto *w : today) {
            tMean += w->tAir * w->length;
            len += w->length;
        }
        tMean = len > 0 ? tMean / len : 0;
        const CropStatus &crop = m_crop.advance(day, tMean);
        if (crop.crop)
            rootWeights(*crop.crop, std::min(crop.zRoot, m_grid.bottom), m_grid.dz, m_rootWeights);
        else
            std::fill(m_rootWeights.begin(), m_rootWeights.end(), 0.0);
        const double irrigation = irrigationOn(day);
        if (m_substances) {
            // Rain and sprinkler water reaching the canopy wash compounds off it.
            double canopyWater = m_s.irrigationBySprinkler ? irrigation : 0;
            for (const WeatherStep *w : today)
                canopyWater += w->rain * m_s.facPrc;
            m_substances->startDay(day, crop, m_water->theta(), canopyWater);
        }

        std::vector<StepForcing> &forcing = m_forcing;
        forcing.resize(today.size());
        double epDay = 0, netDay = 0;
        const double lai = crop.crop ? crop.lai : 0;
        const double cover = soilCover(m_s, crop);
        for (size_t k = 0; k < today.size(); ++k) {
            const WeatherStep &w = *today[k];
            const double p = w.rain * m_s.facPrc, irr = k == 0 ? irrigation : 0;
            const double etp = w.etRef * m_s.facEvp * (crop.crop ? crop.facCrp : m_s.facEvpSol);
            const double exposed = p + (m_s.irrigationBySprinkler ? irr : 0);
            const double held = crop.crop ? interception(exposed, lai, cover, crop.crop->cofIntCrp) : 0;
            const double heldIrr = exposed > 0 ? held * (exposed - p) / exposed : 0;
            const double demand = std::max(0.0, etp - held);
            const double tp = demand * cover;
            const double ep = demand - tp;
            m_totals.precipitation += p;
            m_totals.irrigation += irr;
            m_totals.interceptedPrecipitation += held - heldIrr;
            m_totals.interceptedIrrigation += heldIrr;
            m_totals.evaporationSoilPotential += ep;
            m_totals.transpirationPotential += tp;
            forcing[k] = {(p + irr - held) / w.length, ep / w.length, tp / w.length, w.tAir};
            epDay += ep;
            netDay += p + irr - held;
        }
        const double allowed = boesten.allowance(epDay, netDay);
        const double ratio = epDay > 0 ? allowed / epDay : 1;
        std::fill(m_dayUptake.begin(), m_dayUptake.end(), 0.0);
        std::fill(m_dayDrain.begin(), m_dayDrain.end(), 0.0);
        m_dayStepCount = 0;
        m_dayStepSum = 0;
        for (size_t k = 0; k < today.size(); ++k) {
            forcing[k].evaporation *= ratio;
            const double a = std::max(today[k]->start, static_cast<double>(day));
            const double b = std::min(today[k]->start + today[k]->length, static_cast<double>(day + 1));
            if (b > a)
                runInterval(a, b, forcing[k]);
        }
        m_uptakeRate = m_dayUptake; // cm per cm over one day: 1/d
        m_drainRate = m_dayDrain;
        for (auto *o : m_observers) {
            if (reported)
                o->onDayEnd(state(day));
            else
                o->onWarmUpDayEnd(state(day));
        }
    }
}

void Simulation::runInterval(double start, double end, const StepForcing &f)
{
    double t = start;
    while (t < end - 1e-10) {
        double dt = std::min(m_dt, end - t);
        if (end - (t + dt) < m_s.delTimQolMin)
            dt = end - t;
        if (tryStep(t, dt, f)) {
            t += dt;
        } else {
            ++m_counts.rejected;
            if (dt <= m_s.delTimQolMin * (1 + 1e-9)) {
                const size_t node = m_lastWorstNode;
                throw ConvergenceFailure(
                    "the water flow solver did not converge on " + whenText(t) + " (day " +
                    formatNumber(std::round((t - static_cast<double>(m_s.timStart)) * 1e4) / 1e4) +
                    " since TimStart) with the smallest time step DelTimQolMin; the largest change was at "
                    "depth " +
                    formatNumber(m_grid.depth[node] / 100) +
                    " m. Raise MaxItQol, lower DelTimQolMin, or check the soil parameters of that depth");
            }
            m_dt = std::max(m_s.delTimQolMin, dt / 2);
        }
        if (stopRequested())
            throw StopRequested("stopped at " + whenText(t));
    }
    std::vector<ThermalProperties> &props = m_thermal;
    props.resize(m_grid.size());
    for (size_t i = 0; i < m_grid.size(); ++i)
        props[i] = m_thermalRelations[i](m_water->theta()[i]);
    m_heat->step(end - start, f.tAir + m_s.difTem, props);
}

bool Simulation::tryStep(double t, double dt, const StepForcing &f)
{
    const size_t n = m_grid.size();
    const double gwl0 = m_water->groundwaterDepth();
    const std::vector<double> &h0 = m_water->head(); // the state at the step's start: read before any solve
    m_thetaBefore = m_water->theta();

    // Sinks: root water uptake and lateral drainage, fixed over the step.
    std::fill(m_sink.begin(), m_sink.end(), 0.0);
    double uptake = 0;
    const CropStatus &crop = m_crop.status();
    if (crop.crop && f.transpiration > 0)
        for (size_t i = 0; i < n; ++i)
            if (m_rootWeights[i] > 0) {
                m_sink[i] =
                    f.transpiration * m_rootWeights[i] * feddesReduction(h0[i], *crop.crop, f.transpiration);
                uptake += m_sink[i] * m_grid.dz[i];
            }
    std::vector<double> &rootSink = m_stepUptake; // the root part of the sinks, for the solutes too
    rootSink = m_sink;
    std::array<double, 5> drain{};
    for (const auto &d : m_s.drainage) {
        drain[d.level - 1] = drainageFlux(d, gwl0, m_grid.bottom);
        // Kept per system as well, so the solutes can tell which drains carried them.
        std::vector<double> &bySystem = m_stepDrainBySystem[d.level - 1];
        bySystem.assign(n, 0.0);
        addDrainageSink(m_grid, gwl0, d.zDra, drain[d.level - 1], bySystem);
        for (size_t i = 0; i < n; ++i)
            m_sink[i] += bySystem[i];
    }
    BottomCondition bottom = bottomCondition(m_s, m_in.lowerBoundary, m_grid, t + dt, gwl0);
    if (bottom.kind == BottomCondition::Flux && bottom.flux > 0) {
        // A prescribed outflow the soil cannot deliver: where it would need a head at the bottom face
        // below the driest head the soil reaches, that head is the condition and the outflow falls short.
        const size_t b = n - 1;
        const double k = std::max(m_water->conductivity()[b], 1e-30);
        if (h0[b] + m_grid.dz[b] / 2 * (1 - bottom.flux / k) < kSurfaceHeadMin)
            bottom = BottomCondition{BottomCondition::Head, 0, kSurfaceHeadMin};
    }

    auto surfaceHead = [&](double q) {
        const double k = std::max(m_water->conductivity()[0], 1e-30);
        return m_water->head()[0] - m_grid.dz[0] / 2 * (1 - q / k);
    };
    // Whether a ponded surface (head 0) would take less than q: the head condition's face conductivity
    // is the mean of the top compartment's and the saturated one, so where this says no, the ponded
    // solution would infiltrate more than arrives and the step would come back to the flux solution.
    auto pondedTakesLess = [&](double q) {
        const double kFace = 0.5 * (m_water->conductivity()[0] + m_water->model(0).at(0).k);
        return kFace * (1 - m_water->head()[0] / (m_grid.dz[0] / 2)) < q;
    };
    auto rollback = [&]() { m_water->undoLastStep(); }; // of a converged solve the step does not keep

    const double available = m_pond / dt + f.netInput - f.evaporation;
    const TopCondition top{TopCondition::Flux, available, 0};
    StepOutcome r;
    double pond = 0, evaporation = 0;
    if (available >= 0) {
        // Water on the surface, or more arriving than the soil takes (the flux
        // solution would need a positive surface head): the surface ponds.
        bool ponded = m_pond > 0;
        const bool fluxTried = !ponded;
        StepOutcome fluxOutcome;
        if (fluxTried) {
            r = fluxOutcome = m_water->step(dt, top, bottom, m_sink, m_settings);
            ponded = !r.converged || (surfaceHead(available) > 0 && pondedTakesLess(available));
            if (ponded && r.converged) {
                m_water->setAside(); // the soil may take it all after all: then this is the step
                rollback();
            }
        }
        if (ponded) {
            const TopCondition head{TopCondition::Head, 0, std::max(0.0, m_pond)};
            StepOutcome rp = m_water->step(dt, head, bottom, m_sink, m_settings);
            const double p = m_pond + (f.netInput - f.evaporation - rp.topFlux) * dt;
            if (rp.converged && p >= 0) {
                r = rp;
                pond = p;
            } else {
                // The soil takes all there is: the surface does not pond after all. The flux
                // solution, when it was tried already from the same state, comes out the same.
                if (rp.converged)
                    rollback();
                if (!fluxTried)
                    r = m_water->step(dt, top, bottom, m_sink, m_settings);
                else if ((r = fluxOutcome).converged)
                    m_water->takeBack();
            }
        }
        evaporation = f.evaporation * dt;
    } else {
        r = m_water->step(dt, top, bottom, m_sink, m_settings);
        if (r.converged && surfaceHead(available) < kSurfaceHeadMin) {
            // The surface is too dry to deliver the demand.
            rollback();
            r = m_water->step(dt, TopCondition{TopCondition::Head, 0, kSurfaceHeadMin}, bottom, m_sink,
                              m_settings);
        }
        evaporation = m_pond + f.netInput * dt - r.topFlux * dt;
    }
    m_lastWorstNode = r.worstNode;
    if (!r.converged)
        return false;
    if (m_s.lbo == LowerBoundaryKind::FluxOfLevel && dt > m_s.delTimQolMin * (1 + 1e-9) &&
        std::fabs(m_water->groundwaterDepth() - gwl0) > m_s.gwlTol) {
        rollback(); // the flux depends on the level: take smaller steps while it moves fast
        return false;
    }
    const double runoff = std::max(0.0, pond - m_s.zPndMax);
    m_pond = pond - runoff;

    WaterTotals &w = m_totals;
    w.infiltration += r.topFlux * dt;
    w.runoff += runoff;
    w.evaporationSoil += evaporation;
    w.transpiration += uptake * dt;
    w.bottom += r.bottomFlux * dt;
    for (int k = 0; k < 5; ++k)
        w.drainage[k] += drain[k] * dt;
    // Face fluxes from Darcy's law of the final solve; with the water contents it left, every
    // compartment's balance closes, and so does every layer's, each from its own terms.
    const std::vector<double> &q = m_water->stepFaceFlux();
    const auto &theta = m_water->theta();
    m_stepFlux = q;
    m_stepDrain.resize(n);
    double stored = 0, sunk = 0;
    for (size_t i = 0; i <= n; ++i)
        w.faceFlux[i] += q[i] * dt;
    for (size_t i = 0; i < n; ++i) {
        stored += m_grid.dz[i] * (theta[i] - m_thetaBefore[i]);
        sunk += m_sink[i] * m_grid.dz[i] * dt;
        m_stepDrain[i] = m_sink[i] - rootSink[i];
        w.uptake[i] += rootSink[i] * m_grid.dz[i] * dt;
        w.drainageOut[i] += (m_sink[i] - rootSink[i]) * m_grid.dz[i] * dt;
        m_dayUptake[i] += rootSink[i] * dt;
        m_dayDrain[i] += (m_sink[i] - rootSink[i]) * dt;
    }
    w.balanceError += stored - ((r.topFlux - r.bottomFlux) * dt - sunk);
    if (m_substances) {
        // The solutes move with the water of this step: the same face fluxes and sinks, so the
        // water they sit in is the water the balances count.
        SoluteForcing sf{dt, &m_stepFlux, &m_thetaBefore, &theta, &m_heat->temperature(), {}};
        sf.uptake = &m_stepUptake;
        sf.drainage = &m_stepDrain;
        if (!m_s.drainage.empty())
            sf.drainageBySystem = &m_stepDrainBySystem;
        m_substances->step(sf);
    }

    ++m_counts.steps;
    m_counts.iterations += r.iterations;
    m_counts.laggedConductivity += r.startConductivity;
    m_counts.smallestStep = std::min(m_counts.smallestStep, dt);
    ++m_dayStepCount;
    m_dayStepSum += dt;
    if (r.iterations <= 3)
        m_dt = std::min(dt * 1.5, m_s.delTimQolMax);
    else if (r.iterations > m_settings.maxIterations * 2 / 3)
        m_dt = std::max(dt * 0.7, m_s.delTimQolMin);
    else
        m_dt = std::max(m_dt, dt);
    return true;
}

} // namespace vados
