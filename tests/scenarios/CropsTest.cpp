// Crops and their calendars: water-stress limits in the right order, root
// and development tables the crop section can write, seasons that make sense
// in the calendar year.

#include "TemplateCopy.h"

namespace
{

class CropsTest : public ScenarioTest
{
};

TEST_F(CropsTest, CropParametersLieInPlausibleRanges)
{
    ASSERT_GE(Db().Value(QStringLiteral("SELECT COUNT(*) FROM CROPS")).toInt(), 10);
    ExpectInRanges(Db(), "CROPS", "CROPCODE",
                   {{"WIZARDSELECTED", -1, 1},
                    {"RSTEVPCRP", 1, 500},
                    {"COFEXTRAD", 0.1, 1},
                    {"COFEXTDIR", 0.1, 1.5},
                    {"COFINTCRP", 0, 0.1},
                    {"ZTENSIOMETER", 0.05, 1},
                    {"FRACOVSTM", 0, 0.5},
                    {"TEMSUMEMGANT", 0, 3000},
                    {"TEMSUMANTMAT", 0, 3000}});
    ExpectInRanges(Db(), "CROPROOTDENSITIES", "CROPCODE", {{"RELATIVEDEPTH", 0, 1}, {"ROOTDENSITY", 0, 1}});
    ExpectInRanges(Db(), "CULTIVATIONSEQUENCEXCROPSB", "CULTIVATIONSEQUENCEXCROPID",
                   {{"DEVELOPMENTSTAGE", 0, 2},
                    {"LAI", 0, 8},
                    {"FACCRP", 0.5, 1.5},
                    {"ZROOT", 0.01, 3},
                    {"HEIGHTCRP", 0.01, 6}});
}

// Feddes limits: anaerobiosis, wet reduction, the two dry reduction points and wilting, from wet to dry.
TEST_F(CropsTest, WaterStressLimitsDecreaseFromWetToWilting)
{
    const auto offenders =
        Db().Rows(QStringLiteral("SELECT CROPCODE FROM CROPS WHERE NOT (HLIM1 <= 0 AND HLIM1 > HLIM2 "
                                 "AND HLIM2 > HLIM3U AND HLIM3U >= HLIM3L AND HLIM3L > HLIM4)"));
    EXPECT_TRUE(offenders.isEmpty()) << offenders.value(0).value(0).toString().toStdString();
}

// The root density table covers the whole root zone, and the development
// table runs from emergence (0) to maturity (2), so the kernel never
// extrapolates.
TEST_F(CropsTest, RootAndDevelopmentTablesSpanTheirWholeRange)
{
    const auto roots = Db().Rows(QStringLiteral("SELECT CROPCODE FROM CROPROOTDENSITIES GROUP BY CROPCODE "
                                                "HAVING MIN(RELATIVEDEPTH) <> 0 OR MAX(RELATIVEDEPTH) <> 1 "
                                                "OR MAX(ROOTDENSITY) <= 0"));
    EXPECT_TRUE(roots.isEmpty()) << roots.value(0).value(0).toString().toStdString();
    const auto stages =
        Db().Rows(QStringLiteral("SELECT CULTIVATIONSEQUENCEXCROPID FROM CULTIVATIONSEQUENCEXCROPSB GROUP BY "
                                 "CULTIVATIONSEQUENCEXCROPID "
                                 "HAVING MIN(DEVELOPMENTSTAGE) <> 0 OR MAX(DEVELOPMENTSTAGE) <> 2"));
    EXPECT_TRUE(stages.isEmpty()) << "crop-calendar entry "
                                  << stages.value(0).value(0).toString().toStdString();
}

// Roots cannot reach below the soil profile of the location the calendar is used at.
TEST_F(CropsTest, RootsStayWithinTheSoilProfile)
{
    const auto rows = Db().Rows(QStringLiteral(
        "SELECT X.CROPCODE || '-' || X.LOCATIONCODE, "
        "(SELECT MAX(B.ZROOT) FROM CULTIVATIONSEQUENCEXCROPSA A JOIN CULTIVATIONSEQUENCEXCROPSB B "
        "  ON B.CULTIVATIONSEQUENCEXCROPID = A.CULTIVATIONSEQUENCEXCROPID "
        "  WHERE A.CULTIVATIONSEQUENCECODE = X.CULTIVATIONSEQUENCECODE), "
        "(SELECT SUM(H.THICKNESS) FROM LOCATIONS L JOIN SOILPROFILESXSOILBUILDINGBLOCKS H "
        "  ON H.SOILPROFILECODE = L.SOILPROFILECODE WHERE L.LOCATIONCODE = X.LOCATIONCODE) "
        "FROM TRAXOCROPSXLOCATIONS X"));
    ASSERT_FALSE(rows.isEmpty());
    for (const TRow &r : rows)
        EXPECT_LT(r[1].toDouble(), r[2].toDouble()) << r[0].toString().toStdString();
}

// Crops in a calendar are numbered from 1 without gaps; only the vegetables
// that give two harvests a year have a second crop, sown after the first is
// harvested. A harvest earlier in the year than the emergence falls in the
// next year.
TEST_F(CropsTest, CalendarSeasonsFollowEachOther)
{
    const auto rows = Db().Rows(QStringLiteral(
        "SELECT A.CULTIVATIONSEQUENCECODE, A.CULTIVATIONSEQNO, A.CROPCODE, E.DAYINYEAR, H.DAYINYEAR, "
        "A.EMERGENCEYEAROFFSET, A.HARVESTYEAROFFSET FROM CULTIVATIONSEQUENCEXCROPSA A "
        "JOIN DATETIMECOUNTING E ON E.DATEINYEAR = A.EMERGENCEDATEINYEAR "
        "JOIN DATETIMECOUNTING H ON H.DATEINYEAR = A.HARVESTDATEINYEAR "
        "ORDER BY A.CULTIVATIONSEQUENCECODE, A.CULTIVATIONSEQNO"));
    ASSERT_FALSE(rows.isEmpty());
    QString calendar;
    int expectedNumber = 1, previousHarvest = 0;
    for (const TRow &r : rows) {
        const std::string entry = (r[0].toString() + QStringLiteral(" ") + r[1].toString()).toStdString();
        if (r[0].toString() != calendar) {
            calendar = r[0].toString();
            expectedNumber = 1;
            previousHarvest = 0;
        }
        EXPECT_EQ(r[1].toInt(), expectedNumber++) << entry;
        const int emergence = r[3].toInt(), harvest = r[4].toInt();
        EXPECT_NE(emergence, harvest) << entry;
        EXPECT_EQ(r[5].toInt(), 0) << entry;
        EXPECT_EQ(r[6].toInt(), harvest < emergence ? 1 : 0) << entry;
        if (r[1].toInt() > 1) {
            const QString crop = r[2].toString();
            EXPECT_TRUE(crop == QStringLiteral("Beans") || crop == QStringLiteral("Cabbage") ||
                        crop == QStringLiteral("Carrots"))
                << entry << " grows a second crop of " << crop.toStdString();
            EXPECT_GT(emergence, previousHarvest) << entry;
        }
        previousHarvest = harvest;
    }
}

} // namespace
