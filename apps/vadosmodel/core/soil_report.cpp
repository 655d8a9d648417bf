/*
 * Follows one soil layer through a run and turns its daily content and pore water concentration
 * into report text. record() appends one value per day to parallel series, onStart() marks where
 * the evaluated days begin, and reportLines() searches the series from that mark for peaks and
 * averages. The same index addresses m_days and the series, so they must grow together. Stored
 * values are unscaled; the reference factor is applied only when a figure is read out.
 */
#include "soil_report.h"

#include "substance_run.h"
#include "text.h"

#include <algorithm>
#include <cstdio>

namespace vados
{
namespace
{

// The column widths here must match those in header(), or the table no longer lines up.
std::string row(const std::string &name, double content, const std::string &contentDate, double concentration,
                const std::string &concentrationDate, const std::string &note = {})
{
    char buf[240];
    formatC(buf, sizeof buf, "  %-14s %16.6g  %-11s %16.6g  %-11s %s", name.c_str(), content,
            contentDate.c_str(), concentration, concentrationDate.c_str(), note.c_str());
    std::string line = buf;
    // An empty note leaves padding at the end, which is cut here. For a line of blanks only, npos
    // + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string header()
{
    char buf[200];
    formatC(buf, sizeof buf, "  %-14s %16s  %-11s %16s  %-11s", "Figure", "Content (mg/kg)", "Date",
            "Pore water (mg/L)", "Date");
    std::string line = buf;
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string metres(double cm)
{
    char buf[32];
    formatC(buf, sizeof buf, "%.3f", cm / 100);
    return buf;
}

} // namespace

// Keeps references to the scenario and the grid, so both must outlive this object.
LayerExposure::LayerExposure(const Scenario &s, const Grid &grid) : m_s(s), m_grid(grid)
{
    // An explicit layer counts only when its bottom lies below its top. Otherwise m_top stays 0
    // and the layer starts at the surface.
    if (s.soilReport && s.zEadBot > s.zEadTop) {
        m_top = s.zEadTop;
        m_bottom = s.zEadBot;
    } else {
        m_bottom = s.soilReport ? s.thiLayEad : s.thiLayPer;
    }
    // A layer reaching below the profile is cut at the grid's bottom, and the report then prints
    // the shortened depth.
    m_bottom = std::min(m_bottom, grid.bottom);
    m_weights = layerWeights(grid, m_top, m_bottom);
    for (int h : grid.horizon)
        m_rho.push_back(s.horizons[static_cast<size_t>(h)].rho / 1000); // kg/m3 to g/cm3
    m_series.resize(s.compoundData.size());
}

void LayerExposure::onStart(const ModelState &)
{
    // Days recorded before this call stay in the series as history for the windows, but peaks and
    // window ends are sought only from here on. With 365 days already recorded, evaluation starts
    // at index 365.
    m_firstEvaluated = m_days.size();
}

void LayerExposure::record(const ModelState &st)
{
    // The day is stored even when no substance is simulated; the series then stay empty, which the
    // size checks in the line builders catch.
    m_days.push_back(st.day);
    if (!st.substances)
        return;
    const SoluteSystem &sys = st.substances->system();
    for (size_t k = 0; k < m_series.size() && k < sys.compoundCount(); ++k) {
        const LayerValues v = layerValues(sys, k, m_grid, m_rho, st.water->theta(), m_weights);
        m_series[k][0].push_back(v.content);
        m_series[k][1].push_back(v.concentration);
    }
}

double LayerExposure::current(size_t compound, LayerMeasure m) const
{
    const auto &v = series(compound, m);
    return v.empty() ? 0 : v.back() * factor();
}

double LayerExposure::trailing(size_t compound, LayerMeasure m, int days) const
{
    // The window ends at the last recorded day and may reach back over days before
    // m_firstEvaluated.
    const auto &v = series(compound, m);
    return v.empty() ? 0 : trailingAverage(v, v.size() - 1, days) * factor();
}

std::vector<std::string> LayerExposure::reportLines() const
{
    std::vector<std::string> l;
    const std::string layer = metres(m_top) + "-" + metres(m_bottom) + " m";
    const int passes = periodPasses(m_s);
    if (soilExposure()) {
        l.push_back("Soil exposure in the layer " + layer + " below the surface");
        l.push_back("Passes through the simulation period (NumRep " + std::to_string(m_s.numRep) +
                    "): " + std::to_string(passes) + "; the figures come from the last");
        l.push_back("Exposure end point: " +
                    (m_s.exposureEndPoint.empty() ? "unknown" : m_s.exposureEndPoint));
        l.push_back("Reference factor TERVAS_fRef: " + formatNumber(m_s.fRef) +
                    " (every figure below is the simulated value times this factor)");
        l.push_back(
            "TWA_nD: the largest mean over n consecutive days among the windows ending in the last pass; "
            "Date: the window's last day");
    } else {
        l.push_back("Top layer " + layer + " below the surface (ThiLayPer)");
        l.push_back("Average: the mean over the days of the run");
    }
    l.push_back("Content: total content of the layer over its dry soil; pore water: dissolved mass over the "
                "layer's water; values at the end of each day, the peak the largest of them");
    if (m_series.empty()) {
        l.push_back("No substance simulated.");
        return l;
    }
    for (size_t k = 0; k < m_series.size(); ++k) {
        l.push_back("Compound " + m_s.compounds[k]);
        l.push_back(header());
        const auto body = soilExposure() ? exposureLines(k) : topLayerLines(k);
        l.insert(l.end(), body.begin(), body.end());
    }
    return l;
}

// Needs at least one evaluated day, since it dereferences the maximum; both callers return early
// when there is none. Content and concentration are searched separately, so their peaks can fall
// on different dates. Of equal maxima the earliest day is reported.
std::string LayerExposure::peakRow(size_t k) const
{
    size_t at[2];
    for (size_t m = 0; m < 2; ++m) {
        const auto &v = m_series[k][m];
        at[m] = static_cast<size_t>(
            std::max_element(v.begin() + static_cast<long>(m_firstEvaluated), v.end()) - v.begin());
    }
    return row("Peak", m_series[k][0][at[0]] * factor(), modelDateText(m_days[at[0]]),
               m_series[k][1][at[1]] * factor(), modelDateText(m_days[at[1]]));
}

std::vector<std::string> LayerExposure::exposureLines(size_t k) const
{
    std::vector<std::string> l;
    const auto &content = series(k, LayerMeasure::Content), &conc = series(k, LayerMeasure::Concentration);
    if (content.size() <= m_firstEvaluated)
        return l;
    auto dayText = [&](size_t i) { return modelDateText(m_days[i]); };
    l.push_back(peakRow(k));
    // History before m_firstEvaluated is passed along, so a long window that ends early in the
    // last pass can still be full.
    for (int days : kTwaWindows) {
        const WindowMaximum c = maximumWindowAverage(content, m_firstEvaluated, days);
        const WindowMaximum w = maximumWindowAverage(conc, m_firstEvaluated, days);
        // record() appends to both series together, so they have equal length and the content's
        // complete flag serves for the concentration too.
        l.push_back(row("TWA_" + std::to_string(days) + "D", c.value * factor(), dayText(c.last),
                        w.value * factor(), dayText(w.last),
                        c.complete ? "" : "(series shorter than the window: all days averaged)"));
    }
    if (!m_s.intPostApp)
        return l;
    const std::string name = "PostApp_" + std::to_string(*m_s.intPostApp) + "D";
    const auto applications = datedApplications(m_s);
    if (applications.empty()) {
        l.push_back("  " + name + " not available: no application in the simulation period");
        return l;
    }
    // Relies on the list ending with the latest application. One on day 100 with an interval of 21
    // gives day 121.
    const long target = applications.back().day + *m_s.intPostApp;
    // Starting at the mark keeps the search out of the earlier passes.
    for (size_t i = m_firstEvaluated; i < m_days.size(); ++i)
        if (m_days[i] == target) {
            l.push_back(row(name, content[i] * factor(), dayText(i), conc[i] * factor(), dayText(i)));
            return l;
        }
    l.push_back("  " + name + " not available: " + modelDateText(target) + ", " +
                std::to_string(*m_s.intPostApp) + " d after the last application on " +
                modelDateText(applications.back().day) + ", lies after TimEnd");
    return l;
}

std::vector<std::string> LayerExposure::topLayerLines(size_t k) const
{
    std::vector<std::string> l;
    const auto &content = series(k, LayerMeasure::Content), &conc = series(k, LayerMeasure::Concentration);
    if (content.size() <= m_firstEvaluated)
        return l;
    l.push_back(peakRow(k));
    // The averaging window is exactly the evaluated stretch: 730 recorded days with the mark at
    // 365 give a mean over the last 365. No factor is applied, because this layout is used only
    // when factor() is 1.
    const int evaluated = static_cast<int>(content.size() - m_firstEvaluated);
    const std::string last = modelDateText(m_days.back());
    l.push_back(row("Average", trailingAverage(content, content.size() - 1, evaluated), last,
                    trailingAverage(conc, conc.size() - 1, evaluated), last));
    return l;
}

} // namespace vados
