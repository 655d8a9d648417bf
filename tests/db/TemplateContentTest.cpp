// What the template database ships: identity, options the program sets or
// tests, the calendar, the print-variable dictionary, the defaults, and the
// cascading parent-child links.

#include "TemplateCopy.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace
{

// Collects the first column of each result row as text, in the order the query gives. Trimming
// removes the blanks that pad fixed-length CHAR values, which would spoil comparisons.
QStringList Strings(TDACDatabase &aDB, const QString &aSQL)
{
    QStringList values;
    std::unique_ptr<TDACQuery> query;
    aDB.OpenQuery(aSQL, query);
    while (query->Query().next())
        values << query->Query().value(0).toString().trimmed();
    return values;
}

// Counts the rows that meet a condition or, without one, the whole table. The condition is SQL
// text, so a caller has to quote the values in it.
int Count(TDACDatabase &aDB, const QString &aTable, const QString &aWhere = QString())
{
    return aDB.SingleValueFetch(QStringLiteral("COUNT(*)"), aTable, aWhere).toInt();
}

} // namespace

using TemplateContent = TemplateSessionTest;

TEST_F(TemplateContent, IdentifiesItselfAsSchema109OfThisApplication)
{
    EXPECT_TRUE(FDB.InquireSysDbInfo());
    // Written out, not taken from CurrentDBSchemaVersion, so a new schema version must be entered
    // here as well.
    EXPECT_EQ(FDB.DBVersion(), 109);
    EXPECT_EQ(FDB.DBName(), QStringLiteral("TRAXOVADOS"));
    EXPECT_FALSE(FDB.SingleValueFetch(QStringLiteral("WEBSITE"), QStringLiteral("SYSDBINFO"), QString())
                     .toString()
                     .isEmpty());
    EXPECT_TRUE(
        FDB.SingleValueFetch(QStringLiteral("EMAILSUPPORTADDRESS"), QStringLiteral("SYSDBINFO"), QString())
            .toString()
            .contains(QLatin1Char('@')));
}

TEST_F(TemplateContent, EveryPrintVariableColumnHasExactlyOneDictionaryRow)
{
    // The record of a SELECT names the columns even when the table holds no rows, so no run has to
    // exist.
    QSqlQuery columns(FDB.FDDatabase());
    ASSERT_TRUE(columns.exec(QStringLiteral("SELECT * FROM RUNPRINTVARIABLES")));
    const QSqlRecord record = columns.record();
    QStringList columnNames;
    // Starts at 1 because field 0 is RUNID, which says whose row it is and is no print variable; a
    // check below holds it to that place.
    for (int i = 1; i < record.count(); ++i)
        columnNames << record.fieldName(i).toUpper();
    columns.finish();
    EXPECT_EQ(record.fieldName(0).toUpper(), QStringLiteral("RUNID"));
    // A new print variable needs a column, a dictionary row and a higher number here.
    EXPECT_EQ(columnNames.size(), 86);

    // Names are compared in upper case on both sides. Zero rows means a variable without an entry,
    // two a doubled one; this loop and the next together make the match one to one.
    for (const QString &column : columnNames)
        EXPECT_EQ(Count(FDB, QStringLiteral("RUNPRINTVARIABLESDICTIONARY"),
                        QStringLiteral("UPPER(VARIABLENAME)=%1").arg(QuotedSQLStr(column))),
                  1)
            << column.toStdString();
    // ... and no dictionary row without its column.
    for (const QString &name :
         Strings(FDB, QStringLiteral("SELECT UPPER(VARIABLENAME) FROM RUNPRINTVARIABLESDICTIONARY")))
        EXPECT_TRUE(columnNames.contains(name)) << name.toStdString();
}

TEST_F(TemplateContent, VerticalProfileVariablesAreInTheirCategoryAndFlagged)
{
    EXPECT_EQ(Count(FDB, QStringLiteral("RUNPRINTCATEGORIES"),
                    QStringLiteral("CATEGORYCODE='VadosVerticalProfiles'")),
              1);
    const QStringList profiles =
        Strings(FDB, QStringLiteral("SELECT VARIABLENAME FROM RUNPRINTVARIABLESDICTIONARY WHERE "
                                    "CATEGORYCODE='VadosVerticalProfiles'"));
    // The fixed number notices a profile variable moved to another category, which the suffix loop
    // alone would not see.
    EXPECT_EQ(profiles.size(), 8);
    for (const QString &name : profiles)
        EXPECT_TRUE(name.toUpper().endsWith(QLatin1String("_VPRF"))) << name.toStdString();
    EXPECT_EQ(
        Count(FDB, QStringLiteral("RUNPRINTVARIABLESDICTIONARY"),
              QStringLiteral("UPPER(ISVERTPROFVARIABLE)='YES' AND CATEGORYCODE<>'VadosVerticalProfiles'")),
        0);
    EXPECT_GT(Count(FDB, QStringLiteral("RUNPRINTVARIABLESDICTIONARY"),
                    QStringLiteral("UPPER(DEFAULTVALUE)='YES'")),
              0);
}

