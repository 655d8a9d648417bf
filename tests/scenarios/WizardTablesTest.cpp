// The standard tables hold what the two wizards read: the groundwater wizard
// finds a run for every standard combination, and every location, calendar,
// irrigation and tillage scheme the soil-exposure wizard derives from its crop
// table (TERVASCROPSSPECIFICATION) exists.

#include "TemplateCopy.h"

#include <QSqlQuery>
#include <QStringList>

namespace
{

class WizardTablesTest : public ScenarioTest
{
};

// The generating statement of the groundwater wizard, with every crop and
// location selected, inside a transaction that is rolled back.
TEST_F(WizardTablesTest, GroundwaterWizardFindsARunForEveryStandardCombination)
{
    // This handle and Rows use the same named connection, so the SELECT below sees the uncommitted
    // updates.
    QSqlDatabase db = Db().Database();
    ASSERT_TRUE(db.transaction());
    QSqlQuery select(db);
    ASSERT_TRUE(select.exec(QStringLiteral("UPDATE CROPS SET WIZARDSELECTED=1")));
    ASSERT_TRUE(select.exec(QStringLiteral("UPDATE LOCATIONS SET WIZARDSELECTED=1")));
    // The commas form a cross product of substances, repeat intervals and crop-location
    // combinations. The result has one run per combination only while the substance and interval
    // tables yield one row each; with two substances, 45 combinations would give 90 runs.
    const auto runs = Db().Rows(QStringLiteral(
        "SELECT Crops.CropCode || '-' || Locations.LocationCode AS Name, \n"
        "OptDelTimEvts.TIMSTART_LEACHING, \n"
        "OptDelTimEvts.TIMEND_LEACHING, \n"
        "Locations.LocationCode, \n"
        "TraxoCropsxLocations.CultivationSequenceCode, \n"
        "TraxoSubstance.SubstanceGUID, \n"
        "TraxoOptDelTimEvt.OptDelTimEvt, \n"
        "TraxoCropsxLocations.IrrigationSchemeCode, \n"
        "Locations.TraxoZGrwLevSta \n"
        "FROM TraxoSubstance, TraxoOptDelTimEvt \n"
        "INNER JOIN OptDelTimEvts ON TraxoOptDelTimEvt.OptDelTimEvt = OptDelTimEvts.OptDelTimEvt, \n"
        "Locations INNER JOIN (Crops INNER JOIN TraxoCropsxLocations ON \n"
        "Crops.CropCode = TraxoCropsxLocations.CropCode) ON \n"
        "Locations.LocationCode = TraxoCropsxLocations.LocationCode\n"
        "WHERE (((Locations.WizardSelected)=1) AND ((Crops.WizardSelected)=1))"));
    // The suite shares one copy, so the selection flags must return to their old values before
    // other tests read them. The runs are already in memory.
    db.rollback();

    const int combinations = Db().Value(QStringLiteral("SELECT COUNT(*) FROM TRAXOCROPSXLOCATIONS")).toInt();
    EXPECT_GE(combinations, 9 * 5);
    // Fatal, because an unequal count means that the joins lost or multiplied combinations and the
    // checks per run would mislead.
    ASSERT_EQ(runs.size(), combinations);
    QStringList names;
    for (const TRow &r : runs) {
        const std::string name = r[0].toString().toStdString();
        names << r[0].toString();
        EXPECT_TRUE(r[1].toDate().isValid() && r[2].toDate() > r[1].toDate()) << name;
        EXPECT_FALSE(r[4].toString().isEmpty()) << name;
        // A GUID in text form has 32 hexadecimal digits, 4 hyphens and 2 braces, 38 characters
        // together.
        EXPECT_EQ(r[5].toString().size(), 38) << name;
        EXPECT_FALSE(r[7].toString().isEmpty()) << name;
        // The run's initial groundwater level must pass the run's own range check.
        EXPECT_GE(r[8].toDouble(), -15000.0) << name;
        EXPECT_LE(r[8].toDouble(), 100.0) << name;
    }
    names.removeDuplicates();
    // Names consist of crop and location code, and two runs with the same name would shorten the
    // list.
    EXPECT_EQ(names.size(), runs.size());
    EXPECT_GT(Db().Value(QStringLiteral("SELECT COUNT(*) FROM APPLICATIONSCHEMES "
                                        "WHERE UPPER(APPLICATIONSCHEMECODE) <> 'NO'"))
                  .toInt(),
              0)
        << "the wizard offers no application scheme";
    EXPECT_GT(Db().Value(QStringLiteral(
                             "SELECT COUNT(*) FROM OPTDELTIMEVTS WHERE UPPER(OPTDELTIMEVT) <> 'NOREPEAT'"))
                  .toInt(),
              0);
}

// Automatic and weekly irrigation need no dated irrigations; any other
// scheme a standard combination uses would need its irrigation series.
TEST_F(WizardTablesTest, IrrigatedCombinationsUseSchemesWithoutDates)
{
    // The type of the scheme decides, not its code. Combinations with the scheme No, in any
    // spelling, are not irrigated and stay out.
    const auto rows = Db().Rows(QStringLiteral(
        "SELECT X.CROPCODE || '-' || X.LOCATIONCODE, UPPER(S.IRRIGATIONTYPECODE) FROM TRAXOCROPSXLOCATIONS X "
        "JOIN IRRIGATIONSCHEMES S ON S.IRRIGATIONSCHEMECODE = X.IRRIGATIONSCHEMECODE "
        "WHERE UPPER(X.IRRIGATIONSCHEMECODE) <> 'NO'"));
    ASSERT_FALSE(rows.isEmpty()) << "no warm location is irrigated";
    for (const TRow &r : rows)
        EXPECT_TRUE(r[1].toString() == QStringLiteral("SPRINKLER_AUTO") ||
                    r[1].toString() == QStringLiteral("SURFACE_AUTO"))
            << r[0].toString().toStdString() << " uses " << r[1].toString().toStdString();
}

// Name labels the zone in failure messages; Prefix starts its location codes.
struct TZone {
    const char *Name;
    const char *Prefix;
};
// The order must follow the column groups of the crop query in the soil-exposure test, which finds
// a zone's columns by its index here.
const TZone kZones[] = {{"NORTH", "N"}, {"CENTRE", "C"}, {"SOUTH", "S"}};
// Every crop number is looked up for each soil in each zone, so these six codes give 18 locations
// per crop row.
const char *const kSoilCodes[] = {"CRS", "MD", "MDF", "FN", "VFN", "OG"};

// Compares in upper case on both sides, so "No" also finds "NO". Quotes in the code are doubled to
// keep it one SQL literal, but table and column go into the statement unchanged. A failing
// statement fails the test and returns false.
bool Exists(const TTemplateCopy &aDb, const QString &aTable, const QString &aColumn, const QString &aCode)
{
    QString quoted = aCode;
    quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
    return aDb.Value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(%2) = '%3'")
                         .arg(aTable, aColumn, quoted.toUpper()))
               .toInt() > 0;
}

