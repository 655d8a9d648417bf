// Compounds in whole runs read from real input files: the compound and
// application tables reach the solver, every application type puts its mass
// where it belongs, and a two-year run keeps every compound's balance closed.
#include "sample_run.h"
#include "scenario_reader.h"
#include "simulation.h"
#include "summary_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

using namespace vados;
using namespace vados::test;

namespace
{

// aValue read and printed again with four significant digits, in the "C" form whatever the test's
// locale (the kernel tests run under a decimal comma).
std::string FourSignificantDigits(const std::string &aValue)
{
    double number = 0;
    std::from_chars(aValue.data(), aValue.data() + aValue.size(), number);
    char four[32];
    const auto end = std::to_chars(four, four + sizeof four, number, std::chars_format::general, 4).ptr;
    return std::string(four, end);
}

// The sample's compound Sub1 with a metabolite Met1 (same properties, Freundlich 0.9) formed at a molar
// fraction of 0.5, and the parent's half-life set to 30 days.
std::vector<std::string> withMetabolite(std::vector<std::string> lines)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string l = lines[i];
        if (l.find("DT50Ref_Sub1") != std::string::npos)
            l = "30.                 DT50Ref_Sub1 (d)";
        out.push_back(l);
        if (l == "Sub1" && i > 0 && lines[i - 1] == "table compounds")
            out.push_back("Met1");
        else if (l == "table FraPrtDau (mol.mol-1)")
            out.push_back("0.5 Sub1 -> Met1");
        else if (l.find("_Sub1") != std::string::npos && l.rfind("Profile", 0) != 0) {
            std::string m = l;
            m.replace(m.find("_Sub1"), 5, "_Met1");
            if (m.find("MolMas_Met1") != std::string::npos)
                m = "200.                MolMas_Met1 (g.mol-1)";
            if (m.find("DT50Ref_Met1") != std::string::npos)
                m = "100.                DT50Ref_Met1 (d)";
            out.push_back(m);
        }
    }
    // Depth factor tables: one more column, the metabolite's factors equal to the parent's.
    bool inFactors = false;
    for (auto &l : out) {
        if (l.rfind("table horizon FacZ", 0) == 0)
            inFactors = true;
        else if (l == "end_table")
            inFactors = false;
        else if (inFactors)
            l += l == "hor Sub1" ? " Met1" : " " + l.substr(l.find(' ') + 1);
    }
    return out;
}

struct Loaded {
    RunInput in;
    bool ok = false;
};

void load(const TempDir &dir, const std::vector<std::string> &lines, Loaded &r)
{
    Diagnostics diag;
    r.ok = readRunInput(writeSampleRun(dir.path(), lines).string(), r.in, diag);
    std::string all;
    for (const auto &l : diag.lines())
        all += l + "\n";
    EXPECT_TRUE(r.ok) << all;
}

} // namespace

TEST(SubstanceInput, CompoundsFormationsAndDepthFactorsAreRead)
{
    TempDir dir;
    Loaded r;
    load(dir, withMetabolite(sampleInputLines()), r);
    ASSERT_TRUE(r.ok);
    const Scenario &s = r.in.scenario;
    ASSERT_EQ(s.compoundData.size(), 2u);
    EXPECT_EQ(s.compoundData[1].code, "Met1");
    EXPECT_EQ(s.compoundData[1].molMas, 200);
    EXPECT_EQ(s.compoundData[0].facZTra, (std::vector<double>{1, 0.5, 0.3}));
    EXPECT_EQ(s.compoundData[1].facZTra, (std::vector<double>{1, 0.5, 0.3}));
    EXPECT_DOUBLE_EQ(s.compoundData[0].cofDifWatRef, 0.43); // m2/d to cm2/d
    ASSERT_EQ(s.formations.size(), 1u);
    EXPECT_EQ(s.formations[0].daughter, "Met1");
    EXPECT_EQ(s.formations[0].molarFraction, 0.5);
    ASSERT_EQ(s.applications.size(), 2u);
    EXPECT_TRUE(s.applications[1].relative);
    EXPECT_EQ(s.applications[1].offset, 5);
}

