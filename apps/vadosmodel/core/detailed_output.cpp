/*
 * Writes the text output of a run: a commented heading, then records of the requested variables on
 * print days and depth profiles on chosen dates. The constructor sorts the requested names and
 * resolves the depths once. At the start the running totals are copied as origin and as last
 * print; each record is then either a present state or a difference from one of these copies. The
 * last-print copies move forward after the records that need them, so the order of steps in the
 * two record writers matters. Finishing closes the file and reports a failed close.
 */
#include "detailed_output.h"

#include "text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace vados
{
namespace
{

// The two Depth kinds print one value per output depth, the others a single value. States are read
// as they stand, while fluxes are differences of running totals.
enum class Kind { DepthState, DepthFlux, State, Flux };

// Only Flux rows need `total` or `drainageSystem`. The other kinds are picked by name in
// writeRecords, so a new row of those kinds also needs a branch there.
struct Variable {
    const char *name;
    Kind kind;
    double WaterTotals::*total = nullptr; // flux variables: their cumulative amount
    int drainageSystem = -1;              // FLVLIQDRA_n: system n - 1
};

// Units in the file: m, m/d (rates) or m (cumulatives), m3/m3, cm for heads, C.
const Variable kVariables[] = {
    {"THETA", Kind::DepthState},
    {"PREHEA", Kind::DepthState},
    {"TEM", Kind::DepthState},
    {"VVRLIQUPT", Kind::DepthState},
    {"VVRLIQDRA", Kind::DepthState},
    {"FLVLIQ", Kind::DepthFlux},
    {"GRWLEV", Kind::State},
    {"LAI", Kind::State},
    {"ZROOT", Kind::State},
    {"FRACOVCRP", Kind::State},
    {"FACCRPEVP", Kind::State},
    {"ZPND", Kind::State},
    {"AVOLIQSOL", Kind::State},
    {"AVOLIQERR", Kind::State},
    {"DELTIMQVD", Kind::State},
    {"FLVLIQPRC", Kind::Flux, &WaterTotals::precipitation},
    {"FLVLIQIRR", Kind::Flux, &WaterTotals::irrigation},
    {"FLVLIQINF", Kind::Flux, &WaterTotals::infiltration},
    {"FLVLIQEVPSOL", Kind::Flux, &WaterTotals::evaporationSoil},
    {"FLVLIQEVPSOLPOT", Kind::Flux, &WaterTotals::evaporationSoilPotential},
    {"FLVLIQTRP", Kind::Flux, &WaterTotals::transpiration},
    {"FLVLIQTRPPOT", Kind::Flux, &WaterTotals::transpirationPotential},
    {"FLVLIQEVPINTPRC", Kind::Flux, &WaterTotals::interceptedPrecipitation},
    {"FLVLIQEVPINTIRR", Kind::Flux, &WaterTotals::interceptedIrrigation},
    {"FLVLIQLBO", Kind::Flux, &WaterTotals::bottom},
    {"FLVLIQDRA_1", Kind::Flux, nullptr, 0},
    {"FLVLIQDRA_2", Kind::Flux, nullptr, 1},
    {"FLVLIQDRA_3", Kind::Flux, nullptr, 2},
    {"FLVLIQDRA_4", Kind::Flux, nullptr, 3},
    {"FLVLIQDRA_5", Kind::Flux, nullptr, 4},
};

// Null for an unknown name. The result points into the static table and stays valid throughout the
// run.
const Variable *findVariable(const std::string &name)
{
    for (const auto &v : kVariables)
        if (iequals(v.name, name))
            return &v;
    return nullptr;
}

// Cumulative amount of a flux variable in cm.
double fluxTotal(const Variable &v, const WaterTotals &w)
{
    // Call this for Flux rows only: other rows have no total and a drainage system of -1, which is
    // no valid index.
    return v.total ? w.*v.total : w.drainage[static_cast<size_t>(v.drainageSystem)];
}

// Records print a name as the user spelled it, while the branches compare this upper-case copy.
// The cast is needed because toupper is undefined for negative char values.
std::string upperOf(const std::string &s)
{
    std::string u = s;
    for (auto &c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Compound variables, printed per compound as "<name>_<code>". Units: CONLIQ and the other concentrations
// mg.L-1; CONSYS, CONSYSEQL, CONSYSNEQ mg.kg-1; amounts kg.ha-1; FLM* kg.ha-1.d-1 or kg.ha-1
// (PrintCumulatives).
enum class CompoundKind { DepthState, DepthFlux, Amount, Flux };

struct CompoundVariable {
    const char *name;
    CompoundKind kind;
    int drainageSystem = -1; // AMADRA_n and CONLIQDRA_n: system n - 1
};

// The writer distinguishes only the depth kinds from the rest; the name decides how a value is
// calculated, which is why concentrations such as CONLIQDRA can stand here as Amount. A new row
// needs its own branch in writeCompoundRecords: without one a single value prints as 0 and a depth
// variable as the total mass flux.
const CompoundVariable kCompoundVariables[] = {
    {"CONLIQ", CompoundKind::DepthState},     {"CONSYS", CompoundKind::DepthState},
    {"CONSYSEQL", CompoundKind::DepthState},  {"CONSYSNEQ", CompoundKind::DepthState},
    {"FLMLIQ", CompoundKind::DepthFlux},      {"AMASYSPRO", CompoundKind::Amount},
    {"AMAEQLPRO", CompoundKind::Amount},      {"AMANEQPRO", CompoundKind::Amount},
    {"AMASYSTGT", CompoundKind::Amount},      {"AMAEQLTGT", CompoundKind::Amount},
    {"AMANEQTGT", CompoundKind::Amount},      {"AMAAPPSOL", CompoundKind::Amount},
    {"AMAFORPRO", CompoundKind::Amount},      {"AMATRAPRO", CompoundKind::Amount},
    {"AMAUPTPRO", CompoundKind::Amount},      {"FLMLIQLBO", CompoundKind::Flux},
    {"AMACRP", CompoundKind::Amount},         {"AMAAPPCRP", CompoundKind::Amount},
    {"AMADSPCRP", CompoundKind::Amount},      {"AMAWASCRP", CompoundKind::Amount},
    {"AMAHARCRP", CompoundKind::Amount},      {"CONGAS", CompoundKind::DepthState},
    {"FLMGASVOL", CompoundKind::Flux},        {"FLMSYS", CompoundKind::DepthFlux},
    {"FLMGAS", CompoundKind::DepthFlux},      {"FLMLIQINFSYS", CompoundKind::Flux},
    {"FLMDEPCRP", CompoundKind::Flux},        {"AMASYSTIL", CompoundKind::Amount},
    {"AMAEQLTIL", CompoundKind::Amount},      {"AMANEQTIL", CompoundKind::Amount},
    {"AMAERRMIC", CompoundKind::Amount},      {"CONLIQLBO", CompoundKind::Amount},
    {"CONLIQSATAVG", CompoundKind::Amount},   {"CONLIQDRA", CompoundKind::Amount},
    {"AMADRA_1", CompoundKind::Amount, 0},    {"AMADRA_2", CompoundKind::Amount, 1},
    {"AMADRA_3", CompoundKind::Amount, 2},    {"AMADRA_4", CompoundKind::Amount, 3},
    {"AMADRA_5", CompoundKind::Amount, 4},    {"CONLIQDRA_1", CompoundKind::Amount, 0},
    {"CONLIQDRA_2", CompoundKind::Amount, 1}, {"CONLIQDRA_3", CompoundKind::Amount, 2},
    {"CONLIQDRA_4", CompoundKind::Amount, 3}, {"CONLIQDRA_5", CompoundKind::Amount, 4},
};

const CompoundVariable *findCompoundVariable(const std::string &name)
{
    for (const auto &v : kCompoundVariables)
        if (iequals(v.name, name))
            return &v;
    return nullptr;
}

// The layer series: ConLiqEAD, CntSysEAD, ConLiqPer, CntSysPer and ConLiqTWA<n>D, CntSysTWA<n>D.
struct LayerVariable {
    LayerMeasure measure = LayerMeasure::Content;
    bool exposure = false; // EAD and TWA: soil-exposure runs; Per: the other runs
    int days = 0;          // TWA window, 0 for the day's value
};

// Expects upper case. "CONLIQTWA7D" leaves "TWA7D" after the prefix, and the text between "TWA"
// and "D" gives a window of 7 days. Plain "CONLIQ" leaves nothing and is refused, so it cannot be
// confused with the depth variable of that name.
std::optional<LayerVariable> parseLayerVariable(const std::string &upper)
{
    LayerVariable v;
    if (upper.rfind("CONLIQ", 0) == 0)
        v.measure = LayerMeasure::Concentration;
    else if (upper.rfind("CNTSYS", 0) != 0)
        return std::nullopt;
    // Both prefixes have six characters.
    const std::string rest = upper.substr(6);
    if (rest == "EAD" || rest == "PER") {
        v.exposure = rest == "EAD";
        return v;
    }
    // Five characters are the shortest valid form: "TWA", one digit and "D".
    if (rest.size() < 5 || rest.rfind("TWA", 0) != 0 || rest.back() != 'D')
        return std::nullopt;
    const auto days = parseInteger(rest.substr(3, rest.size() - 4));
    if (!days || *days < 1)
        return std::nullopt;
    v.exposure = true;
    v.days = static_cast<int>(*days);
    return v;
}

// Concentration (mg/L) of the water that carried `mass` (mg/cm2) as `water` (cm) over an interval: none
// when no water left on balance, and an interval whose mass went the other way carried nothing.
double fluxAveragedConcentration(double mass, double water)
{
    // A mass of 0.002 mg/cm2 carried by 4 cm of water is 0.0005 mg/cm3, or 0.5 mg/L.
    return water > 0 ? std::max(mass, 0.0) / water * 1000 : 0.0;
}

// Pore-water concentration (mg/L) of the compartments whose centre lies below the groundwater level,
// weighted by their water; 0 without a saturated zone.
double saturatedZoneConcentration(const SoluteSystem &sys, size_t k, const Grid &grid,
                                  const std::vector<double> &theta, double groundwaterDepth)
{
    // Sums mass and water separately and divides once, which gives the weighting by water. With 4
    // cm of water at 0.001 mg/cm3 and 2 cm at 0.004, the result is 0.012 / 6 = 0.002 mg/cm3, or 2
    // mg/L.
    double dissolved = 0, water = 0;
    for (size_t i = 0; i < grid.size(); ++i)
        if (grid.depth[i] > groundwaterDepth) {
            dissolved += sys.liquid(k, i) * theta[i] * grid.dz[i];
            water += theta[i] * grid.dz[i];
        }
    return water > 0 ? dissolved / water * 1000 : 0.0;
}

} // namespace

// Lists the water, heat and crop variables only; the compound and layer variables are not in it.
// The list is built at the first call and shared afterwards.
const std::vector<std::string> &DetailedOutput::knownVariables()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto &x : kVariables)
            v.push_back(x.name);
        return v;
    }();
    return names;
}

