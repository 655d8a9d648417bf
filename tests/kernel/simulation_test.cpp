// Whole runs in-process over the lower boundary options, drainage, ponding and
// hourly weather: each must finish, close its water balance, and show the
// behaviour its option stands for.
#include "sample_run.h"
#include "scenario_reader.h"
#include "simulation.h"
#include "text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

using namespace vados;
using namespace vados::test;

namespace
{

struct RunResult {
    WaterTotals totals;
    double storageChange = 0, gwl = 0;
};

RunResult runSample(const TempDir &dir, std::vector<std::string> lines, const SampleOptions &o = {},
                    const std::string &lowerBoundaryFile = {})
{
    const auto path = writeSampleRun(dir.path(), lines, o);
    if (!lowerBoundaryFile.empty())
        std::ofstream(dir.path() / "123.bot", std::ios::binary) << lowerBoundaryFile;
    RunInput in;
    Diagnostics diag;
    const bool ok = readRunInput(path.string(), in, diag);
    std::string all;
    for (const auto &l : diag.lines())
        all += l + "\n";
    EXPECT_TRUE(ok) << all;
    RunResult r;
    if (!ok)
        return r;
    Simulation sim(in);
    const double s0 = sim.water().storage();
    sim.run();
    r.totals = sim.totals();
    r.storageChange = sim.water().storage() - s0;
    r.gwl = sim.water().groundwaterDepth();
    // The balance must close to a small fraction of what came in.
    const double in_ = r.totals.precipitation + r.totals.irrigation;
    EXPECT_LT(std::fabs(r.totals.balanceError), 1e-4 * in_)
        << "balance error " << r.totals.balanceError << " cm";
    return r;
}

std::vector<std::string> withLowerBoundary(const std::string &option, const std::vector<std::string> &extra)
{
    SampleOptions o;
    o.lbo = option;
    o.timEnd = "31-Dec-1994";
    auto lines = sampleInputLines(o);
    auto at = std::find_if(lines.begin(), lines.end(),
                           [](auto &l) { return l.find("OptLbo") != std::string::npos; });
    lines.insert(at + 1, extra.begin(), extra.end());
    return lines;
}

} // namespace

TEST(Simulation, LowerBoundaryOptions)
{
    struct Case {
        std::string option;
        std::vector<std::string> keys;
        std::function<void(const RunResult &)> check;
    } cases[] = {
        {"GrwLev",
         {},
         [](const RunResult &r) {
             // The series goes from -130 cm on 1 Jul 1994 to -160 cm on 31 Dec 1995; on 31 Dec 1994,
             // 183 of its 548 days on, the table stands 140 cm deep.
             EXPECT_NEAR(r.gwl, 130 + 30 * 183.0 / 548,
                         0.5); // within 0.5 cm; flow bends the head profile a little
         }},
        {"Dirichlet",
         {keyLine("123", "LowerBoundaryFile")},
         [](const RunResult &r) {
             // the head at the lower boundary rises to 50 cm: the water table ends 1.5 m deep
             EXPECT_NEAR(r.gwl, 150, 2);
         }},
        {"Flux",
         {keyLine("-0.3", "FlvLiqLboAvg (m.a-1)"), keyLine("0.1", "FlvLiqLboAmp (m.a-1)"),
          keyLine("01-Oct", "DayFlvLiqLboMax"), keyLine("Sine", "OptBotFlux")},
         [](const RunResult &r) {
             EXPECT_NEAR(r.totals.bottom, 30 * 365 / 365.25, 0.5);
         }}, // 0.3 m/a downward
        {"Cauchy",
         {keyLine("ELLIPTIC", "OptShapeGrwLev"), keyLine("-1.1", "HeaDraBase (m)"),
          keyLine("500.0", "RstAqt (d)"), keyLine("-1.4", "HeaAqfAvg (m)"), keyLine("0.2", "HeaAqfAmp (m)"),
          keyLine("01-Apr", "DayHeaAqfMax (d)")},
         [](const RunResult &r) { EXPECT_GT(r.gwl, 100); }},
        {"FncGrwLev",
         {keyLine("-0.01", "CofFncGrwLev (m.d-1)"), keyLine("-1.4", "ExpFncGrwLev (m-1)")},
         [](const RunResult &r) { EXPECT_GT(r.totals.bottom, 0); }},
        {"NoFlux", {}, [](const RunResult &r) { EXPECT_EQ(r.totals.bottom, 0); }},
        {"FreeDrainage", {}, [](const RunResult &r) { EXPECT_GT(r.totals.bottom, 0); }},
        {"Lysimeter",
         {},
         [](const RunResult &r) { EXPECT_GE(r.totals.bottom, 0); }}, // a seepage face only lets water out
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        TempDir dir;
        SampleOptions o;
        o.timEnd = "31-Dec-1994";
        const auto lines = withLowerBoundary(c.option, c.keys);
        const std::string heads =
            "table h (cm)\r\n01-Jan-1994 20.0      \r\n31-Dec-1994 50.0      \r\nend_table\r\n";
        c.check(runSample(dir, lines, o, c.option == "Dirichlet" ? heads : std::string()));
    }
}