// The code values other parts of the program write, look up or compare.
TEST_F(TemplateContent, OptionTablesHoldTheCodesTheProgramUses)
{
    struct TCase {
        const char *Table;
        const char *Column;
        const char *Value;
    };
    // A code renamed in the template has to change here and in the program together. The interval
    // "1" is text as well and is quoted like the rest.
    const TCase cases[] = {
        {"APPLICATIONTYPES", "APPLICATIONTYPECODE", "AppSolSur"},
        {"APPLICATIONTYPES", "APPLICATIONTYPECODE", "AppCrpLai"},
        {"APPLICATIONTYPES", "APPLICATIONTYPECODE", "AppCrpUsr"},
        {"APPLICATIONTYPES", "APPLICATIONTYPECODE", "AppSolInj"},
        {"APPLICATIONTYPES", "APPLICATIONTYPECODE", "AppSolTil"},
        {"APPLICATIONTYPES", "APPLICATIONTYPECODE", "AppLfLess"},
        {"CROPEVENTS", "CROPEVENTCODE", "Emg"},
        {"CROPEVENTS", "CROPEVENTCODE", "Har"},
        {"IRRIGATIONTYPES", "IRRIGATIONTYPECODE", "No"},
        {"IRRIGATIONTYPES", "IRRIGATIONTYPECODE", "Sprinkler"},
        {"IRRIGATIONTYPES", "IRRIGATIONTYPECODE", "Surface"},
        {"EVAPORATIONOPTIONS", "EVAPORATIONOPTIONCODE", "Input"},
        {"EVAPORATIONOPTIONS", "EVAPORATIONOPTIONCODE", "Penman"},
        {"LBONAMES", "LBONAMECODE", "GrwLev"},
        {"LBONAMES", "LBONAMECODE", "Flux"},
        {"LBONAMES", "LBONAMECODE", "Cauchy"},
        {"LBONAMES", "LBONAMECODE", "FncGrwLev"},
        {"LBONAMES", "LBONAMECODE", "Dirichlet"},
        {"LBONAMES", "LBONAMECODE", "ZeroFlux"},
        {"LBONAMES", "LBONAMECODE", "FreeDrain"},
        {"LBONAMES", "LBONAMECODE", "Lysimeter"},
        {"OPTCOFFRES", "OPTCOFFRECODE", "pH-independent"},
        {"OPTCOFFRES", "OPTCOFFRECODE", "pH-dependent"},
        {"OPTCOFFRES", "OPTCOFFRECODE", "UserDefined"},
        {"OPTDATEFORMATS", "OPTDATEFORMATCODE", "DaysFromSta"},
        {"OPTDELTIMEVTS", "OPTDELTIMEVT", "NoRepeat"},
        {"OPTDELTIMEVTS", "OPTDELTIMEVT", "1"},
        {"OPTDELTIMPRNS", "OPTDELTIMPRNCODE", "Other"},
        {"OPTDELTIMPRNS", "OPTDELTIMPRNCODE", "Month"},
        {"OPTDRAINAGETYPES", "OPTDRAINAGETYPECODE", "Channel"},
        {"OPTDSPCRPS", "OPTDSPCRP", "Lumped"},
        {"OPTEXPOSURETYPES", "OPTEXPOSURETYPECODE", "OTHER"},
        {"OPTEXPOSURETYPES", "OPTEXPOSURETYPECODE", "GROUNDWATER"},
        {"OPTEXPOSURETYPES", "OPTEXPOSURETYPECODE", "SOILEXPOSURE"},
        {"OPTHYDS", "OPTHYD", "OnLine"},
        {"OPTHYSTERESISCODES", "OPTHYSTERESISCODE", "No"},
        {"OPTLENCRPS", "OPTLENCRP", "Fixed"},
        {"OPTOUTPUTDEPTHTYPECODES", "OPTOUTPUTDEPTHTYPECODE", "Other"},
        {"OPTOUTPUTDEPTHTYPECODES", "OPTOUTPUTDEPTHTYPECODE", "All"},
        {"OPTOUTPUTDEPTHTYPECODES", "OPTOUTPUTDEPTHTYPECODE", "None"},
        {"OPTRHOS", "OPTRHO", "Calculate"},
        {"OPTSHAPEGRWLEVS", "OPTSHAPEGRWLEVCODE", "ELLIPTIC"},
        {"OPTSYS", "OPTSYSCODE", "All"},
        {"OPTSYS", "OPTSYSCODE", "PlantOnly"},
        {"TORTNAMES", "TORTNAMECODE", "Currie"},
        {"TORTNAMES", "TORTNAMECODE", "MillingtonQuirk"},
        {"TORTNAMES", "TORTNAMECODE", "Troeh"},
        // the schemes new runs point to
        {"CULTIVATIONSEQUENCES", "CULTIVATIONSEQUENCECODE", "No"},
        {"APPLICATIONSCHEMES", "APPLICATIONSCHEMECODE", "No"},
        {"IRRIGATIONSCHEMES", "IRRIGATIONSCHEMECODE", "No"},
        {"DEPOSITIONSCHEMES", "DEPOSITIONSCHEMECODE", "No"},
        {"TILLAGESCHEMES", "TILLAGESCHEMECODE", "No"},
        {"TILLAGESCHEMES", "TILLAGESCHEMECODE", "EMG_30"},
    };
    // The first case becomes APPLICATIONTYPECODE='AppSolSur' on APPLICATIONTYPES and must count 1;
    // 0 is a missing code, 2 a duplicate. EXPECT lets the loop go on, so one run names each code
    // that is wrong.
    for (const TCase &c : cases)
        EXPECT_EQ(
            Count(FDB, QLatin1String(c.Table),
                  QStringLiteral("%1=%2").arg(QLatin1String(c.Column), QuotedSQLStr(QLatin1String(c.Value)))),
            1)
            << c.Table << " lacks " << c.Value;
}

