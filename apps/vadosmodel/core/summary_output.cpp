/*
 * Turns the running totals of a simulation into one balance record per calendar year and writes
 * these, with a readable report, as the summary file. onStart takes a snapshot of the cumulative
 * sums and storages, onDayEnd closes a year when its last day is done, and write formats the
 * closed years at the end. A yearly amount is the difference between the current sums and the
 * snapshot, which then moves forward, so onStart has to come before the first day end. The water
 * lists and the lists per compound grow together, so one index means the same year in all of them.
 */
#include "summary_output.h"

#include "output_file.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vados
{

// The requested target depth snaps to the nearest compartment face, and later output gives the
// depth of that face. Face 0 is the surface, so the minimum of 1 keeps at least one compartment in
// the target layer. m_targetDepth is computed from m_targetFace, which must therefore be declared
// before it in the class.
SummaryOutput::SummaryOutput(const Scenario &s, const Grid &grid)
    : m_s(s), m_grid(grid), m_targetFace(std::max<size_t>(1, grid.nearestFace(s.zTgt))),
      m_targetDepth(grid.faceDepth(m_targetFace))
{
}

double SummaryOutput::layerSum(const std::vector<double> &v) const
{
    // Face m_targetFace is the lower side of compartment m_targetFace - 1. With target face 3,
    // compartments 0, 1 and 2 are summed.
    double s = 0;
    for (size_t i = 0; i < m_targetFace; ++i)
        s += v[i];
    return s;
}

void SummaryOutput::onStart(const ModelState &st)
{
    // A copy, not a pointer: the totals keep growing during the year, and the copy is what they
    // are later compared with.
    m_yearStart = *st.totals;
    m_storeTarget = st.water->storage(0, m_targetDepth);
    m_storeProfile = st.water->storage();
    m_pond = st.pond;
    if (st.substances) {
        const SoluteSystem &sys = st.substances->system();
        // One empty list of years per compound. Without substances m_substance stays empty, which
        // is how the output methods recognise a water-only run.
        m_substance.assign(sys.compoundCount(), {});
        for (size_t i = 0; i < sys.compoundCount(); ++i) {
            m_substanceStart.push_back(sys.balance(i));
            m_targetMassStart.push_back(sys.faceMass(i)[m_targetFace]);
        }
    }
}

void SummaryOutput::closeSubstanceYear(const ModelState &st)
{
    const SoluteSystem &sys = st.substances->system();
    for (size_t i = 0; i < sys.compoundCount(); ++i) {
        // Both are references: a changes as soon as m_substanceStart[i] is overwritten below, so
        // the differences have to be taken first.
        const CompoundBalance &a = m_substanceStart[i], &b = sys.balance(i);
        SubstanceYear y;
        y.year = civilDate(st.day).year;
        y.lastDay = st.day;
        y.storedStart = a.stored;
        y.applied = b.applied - a.applied;
        y.formed = b.formed - a.formed;
        y.transformed = b.transformed - a.transformed;
        y.takenUp = b.takenUp - a.takenUp;
        y.drained = b.drained - a.drained;
        y.leached = b.leached - a.leached;
        y.volatilised = b.volatilised - a.volatilised;
        y.storedEnd = b.stored;
        // The storage at the start of the run cancels in this difference, leaving the year's
        // storage change minus its net gain. If the run started with 4, and storage goes from 5 to
        // 7 while the cumulative net gain goes from 1 to 3, both errors are 0 and so is the
        // year's.
        y.error = b.error() - a.error();
        // Mass counts downward, so a year with net upward transport through the target face gives
        // a negative value.
        y.passedTarget = sys.faceMass(i)[m_targetFace] - m_targetMassStart[i];
        m_substance[i].push_back(y);
        m_substanceStart[i] = b;
        m_targetMassStart[i] = sys.faceMass(i)[m_targetFace];
    }
}

void SummaryOutput::onDayEnd(const ModelState &st)
{
    // A year closes when tomorrow belongs to another year, or when the run ends. The first and
    // last records can thus cover part of a year, and a run ending on 31 December still closes
    // that year once.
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

    // The copy is made while r holds just the surface terms, which both balances share. Storage,
    // transpiration, drainage and downward flux differ and are filled in separately afterwards.
    BalanceRecord p = r; // the whole profile, with the ponding layer
    p.storageStart = m_storeProfile + m_pond;
    p.storageEnd = st.water->storage() + st.pond;
    p.transpiration = b.transpiration - a.transpiration;
    p.drainage = b.drainageTotal() - a.drainageTotal();
    p.downward = b.bottom - a.bottom;
    // Infiltration is absent here because it moves water from the ponding layer into the soil,
    // both inside this storage. The target layer excludes the pond, so its balance starts from
    // infiltration instead.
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
    if (st.substances)
        closeSubstanceYear(st);
    // Has to follow the last use of a, which refers to m_yearStart. From here the next year is
    // measured.
    m_yearStart = b;
    m_storeTarget = r.storageEnd;
    m_storeProfile = st.water->storage();
    m_pond = st.pond;
}

namespace
{
// The headline result (the percentile concentration) as a reader takes it in: four significant digits,
// what the data behind it support; concentrations span many decades, so never rounded to 0.
std::string reportedConcentration(double v)
{
    // The %g form switches to an exponent for small values: 0.0000123456 becomes 1.235e-05, where
    // a fixed number of decimals could print zero.
    char buf[32];
    formatC(buf, sizeof buf, "%.4g", v);
    return buf;
}
} // namespace

// Pairs the mass that passed the target face with the water that passed the same face, year by
// year. The result is not stored, so each call evaluates the compound again.
LeachingEvaluation SummaryOutput::leachingOf(size_t k) const
{
    std::vector<int> years;
    std::vector<double> mass, water;
    for (size_t i = 0; i < m_target.size(); ++i) {
        years.push_back(m_target[i].year);
        mass.push_back(m_substance[k][i].passedTarget);
        water.push_back(m_target[i].downward);
    }
    return evaluateLeaching(years, mass, water, m_s.initYears, m_s.delTimEvt, m_s.targetPercentile);
}

std::vector<std::string> SummaryOutput::substanceLines() const
{
    std::vector<std::string> l;
    if (m_substance.empty()) {
        l.push_back("No substance simulated.");
        return l;
    }
    l.push_back(
        "Substance leaching at the target depth: flux-averaged concentration per evaluation period of " +
        std::to_string(m_s.delTimEvt) + " year(s) after " + std::to_string(m_s.initYears) +
        " warm-up year(s)");
    l.push_back("Percentile method: " + std::string(percentileMethod()));
    for (size_t k = 0; k < m_substance.size(); ++k) {
        const LeachingEvaluation e = leachingOf(k);
        l.push_back("Compound " + m_s.compounds[k]);
        l.push_back("  Period      Water (mm)  Substance (kg/ha)  Concentration (ug/L)");
        for (const LeachingPeriod &p : e.periods) {
            char buf[160];
            // Water goes from cm to mm and mass from mg/cm2 to kg/ha: 25 cm prints as 250.0 and
            // 0.002 mg/cm2 as 0.2. The field widths follow the heading line above.
            formatC(buf, sizeof buf, "  %4d-%4d  %10.1f  %17.6g  %20.6g", p.firstYear, p.lastYear,
                    p.water * 10, p.mass * 100, p.concentration);
            l.push_back(buf);
        }
        l.push_back("  " + formatNumber(m_s.targetPercentile) +
                    "th percentile: " + reportedConcentration(e.percentile) + " ug/L");
    }
    return l;
}

// Collects the whole file in memory and hands it over in one call at the end, whose result is
// returned. Only closed years appear.
std::string SummaryOutput::write(const std::string &path, const std::string &inputPath) const
{
    std::vector<std::string> l;
    const RealFormat f;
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
    if (!m_substance.empty())
        l.push_back(
            "* SubstanceBalance_<code> records, kg.ha-1: 4 stored at the start, 5 applied to the soil, "
            "6 formed, 7 transformed, 8 taken up, 9 drained, 10 leached across the lower boundary, "
            "11 volatilised, 12 stored at the end, 13 balance error");
    // The order of the values in the braces fixes record fields 4 to 15 as the file header numbers
    // them, so the two must change together. Dividing by 100 turns cm into m.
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
        for (size_t k = 0; k < m_substance.size(); ++k) {
            // passedTarget is left out of this record: leached refers to the lower boundary of the
            // column, while the mass through the target face feeds the leaching evaluation.
            const SubstanceYear &y = m_substance[k][i];
            std::string line = std::to_string(y.year) + " " + modelDateText(y.lastDay) +
                               " SubstanceBalance_" + m_s.compounds[k];
            // kg/ha: 1 mg/cm2 is 100 kg/ha.
            for (double v : {y.storedStart, y.applied, y.formed, y.transformed, y.takenUp, y.drained,
                             y.leached, y.volatilised, y.storedEnd, y.error})
                line += f(v * 100);
            l.push_back(line);
        }
    }

    // The asterisk before each line sets the report apart from the balance records, which start
    // with the year.
    auto block = [&](const std::string &name, const std::vector<std::string> &body) {
        l.push_back("* VADOS REPORT: " + name);
        for (const auto &b : body)
            l.push_back("* " + b);
        l.push_back("* End of VADOS REPORT: " + name);
    };
    auto mm = [](double cm) {
        char buf[32];
        formatC(buf, sizeof buf, "%10.1f", cm * 10);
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
        // The strings made by mm are temporaries that live until the end of this statement, so
        // their c_str pointers hold for the call but must not be kept. Evapotranspiration here
        // includes the intercepted water.
        formatC(buf, sizeof buf, "  %4d %s %s %s         %s", r.year, mm(r.precipitation).c_str(),
                mm(r.irrigation).c_str(), mm(r.interception + r.evaporation + r.transpiration).c_str(),
                mm(r.downward).c_str());
        leaching.push_back(buf);
    }
    const auto substance = substanceLines();
    leaching.insert(leaching.end(), substance.begin(), substance.end());
    block("Leaching", leaching);
    std::vector<std::string> soil = {"Soil profile " + m_s.soilTypeId + ", " + std::to_string(m_grid.size()) +
                                         " compartments, " + formatNumber(m_grid.bottom / 100) + " m deep",
                                     "  Horizon  Thickness (m)  Compartments  ThetaSat  KSat (m.d-1)"};
    for (size_t i = 0; i < m_s.horizons.size(); ++i) {
        const Horizon &h = m_s.horizons[i];
        char buf[160];
        formatC(buf, sizeof buf, "  %7zu  %13.3f  %12d  %8.3f  %12.4g", i + 1, h.thickness / 100,
                h.compartments, h.thetaSat, h.kSat / 100);
        soil.push_back(buf);
    }
    // m_layer may be null; the Soil block then ends with the horizons.
    if (m_layer) {
        const auto exposure = m_layer->reportLines();
        soil.insert(soil.end(), exposure.begin(), exposure.end());
    }
    block("Soil", soil);
    if (iequals(m_s.exposureType, "Groundwater")) {
        std::vector<std::string> ps = {"Report_Type Groundwater",
                                       m_substance.empty()
                                           ? "Result_Text Water balance computed; no substance results"
                                           : "Result_Text " + formatNumber(m_s.targetPercentile) +
                                                 "th percentile of the annual flux-averaged concentration "
                                                 "at the target depth (ug/L)",
                                       "Run_ID " + m_s.runName};
        // Leaves out a key whose value is blank, so no line has a key without a value.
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
        // At most three compounds get a result line here; with five, the last two are found in the
        // Leaching block only.
        for (size_t k = 0; k < m_substance.size() && k < 3; ++k)
            ps.push_back("RESULT_" + m_s.compounds[k] + " " + reportedConcentration(leachingOf(k).percentile));
        block("Project_Summary", ps);
    }
    return writeTextFile(path, l);
}

} // namespace vados
