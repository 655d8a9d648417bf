// R.sum: yearly water balances of the target layer and of the whole profile,
// then the report blocks that the reports and the project summary read.
#pragma once
#include "leaching_report.h"
#include "number_format.h"
#include "simulation.h"
#include "soil_report.h"

#include <string>
#include <vector>

namespace vados
{

struct BalanceRecord {
    int year = 0;
    long lastDay = 0;
    // cm
    double storageStart = 0, precipitation = 0, irrigation = 0, interception = 0, runoff = 0,
           infiltration = 0, evaporation = 0, transpiration = 0, drainage = 0, downward = 0, storageEnd = 0,
           error = 0;
};

// One calendar year of one compound, mg/cm2.
struct SubstanceYear {
    int year = 0;
    long lastDay = 0;
    double storedStart = 0, applied = 0, formed = 0, transformed = 0, takenUp = 0, drained = 0, leached = 0,
           storedEnd = 0, error = 0;
    double passedTarget = 0; // downward across the target depth
    double volatilised = 0;  // through the air boundary layer at the surface
};

class SummaryOutput : public RunObserver
{
public:
    SummaryOutput(const Scenario &s, const Grid &grid);
    void onStart(const ModelState &st) override;
    void onDayEnd(const ModelState &st) override;
    const std::vector<BalanceRecord> &target() const { return m_target; }
    const std::vector<BalanceRecord> &profile() const { return m_profile; }
    double targetDepth() const { return m_targetDepth; }
    // Per compound, per calendar year.
    const std::vector<std::vector<SubstanceYear>> &substanceYears() const { return m_substance; }
    // The soil-exposure or top-layer figures to add to the "Soil" block.
    void setLayerExposure(const LayerExposure *layer) { m_layer = layer; }
    // Writes the whole file; returns the failure's error-listing line, empty when it was written.
    std::string write(const std::string &path, const std::string &inputPath) const;

private:
    void closeYear(const ModelState &st);
    double layerSum(const std::vector<double> &perNode) const;

    const Scenario &m_s;
    const Grid &m_grid;
    const LayerExposure *m_layer = nullptr;
    size_t m_targetFace = 0; // the compartment face nearest ZTgt
    double m_targetDepth = 0;
    WaterTotals m_yearStart;
    double m_storeTarget = 0, m_storeProfile = 0, m_pond = 0;
    std::vector<BalanceRecord> m_target, m_profile;
    std::vector<std::vector<SubstanceYear>> m_substance;
    std::vector<CompoundBalance> m_substanceStart;
    std::vector<double> m_targetMassStart;
    void closeSubstanceYear(const ModelState &st);
    LeachingEvaluation leachingOf(size_t compound) const;
    std::vector<std::string> substanceLines() const;
};

} // namespace vados
