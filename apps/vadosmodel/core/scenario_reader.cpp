/*
 * Turns the text of one input file into a filled RunInput. The text is first parsed into keys and
 * tables, the section readers then fill the scenario from them through one shared Fields object,
 * and the side files named by the scenario are read last. Problems are gathered in the caller's
 * Diagnostics instead of ending the read at the first one, and that list also decides success. The
 * entry point that takes a path only adds the disk access, the run name and the folder before
 * handing over to the one that takes text.
 */
#include "scenario_reader.h"

#include "reference_et.h"
#include "section_readers.h"

#include <filesystem>
#include <map>
#include <set>

namespace vados
{
namespace
{

void checkDuplicates(Fields &f, const InputDocument &doc)
{
    // Keys that the writer itself may repeat: the hourly weather switch comes
    // before the general "Daily" line, the pH correction once per compound, and
    // PrintCumulatives in the control and the output section (the first counts).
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

// Needs a scenario already filled by the section readers, since the file names, simulation period,
// evaporation method and boundary kind decide what is loaded and how it is checked.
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
        // Remembers the count so that the coverage check further down runs only if reading the
        // weather added no problem of its own.
        const size_t before = diag.size();
        in.weather = readMeteoFile(text, name, s.hourlyWeather, diag);
        // Replaces etRef for daily weather only; with hourly weather or the Input option it stays
        // as the file reader left it.
        if (s.evaporation != Scenario::Evaporation::Input && !s.hourlyWeather)
            for (auto &w : in.weather.steps) {
                const DailyWeather d{w.tMin, w.tMax, w.radiation, w.vapourPressure, w.wind};
                const CivilDate c = civilDate(static_cast<long>(w.start));
                // Day of the year counted from 1: 1 January gives 0 + 1, 1 February 31 + 1 = 32.
                const int doy = static_cast<int>(static_cast<long>(w.start) - dayNumber(c.year, 1, 1)) + 1;
                const double mm = s.evaporation == Scenario::Evaporation::Penman
                                      ? penmanMonteith(d, s.latitude, s.altitude, doy)
                                      : makkink(d, s.altitude);
                w.etRef = mm / 10;
            }
        // A start day of 0 counts as not set. The simulation runs to the end of timEnd, hence the
        // + 1 below: with timEnd 100, a last daily step starting on 100 reaches 101 and suffices,
        // one starting on 99 does not.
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
                        // One message for the first gap is enough; a file lacking many days would
                        // otherwise flood the list.
                        break;
                    }
        }
    }
    if (s.irrigation == IrrigationKind::FromFile && !s.irrigationData.empty() &&
        load(s.irrigationData + ".irr", "IrrigationData", text)) {
        in.irrigations =
            readDatedTable(text, s.irrigationData + ".irr", "IrrTab", diag, PlausibleRanges::Irrigations);
        for (auto &p : in.irrigations)
            p.value /= 10; // mm -> cm
    }
    if ((s.lbo == LowerBoundaryKind::GroundwaterLevel || s.lbo == LowerBoundaryKind::PressureHead) &&
        !s.lowerBoundaryFile.empty() && load(s.lowerBoundaryFile + ".bot", "LowerBoundaryFile", text)) {
        const bool levels = s.lbo == LowerBoundaryKind::GroundwaterLevel;
        in.lowerBoundary =
            readDatedTable(text, s.lowerBoundaryFile + ".bot", levels ? "GrwLev" : "h", diag,
                           levels ? PlausibleRanges::GroundwaterLevels : PlausibleRanges::PressureHeads);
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
    readCompounds(f, s);
    readCanopy(f, s);
    readApplications(f, s);
    readSideFiles(f, input, inputDir, diag);
    // Problems already in diag before the call also make this false, so pass an empty one.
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
    // A bare file name has no parent path; its side files are then looked up in the current
    // directory.
    const std::string dir = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    const bool ok = readScenarioText(text, p.filename().string(), dir, input, diag);
    // Set again so that the file name wins over whatever the reading stored there; the earlier
    // assignment covers the return for an unreadable file.
    input.scenario.runName = p.stem().string();
    return ok;
}

} // namespace vados