// The input file writers and the irrigation editor know the type "No" as no irrigation at all.
TEST_F(TemplateContent, TheNoIrrigationSchemeIsOfTypeNo)
{
    // Scheme code and type code are both 'No' but sit in different columns; a scheme 'No' of
    // another type would pass the table of codes above and still count as irrigation.
    EXPECT_EQ(FDB.SingleValueFetch(QStringLiteral("IRRIGATIONTYPECODE"), QStringLiteral("IRRIGATIONSCHEMES"),
                                   QStringLiteral("IRRIGATIONSCHEMECODE='No'"))
                  .toString(),
              QStringLiteral("No"));
}

TEST_F(TemplateContent, RepeatIntervalsCarryTheirSimulationPeriods)
{
    // NoRepeat is left out, so the rule below covers only the repeating intervals; UPPER makes the
    // exclusion independent of case.
    const QStringList intervals = Strings(
        FDB, QStringLiteral("SELECT OPTDELTIMEVT FROM OPTDELTIMEVTS WHERE UPPER(OPTDELTIMEVT)<>'NOREPEAT'"));
    // With no intervals the loop would check nothing and the test would pass.
    ASSERT_FALSE(intervals.isEmpty());
    for (const QString &interval : intervals) {
        // The start must lie strictly before the end, so a period of no length fails, and so does
        // a missing end, which reads as an invalid date below every valid one.
        EXPECT_LT(FDB.SingleValueFetch(QStringLiteral("TIMSTART_LEACHING"), QStringLiteral("OPTDELTIMEVTS"),
                                       QStringLiteral("OPTDELTIMEVT=%1").arg(QuotedSQLStr(interval)))
                      .toDate(),
                  FDB.SingleValueFetch(QStringLiteral("TIMEND_LEACHING"), QStringLiteral("OPTDELTIMEVTS"),
                                       QStringLiteral("OPTDELTIMEVT=%1").arg(QuotedSQLStr(interval)))
                      .toDate());
        EXPECT_LT(
            FDB.SingleValueFetch(QStringLiteral("TIMSTART_SOIL_EXPOSURE"), QStringLiteral("OPTDELTIMEVTS"),
                                 QStringLiteral("OPTDELTIMEVT=%1").arg(QuotedSQLStr(interval)))
                .toDate(),
            FDB.SingleValueFetch(QStringLiteral("TIMEND_SOIL_EXPOSURE"), QStringLiteral("OPTDELTIMEVTS"),
                                 QStringLiteral("OPTDELTIMEVT=%1").arg(QuotedSQLStr(interval)))
                .toDate());
    }
}

