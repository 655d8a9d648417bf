#include "summary_output.h"

#include "error_listing.h"
#include "text.h"

#include <cmath>
#include <cstdio>

namespace vados
{

SummaryOutput::SummaryOutput(const Scenario &s, const Grid &grid) : m_s(s), m_grid(grid)
{
    double top = 0, best = 1e300;
    for (size_t f = 0; f <= grid.size(); ++f) {
        if (f > 0 && std::fabs(top - s.zTgt) < best) {
            best = std::fabs(top - s.zTgt);
            m_targetFace = f;
            m_targetDepth = top;
        }
        if (f < grid.size())
            top += grid.dz[f];
    }
}

double SummaryOutput::layerSum(const std::vector<double> &v) const
{
    double s = 0;
    for (size_t i = 0; i < m_targetFace; ++i)
        s += v[i];
    return s;
}

void SummaryOutput::onStart(const ModelState &st)
{
    m_yearStart = *st.totals;
    m_storeTarget = st.water->storage(0, m_targetDepth);
    m_storeProfile = st.water->storage();
    m_pond = st.pond;
}

void SummaryOutput::onDayEnd(const ModelState &st)
{
    if (civilDate(st.day + 1).year != civilDate(st.day).year || st.day == m_s.timEnd)
        closeYear(st);
}

void SummaryOutput::closeYear(const ModelState &st)
{
    const WaterTotals &a = m_yearStart, &b = *st.totals;
    BalanceRecord r;
    r.year = civilDate(st.day).year;
    r.lastDay = st.day;
    r.precipitation = b.precipitation - a.precipitation;
    r.irrigation = b.irrigation - a.irrigation;
    r.interception = b.interceptedPrecipitation + b.interceptedIrrigation - a.interceptedPrecipitation -
                     a.interceptedIrrigation;
    r.runoff = b.runoff - a.runoff;
    r.infiltration = b.infiltration - a.infiltration;
    r.evaporation = b.evaporationSoil - a.evaporationSoil;

    BalanceRecord p = r; // the whole profile, with the ponding layer
    p.storageStart = m_storeProfile + m_pond;
    p.storageEnd = st.water->storage() + st.pond;
    p.transpiration = b.transpiration - a.transpiration;
    p.drainage = b.drainageTotal() - a.drainageTotal();
    p.downward = b.bottom - a.bottom;
    p.error = (p.storageEnd - p.storageStart) - (p.precipitation + p.irrigation - p.interception - p.runoff -
                                                 p.evaporation - p.transpiration - p.drainage - p.downward);
    // The target layer: soil only, from the surface to the face nearest ZTgt.
    r.storageStart = m_storeTarget;
    r.storageEnd = st.water->storage(0, m_targetDepth);
    r.transpiration = layerSum(b.uptake) - layerSum(a.uptake);
    r.drainage = layerSum(b.drainageOut) - layerSum(a.drainageOut);
    r.downward = b.faceFlux[m_targetFace] - a.faceFlux[m_targetFace];
    // The net surface flux already has the soil evaporation taken off.
    r.error = (r.storageEnd - r.storageStart) - (r.infiltration - r.transpiration - r.drainage - r.downward);
    m_target.push_back(r);
    m_profile.push_back(p);
    m_yearStart = b;
    m_storeTarget = r.storageEnd;
    m_storeProfile = st.water->storage();
    m_pond = st.pond;
}

bool SummaryOutput::write(const std::string &path, const std::string &inputPath) const
{
    std::vector<std::string> l;
    const RealFormat f("G12.4");
    l.push_back("* VADOS summary output of run " + m_s.runName);
    l.push_back("* Input file: " + inputPath);
    l.push_back("* Yearly water balances, amounts in m. Records: 1 year, 2 date of its last simulated day,");
    l.push_back("* 3 name (WaterBalance_Target: surface to the target depth; WaterBalance_Profile: the whole "
                "profile");
    l.push_back(
        "* with the ponding layer), 4 storage at the start, 5 precipitation, 6 irrigation, 7 interception,");
    l.push_back("* 8 runoff, 9 net infiltration at the surface (evaporation from the soil subtracted), 10 "
                "soil evaporation,");
    l.push_back("* 11 transpiration (root uptake in the layer), 12 lateral drainage from the layer, 13 "
                "downward flux out");
    l.push_back(
        "* of the layer's bottom, 14 storage at the end, 15 balance error (storage change minus net inflow)");
    l.push_back("* Target depth " + formatNumber(m_targetDepth / 100) + " m, profile depth " +
                formatNumber(m_grid.bottom / 100) + " m");
    auto rec = [&](const BalanceRecord &r, const char *name) {
        std::string s = std::to_string(r.year) + " " + modelDateText(r.lastDay) + " " + name;
        for (double v :
             {r.storageStart, r.precipitation, r.irrigation, r.interception, r.runoff, r.infiltration,
              r.evaporation, r.transpiration, r.drainage, r.downward, r.storageEnd, r.error})
            s += f(v / 100);
        l.push_back(s);
    };
    for (size_t i = 0; i < m_target.size(); ++i) {
        rec(m_target[i], "WaterBalance_Target");
        rec(m_profile[i], "WaterBalance_Profile");
    }

    auto block = [&](const std::string &name, const std::vector<std::string> &body) {
        l.push_back("* VADOS REPORT: " + name);
        for (const auto &b : body)
            l.push_back("* " + b);
        l.push_back("* End of VADOS REPORT: " + name);
    };
    auto mm = [](double cm) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%10.1f", cm * 10);
        return std::string(buf);
    };
    block("Header",
          {"VADOS model kernel, run " + m_s.runName, "Exposure type       : " + m_s.exposureType,
           "Simulation period   : " + modelDateText(m_s.timStart) + " to " + modelDateText(m_s.timEnd),
           "Location            : " + m_s.location, "Soil                : " + m_s.soilTypeId,
           "Weather station     : " + m_s.meteoStation, "Crop calendar       : " + m_s.cropCalendar,
           "Substance           : " + m_s.substanceName, "Application scheme  : " + m_s.applicationScheme,
           "Irrigation scheme   : " + m_s.irrigationScheme, "Deposition scheme   : " + m_s.depositionScheme});
    std::vector<std::string> leaching = {
        "Water percolation at the target depth of " + formatNumber(m_targetDepth / 100) + " m",
        "  Year  Precipitation  Irrigation  Evapotranspiration  Percolation  (mm)"};
    for (const auto &r : m_target) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "  %4d %s %s %s         %s", r.year, mm(r.precipitation).c_str(),
                      mm(r.irrigation).c_str(), mm(r.interception + r.evaporation + r.transpiration).c_str(),
                      mm(r.downward).c_str());
        leaching.push_back(buf);
    }
    leaching.push_back("Substance leaching is reported when a substance is simulated.");
    block("Leaching", leaching);
    std::vector<std::string> soil = {"Soil profile " + m_s.soilTypeId + ", " + std::to_string(m_grid.size()) +
                                         " compartments, " + formatNumber(m_grid.bottom / 100) + " m deep",
                                     "  Horizon  Thickness (m)  Compartments  ThetaSat  KSat (m.d-1)"};
    for (size_t i = 0; i < m_s.horizons.size(); ++i) {
        const Horizon &h = m_s.horizons[i];
        char buf[160];
        std::snprintf(buf, sizeof buf, "  %7zu  %13.3f  %12d  %8.3f  %12.4g", i + 1, h.thickness / 100,
                      h.compartments, h.thetaSat, h.kSat / 100);
        soil.push_back(buf);
    }
    block("Soil", soil);
    if (iequals(m_s.exposureType, "Groundwater")) {
        std::vector<std::string> ps = {"Report_Type Groundwater",
                                       "Result_Text Water balance computed; no substance results",
                                       "Run_ID " + m_s.runName};
        auto add = [&](const char *key, const std::string &v) {
            if (!trim(v).empty())
                ps.push_back(std::string(key) + " " + v);
        };
        add("Location", m_s.location);
        add("Meteo_Station", m_s.meteoStation);
        add("Soil_Type", m_s.soilTypeId);
        add("Crop_Calendar", m_s.cropCalendar);
        add("Substance", m_s.substanceName);
        add("Application_Scheme", m_s.applicationScheme);
        add("Irrigation_Scheme", m_s.irrigationScheme);
        add("Deposition_Scheme", m_s.depositionScheme);
        block("Project_Summary", ps);
    }
    return writeTextLines(path, l);
}

} // namespace vados
