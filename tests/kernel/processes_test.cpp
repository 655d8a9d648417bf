// Soil evaporation, interception, uptake reduction, heat conduction and crop
// development against their published relations.
#include "crop_development.h"
#include "heat.h"
#include "reference_et.h"
#include "surface_water.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vados;

// Boesten and Stroosnijder (1986) with beta 0.79 cm^1/2: a cumulative potential
// evaporation of 4 cm gives 0.79 * 2 = 1.58 cm actual. Tolerance 1e-12 cm.
TEST(SoilEvaporation, BoestenRelation)
{
    EXPECT_NEAR(boestenCumulativeActual(4.0, 0.79), 1.58, 1e-12);
    EXPECT_NEAR(boestenCumulativeActual(0.5, 0.79), 0.5, 1e-12); // below beta^2 there is no reduction
    // Eight dry days of 0.5 cm potential evaporation add up to the same 1.58 cm.
    SoilEvaporationReduction r(0.79, 1.0);
    double actual = 0;
    for (int d = 0; d < 8; ++d)
        actual += r.allowance(0.5, 0);
    EXPECT_NEAR(actual, 1.58, 1e-12);
    // A rain of PrcMinEvp or more wets the surface again: the next day evaporates at the full rate.
    r.allowance(0.5, 1.2);
    EXPECT_NEAR(r.allowance(0.3, 0), 0.3, 1e-12);
}

TEST(SoilEvaporation, SmallRainOnlyPartlyUndoesDrying)
{
    SoilEvaporationReduction r(0.79, 1.0);
    for (int d = 0; d < 8; ++d)
        r.allowance(0.5, 0);                        // cumulative potential 4 cm
    EXPECT_NEAR(r.allowance(0.2, 0.5), 0.2, 1e-12); // rain above demand: demand met
    EXPECT_NEAR(r.cumulativePotential(), 3.7, 1e-12);
}

TEST(Interception, VonHoyningenHuneBraden)
{
    // Saturates at a * LAI for large rain, is close to the rain for small rain under full cover.
    EXPECT_NEAR(interception(1000, 4, 1, 0.25), 1.0, 0.01);
    EXPECT_NEAR(interception(0.01, 4, 1, 0.25), 0.01, 1e-4);
    EXPECT_DOUBLE_EQ(interception(1, 0, 1, 0.25), 0);
    // Formula value: a LAI (1 - 1 / (1 + b P / (a LAI))) = 1 (1 - 1/(1 + 0.5)) = 1/3
    EXPECT_NEAR(interception(1, 4, 0.5, 0.25), 1.0 / 3, 1e-12);
}

TEST(RootUptake, FeddesReduction)
{
    CropOccurrence c;
    c.hLim1 = -10, c.hLim2 = -25, c.hLim3U = -320, c.hLim3L = -600, c.hLim4 = -8000;
    struct Case {
        double h, tp, alpha;
    } cases[] = {
        {0, 0.3, 0},       {-10, 0.3, 0},
        {-17.5, 0.3, 0.5}, {-25, 0.3, 1},
        {-300, 0.5, 1},    {-320, 0.5, 1},
        {-4160, 0.5, 0.5}, {-600, 0.1, 1},
        {-4300, 0.1, 0.5}, {-8000, 0.3, 0},
        {-460, 0.3, 1},    {-470, 0.3, (-470 + 8000) / (-460.0 + 8000)}, // h3 halfway at Tp 0.3 cm/d
    };
    for (const auto &k : cases)
        EXPECT_NEAR(feddesReduction(k.h, c, k.tp), k.alpha, 1e-12) << "h " << k.h << " Tp " << k.tp;
}

// An annual surface temperature wave T0 + A sin(wt) in a uniform soil is
// damped as exp(-z/D) and delayed by z/(D w) with D = sqrt(2 kappa / w)
// (e.g. Hillel 1982). Tolerances: amplitude ratio 0.005 and lag 0.5 day at 1 m.
TEST(Heat, AnnualWaveDampingDepthAndLag)
{
    const Grid g = makeUniformGrid(1500, 300); // 15 m, 5 cm compartments, zero flux far below the wave
    HeatColumn col(g);
    const ThermalProperties p{2.0e6, 1.2 * 86400}; // J m-3 K-1, J m-1 d-1 K-1
    const std::vector<ThermalProperties> props(g.size(), p);
    const double kappa = p.conductivity / p.capacity; // m2/d
    const double w = 2 * M_PI / 365;
    const double D = std::sqrt(2 * kappa / w); // m
    col.setTemperature(std::vector<double>(g.size(), 10));
    const size_t node = g.nodeAt(100);
    const double z = g.depth[node] / 100;
    double maxT = -1e9, minT = 1e9, dayOfMax = 0;
    const double dt = 0.25;
    for (int k = 1; k <= static_cast<int>(6 * 365 / dt); ++k) {
        const double t = k * dt;
        col.step(dt, 10 + 10 * std::sin(w * t), props);
        if (t > 5 * 365) { // the last year, after the start-up has died out
            const double T = col.temperature()[node];
            if (T > maxT) {
                maxT = T;
                dayOfMax = t - 5 * 365;
            }
            minT = std::min(minT, T);
        }
    }
    const double amplitude = (maxT - minT) / 2;
    EXPECT_NEAR(amplitude / 10, std::exp(-z / D), 0.005);
    const double expectedPeak = 365.0 / 4 + z / D / w; // surface peak at a quarter year plus the lag
    EXPECT_NEAR(dayOfMax, expectedPeak, 0.5);
}

