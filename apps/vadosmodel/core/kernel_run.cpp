/*
 * Takes one run from the input path to its files and exit code. The input is read into a scenario,
 * a Simulation steps through it while the registered observers collect the daily results, and the
 * solver counts and balances then go to the log. Every way out after the setup passes through a
 * few local helpers that share the log and the run's file names, so the log, the error file and
 * the exit code agree. Exceptions from the simulation block are turned into the same endings.
 */
#include "kernel_run.h"

#include "detailed_output.h"
#include "error_listing.h"
#include "output_file.h"
#include "run_log.h"
#include "scenario_reader.h"
#include "simulation.h"
#include "stop_request.h"
#include "summary_output.h"
#include "text.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace vados
{
namespace
{

namespace fs = std::filesystem;

std::string fixed(double v, int decimals)
{
    char buf[64];
    formatC(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string nowText()
{
    const std::time_t t = std::time(nullptr);
    char buf[64];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", std::localtime(&t));
    return buf;
}

// Removes an error file left by an earlier run, whatever the case of its extension.
void removeOldErrorFiles(const fs::path &dir, const std::string &run)
{
    // With an error code, a folder that cannot be read gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // The whole name is compared, so run "7" leaves "17.err" alone.
        if (iequals(name, run + ".err"))
            fs::remove(e.path(), ec);
    }
}

// The end storage is read from the simulation as it stands now, so this belongs after the run;
// storage0 has to be taken before it.
void logBalance(RunLog &log, const Simulation &sim, double storage0)
{
    const WaterTotals &w = sim.totals();
    const double storage = sim.water().storage();
    const double in = w.precipitation + w.irrigation;
    log.section("Water balance of the profile (mm)");
    // Totals are in cm of water and printed in mm, so 1.25 becomes 12.500. The names are padded to
    // one width to keep the figures in a column.
    auto row = [&](const char *name, double cm) { log.add(std::string(name) + fixed(cm * 10, 3)); };
    row("  Storage at the start          ", storage0);
    row("  Precipitation                 ", w.precipitation);
    row("  Irrigation                    ", w.irrigation);
    row("  Interception                  ", w.interceptedPrecipitation + w.interceptedIrrigation);
    row("  Runoff                        ", w.runoff);
    row("  Soil evaporation              ", w.evaporationSoil);
    row("  Transpiration                 ", w.transpiration);
    row("  Lateral drainage              ", w.drainageTotal());
    row("  Downward flux at the bottom   ", w.bottom);
    row("  Storage at the end            ", storage);
    row("  Balance error                 ", w.balanceError);
    // An error of 0.002 cm on 80 cm of inflow gives 0.0025 %; a run without inflow reports 0
    // instead of dividing by zero.
    const double rel = in > 0 ? 100 * std::fabs(w.balanceError) / in : 0;
    char buf[128];
    formatC(buf, sizeof buf, "  Balance error relative to total inflow: %.3g %%", rel);
    log.add(buf);
}

// One index i serves the solute system, the compound names, the deposition and the canopy, so all
// four must keep the compounds in the same order.
void logSubstanceBalances(RunLog &log, const SubstanceRun &sub, const Scenario &s)
{
    const SoluteSystem &sys = sub.system();
    for (size_t i = 0; i < sys.compoundCount(); ++i) {
        const CompoundBalance &b = sys.balance(i);
        log.section("Substance balance of " + s.compounds[i] + " in the profile (kg/ha)");
        // 1 mg/cm2 is 100 kg/ha.
        auto row = [&](const char *name, double v) { log.add(std::string(name) + formatNumber(v * 100)); };
        row("  Stored at the start           ", b.storedStart);
        row("  Applied to the soil           ", b.applied);
        // This row and the next are parts of the applied mass, which is why the gain below does
        // not add them again.
        row("    of which deposited          ", sub.deposited()[i]);
        row("    of which washed off crop    ", sub.canopy().balance(i).washedOff);
        row("  Formed                        ", b.formed);
        row("  Transformed                   ", b.transformed);
        row("  Taken up by the crop          ", b.takenUp);
        row("  Drained                       ", b.drained);
        row("  Leached at the bottom         ", b.leached);
        row("  Volatilised                   ", b.volatilised);
        row("  Stored at the end             ", b.stored);
        row("  Balance error                 ", b.error());
        // Everything that could be lost is the base: 0.01 mg/cm2 applied with an error of 0.00001
        // gives 0.1 %. With no mass at all the figure is 0.
        const double gain = b.applied + b.formed + b.storedStart;
        char buf[128];
        formatC(buf, sizeof buf, "  Balance error relative to the mass applied, formed and stored: %.3g %%",
                gain > 0 ? 100 * std::fabs(b.error()) / gain : 0.0);
        log.add(buf);
    }
    log.add("  Solute iterations: " + std::to_string(sys.iterations()));
    log.add("  Tillages: " + std::to_string(sub.tillageCount()));
}

// The mass washed off here shows up again in the soil balance, as a part of what was applied to
// the soil.
void logCanopyBalances(RunLog &log, const SubstanceRun &sub, const Scenario &s)
{
    const CropCanopy &canopy = sub.canopy();
    for (size_t i = 0; i < canopy.compoundCount(); ++i) {
        const CanopyBalance &b = canopy.balance(i);
        log.section("Substance balance of " + s.compounds[i] + " on the crop canopy (kg/ha)");
        auto row = [&](const char *name, double v) { log.add(std::string(name) + formatNumber(v * 100)); };
        row("  Applied onto the crop         ", b.applied);
        row("  Dissipated on the crop        ", b.dissipated);
        row("  Washed off to the soil        ", b.washedOff);
        row("  Removed with the harvest      ", b.harvested);
        row("  On the crop at the end        ", b.stored);
        row("  Balance error                 ", b.error());
    }
}

} // namespace

int runKernel(const std::string &inputPath)
{
    // A steady clock keeps the wall time right when the system time is changed during the run.
    const auto wallStart = std::chrono::steady_clock::now();
    // Installed before the input is read, so that a request during reading is seen by the check
    // that follows it.
    installStopHandlers();
    const fs::path input(inputPath);
    // A bare file name has no parent path, so the current folder is used. For "work/7.inp" the
    // folder is "work", the run "7" and file(".sum") gives "work/7.sum".
    const fs::path dir = input.has_parent_path() ? input.parent_path() : fs::path(".");
    const std::string run = input.stem().string();
    const auto file = [&](const char *ext) { return (dir / (run + ext)).string(); };
    // An error file marks a run that did not end well, so a stale one would make a clean run look
    // failed.
    removeOldErrorFiles(dir, run);

    RunLog log;
    log.add("VADOS model kernel, run " + run);
    log.add("Input file : " + inputPath);
    log.add("Started    : " + nowText());
    // The error file is the last word to the program that started us. On a full
    // disk the run's own outputs, incomplete and of no use after a failure, make
    // room for it (else an empty file would read as a break-off); when even then
    // it cannot be written, standard error is all that is left.
    auto writeErrorFile = [&](const std::vector<std::string> &lines) {
        std::string failure = writeTextFile(file(".ERR"), lines);
        if (!failure.empty()) {
            std::error_code ec;
            for (const char *ext : {".out", ".sum", ".LOG"})
                fs::remove(file(ext), ec);
            failure = writeTextFile(file(".ERR"), lines);
        }
        if (!failure.empty())
            std::fprintf(stderr, "%s\n", failure.c_str());
    };
    // Adds the wall time and writes the log, so lines added after this call do not reach the file.
    // Returns the failure text, empty when the log was written.
    auto finishLog = [&]() {
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        log.section("Wall time: " + fixed(secs, 3) + " s");
        return log.write(file(".LOG"));
    };
    // The log is written before the error file, so that a failure to write the log can join the
    // listing.
    auto fail = [&](const std::vector<std::string> &problems) {
        log.section("Run failed; see " + run + ".ERR:");
        for (const auto &p : problems)
            log.add("  " + p);
        std::vector<std::string> all = problems;
        if (const std::string logFailure = finishLog(); !logFailure.empty())
            all.push_back(logFailure);
        writeErrorFile(errorListingLines(run, all));
        return kExitError;
    };
    // The error file comes first here and a failure of the log is not reported: the exit code
    // already tells that the run did not finish.
    auto brokenOff = [&](const std::string &where) {
        writeErrorFile(brokenOffLines(run, where));
        log.section("Run broken off: " + where);
        finishLog();
        return kExitBrokenOff;
    };

    RunInput in;
    Diagnostics diag;
    if (!readRunInput(inputPath, in, diag))
        return fail(diag.lines());
    if (stopRequested())
        return brokenOff("The request arrived while the input was read.");
    // A reference into the input, which therefore has to outlive the simulation and the outputs
    // built on it.
    const Scenario &s = in.scenario;
    // Both end days count: a start on 1 January and an end on 31 January differ by 30 and give 31
    // days.
    log.add("Period     : " + modelDateText(s.timStart) + " to " + modelDateText(s.timEnd) + " (" +
            std::to_string(s.timEnd - s.timStart + 1) + " days)");
    log.add("Weather    : " + s.meteoStation + (s.hourlyWeather ? " (hourly)" : " (daily)"));
    if (!iequals(s.hysteresis, "No"))
        log.add("Note       : OptHysteresis " + s.hysteresis +
                " asks for hysteresis, which this kernel does not model; AlphaDry is used throughout");

    try {
        Simulation sim(in);
        log.add("Soil       : " + s.soilTypeId + ", " + std::to_string(sim.grid().size()) +
                " compartments, " + formatNumber(sim.grid().bottom / 100) + " m");
        // The layer series come first: R.out prints the day's values and averages.
        std::unique_ptr<LayerExposure> layer;
        // Without compounds the pointer stays null, and both outputs below are given that null.
        if (!s.compoundData.empty()) {
            layer = std::make_unique<LayerExposure>(s, sim.grid());
            sim.addObserver(layer.get());
        }
        if (sim.passes() > 1)
            log.add("Repeats    : the simulation period is run " + std::to_string(sim.passes()) +
                    " times (NumRep); the outputs show the last pass");
        // Opened before the run, so a file that cannot be created ends the run before any
        // computing is done.
        DetailedOutput out(file(".out"), s, sim.grid(), layer.get());
        if (!out.isOpen())
            return fail({out.openFailure()});
        SummaryOutput sum(s, sim.grid());
        sum.setLayerExposure(layer.get());
        // The simulation gets bare pointers, so the observers must stay alive until run() returns.
        sim.addObserver(&out);
        sim.addObserver(&sum);
        // Must be read before run(), which moves the water column on from its initial state.
        const double storage0 = sim.water().storage();
        sim.run();
        // The summary reports a failed write by its return value, not by an exception, so it is
        // checked here.
        if (const std::string failure = sum.write(file(".sum"), inputPath); !failure.empty())
            return fail({failure});
        const SolverCounts &c = sim.counts();
        log.section("Water flow solver");
        // The average below is taken in floating point: 2500 iterations in 1000 steps print as
        // 2.50, and no steps print as 0.
        log.add("  Time steps          : " + std::to_string(c.steps));
        log.add("  Picard iterations   : " + std::to_string(c.iterations) + " (" +
                fixed(c.steps ? double(c.iterations) / double(c.steps) : 0, 2) + " per step)");
        log.add("  Rejected steps      : " + std::to_string(c.rejected));
        log.add("  Lagged-K steps      : " + std::to_string(c.laggedConductivity));
        log.add("  Smallest time step  : " + formatNumber(c.smallestStep) + " d");
        logBalance(log, sim, storage0);
        // Null when the run has no substances; the water balance is then the only one logged.
        if (const SubstanceRun *sub = sim.substances()) {
            logSubstanceBalances(log, *sub, s);
            logCanopyBalances(log, *sub, s);
        }
        if (!out.droppedDepths().empty()) {
            std::string depths;
            for (double d : out.droppedDepths())
                depths += " " + formatNumber(d / 100);
            log.section("Output depths below the profile, left out of " + run + ".out (m):" + depths);
        }
        if (!out.unavailable().empty()) {
            std::string names;
            for (const auto &n : out.unavailable())
                names += " " + n;
            log.section("Print variables not produced by this kernel:" + names);
        }
    } catch (const OutputWriteFailure &e) {
        // This handler must stay ahead of the one for std::exception, its base, which would
        // otherwise report a full disk as an unexpected error. The objects of the try block are
        // gone by now, so the handlers use only the log, the run name and the helpers.
        return fail({e.what()});
    } catch (const StopRequested &e) {
        // The exception's text is the end of this sentence, so it has to read on from "the run".
        return brokenOff(std::string("The request arrived and the run ") + e.what() + ".");
    } catch (const ConvergenceFailure &e) {
        return fail({run + ".qvd: " + e.what()});
    } catch (const std::exception &e) {
        return fail({run + ".qvd: the run stopped on an unexpected error (" + std::string(e.what()) +
                     "); keep the run folder and report it"});
    }
    // Reached only after a successful run, and after the try block has ended the life of the
    // output object; a file still open could not be removed on Windows.
    if (s.deleteDetailedOutput) {
        std::error_code ec;
        fs::remove(file(".out"), ec);
        log.add("Detailed output removed as the input asks (OptDelOutFiles Yes)");
    }
    log.add("Finished   : " + nowText());
    // Not sent through fail(), which would try to write the log a second time. The results exist,
    // but a run without its log still counts as failed.
    if (const std::string failure = finishLog(); !failure.empty()) {
        writeErrorFile(errorListingLines(run, {failure}));
        return kExitError;
    }
    return kExitClean;
}

} // namespace vados
