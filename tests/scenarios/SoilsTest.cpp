// Soil building blocks are physically consistent with their texture, and the
// soil-exposure profiles work with the organic-matter overrides the soil
// section looks up per horizon.

#include "TemplateCopy.h"

#include <gtest/gtest-spi.h>

#include <QSet>
#include <cmath>

namespace
{

class SoilsTest : public ScenarioTest
{
};

TEST_F(SoilsTest, BuildingBlockValuesLieInPhysicalRanges)
{
    ExpectInRanges(Db(), "SOILBUILDINGBLOCKS", "SOILBUILDINGBLOCKCODE",
                   {{"FRASAND", 0, 1},
                    {"FRASILT", 0, 1},
                    {"FRACLAY", 0, 1},
                    {"CNTOM", 0.0001, 0.99},
                    {"PH", 3, 10},
                    {"RHO", 150, 2000},
                    {"THETASAT", 0.25, 0.9},
                    {"THETARES", 0, 0.2},
                    {"ALPHA", 0.001, 0.2},
                    {"N", 1.02, 3.5},
                    {"KSAT", 1e-4, 10},
                    {"L", -10, 10}});
}

// The template ships no runs: range checks over that table must not pass on nothing.
TEST_F(SoilsTest, RangeChecksFailOnATableWithoutRows)
{
    EXPECT_NONFATAL_FAILURE(ExpectInRanges(Db(), "RUNS", "RUNID", {{"FACPRC", 0, 10}}), "RUNS holds no rows");
}

TEST_F(SoilsTest, BuildingBlocksAreConsistentWithinThemselves)
{
    const auto rows =
        Db().Rows(QStringLiteral("SELECT SOILBUILDINGBLOCKCODE, FRASAND + FRASILT + FRACLAY, CNTOM, "
                                 "RHO, THETASAT, THETARES, ALPHA, ALPHAWET FROM SOILBUILDINGBLOCKS"));
    ASSERT_FALSE(rows.isEmpty());
    for (const TRow &r : rows) {
        const std::string code = r[0].toString().toStdString();
        EXPECT_NEAR(r[1].toDouble(), 1.0, 1e-9) << code << ": texture fractions";
        const double organic = r[2].toDouble(), thetaSat = r[4].toDouble();
        EXPECT_LT(r[5].toDouble(), thetaSat) << code;
        // Pores cannot hold more water than the volume the solids leave free.
        const double solidsDensity = 2650.0 * (1 - organic) + 1470.0 * organic;
        EXPECT_LE(thetaSat, 1.0 - r[3].toDouble() / solidsDensity + 0.08) << code;
        EXPECT_GE(r[7].toDouble(), r[6].toDouble()) << code << ": wetting alpha below drying alpha";
    }
}

// Coarse soils drain at lower suctions: a steeper retention curve (larger n)
// than any clayey soil.
TEST_F(SoilsTest, CoarseSoilsHaveSteeperRetentionCurvesThanClayeySoils)
{
    const double coarseMin = Db().Value(QStringLiteral("SELECT MIN(N) FROM SOILBUILDINGBLOCKS WHERE FRASAND "
                                                       "> 0.65 AND FRACLAY < 0.18 AND CNTOM < 0.2"))
                                 .toDouble();
    const double clayeyMax =
        Db().Value(
                QStringLiteral("SELECT MAX(N) FROM SOILBUILDINGBLOCKS WHERE FRACLAY >= 0.35 AND CNTOM < 0.2"))
            .toDouble();
    EXPECT_GT(coarseMin, clayeyMax);
}

TEST_F(SoilsTest, HorizonsHaveThicknessCompartmentsAndFactors)
{
    const char *key = "SOILPROFILECODE || ' ' || HORIZONSEQNO";
    ExpectInRanges(Db(), "SOILPROFILESXSOILBUILDINGBLOCKS", key,
                   {{"THICKNESS", 0.005, 5},
                    {"COMPARTMENTCNT", 1, 100},
                    {"FACZTRA", 0, 1},
                    {"FACZSOR", 0.01, 1},
                    {"SCAFACOM", 0.01, 1},
                    {"LENDISLIQ", 0.001, 1}});
    // Compartments of at most 10 cm keep the numerical solution fine enough.
    ExpectInRanges(Db(), "SOILPROFILESXSOILBUILDINGBLOCKS", key,
                   {{"THICKNESS / COMPARTMENTCNT", 0.005, 0.1001}});
}

struct THorizon {
    QString Profile;
    double Top = 0;    // cm
    double Bottom = 0; // cm
};

// Horizons of the profiles that soil-exposure locations use, with running
// tops and bottoms as the soil section computes them.
QVector<THorizon> SoilExposureHorizons(const TTemplateCopy &aDb)
{
    QVector<THorizon> horizons;
    double depth = 0;
    QString profile;
    for (const TRow &r :
         aDb.Rows(QStringLiteral("SELECT H.SOILPROFILECODE, H.THICKNESS FROM SOILPROFILESXSOILBUILDINGBLOCKS "
                                 "H WHERE H.SOILPROFILECODE IN "
                                 "(SELECT SOILPROFILECODE FROM LOCATIONS WHERE LOCATIONTYPE <> 'TRAXO') "
                                 "ORDER BY H.SOILPROFILECODE, H.HORIZONSEQNO"))) {
        if (r[0].toString() != profile) {
            profile = r[0].toString();
            depth = 0;
        }
        const double top = depth;
        depth += r[1].toDouble();
        horizons.append({profile, top * 100, depth * 100});
    }
    return horizons;
}

TEST_F(SoilsTest, SoilExposureHorizonsStartAndEndOnWholeCentimetres)
{
    const auto horizons = SoilExposureHorizons(Db());
    ASSERT_FALSE(horizons.isEmpty());
    for (const THorizon &h : horizons) {
        // The soil section stops at a rounding of 0.001 m or more.
        EXPECT_LT(std::abs(h.Top - std::round(h.Top)), 0.1) << h.Profile.toStdString() << " top " << h.Top;
        EXPECT_LT(std::abs(h.Bottom - std::round(h.Bottom)), 0.1)
            << h.Profile.toStdString() << " bottom " << h.Bottom;
    }
}

// The soil section looks up one override per horizon and fails when two
// rows match; for the tillage options with overrides every horizon finds one.
TEST_F(SoilsTest, EverySoilExposureHorizonMatchesExactlyOneOverride)
{
    struct TOverride {
        int Top, Bottom;
        QString Key;
    };
    QVector<TOverride> overrides;
    QSet<QString> keys;
    for (const TRow &r :
         Db().Rows(QStringLiteral("SELECT SOILDEPTHTOP, SOILDEPTHBOTTOM, UPPER(APPLICATIONTYPECODE) || '/' "
                                  "|| UPPER(OPTOMPRF) || '/' || ZINC FROM TERVASSCAFACOMOVERRIDES"))) {
        overrides.append({r[0].toInt(), r[1].toInt(), r[2].toString()});
        keys.insert(r[2].toString());
    }
    ExpectInRanges(Db(), "TERVASSCAFACOMOVERRIDES", "OPTOMPRF", {{"SCAFACOM", 0.01, 1}});
    ASSERT_FALSE(keys.isEmpty());
    for (const char *option : {"MECHCULT", "NOMECHCULT"}) {
        EXPECT_TRUE(keys.contains(QStringLiteral("APPSOLSUR/%1/-99").arg(QString::fromLatin1(option))))
            << option;
        for (int zinc = 0; zinc <= 50; ++zinc)
            EXPECT_TRUE(
                keys.contains(QStringLiteral("APPSOLTIL/%1/%2").arg(QString::fromLatin1(option)).arg(zinc)))
                << option << " incorporation depth " << zinc;
    }
    for (const THorizon &h : SoilExposureHorizons(Db())) {
        const int top = int(std::lround(h.Top)), bottom = int(std::lround(h.Bottom));
        for (const QString &key : keys) {
            int matches = 0;
            for (const TOverride &o : overrides)
                matches += o.Key == key && o.Top <= top && o.Bottom >= bottom;
            EXPECT_EQ(matches, 1) << h.Profile.toStdString() << " " << top << "-" << bottom << " cm, "
                                  << key.toStdString();
        }
    }
}

} // namespace
