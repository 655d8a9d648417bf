// Speed of the kernel: 26 years of daily weather on a 100-compartment profile,
// water, heat, a Freundlich parent with non-equilibrium sorption and a gas phase
// applied every year and one metabolite, as in
// a standard leaching scenario. Prints seconds per simulated year, steps,
// iterations and the water and substance balance errors. Arguments: [years]
// [out] [water]; "out" writes R.out as well, "water" leaves the compounds out
// (water and heat alone).
// Goal: at most 0.2 s per simulated year on the project's machines.
#include "detailed_output.h"
#include "simulation.h"
#include "summary_output.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

using namespace vados;

namespace
{

RunInput benchmarkInput(int firstYear, int years)
{
    RunInput in;
    Scenario &s = in.scenario;
    s.runName = "bench";
    s.exposureType = "Groundwater";
    s.timStart = dayNumber(firstYear, 1, 1);
    s.timEnd = dayNumber(firstYear + years, 1, 1) - 1;
    s.thetaTol = 1e-4;
    s.delTimQolMin = 1e-5;
    s.delTimQolMax = 0.2;
    s.maxItQol = 30;
    // A loamy topsoil over sand, 2 m in 100 compartments.
    Horizon top{};
    top.thickness = 30, top.compartments = 15, top.fraSand = 0.4, top.fraSilt = 0.4, top.fraClay = 0.2;
    top.cntOm = 0.03, top.thetaSat = 0.43, top.thetaRes = 0.078, top.alphaDry = top.alphaWet = 0.036;
    top.n = 1.56, top.kSat = 24.96, top.l = 0.5, top.rho = 1400;
    Horizon mid = top;
    mid.thickness = 70, mid.compartments = 35, mid.cntOm = 0.01, mid.rho = 1500;
    Horizon sub = top;
    sub.thickness = 100, sub.compartments = 50, sub.fraSand = 0.8, sub.fraClay = 0.05, sub.cntOm = 0.003;
    sub.thetaSat = 0.38, sub.thetaRes = 0.05, sub.alphaDry = sub.alphaWet = 0.03, sub.n = 2.0, sub.kSat = 50,
    sub.rho = 1600;
    s.horizons = {top, mid, sub};
    s.zPndMax = 0.1;
    s.lbo = LowerBoundaryKind::FreeDrainage;
    s.zGrwLevSta = -150;
    s.temLboSta = 10;
    s.zTgt = 100;
    s.repeatCrops = true;
    CropOccurrence maize;
    maize.id = "Maize1";
    maize.yearless = true;
    maize.emergenceInYear = {4, 25};
    maize.harvestInYear = {10, 1};
    maize.stages = {{0, 0.05, 1, 5, 5}, {1, 4, 1.15, 80, 200}, {2, 2, 0.9, 80, 200}};
    maize.rootDensity = {{0, 1}, {1, 0.2}};
    s.crops = {maize};
    // A mobile parent (Kom 20 L/kg, Freundlich 0.9, DT50 30 d) sprayed on the soil at emergence every
    // year, forming a metabolite at a molar fraction of 0.5.
    CompoundInput parent;
    parent.code = "Par";
    parent.molMas = 300, parent.dt50Ref = 30, parent.komEql = 20, parent.expFre = 0.9, parent.facUpt = 0.5;
    parent.cofDifWatRef = 0.43;
    parent.cofDesRat = 0.01, parent.facSorNeqEql = 0.5; // non-equilibrium sorption
    // Slightly volatile (Henry coefficient about 1e-5 at 20 C): gas phase and volatilisation at work.
    parent.volatility.preVapRef = 1e-3, parent.volatility.slbWatRef = 10;
    parent.cofDifAirRef = 4300, parent.molEntSor = -20;
    CompoundInput metabolite = parent;
    metabolite.code = "Met";
    metabolite.cofDesRat = metabolite.facSorNeqEql = 0;
    metabolite.molMas = 200, metabolite.dt50Ref = 60, metabolite.komEql = 10;
    s.compounds = {"Par", "Met"};
    s.compoundData = {parent, metabolite};
    s.formations = {{"Par", "Met", 0.5}};
    Application spray;
    spray.dosage = 1, spray.relative = true, spray.cropNumber = 1;
    s.applications = {spray};
    for (Horizon *h : {&s.horizons[0], &s.horizons[1], &s.horizons[2]})
        h->lenDisLiq = 5;
    s.diffusion.liquid = s.diffusion.gas = {DiffusionModel::MillingtonQuirk, 2, 2.0 / 3.0};
    s.thiAirBouLay = 1;
    s.depthSelection = DepthSelection::Listed;
    s.outputDepths = {10, 50, 100};
    s.printVariables = {"THETA",     "PREHEA",    "TEM",          "FLVLIQ",
                        "FLVLIQPRC", "FLVLIQTRP", "FLVLIQEVPSOL", "FLVLIQLBO"};
    // Weather: seasonal temperature and reference ET; rain on about 45 % of days, about 800 mm a year.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> u(0, 1);
    for (long d = s.timStart; d <= s.timEnd; ++d) {
        const double phase = 2 * M_PI * static_cast<double>((d - s.timStart) % 365 - 105) / 365.0;
        WeatherStep w;
        w.start = static_cast<double>(d);
        w.tAir = 10 + 8 * std::sin(phase) + 3 * (u(rng) - 0.5);
        w.etRef = std::max(0.0, 0.18 + 0.16 * std::sin(phase)); // cm
        w.rain = u(rng) < 0.45 ? -std::log(1 - u(rng)) * 0.49 : 0;
        in.weather.steps.push_back(w);
    }
    return in;
}

} // namespace