// The layer may be null, and then no layer variable is accepted. It is kept as a pointer, so it
// has to outlive this object. The target face is at least 1, so the target layer holds at least
// the top compartment.
DetailedOutput::DetailedOutput(const std::string &path, const Scenario &s, const Grid &grid,
                               const LayerExposure *layer)
    : m_file(path), m_s(s), m_grid(grid), m_fmt(s.realFormat), m_layer(layer),
      m_targetFace(std::max<size_t>(1, grid.nearestFace(s.zTgt)))
{
    // The tillage layer reaches the deepest tillage of the run; a run without tillage has none.
    double tillageDepth = 0;
    for (const DatedTillage &t : datedTillages(s))
        tillageDepth = std::max(tillageDepth, t.depth);
    // Face 0 stands for no tillage and makes the tillage amounts sum over nothing and print 0. Any
    // tillage, however shallow, covers at least the first compartment.
    m_tillageFace = tillageDepth > 0 ? std::max<size_t>(1, grid.nearestFace(tillageDepth)) : 0;
    switch (s.depthSelection) {
    case DepthSelection::Listed:
        // Depths below the bottom of the profile are set aside in m_dropped and get no column; a
        // depth exactly at the bottom is kept.
        for (double d : s.outputDepths)
            (d <= grid.bottom ? m_depths : m_dropped).push_back(d);
        break;
    case DepthSelection::All:
        m_depths = grid.depth;
        break;
    case DepthSelection::None:
        break;
    }
    // The node and face lists run parallel to m_depths and share its index. States are read in the
    // compartment that holds the depth, fluxes at the nearest boundary between compartments.
    for (double d : m_depths) {
        m_depthNode.push_back(grid.nodeAt(d));
        m_depthFace.push_back(grid.nearestFace(d));
    }
    // Names keep the order of the request within each list. The *_VPRF names get no record of
    // their own and are not reported as unavailable, because writeProfiles prints these quantities
    // on the profile dates anyway.
    for (const auto &v : s.printVariables) {
        if (findVariable(v))
            m_vars.push_back(v);
        else if (producesCompoundVariable(v))
            m_compoundVars.push_back(v);
        else if (!iequals(v, "THETA_VPRF") && !iequals(v, "PREHEA_VPRF") && !iequals(v, "TEM_VPRF") &&
                 !iequals(v, "CONSYS_VPRF") && !iequals(v, "CONSYSEQL_VPRF") &&
                 !iequals(v, "CONSYSNEQ_VPRF") && !iequals(v, "CONLIQ_VPRF") && !iequals(v, "CONGAS_VPRF"))
            m_unavailable.push_back(v);
    }
}

