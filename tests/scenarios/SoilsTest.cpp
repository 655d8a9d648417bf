// Soil building blocks are physically consistent with their texture, and the
// soil-exposure profiles work with the organic-matter overrides the soil
// section looks up per horizon.

#include "TemplateCopy.h"

#include <QMap>
#include <QSet>
#include <cmath>

namespace {

class SoilsTest : public ScenarioTest
{
};

TEST_F(SoilsTest, BuildingBlocksArePhysicallyConsistent)
{
    const auto rows = Db().Rows(QStringLiteral(
        "SELECT SOILBUILDINGBLOCKCODE, FRASAND, FRASILT, FRACLAY, CNTOM, PH, RHO, THETASAT, THETARES, ALPHA, "
        "ALPHAWET, N, KSAT, L FROM SOILBUILDINGBLOCKS"));
    ASSERT_FALSE(rows.isEmpty());
    for (const TRow &r : rows) {
        const std::string code = r[0].toString().toStdString();
        const double sand = r[1].toDouble(), silt = r[2].toDouble(), clay = r[3].toDouble();
        for (double f : {sand, silt, clay}) {
            EXPECT_GE(f, 0.0) << code;
            EXPECT_LE(f, 1.0) << code;
        }
        EXPECT_NEAR(sand + silt + clay, 1.0, 1e-9) << code;
        EXPECT_GT(r[4].toDouble(), 0.0) << code;
        EXPECT_LT(r[4].toDouble(), 1.0) << code;
        EXPECT_GE(r[5].toDouble(), 3.0) << code;
        EXPECT_LE(r[5].toDouble(), 10.0) << code;
        EXPECT_GE(r[6].toDouble(), 150.0) << code;
        EXPECT_LE(r[6].toDouble(), 2000.0) << code;
        const double thetaSat = r[7].toDouble(), thetaRes = r[8].toDouble();
        EXPECT_GE(thetaSat, 0.25) << code;
        EXPECT_LE(thetaSat, 0.90) << code;
        EXPECT_GE(thetaRes, 0.0) << code;
        EXPECT_LT(thetaRes, thetaSat) << code;
        // Pores cannot hold more water than the volume the solids leave free.
        const double solidsDensity = 2650.0 * (1 - r[4].toDouble()) + 1470.0 * r[4].toDouble();
        EXPECT_LE(thetaSat, 1.0 - r[6].toDouble() / solidsDensity + 0.08) << code;
        EXPECT_GT(r[9].toDouble(), 0.001) << code;
        EXPECT_LT(r[9].toDouble(), 0.2) << code;
        EXPECT_GE(r[10].toDouble(), r[9].toDouble()) << code << ": wetting alpha below drying alpha";
        EXPECT_GT(r[11].toDouble(), 1.02) << code;
        EXPECT_LT(r[11].toDouble(), 3.5) << code;
        EXPECT_GT(r[12].toDouble(), 1e-4) << code;
        EXPECT_LT(r[12].toDouble(), 10.0) << code;
        EXPECT_GT(r[13].toDouble(), -10.0) << code;
        EXPECT_LT(r[13].toDouble(), 10.0) << code;
    }
}

// Coarse soils drain at lower suctions: a steeper retention curve (larger n)
// than any clayey soil.
TEST_F(SoilsTest, CoarseSoilsHaveSteeperRetentionCurvesThanClayeySoils)
{
    const double coarseMin = Db().Value(QStringLiteral(
        "SELECT MIN(N) FROM SOILBUILDINGBLOCKS WHERE FRASAND > 0.65 AND FRACLAY < 0.18 AND CNTOM < 0.2")).toDouble();
    const double clayeyMax = Db().Value(QStringLiteral(
        "SELECT MAX(N) FROM SOILBUILDINGBLOCKS WHERE FRACLAY >= 0.35 AND CNTOM < 0.2")).toDouble();
    EXPECT_GT(coarseMin, clayeyMax);
}

TEST_F(SoilsTest, HorizonsHaveThicknessCompartmentsAndFactors)
{
    const auto rows = Db().Rows(QStringLiteral(
        "SELECT SOILPROFILECODE || ' ' || HORIZONSEQNO, THICKNESS, COMPARTMENTCNT, FACZTRA, FACZSOR, SCAFACOM, "
        "LENDISLIQ FROM SOILPROFILESXSOILBUILDINGBLOCKS"));
    ASSERT_FALSE(rows.isEmpty());
    for (const TRow &r : rows) {
        const std::string horizon = r[0].toString().toStdString();
        EXPECT_GT(r[1].toDouble(), 0.0) << horizon;
        EXPECT_GE(r[2].toInt(), 1) << horizon;
        EXPECT_LE(r[1].toDouble() / r[2].toInt(), 0.11) << horizon << ": compartments thicker than 10 cm";
        EXPECT_GE(r[3].toDouble(), 0.0) << horizon;
        EXPECT_LE(r[3].toDouble(), 1.0) << horizon;
        EXPECT_GT(r[4].toDouble(), 0.0) << horizon;
        EXPECT_GT(r[5].toDouble(), 0.0) << horizon;
        EXPECT_LE(r[5].toDouble(), 1.0) << horizon;
        EXPECT_GT(r[6].toDouble(), 0.0) << horizon;
    }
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
    for (const TRow &r : aDb.Rows(QStringLiteral(
             "SELECT H.SOILPROFILECODE, H.THICKNESS FROM SOILPROFILESXSOILBUILDINGBLOCKS H WHERE H.SOILPROFILECODE IN "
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
        EXPECT_LT(std::abs(h.Bottom - std::round(h.Bottom)), 0.1) << h.Profile.toStdString() << " bottom " << h.Bottom;
    }
}

// The soil section looks up one override per horizon and fails when two
// rows match; for the tillage options with overrides every horizon finds one.
TEST_F(SoilsTest, EverySoilExposureHorizonMatchesExactlyOneOverride)
{
    struct TOverride {
        int Top, Bottom;
        QString Key;
        double Scale;
    };
    QVector<TOverride> overrides;
    QSet<QString> keys;
    for (const TRow &r : Db().Rows(QStringLiteral(
             "SELECT SOILDEPTHTOP, SOILDEPTHBOTTOM, UPPER(APPLICATIONTYPECODE) || '/' || UPPER(OPTOMPRF) || '/' || ZINC, "
             "SCAFACOM FROM TERVASSCAFACOMOVERRIDES"))) {
        overrides.append({r[0].toInt(), r[1].toInt(), r[2].toString(), r[3].toDouble()});
        keys.insert(r[2].toString());
        EXPECT_GT(r[3].toDouble(), 0.0) << r[2].toString().toStdString();
        EXPECT_LE(r[3].toDouble(), 1.0) << r[2].toString().toStdString();
    }
    ASSERT_FALSE(keys.isEmpty());
    for (const char *option : {"MECHCULT", "NOMECHCULT"}) {
        EXPECT_TRUE(keys.contains(QStringLiteral("APPSOLSUR/%1/-99").arg(QString::fromLatin1(option)))) << option;
        for (int zinc = 0; zinc <= 50; ++zinc)
            EXPECT_TRUE(keys.contains(QStringLiteral("APPSOLTIL/%1/%2").arg(QString::fromLatin1(option)).arg(zinc)))
                << option << " incorporation depth " << zinc;
    }
    for (const THorizon &h : SoilExposureHorizons(Db())) {
        const int top = int(std::lround(h.Top)), bottom = int(std::lround(h.Bottom));
        for (const QString &key : keys) {
            int matches = 0;
            for (const TOverride &o : overrides)
                matches += o.Key == key && o.Top <= top && o.Bottom >= bottom;
            EXPECT_EQ(matches, 1) << h.Profile.toStdString() << " " << top << "-" << bottom << " cm, " << key.toStdString();
        }
    }
}

} // namespace