TEST(Heat, PropertiesFollowWaterContent)
{
    Horizon h;
    h.rho = 1500, h.cntOm = 0.02, h.fraSand = 0.6, h.fraClay = 0.1;
    const auto dry = thermalProperties(h, 0.05), wet = thermalProperties(h, 0.35);
    EXPECT_GT(wet.capacity - dry.capacity, 4.18e6 * 0.3 - 1);
    EXPECT_GT(wet.conductivity, 2 * dry.conductivity); // water bridges the grains
    EXPECT_GT(dry.conductivity / 86400, 0.1);          // W m-1 K-1: within the range soils show
    EXPECT_LT(wet.conductivity / 86400, 3.0);
}

TEST(Crop, CalendarStagesAndRoots)
{
    Scenario s;
    s.repeatCrops = true;
    CropOccurrence c;
    c.id = "Wheat1";
    c.yearless = true;
    c.emergenceInYear = {10, 15}; // winter crop: emerges 15 Oct, harvested next August
    c.harvestInYear = {8, 1};
    c.stages = {{0, 0.1, 1.0, 5, 5}, {1, 5, 1.2, 80, 90}, {2, 1, 0.8, 80, 90}};
    s.crops.push_back(c);
    CropDevelopment dev(s);
    EXPECT_EQ(dev.advance(dayNumber(1995, 9, 1), 15).crop, nullptr); // bare between harvest and emergence
    const long e = dayNumber(1995, 10, 15), h = dayNumber(1996, 8, 1);
    const auto &mid = dev.advance(e + (h - e) / 2, 10);
    ASSERT_NE(mid.crop, nullptr);
    EXPECT_EQ(mid.emergence, e);
    EXPECT_EQ(mid.harvest, h);
    EXPECT_NEAR(mid.stage, 2.0 * ((h - e) / 2) / (h - e), 1e-12);
    EXPECT_NEAR(mid.zRoot, 5 + mid.stage * 75, 1e-9);
    EXPECT_EQ(dev.advance(h, 15).crop, nullptr); // gone on the harvest day

    // Root weights integrate to one over the rooting depth and vanish below it.
    c.rootDensity = {{0, 1}, {1, 0}};
    const std::vector<double> dz(20, 5);
    const auto w = rootWeights(c, 40, dz);
    double sum = 0;
    for (size_t i = 0; i < dz.size(); ++i)
        sum += w[i] * dz[i];
    EXPECT_NEAR(sum, 1, 1e-12);
    EXPECT_GT(w[0], w[6]);
    EXPECT_EQ(w[8], 0);
}

TEST(Crop, TemperatureSumsDriveDevelopmentWhenLengthIsNotFixed)
{
    Scenario s;
    s.fixedCropLength = false;
    CropOccurrence c;
    c.emergence = dayNumber(1994, 5, 1);
    c.harvest = dayNumber(1994, 10, 1);
    c.temSumEmgAnt = 1000, c.temSumAntMat = 500;
    c.stages = {{0, 0, 1, 0, 0}, {2, 4, 1, 100, 200}};
    s.crops.push_back(c);
    CropDevelopment dev(s);
    double stage = 0;
    for (long d = c.emergence; d < c.emergence + 60; ++d)
        stage = dev.advance(d, 20).stage; // 60 days of 20 C: 1200 degree days
    EXPECT_NEAR(stage, 1 + 200.0 / 500, 1e-12);
}

// FAO-56 (Allen et al. 1998) example 18: Brussels (50 deg 48' N, 100 m), 6 July,
// Tmax 21.5 C, Tmin 12.3 C, ea 1.409 kPa, u2 2.078 m/s, Rs 22.07 MJ m-2 d-1:
// ET0 = 3.9 mm/d. Tolerance 0.05 mm/d.
TEST(ReferenceEvapotranspiration, PenmanMonteithFaoExample)
{
    const DailyWeather w{12.3, 21.5, 22070, 1.409, 2.078};
    EXPECT_NEAR(penmanMonteith(w, 50.8, 100, 187), 3.9, 0.05);
    // Makkink: 0.65 s/(s+gamma) Rs/lambda with s 0.122 and gamma 0.0666 kPa/C at 16.9 C and 100 m.
    EXPECT_NEAR(makkink(w, 100), 0.65 * 0.122 / (0.122 + 0.0666) * 22.07 / 2.45, 0.02);
}
