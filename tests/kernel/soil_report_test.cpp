// The soil-exposure and top-layer figures: time-weighted averages against a
// hand-computed decaying series, and whole runs of the kernel whose "Soil"
// block is found by the start and end words the reports look for and agrees
// with the series in R.out, with the period repeated NumRep times after the first pass;
// and the compound series of R.out against the balances of R.LOG and their definitions.
#include "kernel_run.h"
#include "layer_exposure.h"
#include "sample_run.h"
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace vados;
using namespace vados::test;

TEST(LayerExposureMath, WindowAveragesOfADecayingSeriesMatchTheHandSums)
{
    // Ten days of nothing, then c0 exp(-k m) from day 10 on: the best window of n days starts at the peak
    // and its mean is c0 (1 - e^-kn) / (n (1 - e^-k)).
    const double c0 = 2.5, k = std::log(2.0) / 10;
    std::vector<double> daily(10, 0.0);
    for (int m = 0; m < 200; ++m)
        daily.push_back(c0 * std::exp(-k * m));
    for (int n : kTwaWindows) {
        const WindowMaximum w = maximumWindowAverage(daily, 0, n);
        const double expected = c0 * (1 - std::exp(-k * n)) / (n * (1 - std::exp(-k)));
        EXPECT_NEAR(w.value, expected, 1e-12 * c0) << n;
        EXPECT_EQ(w.last, static_cast<size_t>(10 + n - 1)) << n;
        EXPECT_TRUE(w.complete);
    }
    // The trailing mean R.out prints: over the last n days, or all days there are.
    EXPECT_NEAR(trailingAverage(daily, 12, 3), c0 * (1 + std::exp(-k) + std::exp(-2 * k)) / 3, 1e-12);
    EXPECT_NEAR(trailingAverage(daily, 1, 7), 0.0, 1e-15);
    EXPECT_NEAR(trailingAverage({4.0, 2.0}, 1, 7), 3.0, 1e-15);
}

TEST(LayerExposureMath, OnlyWindowsEndingInTheEvaluatedPeriodCount)
{
    // A high first pass and a lower second: from index 4 on only windows ending there count, but they may
    // reach back into the first pass.
    const std::vector<double> daily = {9, 9, 1, 1, 3, 1, 1, 1};
    EXPECT_DOUBLE_EQ(maximumWindowAverage(daily, 4, 1).value, 3);
    EXPECT_DOUBLE_EQ(maximumWindowAverage(daily, 4, 4).value, (9 + 1 + 1 + 3) / 4.0);
    EXPECT_EQ(maximumWindowAverage(daily, 4, 4).last, 4u);
    // A series shorter than the window: the mean of all of it, marked incomplete.
    const WindowMaximum shortSeries = maximumWindowAverage({2, 4}, 0, 7);
    EXPECT_DOUBLE_EQ(shortSeries.value, 3);
    EXPECT_FALSE(shortSeries.complete);
}