// The writer lists metabolites in the library's order, which may put a daughter before its parent:
// the parent is then taken first, its data with it, and its transformation still forms the daughter.
TEST(SubstanceInput, AMetaboliteListedBeforeItsParentIsFormedFromIt)
{
    auto lines = withMetabolite(sampleInputLines());
    const auto first = std::find(lines.begin(), lines.end(), "table compounds") + 1;
    ASSERT_EQ(*first, "Sub1");
    std::iter_swap(first, first + 1);
    TempDir dir;
    Loaded r;
    load(dir, lines, r);
    ASSERT_TRUE(r.ok);
    const Scenario &s = r.in.scenario;
    EXPECT_EQ(s.compounds, (std::vector<std::string>{"Sub1", "Met1"}));
    EXPECT_EQ(s.compoundData[0].code, "Sub1");
    EXPECT_EQ(s.compoundData[1].molMas, 200);
    Simulation sim(r.in);
    sim.run();
    const SoluteSystem &sys = sim.substances()->system();
    EXPECT_GT(sys.balance(0).applied, 0);
    EXPECT_GT(sys.balance(0).transformed, 0);
    EXPECT_NEAR(sys.balance(1).formed, 0.5 * 200.0 / 300.0 * sys.balance(0).transformed, 1e-12);

    // A cycle of formations has no order.
    lines.insert(std::find(lines.begin(), lines.end(), "0.5 Sub1 -> Met1") + 1, "0.1 Met1 -> Sub1");
    TempDir cycleDir;
    RunInput in;
    Diagnostics diag;
    EXPECT_FALSE(readRunInput(writeSampleRun(cycleDir.path(), lines).string(), in, diag));
    ASSERT_EQ(diag.lines().size(), 1u);
    EXPECT_NE(diag.lines()[0].find("form a cycle"), std::string::npos) << diag.lines()[0];
}