int main(int argc, char **argv)
{
    const int years = argc > 1 ? std::atoi(argv[1]) : 26;
    bool withOutput = false, waterOnly = false;
    for (int a = 2; a < argc; ++a) {
        withOutput = withOutput || std::string(argv[a]) == "out";
        waterOnly = waterOnly || std::string(argv[a]) == "water";
    }
    RunInput in = benchmarkInput(1990, years);
    if (waterOnly) { // the same run with water and heat alone
        Scenario &s = in.scenario;
        s.compounds.clear();
        s.compoundData.clear();
        s.formations.clear();
        s.applications.clear();
    }
    const auto outPath = (std::filesystem::temp_directory_path() / "vados_bench.out").string();
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    Simulation sim(in);
    SummaryOutput sum(in.scenario, sim.grid());
    sim.addObserver(&sum);
    std::unique_ptr<DetailedOutput> out;
    if (withOutput) {
        out = std::make_unique<DetailedOutput>(outPath, in.scenario, sim.grid());
        sim.addObserver(out.get());
    }
    sim.run();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    const WaterTotals &w = sim.totals();
    const double inflow = w.precipitation + w.irrigation;
    std::printf("years %d, compartments %zu, water and heat%s%s\n", years, sim.grid().size(),
                waterOnly ? " alone" : ", two compounds", withOutput ? ", with detailed output" : "");
    // CPU time is the figure to compare: the machines are shared, so wall time varies with their load.
    std::printf("CPU time %.3f s, %.4f s per simulated year (wall %.3f s)\n", cpu, cpu / years, secs);
    std::printf("steps %ld, Picard iterations %ld (%.2f per step), rejected %ld, lagged-K %ld\n",
                sim.counts().steps, sim.counts().iterations,
                double(sim.counts().iterations) / double(sim.counts().steps), sim.counts().rejected,
                sim.counts().laggedConductivity);
    std::printf("precipitation %.1f mm, water balance error %.3g mm = %.3g %% of inflow\n", inflow * 10,
                w.balanceError * 10, 100 * std::fabs(w.balanceError) / inflow);
    if (!sim.substances()) {
        if (withOutput)
            std::filesystem::remove(outPath);
        return 0;
    }
    const SoluteSystem &sys = sim.substances()->system();
    std::printf("solute iterations %ld (%.2f per water step and compound)\n", sys.iterations(),
                double(sys.iterations()) / double(sim.counts().steps) / double(sys.compoundCount()));
    for (size_t i = 0; i < sys.compoundCount(); ++i) {
        const CompoundBalance &b = sys.balance(i);
        std::printf("%s: applied %.4g, formed %.4g, transformed %.4g, leached %.4g, volatilised %.4g kg/ha; "
                    "balance error %.3g kg/ha = %.3g of applied and formed\n",
                    in.scenario.compounds[i].c_str(), b.applied * 100, b.formed * 100, b.transformed * 100,
                    b.leached * 100, b.volatilised * 100, b.error() * 100,
                    std::fabs(b.error()) / (b.applied + b.formed));
    }
    if (withOutput)
        std::filesystem::remove(outPath);
    return 0;
}