TEST(Simulation, DrainageSystemsRemoveWaterAboveTheirDepth)
{
    TempDir dir;
    SampleOptions o;
    o.timEnd = "31-Dec-1994";
    auto lines = sampleInputLines(o);
    replaceLine(lines, "OptDra", keyLine("Basic", "OptDra"));
    auto at = std::find_if(lines.begin(), lines.end(),
                           [](auto &l) { return l.find("NumDraLev") != std::string::npos; });
    *at = keyLine("1", "NumDraLev");
    lines.insert(at + 1, {"", keyLine("1", "SysDra_1"), keyLine("Channel", "TypDra_1"),
                          "300.0             RstDra_1         (d)", "0.0               RstInf_1         (d)",
                          "20.0              DistDra_1        (m)", "-1.4              ZDra_1           (m)",
                          "-1.4              ZSurWat_1        (m)", keyLine("2", "SysDra_2"),
                          keyLine("3", "SysDra_3"), keyLine("4", "SysDra_4"), keyLine("5", "SysDra_5")});
    const RunResult r = runSample(dir, lines, o);
    EXPECT_GT(r.totals.drainage[0],
              0); // the water table (1.3 to 1.6 m deep) is above the drains at 1.4 m for months
    EXPECT_EQ(r.totals.drainage[1], 0);
}

TEST(Simulation, HeavyRainPondsAndRunsOff)
{
    TempDir dir;
    SampleOptions o;
    o.timEnd = "31-Jan-1994";
    auto lines = sampleInputLines(o);
    // A slowly permeable topsoil: Ks 1 cm/d under rain of 6 mm every third day is enough to pond in
    // the first storm when the profile is wet; make the storms large by raising FacPrc.
    replaceLine(lines, "1      0.43        0.078",
                "1      0.43        0.078       0.036       0.036       1.56    0.01      0.5");
    replaceLine(lines, "FacPrc", keyLine("10.0", "FacPrc (-)"));
    const RunResult r = runSample(dir, lines, o);
    EXPECT_GT(r.totals.runoff, 0);
    EXPECT_LT(r.totals.infiltration, r.totals.precipitation);
}

// Hours numbered 1 to 24 (end of the hour) or 0 to 23 (start of the hour) both cover whole days.
TEST(Simulation, HourlyWeatherIsReadAndRun)
{
    for (int firstHour : {1, 0}) {
        SCOPED_TRACE(firstHour);
        TempDir dir;
        SampleOptions o;
        o.timEnd = "10-Jan-1994";
        auto lines = sampleInputLines(o);
        auto at = std::find_if(lines.begin(), lines.end(),
                               [](auto &l) { return l.find("MeteoStation") != std::string::npos; });
        lines.insert(at + 1, keyLine("Hourly", "OptMetInp"));
        const auto path = writeSampleRun(dir.path(), lines, o);
        std::string met = std::string(74, '*') +
                          "\r\n* Contents: Hourly meteo data of 'Stat1' weather station\r\n*\r\n" +
                          std::string(75, '*') + "\r\n* header\r\n* units\r\n";
        for (int d = 1; d <= 10; ++d)
            for (int h = firstHour; h < firstHour + 24; ++h) {
                char buf[200];
                const double rain = (d == 3 && h >= 10 && h < 14) ? 5.0 : 0.0; // a 4-hour shower of 20 mm
                vados::formatC(buf, sizeof buf, "%-13s%4d%7d%10d%6d%9.1f%8.1f%7.1f%8.2f%7.1f%11.2f%8.3f\r\n",
                               "'Stat1'", h, d, 1, 1994, 500.0, 5.0, 3.0, 0.8, 2.0, rain, 0.05);
                met += buf;
            }
        std::ofstream(dir.path() / "Stat1.met", std::ios::binary) << met;
        RunInput in;
        Diagnostics diag;
        ASSERT_TRUE(readRunInput(path.string(), in, diag)) << (diag.empty() ? "" : diag.lines()[0]);
        EXPECT_TRUE(in.scenario.hourlyWeather);
        ASSERT_EQ(in.weather.steps.size(), 240u);
        EXPECT_DOUBLE_EQ(in.weather.steps.front().start, static_cast<double>(in.scenario.timStart));
        Simulation sim(in);
        sim.run();
        EXPECT_NEAR(sim.totals().precipitation, 2.0, 1e-9);
        EXPECT_NEAR(sim.totals().evaporationSoilPotential, 240 * 0.005, 0.05);
        EXPECT_LT(std::fabs(sim.totals().balanceError), 1e-3);
    }
}

