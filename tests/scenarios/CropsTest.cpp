// Crops and their calendars: water-stress limits in the right order, root
// and development tables the crop section can write, seasons that make sense
// in the calendar year.

#include "TemplateCopy.h"

namespace {

class CropsTest : public ScenarioTest
{
};

TEST_F(CropsTest, WaterStressLimitsDecreaseFromWetToWilting)
{
    const auto rows = Db().Rows(QStringLiteral(
        "SELECT CROPCODE, HLIM1, HLIM2, HLIM3U, HLIM3L, HLIM4, WIZARDSELECTED, RSTEVPCRP, COFEXTRAD FROM CROPS"));
    ASSERT_GE(rows.size(), 10);
    for (const TRow &r : rows) {
        const std::string crop = r[0].toString().toStdString();
        EXPECT_LE(r[1].toDouble(), 0.0) << crop;
        EXPECT_GT(r[1].toDouble(), r[2].toDouble()) << crop;
        EXPECT_GT(r[2].toDouble(), r[3].toDouble()) << crop;
        EXPECT_GE(r[3].toDouble(), r[4].toDouble()) << crop;
        EXPECT_GT(r[4].toDouble(), r[5].toDouble()) << crop;
        const int selected = r[6].toInt();
        EXPECT_TRUE(selected == -1 || selected == 0 || selected == 1) << crop;
        EXPECT_GT(r[7].toDouble(), 0.0) << crop;
        EXPECT_GT(r[8].toDouble(), 0.0) << crop;
        EXPECT_LT(r[8].toDouble(), 1.0) << crop;
    }
}

TEST_F(CropsTest, RootDensitiesSpanTheRootZone)
{
    for (const TRow &r : Db().Rows(QStringLiteral(
             "SELECT CROPCODE, MIN(RELATIVEDEPTH), MAX(RELATIVEDEPTH), MIN(ROOTDENSITY), MAX(ROOTDENSITY) "
             "FROM CROPROOTDENSITIES GROUP BY CROPCODE"))) {
        const std::string crop = r[0].toString().toStdString();
        EXPECT_EQ(r[1].toDouble(), 0.0) << crop;
        EXPECT_EQ(r[2].toDouble(), 1.0) << crop;
        EXPECT_GE(r[3].toDouble(), 0.0) << crop;
        EXPECT_LE(r[4].toDouble(), 1.0) << crop;
        EXPECT_GT(r[4].toDouble(), 0.0) << crop;
    }
}

TEST_F(CropsTest, DevelopmentStagesStartAtEmergenceWithPlausibleValues)
{
    for (const TRow &r : Db().Rows(QStringLiteral(
             "SELECT A.CULTIVATIONSEQUENCECODE || ' ' || A.CULTIVATIONSEQNO, MIN(B.DEVELOPMENTSTAGE), "
             "MAX(B.DEVELOPMENTSTAGE), MIN(B.LAI), MAX(B.LAI), MIN(B.FACCRP), MAX(B.FACCRP), MIN(B.ZROOT), "
             "MAX(B.HEIGHTCRP) FROM CULTIVATIONSEQUENCEXCROPSA A JOIN CULTIVATIONSEQUENCEXCROPSB B "
             "ON B.CULTIVATIONSEQUENCEXCROPID = A.CULTIVATIONSEQUENCEXCROPID GROUP BY 1"))) {
        const std::string entry = r[0].toString().toStdString();
        EXPECT_EQ(r[1].toDouble(), 0.0) << entry;
        EXPECT_EQ(r[2].toDouble(), 2.0) << entry;
        EXPECT_GE(r[3].toDouble(), 0.0) << entry;
        EXPECT_LE(r[4].toDouble(), 8.0) << entry;
        EXPECT_GE(r[5].toDouble(), 0.5) << entry;
        EXPECT_LE(r[6].toDouble(), 1.5) << entry;
        EXPECT_GT(r[7].toDouble(), 0.0) << entry;
        EXPECT_GT(r[8].toDouble(), 0.0) << entry;
    }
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