// Derives what the soil-exposure wizard derives for every crop number, zone
// and soil type, and checks that it exists.
TEST_F(WizardTablesTest, SoilExposureWizardDerivesOnlyExistingScenarios)
{
    // Three leading columns are followed by four per zone: crop, station, crop code and
    // irrigation. Zone z starts at column 3 + 4 * z, so NORTH uses 3 to 6, CENTRE 7 to 10 and
    // SOUTH 11 to 14. A column added in between would shift all later zones.
    const auto cropRows = Db().Rows(QStringLiteral(
        "SELECT NR, TYPEOFEXASS, OPTOMPRF, NORTH_TRAXO_CROP, NORTH_MET, NORTH_CROP, NORTH_IRR, "
        "CENTRE_TRAXO_CROP, "
        "CENTRE_MET, CENTRE_CROP, CENTRE_IRR, SOUTH_TRAXO_CROP, SOUTH_MET, SOUTH_CROP, SOUTH_IRR "
        "FROM TERVASCROPSSPECIFICATION ORDER BY NR"));
    ASSERT_GE(cropRows.size(), 11) << "crop number 11 (bare soil) is expected";
    for (const TRow &cropRow : cropRows) {
        const int nr = cropRow[0].toInt();
        const bool annual = cropRow[1].toString().toUpper() == QStringLiteral("ANNUAL");
        const QString option = cropRow[2].toString().toUpper();
        for (int z = 0; z < 3; ++z) {
            const QString traxoCrop = cropRow[3 + 4 * z].toString(), met = cropRow[4 + 4 * z].toString();
            const QString cropCode = cropRow[5 + 4 * z].toString(),
                          irrigation = cropRow[6 + 4 * z].toString();
            const std::string where = "crop number " + std::to_string(nr) + " zone " + kZones[z].Name;
            // An empty part would yield a malformed code in the lookups below, so the test stops
            // here and names the crop and zone.
            ASSERT_FALSE(met.isEmpty() || cropCode.isEmpty() || irrigation.isEmpty()) << where;

            for (const char *soil : kSoilCodes) {
                // For the northern zone, a station ABC and soil CRS this gives N_ABC_CRS_T3A for
                // an annual crop and N_ABC_CRS_PC_T3A for any other type.
                const QString location =
                    QStringLiteral("%1_%2_%3%4_T3A")
                        .arg(QString::fromLatin1(kZones[z].Prefix), met, QString::fromLatin1(soil),
                             annual ? QString() : QStringLiteral("_PC"));
                EXPECT_TRUE(
                    Exists(Db(), QStringLiteral("LOCATIONS"), QStringLiteral("LOCATIONCODE"), location))
                    << where << ": no location " << location.toStdString();
            }
            const auto station =
                Db().Rows(QStringLiteral("SELECT TRAXO_ANNUALTEM, TRAXO_ANNUALPRC FROM METEOSTATIONS "
                                         "WHERE UPPER(METEOSTATIONCODE) = '%1'")
                              .arg(met.toUpper()));
            // Fatal, because the next lines index the first row.
            ASSERT_EQ(station.size(), 1) << where << ": no station " << met.toStdString();
            // A mean temperature may be zero or negative, so only a missing one is wrong.
            // Precipitation must be positive, and a missing value fails as well because it
            // converts to 0.
            EXPECT_FALSE(station[0][0].isNull()) << where;
            EXPECT_GT(station[0][1].toDouble(), 0.0) << where;

            if (traxoCrop != QStringLiteral("NOCROP")) {
                // The calendar code joins the zone's crop code and its crop name with a hyphen.
                // The calendar must also contain that crop, which is why the query filters on
                // both.
                const QString calendar = cropCode + QStringLiteral("-") + traxoCrop;
                // MAX over no rows is NULL; COALESCE turns it into 0, so an absent calendar fails
                // the comparison with 1.
                EXPECT_GE(Db().Value(QStringLiteral(
                                         "SELECT COALESCE(MAX(CULTIVATIONSEQNO), 0) FROM "
                                         "CULTIVATIONSEQUENCEXCROPSA WHERE CULTIVATIONSEQUENCECODE = '%1' "
                                         "AND CROPCODE = '%2'")
                                         .arg(calendar, traxoCrop))
                              .toInt(),
                          1)
                    << where << ": calendar " << calendar.toStdString() << " does not grow "
                    << traxoCrop.toStdString();
            }
            // This comparison is case-sensitive: only the exact spelling "No" means no irrigation.
            if (irrigation != QStringLiteral("No")) {
                // An entry such as "Sprinkler" becomes SPRINKLER_WEEKLY. The standard scheme must
                // carry the same text as its code and as its irrigation type.
                const QString scheme = irrigation.toUpper() + QStringLiteral("_WEEKLY");
                const auto type =
                    Db().Rows(QStringLiteral("SELECT UPPER(IRRIGATIONTYPECODE) FROM IRRIGATIONSCHEMES "
                                             "WHERE IRRIGATIONSCHEMECODE = '%1'")
                                  .arg(scheme));
                ASSERT_EQ(type.size(), 1) << where << ": no irrigation scheme " << scheme.toStdString();
                EXPECT_EQ(type[0][0].toString(), scheme) << where;
            }
        }
        QString tillage;
        // Crop number 11 is tested first, so bare soil gets its own scheme whatever its OPTOMPRF
        // says. An option outside the three known ones leaves the name empty and stops the test
        // below.
        if (nr == 11)
            tillage = QStringLiteral("SINGLE_FALLOW");
        else if (option == QStringLiteral("NO"))
            tillage = QStringLiteral("SINGLE");
        else if (option == QStringLiteral("MECHCULT"))
            tillage = QStringLiteral("MULTIPLE");
        else if (option == QStringLiteral("NOMECHCULT"))
            tillage = QStringLiteral("No");
        ASSERT_FALSE(tillage.isEmpty())
            << "crop number " << nr << ": illegal OPTOMPRF " << option.toStdString();
        EXPECT_TRUE(
            Exists(Db(), QStringLiteral("TILLAGESCHEMES"), QStringLiteral("TILLAGESCHEMECODE"), tillage))
            << "crop number " << nr;
    }
}