TEST_F(TemplateContent, CalendarHasOneRowPerDayOfANonLeapYear)
{
    // A leap day has no number in this table: 28 Feb is followed directly by 1 Mar.
    EXPECT_EQ(Count(FDB, QStringLiteral("DATETIMECOUNTING")), 365);
    struct TDay {
        int DayInYear;
        const char *DateInYear;
        int DayInMonth;
        const char *Month;
    };
    // The days sit where a slip would show. January's 31 and February's 28 make 59, so 1 Mar is
    // 60; March's 31 more put 1 Apr at 91; the 273 days up to the end of September put 1 Oct at
    // 274; and the year ends at 365.
    for (const TDay &day :
         {TDay{1, "1 Jan", 1, "Jan"}, TDay{59, "28 Feb", 28, "Feb"}, TDay{60, "1 Mar", 1, "Mar"},
          TDay{91, "1 Apr", 1, "Apr"}, TDay{274, "1 Oct", 1, "Oct"}, TDay{365, "31 Dec", 31, "Dec"}}) {
        const QString where = QStringLiteral("DAYINYEAR=%1").arg(day.DayInYear);
        EXPECT_EQ(
            FDB.SingleValueFetch(QStringLiteral("DATEINYEAR"), QStringLiteral("DATETIMECOUNTING"), where)
                .toString(),
            QLatin1String(day.DateInYear));
        EXPECT_EQ(
            FDB.SingleValueFetch(QStringLiteral("DAYINMONTH"), QStringLiteral("DATETIMECOUNTING"), where)
                .toInt(),
            day.DayInMonth);
        EXPECT_EQ(FDB.SingleValueFetch(QStringLiteral("MONTHSHORTENGLISH"),
                                       QStringLiteral("DATETIMECOUNTING"), where)
                      .toString(),
                  QLatin1String(day.Month));
    }
}

TEST_F(TemplateContent, ADefaultProjectIsShownFirst)
{
    // PROJECTLAST names the project to show. The fetch needs no condition because the table holds
    // one row, which the last check confirms.
    const int project =
        FDB.SingleValueFetch(QStringLiteral("PROJECTID"), QStringLiteral("PROJECTLAST"), QString()).toInt();
    EXPECT_EQ(Count(FDB, QStringLiteral("PROJECTS"), QStringLiteral("PROJECTID=%1").arg(project)), 1);
    EXPECT_EQ(Count(FDB, QStringLiteral("PROJECTLAST")), 1);
}

// Child rows of a deleted run must not survive to be taken over by the next
// run with the same RUNID; renaming a master's code keeps its children.
TEST_F(TemplateContent, ParentChildLinksCascade)
{
    FDB.ExecuteDirect(QStringLiteral(
        "INSERT INTO RUNS (RUNID, PROJECTID, NAME, SUBSTANCEASS) VALUES (7, 1, 'Run 7', 'S')"));
    // One row in each of five child tables, so that the delete has something to take along in
    // each.
    FDB.ExecuteDirect(QStringLiteral("INSERT INTO RUNPRINTVARIABLES (RUNID, THETA) VALUES (7, 'Yes')"));
    FDB.ExecuteDirect(
        QStringLiteral("INSERT INTO RUNPRINTOUTPUTDEPTHS (RUNID, OUTPUTDEPTH) VALUES (7, 0.05)"));
    FDB.ExecuteDirect(
        QStringLiteral("INSERT INTO RUNPRINTVERTPROFDATES (RUNID, OUTPUTDATE) VALUES (7, '2001-05-17')"));
    FDB.ExecuteDirect(QStringLiteral("INSERT INTO CNTSYSEQL (RUNID, Z, CNTSYSEQL) VALUES (7, 0, 1)"));
    FDB.ExecuteDirect(QStringLiteral("INSERT INTO CNTSYSNEQ (RUNID, Z, CNTSYSNEQ) VALUES (7, 0, 1)"));
    // Only the parent is deleted here; the children have to go through the database's own
    // cascading links.
    FDB.ExecuteDirect(QStringLiteral("DELETE FROM RUNS WHERE RUNID=7"));
    for (const char *child :
         {"RUNPRINTVARIABLES", "RUNPRINTOUTPUTDEPTHS", "RUNPRINTVERTPROFDATES", "CNTSYSEQL", "CNTSYSNEQ"})
        EXPECT_EQ(Count(FDB, QLatin1String(child), QStringLiteral("RUNID=7")), 0) << child;

    // Codes of this test's own; the template may ship standard locations.
    FDB.ExecuteDirect(QStringLiteral("INSERT INTO LOCATIONS (LOCATIONCODE, NAME) VALUES ('Loc', 'Loc')"));
    // The location gets a row in each of two dependent tables, tied to it by nothing but the code.
    FDB.ExecuteDirect(
        QStringLiteral("INSERT INTO LOCATIONLBOGROUNDWATERS (LOCATIONCODE, LOCKED) VALUES ('Loc', 'No')"));
    FDB.ExecuteDirect(QStringLiteral("INSERT INTO LOCATIONLBOGROUNDWATERTS (LOCATIONCODE, MDATE, GRWLEV) "
                                     "VALUES ('Loc', '2001-01-01', -100)"));
    // Changes the master alone; the dated row is then found under the new code because the link
    // cascades updates as well as deletes.
    FDB.ExecuteDirect(QStringLiteral("UPDATE LOCATIONS SET LOCATIONCODE='Renamed' WHERE LOCATIONCODE='Loc'"));
    EXPECT_EQ(
        Count(FDB, QStringLiteral("LOCATIONLBOGROUNDWATERTS"), QStringLiteral("LOCATIONCODE='Renamed'")), 1);
    FDB.ExecuteDirect(QStringLiteral("DELETE FROM LOCATIONS WHERE LOCATIONCODE='Renamed'"));
    // Asks for the new code, under which the rows were stored last; looking for 'Loc' would find
    // nothing even without the cascade.
    EXPECT_EQ(Count(FDB, QStringLiteral("LOCATIONLBOGROUNDWATERS"), QStringLiteral("LOCATIONCODE='Renamed'")),
              0);
    EXPECT_EQ(
        Count(FDB, QStringLiteral("LOCATIONLBOGROUNDWATERTS"), QStringLiteral("LOCATIONCODE='Renamed'")), 0);

    // Runs refer to scenario codes without constraints.
    EXPECT_NO_THROW(
        FDB.ExecuteDirect(QStringLiteral("INSERT INTO RUNS (RUNID, PROJECTID, NAME, SUBSTANCEASS, "
                                         "LOCATIONCODE) VALUES (8, 1, 'R', 'S', 'Nowhere')")));
}

