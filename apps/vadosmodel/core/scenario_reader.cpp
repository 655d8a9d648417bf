#include "scenario_reader.h"

#include "key_catalogue.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace vados
{
namespace
{

const double kDaysPerYear = 365.25;

// Typed access to the key lines with uniform messages.
class Fields
{
public:
    Fields(const InputDocument &doc, Diagnostics &diag) : m_doc(doc), m_diag(diag) {}

    const KeyLine *get(const std::string &key, bool required)
    {
        const KeyLine *k = m_doc.find(key);
        if (!k && required)
            m_diag.add(m_doc.fileName, m_doc.lineCount,
                       "missing key " + key +
                           " (end of file reached without it); write the input file again");
        return k;
    }
    std::string text(const std::string &key, bool required = true, const std::string &fallback = {})
    {
        const KeyLine *k = get(key, required);
        return k ? k->value : fallback;
    }
    double number(const std::string &key, double fallback, bool required, double lo = -1e300,
                  double hi = 1e300)
    {
        const KeyLine *k = get(key, required);
        if (!k)
            return fallback;
        return checkedNumber(k->value, k->line, key, lo, hi).value_or(fallback);
    }
    std::optional<double> checkedNumber(const std::string &text, int line, const std::string &what, double lo,
                                        double hi)
    {
        const auto v = parseNumber(text);
        if (!v) {
            problem(line, "\"" + text + "\" is not a number for " + what +
                              "; write a number with \".\" as decimal separator");
            return std::nullopt;
        }
        if (*v < lo || *v > hi) {
            problem(line, what + " = " + text + " is out of range [" + formatNumber(lo) + ", " +
                              formatNumber(hi) + "]; correct the value");
            return std::nullopt;
        }
        return v;
    }
    bool yesNo(const std::string &key, bool fallback, bool required)
    {
        const KeyLine *k = get(key, required);
        if (!k)
            return fallback;
        if (iequals(k->value, "Yes"))
            return true;
        if (iequals(k->value, "No"))
            return false;
        problem(k->line, key + " must be Yes or No, not \"" + k->value + "\"");
        return fallback;
    }
    long date(const std::string &key)
    {
        const KeyLine *k = get(key, true);
        if (!k)
            return 0;
        const auto d = parseModelDate(k->value);
        if (!d)
            problem(k->line, key + " \"" + k->value + "\" is not a date like 01-Jan-1994; correct the date");
        return d.value_or(0);
    }
    DayInYear dayInYear(const std::string &key, DayInYear fallback, bool required)
    {
        const KeyLine *k = get(key, required);
        if (!k)
            return fallback;
        const auto d = parseDayInYear(k->value);
        if (!d)
            problem(k->line, key + " \"" + k->value + "\" is not a day in the year like 01-Apr; correct it");
        return d.value_or(fallback);
    }
    int lineOf(const std::string &key) const
    {
        const KeyLine *k = m_doc.find(key);
        return k ? k->line : m_doc.lineCount;
    }
    void problem(int line, const std::string &message) { m_diag.add(m_doc.fileName, line, message); }
    const InputDocument &doc() const { return m_doc; }

private:
    const InputDocument &m_doc;
    Diagnostics &m_diag;
};

// Rows of a table, each checked for its number of columns.
std::vector<const TableRow *> rowsOf(Fields &f, const Table *t, size_t columns)
{
    std::vector<const TableRow *> out;
    if (!t)
        return out;
    for (const auto &r : t->rows) {
        if (r.words.size() != columns) {
            f.problem(r.line, "row of table " + t->name + " has " + std::to_string(r.words.size()) +
                                  " columns where " + std::to_string(columns) +
                                  " are needed; complete the row");
            continue;
        }
        out.push_back(&r);
    }
    return out;
}

const Table *requireTable(Fields &f, const std::string &name)
{
    const Table *t = f.doc().table(name);
    if (!t)
        f.problem(f.doc().lineCount,
                  "missing table " + name + " (end of file reached without it); write the input file again");
    return t;
}

void checkDuplicates(Fields &f, const InputDocument &doc)
{
    // Keys that the writer itself may repeat: the hourly weather switch comes
    // before the general "Daily" line, and the pH correction once per compound.
    static const std::set<std::string> repeatable = {"OptMetInp", "pHCorrection", "PrintCumulatives"};
    std::map<std::string, int> first;
    for (const auto &k : doc.keys) {
        auto [it, fresh] = first.emplace(k.key, k.line);
        if (!fresh && !repeatable.count(k.key))
            f.problem(k.line, "key " + k.key + " is given again (first on line " +
                                  std::to_string(it->second) + "); remove one of the two lines");
    }
    std::map<std::string, int> tables;
    for (const auto &t : doc.tables) {
        auto [it, fresh] = tables.emplace(t.name, t.line);
        if (!fresh)
            f.problem(t.line, "table " + t.name + " is given again (first on line " +
                                  std::to_string(it->second) + "); remove one of the two tables");
    }
}

// Keys that carry a crop id or compound code must name one listed in its table.
void checkKeySuffixes(Fields &f, KeyKind kind, const std::vector<std::string> &known, const char *what,
                      const char *table)
{
    for (const auto &k : f.doc().keys) {
        const KeyMatch m = matchKey(k.key);
        if (m.kind == kind && std::find(known.begin(), known.end(), m.suffix) == known.end())
            f.problem(k.line, "key " + k.key + " names " + what + " " + std::string(m.suffix) +
                                  ", which is not in table " + table + "; add the " + what +
                                  " or remove the line");
    }
}

void readControl(Fields &f, Scenario &s)
{
    s.exposureType = f.text("ExposureType");
    s.assessmentSubstance = f.text("AssessmentSubstance", false);
    s.timStart = f.date("TimStart");
    s.timEnd = f.date("TimEnd");
    if (const KeyLine *k = f.doc().find("TimEnd"); k && s.timEnd < s.timStart && s.timStart && s.timEnd)
        f.problem(k->line, "TimEnd lies before TimStart; the simulation period must end after it starts");
    s.thetaTol = f.number("ThetaTol", 1e-4, true, 1e-9, 0.1);
    const std::string prn = f.text("OptDelTimPrn");
    s.delTimPrn = static_cast<int>(f.number("DelTimPrn", 1, true, 1, 100000));
    if (iequals(prn, "Other") || iequals(prn, "Day") || iequals(prn, "Daily")) {
        s.printStep = PrintStep::Days;
        if (!iequals(prn, "Other"))
            s.delTimPrn = 1;
    } else if (iequals(prn, "Month") || iequals(prn, "Monthly")) {
        s.printStep = PrintStep::Month;
    } else if (iequals(prn, "Year") || iequals(prn, "Yearly") || iequals(prn, "Annual")) {
        s.printStep = PrintStep::Year;
    } else if (const KeyLine *k = f.doc().find("OptDelTimPrn")) {
        f.problem(k->line, "OptDelTimPrn \"" + prn + "\" is unknown; use Other, Day, Month or Year");
    }
    s.delTimQolMin = f.number("DelTimQolMin", 1e-5, true, 1e-10, 1);
    s.delTimQolMax = f.number("DelTimQolMax", 0.2, true, 1e-10, 1);
    if (s.delTimQolMax < s.delTimQolMin)
        f.problem(f.lineOf("DelTimQolMax"), "DelTimQolMax is smaller than DelTimQolMin; swap the two values");
    s.printCumulatives = f.yesNo("PrintCumulatives", true, true);
    s.gwlTol = f.number("GWLTol", 0.01, true, 1e-9, 100) * 100;
    s.maxItQol = static_cast<int>(f.number("MaxItQol", 30, true, 2, 10000));
    s.plantOnly = f.text("OptSys", false) == "PlantOnly";
}

void readSoil(Fields &f, Scenario &s)
{
    s.soilTypeId = f.text("SoilTypeID", false);
    s.location = f.text("Location", false);
    const std::string optRho = f.text("OptRho");
    s.rhoCalculated = iequals(optRho, "Calculate");
    if (!s.rhoCalculated && !iequals(optRho, "Input") && f.doc().find("OptRho"))
        f.problem(f.doc().find("OptRho")->line,
                  "OptRho \"" + optRho + "\" is unknown; use Input or Calculate");
    s.zPndMax = f.number("ZPndMax", 0, true, 0, 10) * 100;
    s.facEvpSol = f.number("FacEvpSol", 1, true, 0, 10);
    s.cofRedEvp = f.number("CofRedEvp", 0.79, true, 0, 100);
    s.prcMinEvp = f.number("PrcMinEvp", 0.01, false, 0, 1) * 100;

    const Table *profile = requireTable(f, "SoilProfile");
    for (const TableRow *r : rowsOf(f, profile, 2)) {
        Horizon h;
        h.thickness =
            f.checkedNumber(r->words[0], r->line, "horizon thickness (m)", 1e-4, 1000).value_or(0) * 100;
        h.compartments = static_cast<int>(
            f.checkedNumber(r->words[1], r->line, "number of compartments", 1, 10000).value_or(0));
        if (r->words[1].find('.') != std::string::npos)
            f.problem(r->line, "number of compartments must be a whole number");
        s.horizons.push_back(h);
    }
    const size_t n = s.horizons.size();
    if (profile && n == 0)
        f.problem(profile->line, "table SoilProfile has no horizons; the soil profile needs at least one");

    // Horizon tables are matched by their number column, 1 to the number of horizons.
    auto forHorizon = [&](const std::string &name, size_t columns, bool required, auto apply) {
        const Table *t = required ? requireTable(f, name) : f.doc().table(name);
        std::vector<bool> seen(n, false);
        const auto rows = rowsOf(f, t, columns);
        for (const TableRow *r : rows) {
            const auto nr = parseInteger(r->words[0]);
            if (!nr || *nr < 1 || static_cast<size_t>(*nr) > n) {
                f.problem(r->line, "horizon number \"" + r->words[0] + "\" in table " + name +
                                       " is not between 1 and " + std::to_string(n) +
                                       "; number the horizons as in table SoilProfile");
                continue;
            }
            seen[*nr - 1] = true;
            apply(s.horizons[*nr - 1], *r);
        }
        if (t && rows.size() == t->rows.size()) // a rejected row has been reported already
            for (size_t i = 0; i < n; ++i)
                if (!seen[i])
                    f.problem(t->line, "table " + name + " has no row for horizon " + std::to_string(i + 1) +
                                           "; add it");
    };
    auto num = [&](const TableRow &r, size_t col, const char *what, double lo, double hi) {
        return f.checkedNumber(r.words[col], r.line, what, lo, hi).value_or(0);
    };
    forHorizon("SoilProperties", 6, true, [&](Horizon &h, const TableRow &r) {
        h.fraSand = num(r, 1, "FraSand", 0, 1);
        h.fraSilt = num(r, 2, "FraSilt", 0, 1);
        h.fraClay = num(r, 3, "FraClay", 0, 1);
        h.cntOm = num(r, 4, "CntOm", 0, 1);
        h.pH = num(r, 5, "pH", 0, 14);
    });
    forHorizon("VanGenuchtenPar", 8, true, [&](Horizon &h, const TableRow &r) {
        h.thetaSat = num(r, 1, "ThetaSat", 0.01, 1);
        h.thetaRes = num(r, 2, "ThetaRes", 0, 1);
        h.alphaDry = num(r, 3, "AlphaDry", 1e-6, 100);
        h.alphaWet = num(r, 4, "AlphaWet", 1e-6, 100);
        h.n = num(r, 5, "n", 1.0001, 20);
        h.kSat = num(r, 6, "KSat", 1e-9, 1e4) * 100;
        h.l = num(r, 7, "l", -20, 20);
        if (h.thetaRes >= h.thetaSat && h.thetaSat > 0)
            f.problem(r.line, "ThetaRes must be smaller than ThetaSat; correct the horizon's parameters");
    });
    if (!s.rhoCalculated)
        forHorizon("Rho", 2, true,
                   [&](Horizon &h, const TableRow &r) { h.rho = num(r, 1, "Rho (kg.m-3)", 100, 3000); });
    forHorizon("LenDisLiq", 2, false,
               [&](Horizon &h, const TableRow &r) { h.lenDisLiq = num(r, 1, "LenDisLiq", 0, 100) * 100; });
    if (s.rhoCalculated) {
        // Adams (1973): organic matter and mineral parts add their volumes; mineral bulk density 1640 kg/m3
        // (Rawls 1983).
        for (auto &h : s.horizons) {
            const double om = 100 * h.cntOm;
            h.rho = 1000 * 100 / (om / 0.244 + (100 - om) / 1.64);
        }
    }
}

void readWeather(Fields &f, Scenario &s)
{
    s.meteoStation = f.text("MeteoStation");
    for (const KeyLine *k : f.doc().findAll("OptMetInp")) {
        if (iequals(k->value, "Hourly"))
            s.hourlyWeather = true;
        else if (!iequals(k->value, "Daily"))
            f.problem(k->line, "OptMetInp \"" + k->value + "\" is unknown; use Daily or Hourly");
    }
    s.temLboSta = f.number("TemLboSta", 10, true, -50, 60);
    const std::string irr = f.text("OptIrr");
    const std::string u = lower(irr);
    if (u == "no" || u == "none")
        s.irrigation = IrrigationKind::None;
    else if (u == "sprinkler" || u == "surface")
        s.irrigation = IrrigationKind::FromFile;
    else if (u == "sprinkler_auto" || u == "surface_auto")
        s.irrigation = IrrigationKind::Automatic;
    else if (u == "sprinkler_weekly" || u == "surface_weekly")
        s.irrigation = IrrigationKind::Weekly;
    else if (const KeyLine *k = f.doc().find("OptIrr"))
        f.problem(k->line, "OptIrr \"" + irr +
                               "\" is unknown; use No, Sprinkler, Surface or their _AUTO and _WEEKLY forms");
    s.irrigationBySprinkler = startsWith(u, "sprinkler");
    s.irrigationData = f.text("IrrigationData", s.irrigation == IrrigationKind::FromFile);
    s.facPrc = f.number("FacPrc", 1, true, 0, 10);
    s.facEvp = f.number("FacEvp", 1, true, 0, 10);
    s.difTem = f.number("DifTem", 0, true, -50, 50);
}

void readLowerBoundary(Fields &f, Scenario &s)
{
    s.zGrwLevSta = f.number("ZGrwLevSta", -100, true, -1e5, 1e3);
    const std::string opt = f.text("OptLbo");
    const std::string u = lower(opt);
    using K = LowerBoundaryKind;
    static const std::map<std::string, K> names = {
        {"grwlev", K::GroundwaterLevel}, {"dirichlet", K::PressureHead},
        {"flux", K::SineFlux},           {"cauchy", K::Cauchy},
        {"fncgrwlev", K::FluxOfLevel},   {"noflux", K::ZeroFlux},
        {"zeroflux", K::ZeroFlux},       {"free", K::FreeDrainage},
        {"freedrain", K::FreeDrainage},  {"freedrainage", K::FreeDrainage},
        {"lysimeter", K::Lysimeter},     {"seepageface", K::Lysimeter}};
    if (auto it = names.find(u); it != names.end())
        s.lbo = it->second;
    else if (const KeyLine *k = f.doc().find("OptLbo"))
        f.problem(k->line, "OptLbo \"" + opt +
                               "\" is unknown; use GrwLev, Dirichlet, Flux, Cauchy, FncGrwLev, NoFlux, "
                               "FreeDrainage or Lysimeter");
    switch (s.lbo) {
    case K::GroundwaterLevel:
    case K::PressureHead:
        s.lowerBoundaryFile = f.text("LowerBoundaryFile");
        break;
    case K::SineFlux:
        s.flvLiqLboAvg = f.number("FlvLiqLboAvg", 0, true) * 100 / kDaysPerYear;
        s.flvLiqLboAmp = f.number("FlvLiqLboAmp", 0, true) * 100 / kDaysPerYear;
        s.dayFlvLiqLboMax = f.dayInYear("DayFlvLiqLboMax", {1, 1}, true);
        break;
    case K::Cauchy:
        s.rstAqt = f.number("RstAqt", 500, true, 1e-6, 1e9);
        s.heaAqfAvg = f.number("HeaAqfAvg", -1.4, true) * 100;
        s.heaAqfAmp = f.number("HeaAqfAmp", 0.2, true) * 100;
        s.dayHeaAqfMax = f.dayInYear("DayHeaAqfMax", {4, 1}, true);
        f.number("HeaDraBase", 0, false);
        break;
    case K::FluxOfLevel:
        s.cofFncGrwLev = f.number("CofFncGrwLev", 0, true) * 100;
        s.expFncGrwLev = f.number("ExpFncGrwLev", 0, true) / 100;
        break;
    default:
        break;
    }

    const std::string optDra = f.text("OptDra", false, "No");
    const int levels = static_cast<int>(f.number("NumDraLev", 0, false, 0, 5));
    if (iequals(optDra, "No"))
        return;
    for (int lev = 1; lev <= 5; ++lev) {
        const std::string n = std::to_string(lev);
        if (!f.doc().find("TypDra_" + n))
            continue;
        DrainageSystem d;
        d.level = lev;
        d.type = f.text("TypDra_" + n);
        d.rstDra = f.number("RstDra_" + n, 0, true, 1e-6, 1e9);
        d.rstInf = f.number("RstInf_" + n, 0, true, 0, 1e9);
        d.distDra = f.number("DistDra_" + n, 0, true, 0, 1e6) * 100;
        d.zDra = std::fabs(f.number("ZDra_" + n, 0, true)) * 100;
        d.zSurWat = std::fabs(f.number("ZSurWat_" + n, d.zDra / 100, false)) * 100;
        s.drainage.push_back(d);
    }
    if (static_cast<int>(s.drainage.size()) != levels)
        f.problem(f.lineOf("NumDraLev"), "NumDraLev is " + std::to_string(levels) + " but " +
                                             std::to_string(s.drainage.size()) +
                                             " drainage systems are described; make them agree");
}

void readCrops(Fields &f, Scenario &s)
{
    s.cropCalendar = f.text("CropCalendar", false);
    if (s.plantOnly) {
        s.fraCovCrpInp = f.number("FraCovCrpInp", 0, true, 0, 1);
        s.hgtCrpInp = f.number("HgtCrpInp", 0, true, 0, 100) * 100;
    }
    s.repeatCrops = f.yesNo("RepeatCrops", false, true);
    s.fixedCropLength = iequals(f.text("OptLenCrp", true, "Fixed"), "Fixed");
    const Table *crops = requireTable(f, "Crops");
    for (const TableRow *r : rowsOf(f, crops, 3)) {
        CropOccurrence c;
        c.id = r->words[2];
        if (s.repeatCrops) {
            const auto e = parseDayInYear(r->words[0]), h = parseDayInYear(r->words[1]);
            if (!e || !h) {
                f.problem(
                    r->line,
                    "with RepeatCrops Yes the dates must be days in the year like 15-Apr; correct the row");
                continue;
            }
            c.yearless = true;
            c.emergenceInYear = *e;
            c.harvestInYear = *h;
        } else {
            const auto e = parseModelDate(r->words[0]), h = parseModelDate(r->words[1]);
            if (!e || !h) {
                f.problem(
                    r->line,
                    "with RepeatCrops No the dates must be full dates like 15-Apr-1994; correct the row");
                continue;
            }
            c.emergence = *e;
            c.harvest = *h;
            if (c.harvest <= c.emergence) {
                f.problem(r->line, "harvest is not after emergence; correct the dates of crop " + c.id);
                continue;
            }
            if (!s.crops.empty() && !s.crops.back().yearless && c.emergence < s.crops.back().harvest) {
                f.problem(r->line, "crop " + c.id +
                                       " emerges before the crop before it is harvested; put the crops in "
                                       "date order without overlap");
                continue;
            }
        }
        s.crops.push_back(c);
    }
    if (const Table *irr = f.doc().table("IrrigationPeriods")) {
        for (const TableRow *r : rowsOf(f, irr, 3)) {
            auto it =
                std::find_if(s.crops.begin(), s.crops.end(), [&](auto &c) { return c.id == r->words[2]; });
            const auto a = parseDayInYear(r->words[0]), b = parseDayInYear(r->words[1]);
            if (it == s.crops.end())
                f.problem(r->line,
                          "crop " + r->words[2] + " is not in table Crops; remove the row or add the crop");
            else if (!a || !b)
                f.problem(r->line,
                          "irrigation period dates must be days in the year like 01-May; correct the row");
            else {
                it->hasIrrigationPeriod = true;
                it->irrigationFrom = *a;
                it->irrigationTo = *b;
            }
        }
    }
    for (auto &c : s.crops) {
        if (const Table *t = requireTable(f, "CrpPar_" + c.id)) {
            for (const TableRow *r : rowsOf(f, t, 5)) {
                CropStage st;
                const auto v = [&](size_t i, const char *w, double lo, double hi) {
                    return f.checkedNumber(r->words[i], r->line, w, lo, hi).value_or(0);
                };
                st.stage = v(0, "development stage", 0, 2);
                st.lai = v(1, "LAI", 0, 30);
                st.facCrp = v(2, "crop factor", 0, 5);
                st.zRoot = v(3, "rooting depth (m)", 0, 100) * 100;
                st.height = v(4, "crop height (m)", 0, 200) * 100;
                if (!c.stages.empty() && st.stage < c.stages.back().stage)
                    f.problem(
                        r->line,
                        "development stages are not in increasing order; sort the rows of table CrpPar_" +
                            c.id);
                c.stages.push_back(st);
            }
            if (c.stages.empty())
                f.problem(t->line,
                          "table CrpPar_" + c.id + " has no rows; give the crop's development stages");
        }
        if (const Table *t = f.doc().table("RootDensity_" + c.id))
            for (const TableRow *r : rowsOf(f, t, 2)) {
                const auto a = f.checkedNumber(r->words[0], r->line, "relative depth", 0, 1);
                const auto b = f.checkedNumber(r->words[1], r->line, "root density", 0, 1e6);
                if (a && b)
                    c.rootDensity.push_back({*a, *b});
            }
        // Crop parameters with the factor from the file's unit to the kernel's.
        const struct {
            const char *stem;
            double CropOccurrence::*field;
            double scale;
        } params[] = {{"HLim1_", &CropOccurrence::hLim1, 1},
                      {"HLim2_", &CropOccurrence::hLim2, 1},
                      {"HLim3U_", &CropOccurrence::hLim3U, 1},
                      {"HLim3L_", &CropOccurrence::hLim3L, 1},
                      {"HLim4_", &CropOccurrence::hLim4, 1},
                      {"CofExtDif_", &CropOccurrence::cofExtDif, 1},
                      {"CofIntCrp_", &CropOccurrence::cofIntCrp, 1},
                      {"TemSumSta_", &CropOccurrence::temSumSta, 1},
                      {"TemSumEmgAnt_", &CropOccurrence::temSumEmgAnt, 1},
                      {"TemSumAntMat_", &CropOccurrence::temSumAntMat, 1},
                      {"ZTensiometer_", &CropOccurrence::zTensiometer, 100}, // m -> cm
                      {"PreHeaIrrSta_", &CropOccurrence::preHeaIrrSta, 1},
                      {"IrgThreshold_", &CropOccurrence::irgThreshold, 0.1}}; // mm -> cm
        for (const auto &p : params)
            if (const KeyLine *k = f.doc().find(p.stem + c.id))
                if (auto v = f.checkedNumber(k->value, k->line, k->key, -1e9, 1e9))
                    c.*p.field = *v * p.scale;
        if (!s.fixedCropLength && (c.temSumEmgAnt <= 0 || c.temSumAntMat <= 0))
            f.problem(f.doc().lineCount,
                      "crop " + c.id +
                          " needs positive TemSumEmgAnt_ and TemSumAntMat_ when OptLenCrp is not Fixed");
    }
    std::vector<std::string> ids;
    for (const auto &c : s.crops)
        ids.push_back(c.id);
    checkKeySuffixes(f, KeyKind::Crop, ids, "crop", "Crops");
    for (const auto &t : f.doc().tables)
        for (const char *stem : {"CrpPar_", "RootDensity_"})
            if (startsWith(t.name, stem) &&
                std::none_of(s.crops.begin(), s.crops.end(), [&](auto &c) { return t.name == stem + c.id; }))
                f.problem(t.line, "table " + t.name +
                                      " belongs to no crop of table Crops; add the crop or remove the table");
}

void readOutput(Fields &f, Scenario &s)
{
    s.dateFormat = f.text("DateFormat", false, "DaysFromSta");
    s.deleteDetailedOutput = f.yesNo("OptDelOutFiles", false, false);
    s.realFormat = f.text("RealFormat", false, "G12.4");
    {
        const std::string &r = s.realFormat;
        const size_t dot = r.find('.');
        const bool ok = r.size() >= 4 && std::string("GEFgef").find(r[0]) != std::string::npos &&
                        dot != std::string::npos && parseInteger(r.substr(1, dot - 1)).value_or(0) > 0 &&
                        parseInteger(r.substr(dot + 1)).value_or(-1) >= 0 &&
                        parseInteger(r.substr(dot + 1)).value_or(99) < 18;
        if (!ok) {
            f.problem(f.lineOf("RealFormat"),
                      "RealFormat \"" + r + "\" is not a format like G12.4, E12.4 or F10.3");
            s.realFormat = "G12.4";
        }
    }
    s.zTgt = f.number("ZTgt", 1, false, 0, 100) * 100;
    s.leachingReport = f.yesNo("LeachingReport", false, false);
    s.soilReport = f.yesNo("SoilReport", false, false);
    s.targetPercentile = f.number("TargetPercentile", 80, false, 0, 100);
    if (const Table *t = f.doc().table("VerticalProfiles"))
        for (const TableRow *r : rowsOf(f, t, 1)) {
            const auto d = parseModelDate(r->words[0]);
            if (!d)
                f.problem(r->line,
                          "\"" + r->words[0] + "\" is not a date like 31-Dec-1994; correct the profile date");
            else
                s.profileDates.push_back(*d);
        }
    std::sort(s.profileDates.begin(), s.profileDates.end());
    if (const KeyLine *k = f.doc().find("OutputDepths")) {
        if (iequals(k->value, "All"))
            s.depthSelection = DepthSelection::All;
        else if (iequals(k->value, "None"))
            s.depthSelection = DepthSelection::None;
        else
            f.problem(k->line, "OutputDepths must be All or None, or a table OutputDepths (m)");
    } else if (const Table *t = f.doc().table("OutputDepths")) {
        for (const TableRow *r : rowsOf(f, t, 1))
            if (auto v = f.checkedNumber(r->words[0], r->line, "output depth (m)", 0, 1000))
                s.outputDepths.push_back(*v * 100);
        std::sort(s.outputDepths.begin(), s.outputDepths.end());
    } else {
        s.depthSelection = DepthSelection::None;
    }
    for (const auto &k : f.doc().keys) {
        if (!startsWith(k.key, "print_") || k.key.size() == 6)
            continue;
        if (iequals(k.value, "Yes"))
            s.printVariables.push_back(k.key.substr(6));
        else if (!iequals(k.value, "No"))
            f.problem(k.line, k.key + " must be Yes or No, not \"" + k.value + "\"");
    }
    s.substanceName = f.text("SubstanceName", false);
    s.applicationScheme = f.text("ApplicationScheme", false);
    s.irrigationScheme = f.text("IrrigationScheme", false);
    s.depositionScheme = f.text("DepositionScheme", false);
    if (const Table *t = f.doc().table("compounds"))
        for (const TableRow *r : rowsOf(f, t, 1))
            s.compounds.push_back(r->words[0]);
    checkKeySuffixes(f, KeyKind::Compound, s.compounds, "compound", "compounds");
}

void readSideFiles(Fields &f, RunInput &in, const std::string &dir, Diagnostics &diag)
{
    Scenario &s = in.scenario;
    auto load = [&](const std::string &name, const std::string &key, std::string &text) {
        const std::string path = (std::filesystem::path(dir) / name).string();
        if (readWholeFile(path, text))
            return true;
        const KeyLine *k = f.doc().find(key);
        f.problem(k ? k->line : 0, "file " + name + " (named by " + key +
                                       ") is missing from the run folder " + dir +
                                       "; write the input file again so its data files are created");
        return false;
    };
    std::string text;
    if (!s.meteoStation.empty() && load(s.meteoStation + ".met", "MeteoStation", text)) {
        const std::string name = s.meteoStation + ".met";
        const size_t before = diag.size();
        in.weather = readMeteoFile(text, name, s.hourlyWeather, diag);
        if (diag.size() == before && s.timStart && s.timEnd >= s.timStart) {
            const auto &w = in.weather.steps;
            if (w.front().start > s.timStart)
                diag.add(name, 1,
                         "weather starts on " + modelDateText(long(w.front().start)) + ", after TimStart " +
                             modelDateText(s.timStart) + "; supply weather for the whole simulation period");
            else if (w.back().start + w.back().length < s.timEnd + 1 - 1e-9)
                diag.add(name, in.weather.lastLine,
                         "weather ends on " + modelDateText(long(w.back().start)) + ", before TimEnd " +
                             modelDateText(s.timEnd) + "; supply weather for the whole simulation period");
            else
                for (size_t i = 1; i < w.size(); ++i)
                    if (w[i].start > w[i - 1].start + w[i - 1].length + 1e-6 && w[i].start > s.timStart &&
                        w[i - 1].start < s.timEnd + 1) {
                        diag.add(name, 0,
                                 "weather has a gap after " + modelDateText(long(w[i - 1].start)) +
                                     "; supply weather for every day of the simulation period");
                        break;
                    }
        }
    }
    if (s.irrigation == IrrigationKind::FromFile && !s.irrigationData.empty() &&
        load(s.irrigationData + ".irr", "IrrigationData", text)) {
        in.irrigations = readDatedTable(text, s.irrigationData + ".irr", "IrrTab", diag);
        for (auto &p : in.irrigations)
            p.value /= 10; // mm -> cm
    }
    if ((s.lbo == LowerBoundaryKind::GroundwaterLevel || s.lbo == LowerBoundaryKind::PressureHead) &&
        !s.lowerBoundaryFile.empty() && load(s.lowerBoundaryFile + ".bot", "LowerBoundaryFile", text)) {
        const std::string table = s.lbo == LowerBoundaryKind::GroundwaterLevel ? "GrwLev" : "h";
        in.lowerBoundary = readDatedTable(text, s.lowerBoundaryFile + ".bot", table, diag);
        if (in.lowerBoundary.empty())
            diag.add(s.lowerBoundaryFile + ".bot", 0,
                     "the lower boundary series is empty; give at least one value");
    }
}

} // namespace

bool readScenarioText(const std::string &text, const std::string &fileName, const std::string &inputDir,
                      RunInput &input, Diagnostics &diag)
{
    const InputDocument doc = parseInputDocument(text, fileName, diag);
    Fields f(doc, diag);
    checkDuplicates(f, doc);
    Scenario &s = input.scenario;
    s.inputDir = inputDir;
    readControl(f, s);
    readSoil(f, s);
    readWeather(f, s);
    readLowerBoundary(f, s);
    readCrops(f, s);
    readOutput(f, s);
    readSideFiles(f, input, inputDir, diag);
    return diag.empty();
}

bool readRunInput(const std::string &inputPath, RunInput &input, Diagnostics &diag)
{
    const std::filesystem::path p(inputPath);
    input.scenario.runName = p.stem().string();
    std::string text;
    if (!readWholeFile(inputPath, text)) {
        diag.add(p.filename().string(), 0,
                 "the input file " + inputPath + " cannot be read; check that it exists");
        return false;
    }
    const std::string dir = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    const bool ok = readScenarioText(text, p.filename().string(), dir, input, diag);
    input.scenario.runName = p.stem().string();
    return ok;
}

} // namespace vados