TEST(SubstanceInput, FaultyLinesAreNamed)
{
    struct Case {
        const char *needle, *replacement, *expected;
    };
    const Case cases[] = {
        {"12-May-1994  AppSolSur", "12-May-1994  AppSolXyz 1.0", "AppSolXyz"},
        {"12-May-1994  AppSolSur", "12-May-1994  AppSolInj 1.0", "needs its depth"},
        {"12-May-1994  AppSolSur", "31-Feb-1994  AppSolSur 1.0", "neither a date"},
        {"OptCofFre_Sub1", "Kf_SoilDependent    OptCofFre_Sub1", "is unknown"},
        {"OptCntLiqTraRef_Sub1", "Optimal             OptCntLiqTraRef_Sub1", "OptimumConditions or"},
        {"KomEql_Sub1", "10.                 KomEqlX_Sub1 (L.kg-1)", "KomEql_Sub1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.replacement);
        TempDir dir;
        auto lines = sampleInputLines();
        replaceLine(lines, c.needle, c.replacement);
        RunInput in;
        Diagnostics diag;
        EXPECT_FALSE(readRunInput(writeSampleRun(dir.path(), lines).string(), in, diag));
        std::string all;
        for (const auto &l : diag.lines())
            all += l + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
}

// Each application type on 12 May 1994 puts 2 kg/ha (0.02 mg/cm2) where it belongs; without a standing
// crop a spray meant for the crop reaches the soil.
TEST(SubstanceApplications, EachTypePutsTheDoseWhereItBelongs)
{
    struct Case {
        const char *row;
        bool cropStands;
        double soil;        // mg/cm2 reaching the soil
        double top, bottom; // cm: the layer that must hold all of it
    };
    const Case cases[] = {
        {"12-May-1994  AppSolSur 2.0", true, 0.02, 0, 2},
        {"12-May-1994  AppCrpUsr 2.0 0.25", true, 0.015, 0, 2},
        {"12-May-1994  AppCrpUsr 2.0 0.25", false, 0.02, 0, 2},
        {"12-May-1994  AppCrpUsr 2.0 0.25 0.9", true, 0.015, 0, 2}, // soil exposure: the fraction comes first
        {"12-May-1994  AppSolInj 2.0 0.25", true, 0.02, 24, 27},
        {"12-May-1994  AppSolTil 2.0 0.2", true, 0.02, 0, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        TempDir dir;
        auto lines = sampleInputLines();
        replaceLine(lines, "12-May-1994  AppSolSur", c.row);
        Loaded r;
        load(dir, lines, r);
        ASSERT_TRUE(r.ok);
        const Grid g = makeGrid(r.in.scenario.horizons);
        SubstanceRun run(r.in.scenario, g);
        CropStatus crop;
        if (c.cropStands)
            crop.crop = &r.in.scenario.crops[0];
        const std::vector<double> theta(g.size(), 0.3);
        run.startDay(*parseModelDate("12-May-1994"), crop, theta);
        const SoluteSystem &sys = run.system();
        double inside = 0, all = 0;
        for (size_t j = 0; j < g.size(); ++j) {
            const double m = sys.total(0, j) * g.dz[j];
            all += m;
            if (g.depth[j] >= c.top && g.depth[j] <= c.bottom)
                inside += m;
        }
        EXPECT_NEAR(all, c.soil, 1e-12);
        EXPECT_NEAR(inside, c.soil, 1e-12);
        EXPECT_NEAR(all + run.onCrop()[0], 0.02, 1e-12);
        EXPECT_NEAR(sys.balance(0).applied, c.soil, 1e-12);
    }
}

// Two years with a parent and its metabolite: both balances close to 1e-6 of the applied mass, the
// metabolite is formed in the molar proportion, and the relative application recurs each season.
TEST(SubstanceRuns, TwoYearsKeepEveryBalanceClosed)
{
    TempDir dir;
    Loaded r;
    load(dir, withMetabolite(sampleInputLines()), r);
    ASSERT_TRUE(r.ok);
    Simulation sim(r.in);
    sim.run();
    const SubstanceRun *sub = sim.substances();
    ASSERT_NE(sub, nullptr);
    const SoluteSystem &sys = sub->system();
    const CompoundBalance &p = sys.balance(0), &m = sys.balance(1);
    // 12 May 1994 on the soil, and 20 April of 1994 and 1995 sprayed on a young crop.
    EXPECT_NEAR(p.applied - sub->canopy().balance(0).washedOff + sub->onCrop()[0], 3 * 0.01, 1e-12);
    EXPECT_GT(sub->onCrop()[0], 0);
    EXPECT_GT(p.transformed, 0.5 * p.applied);
    EXPECT_NEAR(m.formed, 0.5 * 200.0 / 300.0 * p.transformed, 1e-12);
    EXPECT_GT(p.takenUp, 0);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_LE(std::fabs(sys.balance(i).error()), 1e-6 * p.applied) << i;
}

TEST(LeachingReport, PercentileAndEvaluationPeriods)
{
    struct Case {
        std::vector<double> values;
        double p, expected;
    };
    const Case cases[] = {
        {{5, 1, 3, 2, 4}, 50, 3},
        {{5, 1, 3, 2, 4}, 100, 5},
        {{5, 1, 3, 2, 4}, 0, 1},
        {{5, 1, 3, 2, 4}, 80, 4.2},
        {{7}, 80, 7},
        {{}, 80, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(percentileOf(c.values, c.p), c.expected, 1e-12) << c.p;
    std::vector<double> twenty(20);
    std::iota(twenty.begin(), twenty.end(), 1.0);
    EXPECT_NEAR(percentileOf(twenty, 80), 16.2, 1e-12);

    // Five years, one warm-up year, periods of two years: 1995-1996 and 1997-1998; the flux-averaged
    // concentration is the period's mass over its water (mg/cm2 over cm: 1e6 ug/L per mg/cm3).
    const std::vector<int> years{1994, 1995, 1996, 1997, 1998};
    const std::vector<double> mass{9, 1e-6, 3e-6, 0, 0}, water{10, 20, 20, 0, 0};
    const LeachingEvaluation e = evaluateLeaching(years, mass, water, 1, 2, 50);
    ASSERT_EQ(e.periods.size(), 2u);
    EXPECT_EQ(e.periods[0].firstYear, 1995);
    EXPECT_EQ(e.periods[0].lastYear, 1996);
    EXPECT_NEAR(e.periods[0].concentration, 4e-6 / 40 * 1e6, 1e-12);
    EXPECT_EQ(e.periods[1].concentration, 0); // no water passed: no concentration, not a division by zero
    EXPECT_NEAR(e.percentile, 0.05, 1e-12);
    // Net mass upward while the net water went down (capillary rise carried it back): nothing leached.
    const LeachingEvaluation up = evaluateLeaching({1994}, {-1e-9}, {5}, 0, 1, 80);
    EXPECT_EQ(up.periods.at(0).concentration, 0);
    EXPECT_EQ(up.percentile, 0);
}

// The summary of a two-year run: yearly substance balances per compound, the leaching block with a
// value per year, and the Project_Summary result lines equal to the block's percentile.
TEST(SubstanceRuns, SummaryReportsAgreeWithTheBalances)
{
    TempDir dir;
    Loaded r;
    auto lines0 = withMetabolite(sampleInputLines());
    replaceLine(lines0, "InitYears", keyLine("1", "InitYears (y)")); // 1994 is the warm-up
    load(dir, lines0, r);
    ASSERT_TRUE(r.ok);
    Simulation sim(r.in);
    SummaryOutput sum(r.in.scenario, sim.grid());
    sim.addObserver(&sum);
    sim.run();
    ASSERT_EQ(sum.write((dir.path() / "123.sum").string(), "123.qvd"), "");
    const auto lines = readLines(dir.path() / "123.sum");
    int balances = 0;
    std::vector<std::string> results;
    for (const auto &l : lines) {
        if (l[0] != '*' && l.find(" SubstanceBalance_") != std::string::npos)
            ++balances;
        if (l.rfind("* RESULT_", 0) == 0)
            results.push_back(l);
    }
    EXPECT_EQ(balances, 4); // two years, two compounds
    ASSERT_EQ(results.size(), 2u);
    // The headline of the leaching block and the results: four significant digits, as a reader takes
    // them in (not the 17 that round-trip a double).
    int headlines = 0;
    for (const auto &l : lines) {
        const std::string::size_type at = l.find("th percentile: ");
        if (at == std::string::npos)
            continue;
        ++headlines;
        const std::string value = l.substr(at + 15, l.find(" ug/L") - at - 15);
        EXPECT_EQ(value, FourSignificantDigits(value)) << l;
    }
    EXPECT_EQ(headlines, 2);
    for (const auto &l : results) {
        const std::string value = l.substr(l.rfind(' ') + 1);
        EXPECT_EQ(value, FourSignificantDigits(value)) << l;
    }
    EXPECT_EQ(results[0].rfind("* RESULT_Sub1 ", 0), 0u);
    EXPECT_EQ(results[1].rfind("* RESULT_Met1 ", 0), 0u);

    // The annual concentration is what crossed the target depth over the water that did.
    const auto &years = sum.substanceYears();
    ASSERT_EQ(years.size(), 2u);
    std::vector<double> conc;
    for (size_t i = 0; i < sum.target().size(); ++i) {
        const double water = sum.target()[i].downward;
        conc.push_back(water > 0 ? years[1][i].passedTarget / water * 1e6 : 0);
    }
    ASSERT_EQ(conc.size(), 2u);
    const double expected = conc[1]; // one evaluation period after the warm-up: its value is the percentile
    EXPECT_GT(expected, 0);
    // Four significant digits: within half a unit of the fourth.
    EXPECT_NEAR(leadingNumber(results[1].substr(std::string("* RESULT_Met1 ").size())), expected,
                5.01e-4 * std::max(expected, 1e-30));
    // Yearly balances add up to the run's.
    double transformed = 0;
    for (const SubstanceYear &y : years[0])
        transformed += y.transformed;
    EXPECT_NEAR(transformed, sim.substances()->system().balance(0).transformed, 1e-12);
}

// Plausible leaching over two years of the sample weather: a mobile persistent compound passes the
// target depth of 1 m, a strongly sorbed short-lived one does not.
TEST(SubstanceRuns, MobilePersistentLeachesSorbedShortLivedDoesNot)
{
    struct Case {
        const char *name, *dt50, *kom;
        bool leaches;
    };
    const Case cases[] = {{"mobile persistent", "1000.", "0.", true},
                          {"sorbed short-lived", "3.", "1000.", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto lines = sampleInputLines();
        replaceLine(lines, "DT50Ref_Sub1",
                    std::string(c.dt50) + std::string(20 - std::strlen(c.dt50), ' ') + "DT50Ref_Sub1 (d)");
        replaceLine(lines, "KomEql_Sub1",
                    std::string(c.kom) + std::string(20 - std::strlen(c.kom), ' ') + "KomEql_Sub1 (L.kg-1)");
        Loaded r;
        load(dir, lines, r);
        ASSERT_TRUE(r.ok);
        Simulation sim(r.in);
        SummaryOutput sum(r.in.scenario, sim.grid());
        sim.addObserver(&sum);
        sim.run();
        double passed = 0;
        for (const SubstanceYear &y : sum.substanceYears()[0])
            passed += y.passedTarget;
        const double applied = sim.substances()->system().balance(0).applied;
        if (c.leaches)
            EXPECT_GT(passed, 0.01 * applied);
        else
            EXPECT_LT(passed, 1e-9 * applied);
    }
}