// The tillage schemes new runs and the wizards refer to; bare soil is tilled
// on a date in every year of every simulation period.
TEST_F(WizardTablesTest, TillageSchemesExistWithTheirTillages)
{
    for (const char *code : {"EMG_30", "SINGLE", "MULTIPLE", "No", "SINGLE_FALLOW"})
        EXPECT_TRUE(Exists(Db(), QStringLiteral("TILLAGESCHEMES"), QStringLiteral("TILLAGESCHEMECODE"),
                           QString::fromLatin1(code)))
            << code;
    // These schemes need at least one relative tillage deeper than 0 and no deeper than 0.5. "No"
    // is left out here, and SINGLE_FALLOW is checked by its dated tillages below.
    for (const char *code : {"EMG_30", "SINGLE", "MULTIPLE"})
        EXPECT_GT(
            Db().Value(QStringLiteral("SELECT COUNT(*) FROM TILLAGESRELATIVE WHERE TILLAGESCHEMECODE = '%1' "
                                      "AND DEPTH > 0 AND DEPTH <= 0.5")
                           .arg(QString::fromLatin1(code)))
                .toInt(),
            0)
            << code;
    // The span of years runs from the earliest leaching start to the latest leaching end.
    const auto last =
        Db().Value(QStringLiteral("SELECT MAX(EXTRACT(YEAR FROM TIMEND_LEACHING)) FROM OPTDELTIMEVTS"))
            .toInt();
    const auto first =
        Db().Value(QStringLiteral("SELECT MIN(EXTRACT(YEAR FROM TIMSTART_LEACHING)) FROM OPTDELTIMEVTS"))
            .toInt();
    // On an empty table both years would convert to 0, so this also guards the comparison below
    // against passing on nothing.
    ASSERT_GT(last, first);
    // Several tillages in one year count once, and years outside the span are not counted, so
    // equality means that no year is missing. A span from 1991 to 2010 needs 20 distinct years.
    EXPECT_EQ(
        Db().Value(QStringLiteral("SELECT COUNT(DISTINCT EXTRACT(YEAR FROM MDATE)) FROM TILLAGESABSOLUTE "
                                  "WHERE TILLAGESCHEMECODE = 'SINGLE_FALLOW' AND EXTRACT(YEAR FROM MDATE) "
                                  "BETWEEN %1 AND %2")
                       .arg(first)
                       .arg(last))
            .toInt(),
        last - first + 1);
}

} // namespace
