// The soil-exposure figures of R.sum's "Soil" block and the layer series of
// R.out. A soil-exposure run ("SoilReport Yes") follows the layer
// ZEADTop-ZEADBot (or the top ThiLayEAD) and reports per compound the peak
// and the largest time-weighted averages over 1 to 100 days, times
// TERVAS_fRef, and the value IntPostApp days after the last application; the
// other runs follow the top ThiLayPer layer and report its peak and average.
// Days of earlier passes through the period (NumRep) count as history for
// the windows; the figures come from the last pass.
#pragma once
#include "layer_exposure.h"
#include "simulation.h"

#include <array>
#include <string>
#include <vector>

namespace vados
{

enum class LayerMeasure { Content = 0, Concentration = 1 };

class LayerExposure : public RunObserver
{
public:
    LayerExposure(const Scenario &s, const Grid &grid);
    void onStart(const ModelState &st) override;
    void onWarmUpDayEnd(const ModelState &st) override { record(st); }
    void onDayEnd(const ModelState &st) override { record(st); }

    bool soilExposure() const { return m_s.soilReport; }
    double top() const { return m_top; } // cm
    double bottom() const { return m_bottom; }
    // Of the last recorded day; the soil-exposure figures carry TERVAS_fRef.
    double current(size_t compound, LayerMeasure m) const;
    double trailing(size_t compound, LayerMeasure m, int days) const;
    // Lines of the exposure part of the "Soil" block.
    std::vector<std::string> reportLines() const;

private:
    void record(const ModelState &st);
    double factor() const { return soilExposure() ? m_s.fRef : 1.0; }
    const std::vector<double> &series(size_t compound, LayerMeasure m) const
    {
        return m_series[compound][static_cast<size_t>(m)];
    }
    std::string peakRow(size_t compound) const;
    std::vector<std::string> exposureLines(size_t compound) const;
    std::vector<std::string> topLayerLines(size_t compound) const;

    const Scenario &m_s;
    const Grid &m_grid;
    double m_top = 0, m_bottom = 0;
    std::vector<double> m_weights, m_rho;
    std::vector<std::array<std::vector<double>, 2>> m_series; // per compound: content, concentration
    std::vector<long> m_days;
    size_t m_firstEvaluated = 0;
};

} // namespace vados
