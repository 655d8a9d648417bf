// Management of the compounds: the crop canopy (dissipation, wash-off, harvest),
// repeated application dates, tillage mixing, depositions and initial contents,
// from the reader's keys to the soil's balance.
#include "canopy.h"
#include "sample_run.h"
#include "scenario_reader.h"
#include "simulation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vados;
using namespace vados::test;

namespace
{

Scenario readSample(const TempDir &dir, const std::vector<std::string> &lines)
{
    RunInput in;
    Diagnostics diag;
    const bool ok = readRunInput(writeSampleRun(dir.path(), lines).string(), in, diag);
    std::string all;
    for (const auto &l : diag.lines())
        all += l + "\n";
    EXPECT_TRUE(ok) << all;
    return in.scenario;
}

std::string problemsOf(const std::vector<std::string> &lines)
{
    TempDir dir;
    RunInput in;
    Diagnostics diag;
    readRunInput(writeSampleRun(dir.path(), lines).string(), in, diag);
    std::string all;
    for (const auto &l : diag.lines())
        all += l + "\n";
    return all;
}

// Replaces the lines of a table (between its "table" line and "end_table") by `rows`.
void setTable(std::vector<std::string> &lines, const std::string &tableLine,
              const std::vector<std::string> &rows)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == tableLine) {
            size_t end = i + 1;
            while (lines[end] != "end_table")
                ++end;
            lines.erase(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(end));
            lines.insert(lines.begin() + static_cast<long>(i) + 1, rows.begin(), rows.end());
            return;
        }
    ADD_FAILURE() << "no line " << tableLine;
}

long day(const char *text)
{
    return *parseModelDate(text);
}

} // namespace

// The canopy loses mass as exp(-(k + FacWas P) t) for every option; wash-off takes its share of the
// loss, harvest takes the rest, and the canopy balance stays closed.
TEST(CropCanopy, DissipatesExponentiallyAndWashesOffItsShare)
{
    struct Case {
        CanopyDissipation option;
        double dsp, tra, vol, pen; // half-lives, d
        double k;                  // the dissipation rate they give, 1/d
        double facWas, water;      // 1/cm, cm/d
    };
    const double ln2 = std::log(2.0);
    const Case cases[] = {
        {CanopyDissipation::Lumped, 5, 1e30, 1e30, 1e30, ln2 / 5, 0, 0},
        {CanopyDissipation::Specified, 1e30, 4, 12, 1e30, ln2 / 4 + ln2 / 12, 0, 0},
        {CanopyDissipation::Calculated, 1e30, 8, 1e30, 2, ln2 / 8 + ln2 / 2, 0, 0},
        {CanopyDissipation::Lumped, 10, 1e30, 1e30, 1e30, ln2 / 10, 0.05, 0.6},
        {CanopyDissipation::Lumped, 1e30, 1e30, 1e30, 1e30, 0, 0.05, 0.6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.k);
        CanopyInput in;
        in.option = c.option, in.dt50Dsp = c.dsp, in.dt50Tra = c.tra, in.dt50Vol = c.vol, in.dt50Pen = c.pen;
        in.facWas = c.facWas;
        const CanopyRates r = canopyRates(in);
        EXPECT_NEAR(r.dissipation, c.k, 1e-15);
        CropCanopy canopy({r});
        canopy.apply(0, 0.02);
        std::vector<double> washed;
        double washedTotal = 0;
        for (int d = 0; d < 7; ++d) {
            canopy.passDay(c.water, washed);
            washedTotal += washed[0];
        }
        const double total = c.k + c.facWas * c.water;
        const CanopyBalance &b = canopy.balance(0);
        EXPECT_NEAR(b.stored, 0.02 * std::exp(-total * 7), 1e-15);
        const double lost = 0.02 * (1 - std::exp(-total * 7));
        EXPECT_NEAR(b.washedOff, total > 0 ? lost * c.facWas * c.water / total : 0, 1e-15);
        EXPECT_EQ(b.washedOff, washedTotal);
        EXPECT_NEAR(b.dissipated, total > 0 ? lost * c.k / total : 0, 1e-15);
        const double left = b.stored;
        canopy.harvest();
        EXPECT_EQ(b.harvested, left);
        EXPECT_EQ(b.stored, 0);
        EXPECT_LE(std::fabs(b.error()), 1e-17);
    }
}