// EAD and TWA names need a soil-exposure layer and PER names a layer of the other sort. A layer
// name accepted here implies that m_layer is set, and writeCompoundRecords relies on that when it
// uses the pointer without a test.
bool DetailedOutput::producesCompoundVariable(const std::string &name) const
{
    if (m_s.compoundData.empty())
        return false;
    if (findCompoundVariable(name))
        return true;
    const auto layer = parseLayerVariable(upperOf(name));
    return layer && m_layer && layer->exposure == m_layer->soilExposure();
}

// Each line is checked at once, so a write failure such as a full disk ends the run instead of
// letting it go on with a truncated file.
void DetailedOutput::line(const std::string &text)
{
    m_file.line(text);
    if (m_file.failed())
        throw OutputWriteFailure(m_file.failureText());
}

// Has to run once, before the first day ends: the records index the balances stored here, and the
// origin lists are appended to, not replaced.
void DetailedOutput::onStart(const ModelState &st)
{
    line("* VADOS detailed output of run " + m_s.runName);
    line("* Period " + modelDateText(m_s.timStart) + " to " + modelDateText(m_s.timEnd) + ", date format " +
         m_s.dateFormat + ", " +
         (m_s.printCumulatives ? "fluxes as cumulative amounts (m) since TimStart"
                               : "fluxes as mean rates (m.d-1) over the print interval"));
    line("* Columns: 1 time (d since TimStart), 2 date, 3 variable, 4 and on: value, or one value per output "
         "depth");
    line("* Units: THETA m3.m-3, PREHEA cm, TEM C, GRWLEV ZPND ZROOT AVOLIQSOL AVOLIQERR m (GRWLEV negative "
         "below the surface),");
    line("*        FLVLIQ* m.d-1 or m, downward and outward positive; VVRLIQUPT VVRLIQDRA d-1; DELTIMQVD d "
         "(mean time step)");
    line("* Profile_<code> records: 4 depth (m), 5 THETA, 6 PREHEA, 7 TEM, 8 CONSYS, 9 CONSYSEQL, 10 "
         "CONSYSNEQ, 11 CONLIQ, 12 CONGAS");
    line("* (CONSYS, CONSYSEQL and CONSYSNEQ in mg.kg-1, CONLIQ and CONGAS in mg.L-1)");
    line(
        "* Compound variables <NAME>_<code>: CONLIQ mg.L-1, CONSYS* mg.kg-1, AMA* kg.ha-1 (amounts, applied, "
        "formed, transformed, taken up, drained since TimStart), FLM* kg.ha-1.d-1 or kg.ha-1, CONLIQDRA* "
        "CONLIQLBO CONLIQSATAVG mg.L-1");
    if (m_layer)
        line("* Layer " + formatNumber(m_layer->top() / 100) + "-" + formatNumber(m_layer->bottom() / 100) +
             " m: ConLiq* mg.L-1 in the pore water, CntSys* mg.kg-1 total content; " +
             (m_layer->soilExposure()
                  ? "EAD and TWA<n>D (mean over the last n days) times TERVAS_fRef " + formatNumber(m_s.fRef)
                  : std::string("Per: the day's value")));
    std::string header = "Time Date";
    // Depths are held in cm and printed in m, so 100 cm becomes the column 1.
    for (double d : m_depths)
        header += " " + formatNumber(d / 100);
    line(header);
    // These are copies of the totals, not references, because the totals go on growing. Whatever
    // had accumulated before this moment is subtracted from later records.
    m_origin = m_last = *st.totals;
    if (st.substances) {
        const SoluteSystem &sys = st.substances->system();
        for (size_t k = 0; k < sys.compoundCount(); ++k) {
            m_originBalance.push_back(sys.balance(k));
            m_originFaceMass.push_back(sys.faceMass(k));
            m_originGasFaceMass.push_back(sys.faceGasMass(k));
            m_originCanopy.push_back(st.substances->canopy().balance(k));
        }
        // The last-print copies begin equal to the origin, so the first interval starts where the
        // reported pass starts.
        m_lastBalance = m_originBalance;
        m_lastFaceMass = m_originFaceMass;
        m_lastGasFaceMass = m_originGasFaceMass;
    }
}

