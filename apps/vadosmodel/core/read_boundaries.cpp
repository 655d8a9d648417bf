/*
 * Reads the conditions at the edges of the soil column into the scenario: weather, evaporation and
 * irrigation in readWeather, the lower boundary and the drains in readLowerBoundary. Both turn an
 * option word into a kind first, and that choice decides which further keys are read. An unknown
 * word is reported and leaves the scenario's earlier setting in place. Lengths are converted from
 * metres to cm here, which lower_boundary relies on.
 */
#include "section_readers.h"

#include <cmath>
#include <map>

namespace vados
{

void readWeather(Fields &f, Scenario &s)
{
    s.meteoStation = f.text("MeteoStation");
    // The key may occur more than once. A single Hourly is enough, and a later Daily does not undo
    // it.
    for (const KeyLine *k : f.doc().findAll("OptMetInp")) {
        if (iequals(k->value, "Hourly"))
            s.hourlyWeather = true;
        else if (!iequals(k->value, "Daily"))
            f.problem(k->line, "OptMetInp \"" + k->value + "\" is unknown; use Daily or Hourly");
    }
    const std::string evp = f.text("OptEvp", false, "Input");
    if (iequals(evp, "Penman")) {
        s.evaporation = Scenario::Evaporation::Penman;
        s.latitude = f.number("LatMet", 0, true, -90, 90);
        s.altitude = f.number("AltMet", 0, true, -500, 9000);
    } else if (iequals(evp, "Makkink")) {
        s.evaporation = Scenario::Evaporation::Makkink;
        s.altitude = f.number("AltMet", 0, false, -500, 9000);
    } else if (!iequals(evp, "Input")) {
        f.problem(f.lineOf("OptEvp"), "OptEvp \"" + evp + "\" is unknown; use Input, Penman or Makkink");
    }
    // Both options must be known by now, since each is valid alone and only the combination is
    // refused.
    if (s.hourlyWeather && s.evaporation != Scenario::Evaporation::Input)
        f.problem(f.lineOf("OptEvp"),
                  "OptEvp " + evp +
                      " needs daily weather; with hourly weather use Input and give EvpRef in the data");
    s.temLboSta = f.number("TemLboSta", 10, true, -50, 60);
    const std::string irr = f.text("OptIrr");
    // The lower-case copy serves the comparisons; the original spelling is kept for the message.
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
    // The prefix covers the plain, _auto and _weekly forms at once, so "sprinkler_weekly" gives
    // true and "surface_weekly" false.
    s.irrigationBySprinkler = startsWith(u, "sprinkler");
    // The data name is demanded only when the irrigation comes from a file.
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
    // Several spellings lead to one kind, such as "free", "freedrain" and "freedrainage". Keys are
    // in lower case because the lookup uses the lowered word.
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
    // Only the keys of the chosen kind are read; kinds without parameters fall through to the
    // default.
    switch (s.lbo) {
    case K::GroundwaterLevel:
    case K::PressureHead:
        s.lowerBoundaryFile = f.text("LowerBoundaryFile");
        break;
    case K::SineFlux:
        // Metres per year become cm per day. The sign stays upward positive, and bottomCondition
        // reverses it.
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
        // The exponent is per metre of depth and is divided by 100 because it is later multiplied
        // by cm: 2.5 per m becomes 0.025 per cm, and at 100 cm the product is 2.5 again.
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
        // A level exists when its TypDra key does, so the numbers may have gaps: levels 1 and 3
        // alone count as two systems.
        if (!f.doc().find("TypDra_" + n))
            continue;
        DrainageSystem d;
        d.level = lev;
        d.type = f.text("TypDra_" + n);
        // The lower limit is above zero because drainageFlux divides by this resistance. RstInf
        // below may be 0, which means no infiltration.
        d.rstDra = f.number("RstDra_" + n, 0, true, 1e-6, 1e9);
        d.rstInf = f.number("RstInf_" + n, 0, true, 0, 1e9);
        d.distDra = f.number("DistDra_" + n, 0, true, 0, 1e6) * 100;
        // Depths may be written with either sign: -1.2 and 1.2 both give 120 cm.
        d.zDra = std::fabs(f.number("ZDra_" + n, 0, true)) * 100;
        // The default is the drain depth, turned back into metres because the result is multiplied
        // by 100 again.
        d.zSurWat = std::fabs(f.number("ZSurWat_" + n, d.zDra / 100, false)) * 100;
        s.drainage.push_back(d);
    }
    // The declared number is only a cross-check on the systems found, and it is skipped when
    // OptDra is No.
    if (static_cast<int>(s.drainage.size()) != levels)
        f.problem(f.lineOf("NumDraLev"), "NumDraLev is " + std::to_string(levels) + " but " +
                                             std::to_string(s.drainage.size()) +
                                             " drainage systems are described; make them agree");
}

} // namespace vados
