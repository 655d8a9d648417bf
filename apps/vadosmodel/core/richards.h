// Richards' equation in mixed form, solved implicitly with the modified Picard
// iteration of Celia, Bouloutas and Zarba (1990): the storage term is written
// in water content, and a converged step keeps the water contents and face
// fluxes of its final linear solve, so every compartment's balance closes to
// round-off (see docs/kernel.md).
#pragma once
#include "grid.h"
#include "soil_hydraulics.h"
#include "tridiagonal.h"

#include <memory>
#include <string>
#include <vector>

namespace vados
{

// Fluxes are in cm/d, positive downward.
struct TopCondition {
    enum Kind { Flux, Head } kind = Flux;
    double flux = 0; // infiltration positive, evaporation negative
    double head = 0; // pressure head at the soil surface, cm
};

struct BottomCondition {
    enum Kind { Flux, Head, FreeDrainage, Cauchy, Seepage } kind = FreeDrainage;
    double flux = 0;        // Flux: downward positive
    double head = 0;        // Head: pressure head at the lower boundary, cm
    double aquiferHead = 0; // Cauchy: hydraulic head of the aquifer, cm relative to the soil surface
    double resistance = 1;  // Cauchy: d
};

struct StepOutcome {
    bool converged = false;
    int iterations = 0;
    double topFlux = 0, bottomFlux = 0; // cm/d over the step, downward positive
    size_t worstNode = 0;               // where the iteration changed most at the last iteration
    bool startConductivity = false;     // converged only with lagged conductivities (from the step's start)
};

struct SolverSettings {
    double thetaTol = 1e-4;
    // cm; keeps the saturated zone, where theta cannot move, iterating. In
    // unsaturated compartments a change of 1000 times this still stops the iteration.
    double headTol = 0.1;
    int maxIterations = 30;
    // cm of water: how far a converged step's balance (boundary fluxes, sinks, storage) may be off.
    double balanceTol = 1e-5;
    // d; a step no longer than this that fails to converge is solved again with lagged
    // conductivities: those of its start, only ever raised during the iteration.
    double startConductivityStepMax = 1e-3;
};

class WaterColumn
{
public:
    WaterColumn(Grid grid, std::vector<std::shared_ptr<const HydraulicModel>> models);

    const Grid &grid() const { return m_grid; }
    const std::vector<double> &head() const { return m_state.h; }
    const std::vector<double> &theta() const { return m_state.theta; }
    const std::vector<double> &conductivity() const { return m_state.k; }
    // Downward flux across each compartment face over the last accepted step (n+1, the surface first),
    // cm/d: Darcy's law with the conductivities and heads of its final linear solve, so that with the
    // water contents below every compartment's balance closes to round-off.
    const std::vector<double> &stepFaceFlux() const { return m_stepFlux; }
    const HydraulicModel &model(size_t node) const { return *m_models[node]; }
    void setHead(const std::vector<double> &h);
    // Back to the state before the last accepted step (once), for a caller that rejects it.
    void undoLastStep();
    // Keeps the last accepted step aside (before undoing it), to take it back instead of solving
    // the same step again.
    void setAside();
    void takeBack();
    double storage() const; // cm of water in the profile
    double storage(double fromDepth, double toDepth) const;
    // Flux across the lower face of node i (downward positive) for the current state.
    double faceFlux(size_t i) const;
    // Depth of the groundwater table (cm) found from the head profile; below the
    // profile it is extrapolated hydrostatically from the lowest node.
    double groundwaterDepth() const;

    // One implicit step of dt days with sink[i] (1/d, water taken from node i).
    // On failure the state is left unchanged so the caller can retry smaller.
    StepOutcome step(double dt, const TopCondition &top, const BottomCondition &bottom,
                     const std::vector<double> &sink, const SolverSettings &settings);

private:
    // Conductivities the linear systems use: those of the current iterate, or those of
    // the accepted state at the step's start, raised at each node to the largest of its
    // iterates so far (never lowered again within the step).
    enum class Conductivity { Iterated, Lagged };
    StepOutcome iterate(double dt, const TopCondition &top, const BottomCondition &bottom,
                        const std::vector<double> &sink, const SolverSettings &settings,
                        Conductivity conductivity);
    void evaluate(const std::vector<double> &h);
    void accept(double dt);

    Grid m_grid;
    std::vector<double> m_perDist; // 1 / centre-to-centre distance below each compartment
    std::vector<std::shared_ptr<const HydraulicModel>> m_models;
    struct State {
        std::vector<double> h, theta, k, cap;
        std::vector<double> hPrev; // heads before the step that led here, for the first guess
        double lastDt = 0;         // its length; 0 when there is nothing to extrapolate from
    };
    // The accepted state. Its water contents are those the last linear solve put into each
    // compartment (theta + C dh of its final iterate), which the face fluxes fill exactly; they
    // differ from theta(h) by less than the iteration's tolerance.
    State m_state, m_before; // m_before: the state before the last accepted step
    State m_asideState, m_asideBefore;
    std::vector<double> m_asideFlux;
    bool m_canUndo = false;
    std::vector<double> m_hIter, m_thetaIter, m_capIter, m_kIter; // iteration state
    std::vector<double> m_hNew, m_thetaPrevIter, m_capPrevIter;
    std::vector<double> m_kLag;                 // conductivities of a lagged iteration
    std::vector<double> m_stepFlux, m_fluxIter; // face fluxes of the accepted step, of the last solve
    Tridiagonal m_sys;
};

} // namespace vados