// Monthly and yearly output falls on the last day of the period, recognised by the next day
// belonging to another one. Otherwise the start day counts as day 1, so a step of 10 prints on
// days 10, 20 and so on. The step must not be zero in that case.
bool DetailedOutput::isPrintDay(long day) const
{
    const CivilDate c = civilDate(day), next = civilDate(day + 1);
    switch (m_s.printStep) {
    case PrintStep::Month:
        return next.month != c.month;
    case PrintStep::Year:
        return next.year != c.year;
    default:
        return (day - m_s.timStart + 1) % m_s.delTimPrn == 0;
    }
}

void DetailedOutput::onDayEnd(const ModelState &st)
{
    // Added up on days without output too, so that DELTIMQVD is a mean over the whole print
    // interval.
    m_stepSum += st.meanStep;
    ++m_stepDays;
    // The last day of the run gets a record even when it is no print day. Its interval may be
    // shorter than the others, which the rates allow for by dividing by the time actually passed.
    if (isPrintDay(st.day) || st.day == m_s.timEnd)
        writeRecords(st);
    // The binary search needs profileDates in ascending order. Profiles do not depend on the print
    // step and may fall on a day without other records.
    if (std::binary_search(m_s.profileDates.begin(), m_s.profileDates.end(), st.day))
        writeProfiles(st);
}