// The longest code values and texts the program writes fit their columns.
TEST_F(TemplateContent, LongValuesTheProgramWritesFit)
{
    // 33 characters: the number is the largest signed 32-bit integer, ten digits, and the last
    // part has two.
    const QString scheme = QStringLiteral("ApplicatonSchemeRun_2147483647_99");
    // Firebird refuses a text too long for its column instead of cutting it, so no exception means
    // that it fits. The description comes to 184 characters, 120 of them for the file and 15 for
    // the substance. Both values go into one arg call, which does not search inserted text for
    // further place markers.
    EXPECT_NO_THROW(FDB.ExecuteDirect(
        QStringLiteral("INSERT INTO APPLICATIONSCHEMES (APPLICATIONSCHEMECODE, DESCRIPTION, LOCKED) VALUES "
                       "(%1, %2, 'No')")
            .arg(QuotedSQLStr(scheme),
                 QuotedSQLStr(QStringLiteral("Scheme generated from TERVAS file : %1 (Substance %2)")
                                  .arg(QString(120, QLatin1Char('f')), QString(15, QLatin1Char('s')))))));
    // The name comes to 236 characters, with 150 for the file and 40 for the substance, and the
    // error text to 4000.
    EXPECT_NO_THROW(FDB.ExecuteDirect(
        QStringLiteral("INSERT INTO RUNS (RUNID, PROJECTID, NAME, SUBSTANCEASS, "
                       "MODELERRORTEXT, SELECTEDFOREXECUTION, RESULTSSUMMARY) "
                       "VALUES (9, 1, %1, 'S', %2, ' ', 'NotAvailable')")
            .arg(QuotedSQLStr(QStringLiteral("Run generated from TERVAS file : %1 (Substance %2)")
                                  .arg(QString(150, QLatin1Char('f')), QString(40, QLatin1Char('s')))),
                 QuotedSQLStr(QString(4000, QLatin1Char('e'))))));
}

// Every user makes new databases from the staged (or installed) template: the engine's own 0660 would
// refuse all but its group.
TEST(TemplateFile, IsReadableByEveryUser)
{
    // Looks at the staged file itself: a test's copy would not do, since CopyTemplate sets it to
    // owner-only access.
    const QFileInfo file(TemplateDatabasePath());
    ASSERT_TRUE(file.isFile()) << TemplateDatabasePath().toStdString();
    // A mode of 0660 fails at this line, as its last digit grants others nothing, though it would
    // pass the group check below.
    EXPECT_TRUE(file.permissions().testFlag(QFileDevice::ReadOther));
    EXPECT_TRUE(file.permissions().testFlag(QFileDevice::ReadGroup));
}
