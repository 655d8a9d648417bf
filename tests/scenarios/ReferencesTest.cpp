// Every code that a location, profile, calendar, crop, scheme or standard
// table refers to exists, so no run made from the standard scenarios can
// point into nothing. Each case is a query for the offending rows.

#include "TemplateCopy.h"

#include <QStringList>

#include <utility>

namespace
{

// Pairs a query with the text that explains its result. The query returns the rows that break a
// rule, so an empty result is a pass and a new rule needs nothing more than another entry in the
// table below.
struct TOrphanCase {
    const char *What;
    // The first column must identify the offending row, since that is the column the test reports.
    // Where one code is not enough, the query joins two with ||, such as crop and location with a
    // hyphen between them.
    const char *Sql;
};

// A typical entry looks for a partner row with NOT EXISTS: a location with soil profile code X1 is
// returned when SOILPROFILES has no X1. A NULL reference equals nothing, so it is reported too.
// Entries that cover two tables join their queries with UNION, which also removes repeated codes.
// The calendar 'No' is exempt from needing crops, in any case of letters. The entry about a
// calendar growing another crop works the other way round: it uses EXISTS with <>, so a single
// entry of a different crop is enough to report the combination.
const TOrphanCase kOrphanCases[] = {
    {"location without its soil profile",
     "SELECT L.LOCATIONCODE FROM LOCATIONS L WHERE NOT EXISTS "
     "(SELECT 1 FROM SOILPROFILES P WHERE P.SOILPROFILECODE = L.SOILPROFILECODE)"},
    {"location without its weather station",
     "SELECT L.LOCATIONCODE FROM LOCATIONS L WHERE NOT EXISTS "
     "(SELECT 1 FROM METEOSTATIONS M WHERE M.METEOSTATIONCODE = L.METEOSTATIONCODE)"},
    {"location whose station has no daily weather",
     "SELECT L.LOCATIONCODE FROM LOCATIONS L WHERE NOT EXISTS "
     "(SELECT 1 FROM METEODATA D WHERE D.METEOSTATIONCODE = L.METEOSTATIONCODE)"},
    {"location with an unknown lower boundary",
     "SELECT L.LOCATIONCODE FROM LOCATIONS L WHERE NOT EXISTS "
     "(SELECT 1 FROM LBONAMES B WHERE B.LBONAMECODE = L.LBONAMECODE)"},
    {"location missing one of its five lower-boundary rows",
     "SELECT L.LOCATIONCODE FROM LOCATIONS L WHERE "
     "NOT EXISTS (SELECT 1 FROM LOCATIONLBOGROUNDWATERS X WHERE X.LOCATIONCODE = L.LOCATIONCODE) OR "
     "NOT EXISTS (SELECT 1 FROM LOCATIONLBOFLUXSINES X WHERE X.LOCATIONCODE = L.LOCATIONCODE) OR "
     "NOT EXISTS (SELECT 1 FROM LOCATIONLBOQHS X WHERE X.LOCATIONCODE = L.LOCATIONCODE) OR "
     "NOT EXISTS (SELECT 1 FROM LOCATIONLBODIRICHLETS X WHERE X.LOCATIONCODE = L.LOCATIONCODE) OR "
     "NOT EXISTS (SELECT 1 FROM LOCATIONLBOHEADS X WHERE X.LOCATIONCODE = L.LOCATIONCODE)"},
    {"groundwater-level location without a level series",
     "SELECT L.LOCATIONCODE FROM LOCATIONS L WHERE L.LBONAMECODE = 'GrwLev' AND NOT EXISTS "
     "(SELECT 1 FROM LOCATIONLBOGROUNDWATERTS S WHERE S.LOCATIONCODE = L.LOCATIONCODE)"},
    {"location with drainage but no drainage level",
     "SELECT L.LOCATIONCODE FROM LOCATIONS L WHERE UPPER(L.OPTDRA) = 'YES' AND NOT EXISTS "
     "(SELECT 1 FROM DRAINAGES D WHERE D.LOCATIONCODE = L.LOCATIONCODE)"},
    {"drainage level of an unknown type",
     "SELECT D.LOCATIONCODE FROM DRAINAGES D WHERE NOT EXISTS "
     "(SELECT 1 FROM OPTDRAINAGETYPES T WHERE T.OPTDRAINAGETYPECODE = D.OPTDRAINAGETYPECODE)"},
    {"lower-boundary day in year missing from the day table",
     "SELECT F.LOCATIONCODE FROM LOCATIONLBOFLUXSINES F WHERE NOT EXISTS "
     "(SELECT 1 FROM DATETIMECOUNTING C WHERE C.DATEINYEAR = F.DATEINYRFLVLIQLBOMAX) "
     "UNION SELECT H.LOCATIONCODE FROM LOCATIONLBOHEADS H WHERE NOT EXISTS "
     "(SELECT 1 FROM DATETIMECOUNTING C WHERE C.DATEINYEAR = H.DATEINYRHEAAQFMAX)"},
    {"soil profile without horizons",
     "SELECT P.SOILPROFILECODE FROM SOILPROFILES P WHERE NOT EXISTS "
     "(SELECT 1 FROM SOILPROFILESXSOILBUILDINGBLOCKS H WHERE H.SOILPROFILECODE = P.SOILPROFILECODE)"},
    {"horizon without its building block",
     "SELECT H.SOILPROFILECODE || ' ' || H.HORIZONSEQNO FROM SOILPROFILESXSOILBUILDINGBLOCKS H WHERE NOT "
     "EXISTS "
     "(SELECT 1 FROM SOILBUILDINGBLOCKS B WHERE B.SOILBUILDINGBLOCKCODE = H.SOILBUILDINGBLOCKCODE)"},
    {"soil profile with unknown tortuosity or bulk-density option",
     "SELECT P.SOILPROFILECODE FROM SOILPROFILES P WHERE "
     "NOT EXISTS (SELECT 1 FROM TORTNAMES T WHERE T.TORTNAMECODE = P.TORTNAMECODE) OR "
     "NOT EXISTS (SELECT 1 FROM OPTRHOS R WHERE R.OPTRHO = P.OPTRHO)"},
    {"soil profile missing a tortuosity row",
     "SELECT P.SOILPROFILECODE FROM SOILPROFILES P WHERE "
     "NOT EXISTS (SELECT 1 FROM SOILTORTCURRIE X WHERE X.SOILPROFILECODE = P.SOILPROFILECODE) OR "
     "NOT EXISTS (SELECT 1 FROM SOILTORTMILLQUIRK X WHERE X.SOILPROFILECODE = P.SOILPROFILECODE) OR "
     "NOT EXISTS (SELECT 1 FROM SOILTORTTROEH X WHERE X.SOILPROFILECODE = P.SOILPROFILECODE)"},
    {"weather station with an unknown evaporation option",
     "SELECT M.METEOSTATIONCODE FROM METEOSTATIONS M WHERE NOT EXISTS "
     "(SELECT 1 FROM EVAPORATIONOPTIONS E WHERE E.EVAPORATIONOPTIONCODE = M.EVAPORATIONOPTIONCODE)"},
    {"crop without root densities", "SELECT C.CROPCODE FROM CROPS C WHERE NOT EXISTS "
                                    "(SELECT 1 FROM CROPROOTDENSITIES R WHERE R.CROPCODE = C.CROPCODE)"},
    {"crop calendar (other than 'No') without crops",
     "SELECT S.CULTIVATIONSEQUENCECODE FROM CULTIVATIONSEQUENCES S WHERE UPPER(S.CULTIVATIONSEQUENCECODE) <> "
     "'NO' "
     "AND NOT EXISTS (SELECT 1 FROM CULTIVATIONSEQUENCEXCROPSA A "
     "WHERE A.CULTIVATIONSEQUENCECODE = S.CULTIVATIONSEQUENCECODE)"},
    {"crop-calendar entry of an unknown crop",
     "SELECT A.CULTIVATIONSEQUENCECODE FROM CULTIVATIONSEQUENCEXCROPSA A WHERE NOT EXISTS "
     "(SELECT 1 FROM CROPS C WHERE C.CROPCODE = A.CROPCODE)"},
    {"crop-calendar entry without development stages",
     "SELECT A.CULTIVATIONSEQUENCECODE FROM CULTIVATIONSEQUENCEXCROPSA A WHERE NOT EXISTS "
     "(SELECT 1 FROM CULTIVATIONSEQUENCEXCROPSB B "
     "WHERE B.CULTIVATIONSEQUENCEXCROPID = A.CULTIVATIONSEQUENCEXCROPID)"},
    {"crop-calendar day in year missing from the day table",
     "SELECT A.CULTIVATIONSEQUENCECODE FROM CULTIVATIONSEQUENCEXCROPSA A WHERE "
     "NOT EXISTS (SELECT 1 FROM DATETIMECOUNTING C WHERE C.DATEINYEAR = A.EMERGENCEDATEINYEAR) OR "
     "NOT EXISTS (SELECT 1 FROM DATETIMECOUNTING C WHERE C.DATEINYEAR = A.HARVESTDATEINYEAR) OR "
     "NOT EXISTS (SELECT 1 FROM DATETIMECOUNTING C WHERE C.DATEINYEAR = A.IRGEARLIESTDATEINYEAR) OR "
     "NOT EXISTS (SELECT 1 FROM DATETIMECOUNTING C WHERE C.DATEINYEAR = A.IRGLATESTDATEINYEAR)"},
    {"crop calendar with an unknown crop cycle option",
     "SELECT S.CULTIVATIONSEQUENCECODE FROM CULTIVATIONSEQUENCES S WHERE NOT EXISTS "
     "(SELECT 1 FROM OPTLENCRPS O WHERE O.OPTLENCRP = S.OPTLENCRP)"},
    {"irrigation scheme of an unknown type",
     "SELECT S.IRRIGATIONSCHEMECODE FROM IRRIGATIONSCHEMES S WHERE NOT EXISTS "
     "(SELECT 1 FROM IRRIGATIONTYPES T WHERE T.IRRIGATIONTYPECODE = S.IRRIGATIONTYPECODE)"},
    {"tillage or application relative to an unknown crop event",
     "SELECT T.TILLAGESCHEMECODE FROM TILLAGESRELATIVE T WHERE NOT EXISTS "
     "(SELECT 1 FROM CROPEVENTS E WHERE E.CROPEVENTCODE = T.CROPEVENTCODE) "
     "UNION SELECT A.APPLICATIONSCHEMECODE FROM APPLICATIONSRELATIVE A WHERE NOT EXISTS "
     "(SELECT 1 FROM CROPEVENTS E WHERE E.CROPEVENTCODE = A.CROPEVENTCODE)"},
    {"application of an unknown type",
     "SELECT A.APPLICATIONSCHEMECODE FROM APPLICATIONSRELATIVE A WHERE NOT EXISTS "
     "(SELECT 1 FROM APPLICATIONTYPES T WHERE T.APPLICATIONTYPECODE = A.APPLICATIONTYPECODE) "
     "UNION SELECT A.APPLICATIONSCHEMECODE FROM APPLICATIONSABSOLUTE A WHERE NOT EXISTS "
     "(SELECT 1 FROM APPLICATIONTYPES T WHERE T.APPLICATIONTYPECODE = A.APPLICATIONTYPECODE)"},
    {"standard combination whose crop, location, calendar or irrigation scheme is missing",
     "SELECT X.CROPCODE || '-' || X.LOCATIONCODE FROM TRAXOCROPSXLOCATIONS X WHERE "
     "NOT EXISTS (SELECT 1 FROM CROPS C WHERE C.CROPCODE = X.CROPCODE) OR "
     "NOT EXISTS (SELECT 1 FROM LOCATIONS L WHERE L.LOCATIONCODE = X.LOCATIONCODE AND L.LOCATIONTYPE = "
     "'TRAXO') OR "
     "NOT EXISTS (SELECT 1 FROM CULTIVATIONSEQUENCES S "
     "WHERE S.CULTIVATIONSEQUENCECODE = X.CULTIVATIONSEQUENCECODE) OR "
     "NOT EXISTS (SELECT 1 FROM IRRIGATIONSCHEMES I WHERE I.IRRIGATIONSCHEMECODE = X.IRRIGATIONSCHEMECODE)"},
    {"standard combination whose calendar grows another crop",
     "SELECT X.CROPCODE || '-' || X.LOCATIONCODE FROM TRAXOCROPSXLOCATIONS X WHERE EXISTS "
     "(SELECT 1 FROM CULTIVATIONSEQUENCEXCROPSA A WHERE A.CULTIVATIONSEQUENCECODE = "
     "X.CULTIVATIONSEQUENCECODE "
     "AND A.CROPCODE <> X.CROPCODE)"},
    {"standard location offering no crop",
     "SELECT L.LOCATIONCODE FROM LOCATIONS L WHERE L.LOCATIONTYPE = 'TRAXO' AND NOT EXISTS "
     "(SELECT 1 FROM TRAXOCROPSXLOCATIONS X WHERE X.LOCATIONCODE = L.LOCATIONCODE)"},
    {"standard crop grown nowhere", "SELECT C.CROPCODE FROM CROPS C WHERE NOT EXISTS "
                                    "(SELECT 1 FROM TRAXOCROPSXLOCATIONS X WHERE X.CROPCODE = C.CROPCODE)"},
    {"wizard repeat interval without a simulation period",
     "SELECT T.OPTDELTIMEVT FROM TRAXOOPTDELTIMEVT T WHERE NOT EXISTS "
     "(SELECT 1 FROM OPTDELTIMEVTS O WHERE O.OPTDELTIMEVT = T.OPTDELTIMEVT AND O.TIMSTART_LEACHING IS NOT "
     "NULL) "
     "UNION SELECT T.OPTDELTIMEVT FROM TRAXOOPTDELTIMEVTS T WHERE NOT EXISTS "
     "(SELECT 1 FROM OPTDELTIMEVTS O WHERE O.OPTDELTIMEVT = T.OPTDELTIMEVT AND O.TIMSTART_LEACHING IS NOT "
     "NULL)"},
};

// Adds nothing to ScenarioTest. TEST_F takes the name of the fixture class as the name of the
// suite, so the class exists to group these tests under their own name while they reach the
// database through Db().
class ReferencesTest : public ScenarioTest
{
};

// Runs the whole table in one test. The check is an EXPECT, not an ASSERT, so a broken reference
// in one case does not hide those in the cases after it.
TEST_F(ReferencesTest, EveryReferencedCodeExists)
{
    for (const TOrphanCase &c : kOrphanCases) {
        // Declared inside the loop, so that each case starts with an empty list and is not blamed
        // for the offenders of an earlier one.
        QStringList offenders;
        for (const TRow &row : Db().Rows(QString::fromLatin1(c.Sql)))
            offenders << row.value(0).toString();
        // The message names the rule and then each offender, for example "crop without root
        // densities: A, B", so the data can be corrected without running the query by hand.
        EXPECT_TRUE(offenders.isEmpty())
            << c.What << ": " << offenders.join(QStringLiteral(", ")).toStdString();
    }
}

// Predefined records must not be changed by the user; the data module tells
// them by LOCKED "Yes" (any case).
TEST_F(ReferencesTest, EveryPredefinedRecordIsLocked)
{
    // A table listed here must have a LOCKED column and at least one row. Tables such as
    // METEODATA, DRAINAGES and CROPROOTDENSITIES, which the queries above also read, are not in
    // the list, so this test says nothing about their rows. A new table with predefined records
    // has to be added by hand.
    const char *tables[] = {"LOCATIONS",
                            "LOCATIONLBOGROUNDWATERS",
                            "LOCATIONLBOFLUXSINES",
                            "LOCATIONLBOQHS",
                            "LOCATIONLBODIRICHLETS",
                            "LOCATIONLBOHEADS",
                            "METEOSTATIONS",
                            "SOILPROFILES",
                            "SOILBUILDINGBLOCKS",
                            "CROPS",
                            "CULTIVATIONSEQUENCES",
                            "CULTIVATIONSEQUENCEXCROPSA",
                            "APPLICATIONSCHEMES",
                            "IRRIGATIONSCHEMES",
                            "IRRIGATIONTYPES",
                            "DEPOSITIONSCHEMES",
                            "TILLAGESCHEMES"};
    for (const char *table : tables) {
        // A table name cannot be bound as an SQL parameter, so it is put into the text; the names
        // come from the fixed list above. A NULL in LOCKED falls into the ELSE branch and counts
        // as not locked. Twelve rows of which eleven hold "Yes" or "YES" and one holds NULL give
        // 12 and 11, and the test fails.
        const QString sql =
            QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN UPPER(LOCKED) = 'YES' THEN 1 ELSE 0 END) "
                           "FROM %1")
                .arg(QString::fromLatin1(table));
        // An aggregate query without GROUP BY returns exactly one row, even for an empty table, so
        // the first row holds both counts.
        const TRow counts = Db().Rows(sql).value(0);
        // Needed next to the comparison below: for an empty table COUNT gives 0 and SUM gives
        // NULL, which toInt() also turns into 0, so the two counts would agree and the missing
        // records would go unnoticed.
        EXPECT_GT(counts.value(0).toInt(), 0) << table << " ships no rows";
        // The total must equal the number of locked rows, so one unlocked record is enough to fail
        // its table. The message gives the table but not the record.
        EXPECT_EQ(counts.value(0).toInt(), counts.value(1).toInt())
            << table << " has rows that are not locked";
    }
}

// The groundwater wizard and the location editor select by NAME, so names
// must tell rows apart.
TEST_F(ReferencesTest, NamesThatWizardsSelectByAreUnique)
{
    // Each pair is a table and the column whose values must differ. For APPLICATIONSCHEMES that
    // column is DESCRIPTION, not NAME.
    const std::pair<const char *, const char *> columns[] = {
        {"LOCATIONS", "NAME"}, {"CROPS", "NAME"}, {"APPLICATIONSCHEMES", "DESCRIPTION"}};
    for (const auto &[table, column] : columns) {
        // The pair holds the table first, but the query text takes the column as %1, used twice,
        // and the table as %2, so the order of the arguments matters. Grouping returns one row per
        // repeated value: the names A, A and B give the single row A. GROUP BY puts NULLs into one
        // group, so two records without a name also count as a repeat.
        const auto duplicates = Db().Rows(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1")
                                              .arg(QString::fromLatin1(column), QString::fromLatin1(table)));
        // Only the first repeated value is shown. After correcting it, run the test again, since
        // other values of the same column may be repeated as well.
        EXPECT_TRUE(duplicates.isEmpty())
            << table << " repeats " << duplicates.value(0).value(0).toString().toStdString();
    }
}

} // namespace