void DetailedOutput::onFinish(const ModelState &)
{
    // Closing is checked as well, since buffered text may fail to reach the disk only at this
    // point.
    if (!m_file.close())
        throw OutputWriteFailure(m_file.failureText());
}

void DetailedOutput::writeRecords(const ModelState &st)
{
    // A day that has been written is not written again; a repeat would also divide the rates by an
    // interval of zero.
    if (m_lastPrintDay == st.day && m_lastTime > 0)
        return;
    const std::string prefix = formatNumber(st.time) + " " + modelDateText(st.day) + " ";
    const WaterTotals &w = *st.totals;
    const double interval = st.time - m_lastTime;
    // Cumulatives count from the start of the reported pass (origin).
    auto flux = [&](double nowCm, double lastCm, double originCm) {
        // With an origin of 0.2 cm, 1.2 cm at the last print and 2.2 cm now, ten days later, the
        // cumulative form gives 0.02 m and the rate 0.001 m/d.
        return m_s.printCumulatives ? (nowCm - originCm) / 100 : (nowCm - lastCm) / 100 / interval;
    };
    for (const auto &name : m_vars) {
        // Not null here, because the constructor put only names that findVariable knows into
        // m_vars.
        const Variable *v = findVariable(name);
        const std::string u = upperOf(name);
        std::string rec = prefix + name;
        if (v->kind == Kind::DepthState || v->kind == Kind::DepthFlux) {
            for (size_t k = 0; k < m_depths.size(); ++k) {
                // The node index serves the states. FLVLIQ, the one depth flux in the table, takes
                // the final branch and uses the face index instead.
                const size_t i = m_depthNode[k];
                double value = 0;
                if (u == "THETA")
                    value = st.water->theta()[i];
                else if (u == "PREHEA")
                    value = st.water->head()[i];
                else if (u == "TEM")
                    value = st.heat->temperature()[i];
                else if (u == "VVRLIQUPT")
                    value = (*st.uptakeRate)[i];
                else if (u == "VVRLIQDRA")
                    value = (*st.drainageRate)[i];
                else
                    value = flux(w.faceFlux[m_depthFace[k]], m_last.faceFlux[m_depthFace[k]],
                                 m_origin.faceFlux[m_depthFace[k]]);
                rec += m_fmt(value);
            }
        } else if (v->kind == Kind::Flux) {
            rec += m_fmt(flux(fluxTotal(*v, w), fluxTotal(*v, m_last), fluxTotal(*v, m_origin)));
        } else {
            // Bare soil has a null crop pointer: leaf area and rooting depth are then 0, and the
            // crop factor is replaced by the scenario's factor for soil evaporation.
            const CropStatus &c = *st.crop;
            double value = 0;
            if (u == "GRWLEV")
                value = -st.groundwaterDepth / 100;
            else if (u == "LAI")
                value = c.crop ? c.lai : 0;
            else if (u == "ZROOT")
                value = c.crop ? c.zRoot / 100 : 0;
            else if (u == "FRACOVCRP")
                value = soilCover(m_s, c);
            else if (u == "FACCRPEVP")
                value = c.crop ? c.facCrp : m_s.facEvpSol;
            else if (u == "ZPND")
                value = st.pond / 100;
            else if (u == "AVOLIQSOL")
                value = st.water->storage() / 100;
            else if (u == "AVOLIQERR")
                value = w.balanceError / 100;
            else if (u == "DELTIMQVD")
                value = m_stepDays ? m_stepSum / static_cast<double>(m_stepDays) : 0;
            rec += m_fmt(value);
        }
        line(rec);
    }
    // Has to come before m_last is replaced: the drainage and leaching concentrations divide by
    // the water that passed since the previous print.
    if (st.substances)
        writeCompoundRecords(st, prefix, interval);
    // From here on the next interval begins. The step sum and its day count are cleared together,
    // as they form one mean.
    m_last = w;
    m_lastTime = st.time;
    m_lastPrintDay = st.day;
    m_stepSum = 0;
    m_stepDays = 0;
}