// "PlantOnly": the canopy is the fixed cover FraCovCrpInp, so within the crop
// season potential transpiration is that fraction of the demand left after interception.
TEST(Simulation, PlantOnlyUsesTheFixedCanopyCover)
{
    TempDir dir;
    SampleOptions o;
    o.timStart = "01-Jun-1994";
    o.timEnd = "30-Jun-1994";
    auto lines = sampleInputLines(o);
    replaceLine(lines, "OptSys", keyLine("PlantOnly", "OptSys"));
    {
        TempDir missing;
        const auto path = writeSampleRun(missing.path(), lines, o);
        RunInput in;
        Diagnostics diag;
        EXPECT_FALSE(readRunInput(path.string(), in, diag));
        EXPECT_NE(diag.lines().front().find("missing key FraCovCrpInp"), std::string::npos)
            << diag.lines().front();
    }
    auto at = std::find_if(lines.begin(), lines.end(),
                           [](auto &l) { return l.find("table  RootDensity_") != std::string::npos; });
    lines.insert(at, {keyLine("0.765", "FraCovCrpInp (-)"), keyLine("0.3", "HgtCrpInp (m)")});
    const RunResult r = runSample(dir, lines, o);
    const double tp = r.totals.transpirationPotential, ep = r.totals.evaporationSoilPotential;
    EXPECT_NEAR(tp / (tp + ep), 0.765, 1e-9);
}

// A prescribed outflow far beyond what the rain supplies (3 m a year): the bottom dries to the driest
// head the soil reaches and no further, the outflow falls short, and the balance stays closed.
TEST(Simulation, AnOutflowTheSoilCannotDeliverFallsShort)
{
    TempDir dir;
    SampleOptions o;
    o.timEnd = "31-Dec-1994";
    const RunResult r = runSample(dir,
                                  withLowerBoundary("Flux", {keyLine("-3", "FlvLiqLboAvg (m.a-1)"),
                                                             keyLine("0", "FlvLiqLboAmp (m.a-1)"),
                                                             keyLine("01-Oct", "DayFlvLiqLboMax")}),
                                  o);
    EXPECT_GT(r.totals.bottom, 0);
    EXPECT_LT(r.totals.bottom, 0.5 * 300 * 365 / 365.25);
    EXPECT_LT(r.totals.bottom, r.totals.precipitation - r.storageChange + 1);
    EXPECT_LT(r.gwl, 1e5 + 1000); // the head at the bottom stays above -1e5 cm
}

namespace
{

// Replaces the rows of the table whose header contains `header` (after `skip` heading lines).
void setTableRows(std::vector<std::string> &lines, const std::string &header, size_t skip,
                  const std::vector<std::string> &rows)
{
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](auto &l) { return l.find(header) != std::string::npos; });
    ASSERT_NE(at, lines.end()) << header;
    auto first = at + 1 + static_cast<long>(skip);
    auto end = std::find(first, lines.end(), "end_table");
    lines.insert(lines.erase(first, end), rows.begin(), rows.end());
}

// A clay profile on glacial clay (van Genuchten n about 1.1 in every horizon) whose
// conductivity falls steeply just below saturation.
void useClaySoil(std::vector<std::string> &lines)
{
    setTableRows(lines, "table SoilProfile", 2, {"0.25     10", "0.35     7", "0.9      9", "1        10"});
    setTableRows(lines, "SoilProperties", 2,
                 {"1  0.25  0.4  0.35  0.035  6.5", "2  0.2  0.4  0.4  0.01  6.8",
                  "3  0.15  0.4  0.45  0.004  7.2", "4  0.15  0.4  0.45  0.002  7.5"});
    setTableRows(lines, "VanGenuchtenPar", 2,
                 {"1  0.511  0.01  0.0345  0.069   1.136  0.4051  -3.14",
                  "2  0.464  0.01  0.0274  0.0548  1.103  0.1284  -3.48",
                  "3  0.465  0.01  0.022   0.0441  1.097  0.0922  -2.73",
                  "4  0.461  0.01  0.0225  0.045   1.097  0.0762  -2.14"});
    setTableRows(lines, "Rho ", 0, {"1  1176", "2  1384", "3  1400", "4  1415"});
    setTableRows(lines, "LenDisLiq", 0, {"1  0.05", "2  0.05", "3  0.05", "4  0.05"});
    setTableRows(lines, "FacZTra", 1, {"1 1.", "2 0.5", "3 0.", "4 0."});
    setTableRows(lines, "FacZSor", 1, {"1 1.", "2 1.", "3 1.", "4 1."});
}

} // namespace

// A water table 1 m deep, 20 cm deep or at the surface above a freely draining
// bottom 2.5 m deep: the saturated zone first drains at about the saturated
// conductivity, then the outflow falls off steeply as the bottom desaturates.
TEST(Simulation, ClayWithAShallowTableDrainsFreely)
{
    for (const std::string start : {"-100", "-20", "0"}) {
        SCOPED_TRACE("ZGrwLevSta " + start);
        TempDir dir;
        SampleOptions o;
        o.timEnd = "31-Dec-1994";
        auto lines = withLowerBoundary("FreeDrainage", {});
        useClaySoil(lines);
        replaceLine(lines, "ZGrwLevSta", keyLine(start, "ZGrwLevSta (cm)"));
        const RunResult r = runSample(dir, lines, o);
        EXPECT_GT(r.totals.bottom, 0);
        EXPECT_GT(r.gwl, 100); // the table has fallen below its start
    }
}