TEST(LayerExposureMath, LayerWeightsCoverPartialCompartments)
{
    const Grid g = makeUniformGrid(10, 5); // 2 cm compartments
    struct Case {
        double top, bottom;
        std::vector<double> weights;
    } cases[] = {
        {0, 4, {1, 1, 0, 0, 0}},
        {1, 5, {0.5, 1, 0.5, 0, 0}},
        {3, 3.5, {0, 0.25, 0, 0, 0}},
        {8, 20, {0, 0, 0, 0, 1}},
    };
    for (const auto &c : cases) {
        const auto w = layerWeights(g, c.top, c.bottom);
        ASSERT_EQ(w.size(), 5u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(w[i], c.weights[i], 1e-12) << c.top << "-" << c.bottom << " at " << i;
    }
}

namespace
{

// The sample run with a persistent parent: half-life 60 d at 20 C.
std::vector<std::string> persistentSample(const SampleOptions &o)
{
    auto l = sampleInputLines(o);
    replaceLine(l, "DT50Ref_Sub1", "60.                 DT50Ref_Sub1 (d)");
    replaceLine(l, "TemRefTra_Sub1", "20.                 TemRefTra_Sub1 (C)");
    return l;
}

// Switches on further print variables, at the end of the output section.
void addPrintKeys(std::vector<std::string> &l, const std::vector<std::string> &names)
{
    auto end = std::find_if(l.begin(), l.end(), [](const std::string &s) {
        return s.find("End of TRAXOVADOS") != std::string::npos;
    });
    std::vector<std::string> prints;
    for (const auto &n : names)
        prints.push_back(keyLine("Yes", "print_" + n));
    l.insert(end - 1, prints.begin(), prints.end());
}

// The sample as a soil-exposure run: EAD layer 0-0.2 m, reference factor, post-application day and all
// 22 EAD/TWA print keys, the period repeated numRep times after the first pass.
std::vector<std::string> soilExposureSample(const SampleOptions &o, int numRep, const std::string &fRef)
{
    auto l = persistentSample(o);
    replaceLine(l, "ExposureType", keyLine("SoilExposure", "ExposureType"));
    replaceLine(l, "NumRep", keyLine(std::to_string(numRep), "NumRep (-)"));
    replaceLine(l, "LeachingReport", keyLine("No", "LeachingReport"));
    replaceLine(l, "SoilReport", keyLine("Yes", "SoilReport"));
    replaceLine(l, "ThiLayPer", keyLine("0.2", "ThiLayEAD (m)"));
    replaceLine(l, "print_ConLiqPer", keyLine(fRef, "TERVAS_fRef (-)"));
    replaceLine(l, "print_CntSysPer", keyLine("21", "IntPostApp (d)"));
    std::vector<std::string> prints = {"ConLiqEAD", "CntSysEAD"};
    for (const char *q : {"ConLiq", "CntSys"})
        for (int n : kTwaWindows)
            prints.push_back(std::string(q) + "TWA" + std::to_string(n) + "D");
    addPrintKeys(l, prints);
    return l;
}

struct RunFiles {
    std::vector<std::string> out, sum, log;
};

RunFiles runSample(const TempDir &dir, const std::vector<std::string> &lines, const SampleOptions &o)
{
    const auto input = writeSampleRun(dir.path(), lines, o);
    EXPECT_EQ(runKernel(input.string()), kExitClean);
    return {readLines(dir.path() / "123.out"), readLines(dir.path() / "123.sum"),
            readLines(dir.path() / "123.LOG")};
}

// The lines of a report block as the reports find it: the start line's first four words are "*", "VADOS",
// "REPORT:" and the name; the end line's first six "*", "End", "of", "VADOS", "REPORT:" and the name.
std::vector<std::string> reportBlock(const std::vector<std::string> &sum, const std::string &name)
{
    std::vector<std::string> block;
    bool inside = false;
    for (const auto &line : sum) {
        const auto w = words(line);
        if (!inside && w.size() >= 4 && w[0] == "*" && w[1] == "VADOS" && w[2] == "REPORT:" && w[3] == name)
            inside = true;
        else if (inside && w.size() >= 6 && w[0] == "*" && w[1] == "End" && w[2] == "of" && w[3] == "VADOS" &&
                 w[4] == "REPORT:" && w[5] == name)
            return block;
        else if (inside)
            block.push_back(line);
    }
    ADD_FAILURE() << "no complete block " << name;
    return {};
}

// Rows "* <figure> <content> <date> <pore water> <date>" of the block, by figure.
std::map<std::string, std::vector<std::string>> figures(const std::vector<std::string> &block)
{
    std::map<std::string, std::vector<std::string>> f;
    for (const auto &line : block) {
        const auto w = words(line);
        if (w.size() >= 6 && parseNumber(w[2]) && parseNumber(w[4]))
            f[w[1]] = w;
    }
    return f;
}

struct Record {
    long time;
    std::string date;
    std::vector<double> values;
};

// R.out records of one name, in file order.
std::vector<Record> records(const std::vector<std::string> &out, const std::string &name)
{
    std::vector<Record> r;
    for (const auto &line : out) {
        const auto w = words(line);
        if (w.size() < 4 || w[2] != name || line[0] == '*')
            continue;
        Record rec{static_cast<long>(*parseNumber(w[0])), w[1], {}};
        for (size_t i = 3; i < w.size(); ++i)
            rec.values.push_back(*parseNumber(w[i]));
        r.push_back(rec);
    }
    return r;
}

double number(const std::string &s)
{
    return parseNumber(s).value_or(NAN);
}

// Relative balance errors are logged in percent: 1e-4 % is 1e-6 of the mass.
constexpr double kBalancePercent = 1e-4;

// Column c (from 1) of the R.sum substance balance record of a year.
double balanceColumn(const std::vector<std::string> &sum, const std::string &year, size_t c)
{
    for (const auto &line : sum) {
        const auto w = words(line);
        if (w.size() == 13 && w[0] == year && w[2] == "SubstanceBalance_Sub1")
            return number(w[c - 1]);
    }
    ADD_FAILURE() << "no substance balance of " << year;
    return NAN;
}

double logNumber(const std::vector<std::string> &log, const std::string &label)
{
    for (const auto &l : log)
        if (l.find(label) != std::string::npos)
            return number(words(l.substr(l.find(label) + label.size())).at(0));
    ADD_FAILURE() << "no log line " << label;
    return NAN;
}

void expectClose(double actual, double expected, const std::string &what)
{
    // R.out carries four significant digits (G12.4).
    EXPECT_NEAR(actual, expected, 1e-3 * std::fabs(expected) + 1e-12) << what;
}

} // namespace

TEST(SoilExposureRun, SoilBlockAgreesWithTheLayerSeriesInDetailedOutput)
{
    SampleOptions o;
    o.timEnd = "31-Dec-1994";
    o.weatherYears = 1;
    TempDir dir;
    const RunFiles f = runSample(dir, soilExposureSample(o, 1, "0.5"), o);
    const auto block = reportBlock(f.sum, "Soil");
    const auto fig = figures(block);
    ASSERT_TRUE(fig.count("Peak")) << "Soil block without figures";

    // The peak and every TWA are the largest values of their R.out series (times fRef in both).
    struct Series {
        const char *name;
        size_t column; // of the figure row: 2 content, 4 pore water
    };
    auto maxOf = [](const std::vector<Record> &r) {
        return *std::max_element(r.begin(), r.end(),
                                 [](const Record &a, const Record &b) { return a.values[0] < b.values[0]; });
    };
    for (const Series s : {Series{"CntSysEAD_Sub1", 2}, Series{"ConLiqEAD_Sub1", 4}}) {
        const auto r = records(f.out, s.name);
        ASSERT_EQ(r.size(), 365u) << s.name;
        const Record peak = maxOf(r);
        expectClose(number(fig.at("Peak")[s.column]), peak.values[0], s.name);
        EXPECT_EQ(fig.at("Peak")[s.column + 1], peak.date) << s.name;
    }
    for (int n : kTwaWindows) {
        const std::string row = "TWA_" + std::to_string(n) + "D";
        ASSERT_TRUE(fig.count(row)) << row;
        expectClose(number(fig.at(row)[2]),
                    maxOf(records(f.out, "CntSysTWA" + std::to_string(n) + "D_Sub1")).values[0],
                    row + " content");
        expectClose(number(fig.at(row)[4]),
                    maxOf(records(f.out, "ConLiqTWA" + std::to_string(n) + "D_Sub1")).values[0],
                    row + " pore water");
    }
    // 21 days after the last application (12-May-1994).
    ASSERT_TRUE(fig.count("PostApp_21D"));
    EXPECT_EQ(fig.at("PostApp_21D")[3], "02-Jun-1994");
    for (const auto &r : records(f.out, "CntSysEAD_Sub1"))
        if (r.date == "02-Jun-1994")
            expectClose(number(fig.at("PostApp_21D")[2]), r.values[0], "post-application content");

    // The layer value itself, from the profile of 30-Jun-1994: the top 0.2 m are the first ten 2-cm
    // compartments of one horizon, so the content is their mean CONSYS and the pore water their
    // water-weighted CONLIQ; both times fRef 0.5.
    double consys = 0, dissolved = 0, water = 0;
    int compartments = 0;
    for (const auto &line : f.out) {
        const auto w = words(line);
        if (w.size() == 12 && w[2] == "Profile_Sub1" && number(w[3]) < 0.2) {
            consys += number(w[7]);
            dissolved += number(w[4]) * number(w[10]);
            water += number(w[4]);
            ++compartments;
        }
    }
    ASSERT_EQ(compartments, 10);
    for (const auto &r : records(f.out, "CntSysEAD_Sub1"))
        if (r.date == "30-Jun-1994")
            expectClose(r.values[0], 0.5 * consys / 10, "layer content");
    for (const auto &r : records(f.out, "ConLiqEAD_Sub1"))
        if (r.date == "30-Jun-1994")
            expectClose(r.values[0], 0.5 * dissolved / water, "layer pore water");
    EXPECT_NE(
        std::find(block.begin(), block.end(),
                  "* Reference factor TERVAS_fRef: 0.5 (every figure below is the simulated value times "
                  "this factor)"),
        block.end());
    EXPECT_LT(std::fabs(logNumber(f.log, "Balance error relative to the mass applied, formed and stored:")),
              kBalancePercent);
}

TEST(SoilExposureRun, NumRepRepeatsThePeriodAndReportsTheLastPass)
{
    SampleOptions o;
    o.timEnd = "31-Dec-1994";
    o.weatherYears = 1;
    TempDir once, twice;
    const RunFiles a = runSample(once, soilExposureSample(o, 0, "1"), o);
    const RunFiles b = runSample(twice, soilExposureSample(o, 1, "1"), o);
    // Both applications of the year land twice; the balance stays closed over both passes.
    const double applied = logNumber(a.log, "Applied to the soil");
    EXPECT_GT(applied, 0);
    EXPECT_NEAR(logNumber(b.log, "Applied to the soil"), 2 * applied, 1e-9 * applied);
    EXPECT_LT(std::fabs(logNumber(b.log, "Balance error relative to the mass applied, formed and stored:")),
              kBalancePercent);
    // The second pass starts from what the first left: its stored mass at the start is the single pass's
    // stored mass at the end; the reported year and R.out's dates are those of the period.
    EXPECT_EQ(balanceColumn(a.sum, "1994", 4), 0);
    expectClose(balanceColumn(b.sum, "1994", 4), balanceColumn(a.sum, "1994", 12), "carried-over storage");
    const auto r = records(b.out, "CntSysEAD_Sub1");
    ASSERT_EQ(r.size(), 365u);
    EXPECT_EQ(r.front().time, 1);
    EXPECT_EQ(r.front().date, "01-Jan-1994");
    // With residues carried over, the repeated run's figures are higher, and only its block says two passes.
    const auto fa = figures(reportBlock(a.sum, "Soil")), fb = figures(reportBlock(b.sum, "Soil"));
    EXPECT_GT(number(fb.at("TWA_100D")[2]), number(fa.at("TWA_100D")[2]));
    const auto blockB = reportBlock(b.sum, "Soil");
    EXPECT_NE(
        std::find(blockB.begin(), blockB.end(),
                  "* Passes through the simulation period (NumRep 1): 2; the figures come from the last"),
        blockB.end());
}

TEST(TopLayerRun, PerFormsAndCompoundVariablesAgreeWithTheirSeries)
{
    SampleOptions o;
    o.timEnd = "31-Dec-1994";
    o.weatherYears = 1;
    auto lines = persistentSample(o);
    replaceLine(lines, "print_CONLIQ", keyLine("Yes", "print_CONLIQ"));
    replaceLine(lines, "print_THETA_VPRF",
                keyLine("Yes", "print_CONSYS") + "\r\n" + keyLine("Yes", "print_AMASYSPRO") + "\r\n" +
                    keyLine("Yes", "print_AMAAPPSOL") + "\r\n" + keyLine("Yes", "print_FLMLIQ") + "\r\n" +
                    keyLine("Yes", "print_AMASYSTIL"));
    TempDir dir;
    const RunFiles f = runSample(dir, lines, o);
    const auto fig = figures(reportBlock(f.sum, "Soil"));
    ASSERT_TRUE(fig.count("Peak") && fig.count("Average"));
    for (auto [name, column] :
         {std::pair{"CntSysPer_Sub1", size_t{2}}, std::pair{"ConLiqPer_Sub1", size_t{4}}}) {
        const auto r = records(f.out, name);
        ASSERT_EQ(r.size(), 365u) << name;
        double peak = 0, sum = 0;
        for (const auto &x : r) {
            peak = std::max(peak, x.values[0]);
            sum += x.values[0];
        }
        EXPECT_GT(peak, 0) << name;
        expectClose(number(fig.at("Peak")[column]), peak, name);
        expectClose(number(fig.at("Average")[column]), sum / 365, name);
    }
    // Depth variables carry one value per output depth; CONSYS at 0.1 m is the profile's value there.
    const auto consys = records(f.out, "CONSYS_Sub1");
    ASSERT_EQ(consys.size(), 365u);
    ASSERT_EQ(consys.front().values.size(), 3u);
    ASSERT_EQ(records(f.out, "CONLIQ_Sub1").front().values.size(), 3u);
    for (const auto &line : f.out) {
        const auto w = words(line);
        if (w.size() == 12 && w[2] == "Profile_Sub1" && number(w[3]) > 0.09 && number(w[3]) < 0.11)
            for (const auto &r : consys)
                if (r.date == w[1])
                    expectClose(r.values[0], number(w[7]), "CONSYS at 0.1 m");
    }
    // The amounts close with R.sum's balance: the profile holds what the year ends with, and the cumulative
    // application and leaching are the year's.
    expectClose(records(f.out, "AMASYSPRO_Sub1").back().values[0], balanceColumn(f.sum, "1994", 12),
                "stored");
    expectClose(records(f.out, "AMAAPPSOL_Sub1").back().values[0], balanceColumn(f.sum, "1994", 5),
                "applied");
    EXPECT_EQ(records(f.out, "FLMLIQ_Sub1").back().values.size(), 3u);
    // Without tillage there is no tillage layer: nothing in it.
    const auto tilled = records(f.out, "AMASYSTIL_Sub1");
    ASSERT_EQ(tilled.size(), 365u);
    for (const auto &r : tilled)
        EXPECT_EQ(r.values.at(0), 0) << r.date;
}

// The canopy series of R.out: what was sprayed onto the crop, less what dissipated, was washed off and left
// with the harvest, is what stands on the crop on every print day.
TEST(TopLayerRun, CanopyVariablesFollowTheCanopyBalance)
{
    SampleOptions o;
    o.timEnd = "31-Dec-1994";
    o.weatherYears = 1;
    auto lines = persistentSample(o);
    replaceLine(lines, "FacWasCrp_Sub1", "20.                 FacWasCrp_Sub1 (m-1)");
    const std::vector<std::string> names = {"AMACRP", "AMAAPPCRP", "AMADSPCRP", "AMAWASCRP", "AMAHARCRP"};
    addPrintKeys(lines, names);
    auto table = std::find(lines.begin(), lines.end(), "table Applications");
    ASSERT_NE(table, lines.end());
    while (*(table + 1) != "end_table")
        lines.erase(table + 1);
    lines.insert(table + 1, "01-Jun-1994  AppCrpUsr 2.0      0.8      ");
    TempDir dir;
    const RunFiles f = runSample(dir, lines, o);
    std::vector<std::vector<Record>> series;
    for (const auto &n : names) {
        series.push_back(records(f.out, n + "_Sub1"));
        ASSERT_EQ(series.back().size(), 365u) << n;
    }
    for (size_t d = 0; d < 365; ++d) {
        const double onCrop =
            series[1][d].values[0] - series[2][d].values[0] - series[3][d].values[0] - series[4][d].values[0];
        EXPECT_NEAR(series[0][d].values[0], onCrop, 1e-3 * series[1][d].values[0] + 1e-12)
            << series[0][d].date;
    }
    EXPECT_NEAR(series[1].back().values[0], 1.6, 1e-9); // 0.8 of 2 kg/ha
    EXPECT_GT(series[2].back().values[0], 0);
    EXPECT_GT(series[3].back().values[0], 0);
}

namespace
{

// Inserts rows right after a table's opening line.
void addTableRows(std::vector<std::string> &l, const std::string &table, const std::vector<std::string> &rows)
{
    auto at = std::find(l.begin(), l.end(), table);
    ASSERT_NE(at, l.end()) << table;
    l.insert(at + 1, rows.begin(), rows.end());
}

// Two drainage systems: level 1 at 1.4 m, level 2 at 1.5 m, both below the water table for months.
void addTwoDrainageSystems(std::vector<std::string> &l)
{
    replaceLine(l, "OptDra", keyLine("Basic", "OptDra"));
    auto at =
        std::find_if(l.begin(), l.end(), [](auto &s) { return s.find("NumDraLev") != std::string::npos; });
    *at = keyLine("2", "NumDraLev");
    l.insert(at + 1, {"", keyLine("1", "SysDra_1"), keyLine("Channel", "TypDra_1"),
                      "300.0             RstDra_1         (d)", "0.0               RstInf_1         (d)",
                      "20.0              DistDra_1        (m)", "-1.4              ZDra_1           (m)",
                      "-1.4              ZSurWat_1        (m)", keyLine("2", "SysDra_2"),
                      keyLine("Channel", "TypDra_2"), "100.0             RstDra_2         (d)",
                      "0.0               RstInf_2         (d)", "20.0              DistDra_2        (m)",
                      "-1.5              ZDra_2           (m)", "-1.5              ZSurWat_2        (m)",
                      keyLine("3", "SysDra_3"), keyLine("4", "SysDra_4"), keyLine("5", "SysDra_5")});
}

double maxAbs(const std::vector<Record> &r)
{
    double m = 0;
    for (const auto &x : r)
        for (double v : x.values)
            m = std::max(m, std::fabs(v));
    return m;
}

} // namespace

// The drainage, boundary, tillage-layer and balance series on a run with two drainage systems, a tillage
// down to ZTgt and a deposition: each agrees with R.LOG's balance or with its definition. Nine digits in
// the files, so interval differences of the cumulative series are exact enough to check.
TEST(CompoundSeries, AgreeWithTheBalancesAndTheirDefinitions)
{
    SampleOptions o;
    o.timEnd = "31-Dec-1994";
    o.weatherYears = 1;
    auto lines = persistentSample(o);
    replaceLine(lines, "RealFormat", keyLine("G16.9", "RealFormat"));
    // Weakly sorbing, injected between the drains as well, so both drains and the bottom carry some; a
    // non-equilibrium domain for the *NEQ* series.
    replaceLine(lines, "KomEql_Sub1", "0.1                 KomEql_Sub1 (L.kg-1)");
    replaceLine(lines, "CofDesRat_Sub1", "0.05                CofDesRat_Sub1 (d-1)");
    replaceLine(lines, "FacSorNeqEql_Sub1", "0.5                 FacSorNeqEql_Sub1 (-)");
    replaceLine(lines, "ZTgt", keyLine("0.2", "ZTgt (m)"));
    addTwoDrainageSystems(lines);
    addTableRows(lines, "table TillageDates", {"01-Apr-1994  0.2"});
    addTableRows(lines, "table Applications", {"15-Jan-1994  AppSolInj 1.0      1.45     "});
    addTableRows(lines, "table    FlmDep   (kg.ha-1.d-1)", {"03-Jun-1994  0.01"});
    addPrintKeys(lines,
                 {"AMADRA_1",     "AMADRA_2",  "CONLIQDRA", "CONLIQDRA_1", "CONLIQDRA_2",  "FLVLIQDRA_1",
                  "FLVLIQDRA_2",  "FLVLIQLBO", "FLMLIQLBO", "CONLIQLBO",   "CONLIQSATAVG", "AMASYSTIL",
                  "AMAEQLTIL",    "AMANEQTIL", "AMASYSTGT", "AMAEQLTGT",   "AMANEQTGT",    "AMAERRMIC",
                  "FLMLIQINFSYS", "AMAAPPSOL", "FLMDEPCRP", "FLMSYS",      "FLMLIQ",       "FLMGAS"});
    TempDir dir;
    const RunFiles f = runSample(dir, lines, o);
    auto series = [&](const std::string &name) {
        auto r = records(f.out, name);
        EXPECT_EQ(r.size(), 365u) << name;
        return r;
    };
    auto last = [&](const std::string &name) { return series(name).back().values.at(0); };

    // The drained mass splits over the systems: both carry some, and together the drained term of R.sum.
    const double drained = logNumber(f.log, "  Drained "), applied = logNumber(f.log, "Applied to the soil");
    EXPECT_GT(last("AMADRA_1_Sub1"), 0);
    EXPECT_GT(last("AMADRA_2_Sub1"), 0);
    EXPECT_NEAR(last("AMADRA_1_Sub1") + last("AMADRA_2_Sub1"), drained, 1e-6 * drained);
    // Every application, the deposition included, enters through FLMLIQINFSYS; none reaches the crop as
    // deposition; the balance error stays within 1e-6 of the applied mass.
    EXPECT_NEAR(last("FLMLIQINFSYS_Sub1"), applied, 1e-8 * applied);
    EXPECT_EQ(maxAbs(series("FLMDEPCRP_Sub1")), 0);
    EXPECT_LE(maxAbs(series("AMAERRMIC_Sub1")), 1e-6 * applied);

    // Per record: the tillage layer (0.2 m) is the target layer (ZTgt 0.2 m); the total face flux is its
    // liquid and gas parts at every depth, and the gas part is not empty.
    const std::pair<const char *, const char *> sameSeries[] = {
        {"AMASYSTIL_Sub1", "AMASYSTGT_Sub1"},
        {"AMAEQLTIL_Sub1", "AMAEQLTGT_Sub1"},
        {"AMANEQTIL_Sub1", "AMANEQTGT_Sub1"},
        {"FLMLIQINFSYS_Sub1", "AMAAPPSOL_Sub1"},
    };
    for (auto [a, b] : sameSeries) {
        const auto ra = series(a), rb = series(b);
        ASSERT_EQ(ra.size(), rb.size());
        EXPECT_GT(maxAbs(ra), 0) << a;
        for (size_t d = 0; d < ra.size(); ++d)
            EXPECT_EQ(ra[d].values, rb[d].values) << a << " " << ra[d].date;
    }
    const auto sys = series("FLMSYS_Sub1"), liq = series("FLMLIQ_Sub1"), gas = series("FLMGAS_Sub1");
    EXPECT_GT(maxAbs(gas), 0);
    for (size_t d = 0; d < sys.size(); ++d) {
        ASSERT_EQ(sys[d].values.size(), 3u);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(sys[d].values[k], liq[d].values[k] + gas[d].values[k],
                        1e-8 * (std::fabs(liq[d].values[k]) + std::fabs(gas[d].values[k])) + 1e-15)
                << sys[d].date << " depth " << k;
    }

    // A flux-averaged concentration times the interval's water is the interval's mass (mg/L x m = 10
    // kg/ha); no water, no concentration.
    struct Flow {
        const char *concentration;
        std::vector<const char *> water, mass; // cumulative series, summed
    } flows[] = {
        {"CONLIQDRA_1_Sub1", {"FLVLIQDRA_1"}, {"AMADRA_1_Sub1"}},
        {"CONLIQDRA_2_Sub1", {"FLVLIQDRA_2"}, {"AMADRA_2_Sub1"}},
        {"CONLIQDRA_Sub1", {"FLVLIQDRA_1", "FLVLIQDRA_2"}, {"AMADRA_1_Sub1", "AMADRA_2_Sub1"}},
        {"CONLIQLBO_Sub1", {"FLVLIQLBO"}, {"FLMLIQLBO_Sub1"}},
    };
    for (const Flow &fl : flows) {
        const auto conc = series(fl.concentration);
        auto summed = [&](const std::vector<const char *> &names) {
            std::vector<double> v(conc.size(), 0.0);
            for (const char *n : names) {
                const auto r = series(n);
                for (size_t d = 0; d < v.size() && d < r.size(); ++d)
                    v[d] += r[d].values.at(0);
            }
            return v;
        };
        const auto water = summed(fl.water), mass = summed(fl.mass);
        int flowing = 0;
        for (size_t d = 0; d < conc.size(); ++d) {
            const double dw = water[d] - (d ? water[d - 1] : 0), dm = mass[d] - (d ? mass[d - 1] : 0);
            const double c = conc[d].values.at(0);
            const double tolerance = 1e-6 * (c * 10 * std::fabs(water[d]) + std::fabs(mass[d]));
            if (dw > 0) {
                EXPECT_NEAR(c * dw * 10, std::max(dm, 0.0), tolerance)
                    << fl.concentration << " " << conc[d].date;
                flowing += c > 0;
            } else {
                EXPECT_EQ(c, 0) << fl.concentration << " " << conc[d].date;
            }
        }
        EXPECT_GT(flowing, 0) << fl.concentration;
    }

    // The saturated zone on the profile date: the water-weighted pore water concentration of the
    // compartments below the groundwater level.
    double gwl = NAN;
    for (const auto &r : series("GRWLEV"))
        if (r.date == "30-Jun-1994")
            gwl = -r.values.at(0);
    double dissolved = 0, water = 0, top = 0;
    for (const auto &line : f.out) {
        const auto w = words(line);
        if (w.size() != 12 || w[2] != "Profile_Sub1")
            continue;
        const double centre = number(w[3]), dz = 2 * (centre - top); // compartments from their centres
        top += dz;
        if (centre > gwl) {
            dissolved += number(w[4]) * dz * number(w[10]);
            water += number(w[4]) * dz;
        }
    }
    ASSERT_GT(water, 0);
    for (const auto &r : series("CONLIQSATAVG_Sub1"))
        if (r.date == "30-Jun-1994") {
            EXPECT_GT(r.values.at(0), 0);
            EXPECT_NEAR(r.values.at(0), dissolved / water, 1e-6 * dissolved / water);
        }
}