// Writes the requested variables for one compound after another, then moves that compound's
// last-print copies forward. The water totals in m_last still belong to the previous print while
// this runs.
void DetailedOutput::writeCompoundRecords(const ModelState &st, const std::string &prefix, double interval)
{
    const SoluteSystem &sys = st.substances->system();
    constexpr double kgHa = 100; // 1 mg/cm2 is 100 kg/ha
    // The record names need a code from the scenario, so a compound without one is passed over.
    for (size_t k = 0; k < sys.compoundCount() && k < m_s.compounds.size(); ++k) {
        const CompoundBalance &b = sys.balance(k), &b0 = m_originBalance[k];
        const CanopyBalance &crop = st.substances->canopy().balance(k), &crop0 = m_originCanopy[k];
        const std::vector<double> &face = sys.faceMass(k), &gasFace = sys.faceGasMass(k);
        const std::vector<double> &face0 = m_originFaceMass[k], &gas0 = m_originGasFaceMass[k];
        const std::vector<double> &faceLast = m_lastFaceMass[k], &gasLast = m_lastGasFaceMass[k];
        const CompoundBalance &bLast = m_lastBalance[k];
        const WaterTotals &w = *st.totals;
        // A leached mass that grew from 0.001 to 0.003 mg/cm2 in 10 days gives 0.002 * 100 / 10 =
        // 0.02 kg/ha per day.
        auto flux = [&](double now, double last, double origin) {
            return m_s.printCumulatives ? (now - origin) * kgHa : (now - last) * kgHa / interval;
        };
        // mg/kg dry soil and mg/L from mg/cm3.
        auto content = [&](size_t i, double perCm3) {
            // Dividing the bulk density by 1000 turns kg/m3 into g/cm3. At 1500 kg/m3, 0.003
            // mg/cm3 becomes 0.003 / 1.5 * 1000 = 2 mg/kg.
            return perCm3 / (m_s.horizons[m_grid.horizon[i]].rho / 1000) * 1000;
        };
        // Sums the compartments above a face, as face n has n compartments over it. Two
        // compartments of 5 cm holding 0.002 and 0.001 mg/cm3 give 0.015 mg/cm2, or 1.5 kg/ha. The
        // equilibrium part is the total less the non-equilibrium part, so the two add up to the
        // total.
        auto amount = [&](size_t faces, int part) { // part: 0 total, 1 equilibrium, 2 non-equilibrium
            double sum = 0;
            for (size_t i = 0; i < faces; ++i) {
                const double neq = sys.nonEquilibrium(k, i);
                sum += (part == 0 ? sys.total(k, i) : part == 1 ? sys.total(k, i) - neq : neq) * m_grid.dz[i];
            }
            return sum * kgHa;
        };
        for (const auto &name : m_compoundVars) {
            std::string rec = prefix + name + "_" + m_s.compounds[k];
            const std::string u = upperOf(name);
            // The table is searched before the name is tried as a layer variable, so the fixed
            // names take precedence.
            if (const CompoundVariable *v = findCompoundVariable(name)) {
                if (v->kind == CompoundKind::DepthState || v->kind == CompoundKind::DepthFlux) {
                    for (size_t d = 0; d < m_depths.size(); ++d) {
                        // Concentrations and contents use the node i, mass fluxes the face f.
                        // FLMSYS has no branch of its own and takes the last one, the total mass
                        // through the face; FLMLIQ and FLMGAS are its two parts.
                        const size_t i = m_depthNode[d], f = m_depthFace[d];
                        double value = 0;
                        if (u == "CONLIQ")
                            value = sys.liquid(k, i) * 1000;
                        else if (u == "CONSYS")
                            value = content(i, sys.total(k, i));
                        else if (u == "CONSYSEQL")
                            value = content(i, sys.total(k, i) - sys.nonEquilibrium(k, i));
                        else if (u == "CONSYSNEQ")
                            value = content(i, sys.nonEquilibrium(k, i));
                        else if (u == "CONGAS")
                            value = sys.gas(k, i) * 1000;
                        else if (u == "FLMGAS")
                            value = flux(gasFace[f], gasLast[f], gas0[f]);
                        else if (u == "FLMLIQ") // the liquid phase: all but the gas diffusion
                            value = flux(face[f] - gasFace[f], faceLast[f] - gasLast[f], face0[f] - gas0[f]);
                        else
                            value = flux(face[f], faceLast[f], face0[f]);
                        rec += m_fmt(value);
                    }
                } else {
                    const size_t n = m_grid.size();
                    double value = 0;
                    // Variables without a drainage system have -1 here, raised to 0 to keep the
                    // index valid. Only the AMADRA_n and CONLIQDRA_n branches use it.
                    const size_t system = static_cast<size_t>(std::max(v->drainageSystem, 0));
                    // Three sorts of value follow. FLM* fluxes obey printCumulatives, except
                    // FLMDEPCRP, which is fixed at 0. Amounts such as AMATRAPRO count from the
                    // origin whatever that setting is, while AMACRP and the profile, target and
                    // tillage amounts are the mass present now. Drainage and leaching
                    // concentrations cover the time since the last print.
                    if (u == "FLMLIQLBO")
                        value = flux(b.leached, m_lastBalance[k].leached, b0.leached);
                    else if (u == "FLMGASVOL")
                        value = flux(b.volatilised, m_lastBalance[k].volatilised, b0.volatilised);
                    else if (u == "AMASYSPRO" || u == "AMAEQLPRO" || u == "AMANEQPRO")
                        value = amount(n, u == "AMASYSPRO" ? 0 : u == "AMAEQLPRO" ? 1 : 2);
                    else if (u == "AMASYSTGT" || u == "AMAEQLTGT" || u == "AMANEQTGT")
                        value = amount(m_targetFace, u == "AMASYSTGT" ? 0 : u == "AMAEQLTGT" ? 1 : 2);
                    else if (u == "AMASYSTIL" || u == "AMAEQLTIL" || u == "AMANEQTIL")
                        value = amount(m_tillageFace, u == "AMASYSTIL" ? 0 : u == "AMAEQLTIL" ? 1 : 2);
                    else if (u == "AMAERRMIC")
                        value = (b.error() - b0.error()) * kgHa;
                    else if (u ==
                             "FLMLIQINFSYS") // every application, deposition and wash-off reaches the soil
                        value = flux(b.applied, bLast.applied, b0.applied);
                    else if (u == "FLMDEPCRP") // depositions land on the soil, never on the crop
                        value = 0;
                    else if (u.rfind("AMADRA_", 0) == 0)
                        value = (b.drainedBySystem[system] - b0.drainedBySystem[system]) * kgHa;
                    else if (u == "CONLIQDRA")
                        value = fluxAveragedConcentration(b.drained - bLast.drained,
                                                          w.drainageTotal() - m_last.drainageTotal());
                    else if (u.rfind("CONLIQDRA_", 0) == 0)
                        value = fluxAveragedConcentration(b.drainedBySystem[system] -
                                                              bLast.drainedBySystem[system],
                                                          w.drainage[system] - m_last.drainage[system]);
                    else if (u == "CONLIQLBO")
                        value =
                            fluxAveragedConcentration(b.leached - bLast.leached, w.bottom - m_last.bottom);
                    else if (u == "CONLIQSATAVG")
                        value = saturatedZoneConcentration(sys, k, m_grid, st.water->theta(),
                                                           st.groundwaterDepth);
                    else if (u == "AMAAPPSOL")
                        value = (b.applied - b0.applied) * kgHa;
                    else if (u == "AMAFORPRO")
                        value = (b.formed - b0.formed) * kgHa;
                    else if (u == "AMATRAPRO")
                        value = (b.transformed - b0.transformed) * kgHa;
                    else if (u == "AMAUPTPRO")
                        value = (b.takenUp - b0.takenUp) * kgHa;
                    else if (u == "AMACRP")
                        value = crop.stored * kgHa;
                    else if (u == "AMAAPPCRP")
                        value = (crop.applied - crop0.applied) * kgHa;
                    else if (u == "AMADSPCRP")
                        value = (crop.dissipated - crop0.dissipated) * kgHa;
                    else if (u == "AMAWASCRP")
                        value = (crop.washedOff - crop0.washedOff) * kgHa;
                    else if (u == "AMAHARCRP")
                        value = (crop.harvested - crop0.harvested) * kgHa;
                    rec += m_fmt(value);
                }
            } else if (const auto layer = parseLayerVariable(u)) {
                // A window of 0 days selects the day's value, a longer one the mean over the
                // trailing days.
                rec += m_fmt(layer->days > 0 ? m_layer->trailing(k, layer->measure, layer->days)
                                             : m_layer->current(k, layer->measure));
            }
            line(rec);
        }
        // Only after the compound's last record: bLast, faceLast and gasLast refer to these same
        // elements, so an earlier update would turn the remaining differences into zero.
        m_lastBalance[k] = b;
        m_lastFaceMass[k] = face;
        m_lastGasFaceMass[k] = gasFace;
    }
}

