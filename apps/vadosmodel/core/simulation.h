// The run itself: day by day through the weather, water flow with adaptive
// steps, heat conduction, crop development, and the bookkeeping of every
// water flux so each balance can be closed and reported.
#pragma once
#include "crop_development.h"
#include "heat.h"
#include "richards.h"
#include "scenario_reader.h"
#include "substance_run.h"
#include "surface_water.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vados
{

// Amounts in cm since the start of the run.
struct WaterTotals {
    double precipitation = 0, irrigation = 0;
    double interceptedPrecipitation = 0, interceptedIrrigation = 0;
    double infiltration = 0, runoff = 0;
    double evaporationSoil = 0, evaporationSoilPotential = 0;
    double transpiration = 0, transpirationPotential = 0;
    double bottom = 0; // downward out of the profile
    std::array<double, 5> drainage{};
    double balanceError = 0;      // storage change minus net inflow, from the solver's boundary fluxes
    std::vector<double> faceFlux; // cumulative downward flux across each compartment face (n+1)
    std::vector<double> uptake, drainageOut; // per compartment
    double drainageTotal() const
    {
        return drainage[0] + drainage[1] + drainage[2] + drainage[3] + drainage[4];
    }
};

struct SolverCounts {
    long steps = 0, iterations = 0, rejected = 0;
    long laggedConductivity = 0; // steps solved with lagged conductivities (from their start)
    double smallestStep = 1e300;
};

struct ModelState {
    long day = 0;    // the day that just ended
    double time = 0; // days since TimStart at the end of that day
    const WaterColumn *water = nullptr;
    const HeatColumn *heat = nullptr;
    const CropStatus *crop = nullptr;
    const std::vector<double> *uptakeRate = nullptr; // 1/d per compartment over the last day
    const std::vector<double> *drainageRate = nullptr;
    double pond = 0, pondStart = 0, storageStart = 0;
    double groundwaterDepth = 0;
    double meanStep = 0;
    const WaterTotals *totals = nullptr;
    const SolverCounts *counts = nullptr;
    const SubstanceRun *substances = nullptr; // null when the run has no compounds
};

class RunObserver
{
public:
    virtual ~RunObserver() = default;
    // onStart comes at the start of the pass that is reported (the last one when NumRep repeats the
    // period); the days of earlier passes reach only onWarmUpDayEnd.
    virtual void onStart(const ModelState &) {}
    virtual void onWarmUpDayEnd(const ModelState &) {}
    virtual void onDayEnd(const ModelState &) = 0;
    virtual void onFinish(const ModelState &) {}
};

// The solver could not find a solution even at the smallest step: where and when.
class ConvergenceFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
// SIGINT or SIGTERM arrived; the state is consistent at the end of the last step.
class StopRequested : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Simulation
{
public:
    explicit Simulation(const RunInput &input);
    void addObserver(RunObserver *o) { m_observers.push_back(o); }
    void run(); // throws ConvergenceFailure or StopRequested
    int passes() const { return periodPasses(m_s); }

    const WaterColumn &water() const { return *m_water; }
    const WaterTotals &totals() const { return m_totals; }
    const SolverCounts &counts() const { return m_counts; }
    const Grid &grid() const { return m_grid; }
    const SubstanceRun *substances() const { return m_substances.get(); }

private:
    struct StepForcing {
        double netInput = 0;      // rain and irrigation reaching the soil, cm/d
        double evaporation = 0;   // allowed soil evaporation, cm/d
        double transpiration = 0; // potential transpiration, cm/d
        double tAir = 0;
    };
    void runPass(bool reported, SoilEvaporationReduction &boesten);
    void runInterval(double start, double end, const StepForcing &f);
    bool tryStep(double t, double dt, const StepForcing &f);
    double irrigationOn(long day);
    ModelState state(long day) const;

    const RunInput &m_in;
    const Scenario &m_s;
    Grid m_grid;
    std::unique_ptr<WaterColumn> m_water;
    std::unique_ptr<HeatColumn> m_heat;
    CropDevelopment m_crop;
    std::vector<double> m_rootWeights;
    WaterTotals m_totals;
    SolverCounts m_counts;
    SolverSettings m_settings;
    double m_dt = 0.01, m_pond = 0, m_pondStart = 0, m_storageStart = 0;
    std::vector<double> m_sink, m_thetaBefore, m_dayUptake, m_dayDrain, m_uptakeRate, m_drainRate;
    std::vector<RunObserver *> m_observers;
    std::unique_ptr<SubstanceRun> m_substances;
    std::vector<double> m_stepFlux, m_stepUptake, m_stepDrain; // of the last water step, for the solutes
    std::array<std::vector<double>, kDrainageSystems> m_stepDrainBySystem; // the same drainage per system
    std::vector<const WeatherStep *> m_today;                              // the weather intervals of the day
    std::vector<StepForcing> m_forcing;
    std::vector<ThermalProperties> m_thermal;
    std::vector<ThermalRelation> m_thermalRelations; // per compartment
    long m_dayStepCount = 0;
    size_t m_lastWorstNode = 0;
    double m_dayStepSum = 0;
};

std::vector<std::shared_ptr<const HydraulicModel>> hydraulicModels(const Scenario &s, const Grid &g);

} // namespace vados