// Dated lists of a run from 1994 to 1999 with a yearly calendar (emergence 15 April).
TEST(ManagementDates, ApplicationsRepeatEveryIntervalAndTillagesEverySeason)
{
    Scenario s;
    s.timStart = day("01-Jan-1994");
    s.timEnd = day("31-Dec-1999");
    CropOccurrence maize;
    maize.yearless = true;
    maize.emergenceInYear = {4, 15};
    maize.harvestInYear = {10, 1};
    s.crops = {maize};
    Application absolute;
    absolute.day = day("29-Feb-1996");
    Application relative;
    relative.relative = true, relative.cropNumber = 1, relative.offset = 5;
    struct Case {
        const char *name;
        Application row;
        bool repeat;
        int years;
        std::vector<const char *> expected;
    };
    const Case cases[] = {
        {"absolute, NoRepeat", absolute, false, 1, {"29-Feb-1996"}},
        {"absolute, every 1 year",
         absolute,
         true,
         1,
         {"29-Feb-1996", "28-Feb-1997", "28-Feb-1998", "28-Feb-1999"}},
        {"absolute, every 3 years", absolute, true, 3, {"29-Feb-1996", "28-Feb-1999"}},
        {"relative, NoRepeat: every season",
         relative,
         false,
         1,
         {"20-Apr-1994", "20-Apr-1995", "20-Apr-1996", "20-Apr-1997", "20-Apr-1998", "20-Apr-1999"}},
        {"relative, every 2 years", relative, true, 2, {"20-Apr-1994", "20-Apr-1996", "20-Apr-1998"}},
        {"relative, every 4 years", relative, true, 4, {"20-Apr-1994", "20-Apr-1998"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s.applications = {c.row};
        s.repeatApplications = c.repeat;
        s.delTimEvt = c.years;
        std::vector<std::string> got;
        for (const DatedApplication &d : datedApplications(s))
            got.push_back(modelDateText(d.day));
        EXPECT_EQ(got, std::vector<std::string>(c.expected.begin(), c.expected.end()));
    }

    // A dated calendar has one season per crop: its relative row recurs like an absolute date.
    Scenario dated = s;
    dated.crops[0].yearless = false;
    dated.crops[0].emergence = day("15-Apr-1995");
    dated.crops[0].harvest = day("01-Oct-1995");
    dated.applications = {relative};
    dated.repeatApplications = true;
    dated.delTimEvt = 2;
    std::vector<std::string> got;
    for (const DatedApplication &d : datedApplications(dated))
        got.push_back(modelDateText(d.day));
    EXPECT_EQ(got, (std::vector<std::string>{"20-Apr-1995", "20-Apr-1997", "20-Apr-1999"}));

    // Tillage 3 days before harvest in every season, and once on an absolute date.
    Tillage beforeHarvest;
    beforeHarvest.relative = true, beforeHarvest.cropNumber = 1, beforeHarvest.afterHarvest = true;
    beforeHarvest.offset = -3, beforeHarvest.depth = 20;
    Tillage once;
    once.day = day("02-Mar-1995"), once.depth = 10;
    s.tillages = {beforeHarvest, once};
    const auto tillages = datedTillages(s);
    ASSERT_EQ(tillages.size(), 7u);
    EXPECT_EQ(modelDateText(tillages[0].day), "28-Sep-1994");
    EXPECT_EQ(modelDateText(tillages[1].day), "02-Mar-1995");
    EXPECT_EQ(tillages[1].depth, 10);
    EXPECT_EQ(modelDateText(tillages[6].day), "28-Sep-1999");
}

TEST(ManagementInput, KeysAndTablesAreRead)
{
    TempDir dir;
    auto lines = sampleInputLines();
    replaceLine(lines, "DelTimEvt", keyLine("2", "DelTimEvt (a)"));
    replaceLine(lines, "OptDspCrp_Sub1", "Calculated          OptDspCrp_Sub1");
    replaceLine(lines, "DT50DspCrp_Sub1", "4.                  DT50PenCrp_Sub1 (d)");
    replaceLine(lines, "FacWasCrp_Sub1", "8.                  DT50TraCrp_Sub1 (d)");
    lines.push_back("0.5                 FacWasCrp_Sub1 (m-1)"); // key lines may stand anywhere
    setTable(lines, "table TillageDates", {"01-Har-3 0.20", "01-Emg30 0.25", "02-Mar-1995  0.1"});
    setTable(lines, "table interpolate CntSysEql (mg.kg-1)", {"0.5      0.0", "0.0      1.5"});
    setTable(lines, "table    FlmDep   (kg.ha-1.d-1)", {"03-Jun-1994  0.01"});
    const Scenario s = readSample(dir, lines);
    EXPECT_TRUE(s.repeatApplications);
    EXPECT_EQ(s.delTimEvt, 2);
    const CanopyInput &c = s.compoundData[0].canopy;
    EXPECT_EQ(c.option, CanopyDissipation::Calculated);
    EXPECT_EQ(c.dt50Pen, 4);
    EXPECT_EQ(c.dt50Tra, 8);
    EXPECT_DOUBLE_EQ(c.facWas, 0.005); // per m of water to per cm
    ASSERT_EQ(s.tillages.size(), 3u);
    EXPECT_TRUE(s.tillages[0].relative && s.tillages[0].afterHarvest);
    EXPECT_EQ(s.tillages[0].offset, -3);
    EXPECT_EQ(s.tillages[1].offset, 30);
    EXPECT_EQ(s.tillages[1].depth, 25);
    EXPECT_EQ(s.tillages[2].day, day("02-Mar-1995"));
    ASSERT_EQ(s.cntSysEql.size(), 2u);
    EXPECT_EQ(s.cntSysEql[0].depth, 0); // sorted by depth
    EXPECT_EQ(s.cntSysEql[1].depth, 50);
    EXPECT_EQ(s.cntSysEql[0].content, 1.5);
    ASSERT_EQ(s.depositions.size(), 1u);
    EXPECT_EQ(s.depositions[0].flux, 0.01);
}

TEST(ManagementInput, FaultyLinesAreNamed)
{
    struct Case {
        const char *table; // null: replace a key line instead
        const char *needle, *replacement, *expected;
    };
    const Case cases[] = {
        {nullptr, "OptDspCrp_Sub1", "Guessed             OptDspCrp_Sub1", "Lumped, Specified or Calculated"},
        {nullptr, "OptDspCrp_Sub1", "Specified           OptDspCrp_Sub1", "DT50TraCrp_Sub1"},
        {nullptr, "FacWasCrp_Sub1", "-1.                 FacWasCrp_Sub1 (m-1)", "out of range"},
        {"table TillageDates", nullptr, "01-Sow-3 0.20", "neither a date"},
        {"table TillageDates", nullptr, "01-Har-3", "columns"},
        {"table    FlmDep   (kg.ha-1.d-1)", nullptr, "3-Jun-94  0.01", "deposition date"},
        {"table interpolate CntSysNeq (mg.kg-1)", nullptr, "0.1  -2", "out of range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.replacement);
        auto lines = sampleInputLines();
        if (c.table)
            setTable(lines, c.table, {c.replacement});
        else
            replaceLine(lines, c.needle, c.replacement);
        const std::string problems = problemsOf(lines);
        EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
    }
}

// Tillage makes each domain uniform over the compartments whose centre lies above the depth, keeps every
// compound's mass and leaves the liquid consistent with the content; the balance stays closed afterwards.
TEST(TillageMixing, EvensTheLayerAndKeepsTheMass)
{
    const size_t n = 10; // 2 cm compartments, a denser soil below 6 cm
    SoluteSoil soil;
    soil.dz.assign(n, 2.0);
    soil.dist.assign(n - 1, 2.0);
    for (size_t j = 0; j < n; ++j)
        soil.rho.push_back(j < 3 ? 1.3 : 1.6);
    soil.thetaSat.assign(n, 0.4);
    soil.lenDis.assign(n, 5);
    CompoundSetup parent;
    parent.props.dt50Ref = 20, parent.props.kf = 2, parent.props.expFre = 0.9, parent.props.conLiqRef = 1e-3;
    parent.props.cofDesRat = 0.05, parent.props.facSorNeqEql = 0.5;
    struct Case {
        double depth;
        size_t mixed; // compartments with their centre above the depth
    };
    const Case cases[] = {{10, 5}, {9, 4}, {20, 10}, {0.9, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth);
        SoluteSystem sys(soil, {parent, parent}, {});
        const std::vector<double> theta{0.30, 0.28, 0.26, 0.25, 0.25, 0.24, 0.23, 0.23, 0.22, 0.22};
        std::vector<double> eq(n, 0.0), neq(n, 0.0);
        for (size_t j = 0; j < n; ++j) {
            eq[j] = 1e-3 * std::exp(-0.5 * double(j));
            neq[j] = 2e-4 * double(j % 3);
        }
        sys.setContents(0, eq, neq, theta);
        sys.add(1, 0, 0.01, theta[0]); // the second compound only at the surface
        const double before[2] = {sys.balance(0).stored, sys.balance(1).stored};
        sys.mixLayer(c.depth, theta);
        for (size_t i = 0; i < 2; ++i) {
            double mass = 0;
            for (size_t j = 0; j < n; ++j) {
                mass += sys.total(i, j) * soil.dz[j];
                const double liquidAndSorbed =
                    theta[j] * sys.liquid(i, j) + soil.rho[j] * sys.sorbed(i, j, sys.liquid(i, j));
                EXPECT_NEAR(liquidAndSorbed + sys.nonEquilibrium(i, j), sys.total(i, j),
                            1e-12 * sys.total(i, 0));
                if (j > 0 && j < c.mixed) {
                    EXPECT_NEAR(sys.total(i, j), sys.total(i, 0), 1e-15 * sys.total(i, 0));
                    EXPECT_NEAR(sys.nonEquilibrium(i, j), sys.nonEquilibrium(i, 0), 1e-18);
                }
            }
            EXPECT_NEAR(mass, before[i], 1e-15 * before[i]) << i;
        }
        if (c.mixed < n) {
            EXPECT_EQ(sys.total(0, c.mixed), eq[c.mixed] + neq[c.mixed]); // below the layer: untouched
        }
        if (c.mixed == 0) {
            EXPECT_EQ(sys.total(1, 1), 0);
        }

        const std::vector<double> q(n + 1, 0.5);
        SoluteForcing f{0.1, &q, &theta, &theta, nullptr, {}};
        for (int k = 0; k < 20; ++k)
            sys.step(f);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_LE(std::fabs(sys.balance(i).error()), 1e-12 * (before[0] + before[1])) << i;
    }
}

// The initial contents (mg/kg, depth in m) are interpolated at the compartment centres; each domain is
// set on its own and the start of the balance counts both.
TEST(InitialContents, AreInterpolatedOntoTheCompartments)
{
    TempDir dir;
    auto lines = sampleInputLines();
    setTable(lines, "table interpolate CntSysEql (mg.kg-1)",
             {"0.0      2.0", "0.2      1.0", "0.4      0.0"});
    setTable(lines, "table interpolate CntSysNeq (mg.kg-1)", {"0.1      0.5"});
    const Scenario s = readSample(dir, lines);
    const Grid g = makeGrid(s.horizons);
    SubstanceRun run(s, g);
    const std::vector<double> theta(g.size(), 0.3);
    run.setInitialContents(theta);
    const SoluteSystem &sys = run.system();
    double stored = 0;
    for (size_t j = 0; j < g.size(); ++j) {
        const double z = g.depth[j]; // cm
        const double eql = z <= 20 ? 2 - z / 20 : std::max(0.0, 1 - (z - 20) / 20);
        const double rho = s.horizons[g.horizon[j]].rho * 1e-6; // kg/m3 to kg/cm3
        EXPECT_NEAR(sys.total(0, j) - sys.nonEquilibrium(0, j), eql * rho, 1e-15) << z;
        EXPECT_NEAR(sys.nonEquilibrium(0, j), 0.5 * rho, 1e-15) << z; // one row: the same at every depth
        stored += sys.total(0, j) * g.dz[j];
    }
    EXPECT_NEAR(sys.balance(0).storedStart, stored, 1e-15);
}

// A two-year run with every management item: a spray on the crop that is washed off and harvested, a
// deposition, a tillage and initial contents. The soil receives exactly what the canopy washes off and
// what is deposited; both balances stay closed. Repeating the period (NumRep 1) replays every event.
TEST(ManagementRun, CanopySoilAndDepositionBalancesClose)
{
    for (const int numRep : {0, 1}) {
        SCOPED_TRACE("NumRep " + std::to_string(numRep));
        const int passes = numRep + 1;
        TempDir dir;
        auto lines = sampleInputLines();
        replaceLine(lines, "NumRep", keyLine(std::to_string(numRep), "NumRep (-)"));
        replaceLine(lines, "FacWasCrp_Sub1", "20.                 FacWasCrp_Sub1 (m-1)");
        setTable(lines, "table Applications",
                 {"01-Jun-1994  AppCrpUsr 2.0      0.8      ", "01-Emg+010 AppCrpLai 1.0"});
        setTable(lines, "table TillageDates", {"01-Har5 0.25"});
        setTable(lines, "table interpolate CntSysEql (mg.kg-1)", {"0.0      0.2", "0.3      0.0"});
        setTable(lines, "table    FlmDep   (kg.ha-1.d-1)", {"03-Jun-1994  0.01", "03-Jul-1995  0.02"});
        RunInput in;
        Diagnostics diag;
        ASSERT_TRUE(readRunInput(writeSampleRun(dir.path(), lines).string(), in, diag));
        Simulation sim(in);
        sim.run();
        const SubstanceRun &sub = *sim.substances();
        const CompoundBalance &soil = sub.system().balance(0);
        const CanopyBalance &crop = sub.canopy().balance(0);
        EXPECT_NEAR(sub.deposited()[0], passes * 0.03 * 0.01, 1e-15);
        EXPECT_EQ(sub.tillageCount(), passes * 2);
        EXPECT_GT(soil.storedStart, 0);
        EXPECT_GT(crop.washedOff, 0.01 * crop.applied);
        EXPECT_GT(crop.dissipated, 0);
        EXPECT_GT(crop.harvested, 0);
        EXPECT_EQ(crop.stored, 0); // the run ends after the second harvest
        // Sprays: 2 kg/ha with 0.8 on the crop, 1 kg/ha in each of two seasons partly on the crop.
        const double sprayed = passes * (2 + 1 + 1) * 0.01;
        EXPECT_NEAR(soil.applied, sprayed - crop.applied + crop.washedOff + sub.deposited()[0], 1e-15);
        EXPECT_LE(std::fabs(crop.error()), 1e-15);
        EXPECT_LE(std::fabs(soil.error()), 1e-6 * (soil.applied + soil.storedStart));
    }
}