// Writes one record per compartment for each compound, from the first grid compartment to the
// last. The water and temperature columns are repeated for each compound, so each profile can be
// read without the others.
void DetailedOutput::writeProfiles(const ModelState &st)
{
    std::vector<std::string> codes = m_s.compounds;
    // A run without compounds still gets one profile, named after the substance, with its water
    // and temperature values and zeros for the contents.
    if (codes.empty())
        codes.push_back(m_s.substanceName);
    const std::string prefix = formatNumber(st.time) + " " + modelDateText(st.day) + " ";
    for (size_t k = 0; k < codes.size(); ++k)
        for (size_t i = 0; i < m_grid.size(); ++i) {
            std::string rec = prefix + "Profile_" + codes[k] + m_fmt(m_grid.depth[i] / 100) +
                              m_fmt(st.water->theta()[i]) + m_fmt(st.water->head()[i]) +
                              m_fmt(st.heat->temperature()[i]);
            // Contents in mg/kg dry soil, pore water and soil air in mg/L.
            double consys = 0, conneq = 0, conliq = 0, congas = 0;
            // The codes come from the scenario and the values from the solute system. A code with
            // no counterpart there keeps the zeros set above.
            if (st.substances && k < st.substances->system().compoundCount()) {
                const SoluteSystem &sys = st.substances->system();
                // Bulk density in g/cm3, which turns mg/cm3 of soil into mg/kg as in
                // writeCompoundRecords.
                const double rho = m_s.horizons[m_grid.horizon[i]].rho / 1000;
                consys = sys.total(k, i) / rho * 1000;
                conneq = sys.nonEquilibrium(k, i) / rho * 1000;
                conliq = sys.liquid(k, i) * 1000;
                congas = sys.gas(k, i) * 1000;
            }
            // The order must match columns 8 to 12 announced in onStart: total, equilibrium,
            // non-equilibrium, pore water, soil air. The equilibrium content is the difference of
            // the other two contents.
            rec += m_fmt(consys) + m_fmt(consys - conneq) + m_fmt(conneq) + m_fmt(conliq) + m_fmt(congas);
            line(rec);
        }
}

} // namespace vados
