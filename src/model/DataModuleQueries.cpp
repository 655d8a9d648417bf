// The read operations: free SQL, single values by key, one query getter per
// kind of scenario data for the input-file writer, and the text getters.
// Codes enter SQL only through the quoting helper; run identifiers are
// written as integers.

#include "DataModule.h"

#include "DACErrors.h"
#include "DACLiterals.h"
#include "Exceptions.h"
#include "UserInteraction.h"

#include <QSqlError>

namespace
{

// The result already carries its quotes, so the statements below must not put quotes around it.
QString Code(const QString &aCode)
{
    return QuotedSQLStr(aCode);
}

// For numeric keys, which are written into the SQL without quotes.
QString Id(int aID)
{
    return QString::number(aID);
}

// The joins from a run to its location and on to the location's soil profile.
const QString RunLocation = QStringLiteral("JOIN LOCATIONS L ON L.LOCATIONCODE = R.LOCATIONCODE");

} // namespace

// ---------------------------------------------------------------- free SQL

void TdmVados::ShowQueryError(const QStringList &aSQL, const QString &aMessage)
{
    UserInteraction().ShowMessage(TMessageKind::mkError,
                                  QStringLiteral("Error in query.\rSQL= \"") + aSQL.join(QLatin1Char('\r')) +
                                      QStringLiteral("\", Message= \"") + aMessage + QStringLiteral("\""),
                                  mbOK, mbOK);
}

// Reports a failure to the user and returns false, where SelectQuery and ExecuteBound throw. The
// lines are joined with a line feed for the database and with a carriage return in the message.
bool TdmVados::ExecQuery(const QStringList &aSQL)
{
    QSqlQuery query(GetFDConnection());
    if (query.exec(aSQL.join(QLatin1Char('\n'))))
        return true;
    ShowQueryError(aSQL, EDatabaseError::fromSqlError(query.lastError()).message());
    return false;
}

// Runs a statement and stands on its first row. Finding no row is no error: the caller sees it
// from isValid() on the inner query.
std::unique_ptr<TDACQuery> TdmVados::SelectQuery(const QString &aSQL)
{
    auto query = std::make_unique<TDACQuery>(GetFDConnection());
    query->SQL << aSQL;
    if (!query->Query().exec(aSQL)) {
        const EDatabaseError error = EDatabaseError::fromSqlError(query->Query().lastError());
        throw error.withMessage(MessageWithSQL(error.message(), aSQL));
    }
    query->Query().first();
    return query;
}

// The values are bound by position, so their order must be that of the placeholders. Unlike
// SelectQuery this leaves the query before the first row, and the caller has to call next() before
// reading.
QSqlQuery TdmVados::ExecuteBound(const QString &aSQL, const QVariantList &aValues)
{
    QSqlQuery query(GetFDConnection());
    // Has to be set before prepare to take effect. The result can then be walked only once, from
    // front to back.
    query.setForwardOnly(true);
    bool done = query.prepare(aSQL);
    if (done) {
        for (const QVariant &value : aValues)
            query.addBindValue(value);
        done = query.exec();
    }
    // A failed prepare skips the binding and ends here as well, so both failures give the same
    // kind of error with the SQL in its message.
    if (!done) {
        const EDatabaseError error = EDatabaseError::fromSqlError(query.lastError());
        throw error.withMessage(MessageWithSQL(error.message(), aSQL));
    }
    return query;
}

// Null without a connection, so callers must test the result before using it.
std::unique_ptr<TDACQuery> TdmVados::GetEmptyQuery()
{
    if (!DBConnected())
        return nullptr;
    return std::make_unique<TDACQuery>(GetFDConnection());
}

// ---------------------------------------------------------------- single values

QVariant TdmVados::GetValue(const TTableDataset &aTable, const QString &aKeyLiteral,
                            const QString &aKeyColumn, const QString &aColumn)
{
    // The key literal goes in as it stands and must come from Id or Code. The read goes to the
    // database and not to the dataset, so changes not yet posted are not seen. One arg call fills
    // all four markers, which keeps a key containing "%1" intact.
    auto query = SelectQuery(QStringLiteral("select %1 from %2 where %3 = %4")
                                 .arg(aColumn, aTable.TableName(), aKeyColumn, aKeyLiteral));
    // No matching row gives an invalid QVariant, which the typed getters turn into their own empty
    // value. If several rows match, the first one delivered counts.
    return query->Query().isValid() ? query->Query().value(0) : QVariant();
}

bool TdmVados::GetValueBool(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                            const QString &aColumn)
{
    return IsYes(GetValue(aTable, Id(aKey), aKeyColumn, aColumn));
}

// A missing row or a null gives an invalid QDate, so test isValid() before calculating with it.
QDate TdmVados::GetValueDate(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                             const QString &aColumn)
{
    return GetValue(aTable, Id(aKey), aKeyColumn, aColumn).toDate();
}

// A missing row, a null and a stored zero all come back as 0.0. Use GetValue where the difference
// matters.
double TdmVados::GetValueDouble(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                                const QString &aColumn)
{
    return GetValue(aTable, Id(aKey), aKeyColumn, aColumn).toDouble();
}

// Gives 0 for a missing row or a null, just as for a stored 0.
int TdmVados::GetValueInt(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                          const QString &aColumn)
{
    return GetValue(aTable, Id(aKey), aKeyColumn, aColumn).toInt();
}

QString TdmVados::GetValueString(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                                 const QString &aColumn)
{
    const QVariant value = GetValue(aTable, Id(aKey), aKeyColumn, aColumn);
    return value.isNull() ? QString() : value.toString();
}

// In this group the ending Str refers to the key, which is text and gets quoted; the result type
// is in the middle of the name. The key is compared with a plain =, without the UPPER that the
// query getters put around codes.
bool TdmVados::GetValueBoolStr(const TTableDataset &aTable, const QString &aKey, const QString &aKeyColumn,
                               const QString &aColumn)
{
    return IsYes(GetValue(aTable, Code(aKey), aKeyColumn, aColumn));
}

QDate TdmVados::GetValueDateStr(const TTableDataset &aTable, const QString &aKey, const QString &aKeyColumn,
                                const QString &aColumn)
{
    return GetValue(aTable, Code(aKey), aKeyColumn, aColumn).toDate();
}

double TdmVados::GetValueDoubleStr(const TTableDataset &aTable, const QString &aKey,
                                   const QString &aKeyColumn, const QString &aColumn)
{
    return GetValue(aTable, Code(aKey), aKeyColumn, aColumn).toDouble();
}

int TdmVados::GetValueIntStr(const TTableDataset &aTable, const QString &aKey, const QString &aKeyColumn,
                             const QString &aColumn)
{
    return GetValue(aTable, Code(aKey), aKeyColumn, aColumn).toInt();
}

// Text key and text result. An empty string can mean no row, a null or a stored empty text.
QString TdmVados::GetValueStringStr(const TTableDataset &aTable, const QString &aKey,
                                    const QString &aKeyColumn, const QString &aColumn)
{
    const QVariant value = GetValue(aTable, Code(aKey), aKeyColumn, aColumn);
    return value.isNull() ? QString() : value.toString();
}

// ---------------------------------------------------------------- query getters

bool TdmVados::RunGetter(const QStringList &aSQL, TDACQuery &aQuery)
{
    // Shared by all query getters. The caller owns the query and may use it again, because the
    // former result is closed and the SQL replaced as a whole.
    aQuery.Close();
    aQuery.SQL = aSQL;
    if (!aQuery.Query().exec(aQuery.Text())) {
        // The error is shown here, so a caller that gets false should stop without a second
        // message.
        ShowQueryError(aSQL, EDatabaseError::fromSqlError(aQuery.Query().lastError()).message());
        return false;
    }
    // The query already stands on its first row, so callers read first and then call next(); a
    // loop that starts with next() would lose a row. True only says that the SQL ran: with no rows
    // isValid() is false.
    aQuery.Query().first();
    return true;
}

// A run without a matching location gives true and no row, since the join drops it. The same holds
// for the other getters that join from RUNS.
bool TdmVados::GetLocation(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT L.*", "FROM RUNS R", RunLocation, "WHERE R.RUNID = " + Id(aRunID)}, aQuery);
}

// Goes from the run over its location to the station. A location whose station code has no match
// yields no row.
bool TdmVados::GetMeteostation(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT M.METEOSTATIONCODE, M.LATITUDE, M.ALTITUDE", "FROM RUNS R", RunLocation,
                      "JOIN METEOSTATIONS M ON M.METEOSTATIONCODE = L.METEOSTATIONCODE",
                      "WHERE R.RUNID = " + Id(aRunID)},
                     aQuery);
}

// Delivers one row per horizon, in horizon order. The values of location and profile are the same
// on each row, so they can be taken from the first. A horizon whose building block does not exist
// is left out by the last join.
bool TdmVados::GetSoilBuildingBlocks(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT L.SOILPROFILECODE, L.LOCATIONCODE, L.ZPNDMAX, P.FACEVPSOL, P.COFREDEVP,",
                      "H.HORIZONSEQNO, H.THICKNESS, H.COMPARTMENTCNT, H.LENDISLIQ, H.SCAFACOM, B.*",
                      "FROM RUNS R", RunLocation,
                      "JOIN SOILPROFILES P ON P.SOILPROFILECODE = L.SOILPROFILECODE",
                      "JOIN SOILPROFILESXSOILBUILDINGBLOCKS H ON H.SOILPROFILECODE = P.SOILPROFILECODE",
                      "JOIN SOILBUILDINGBLOCKS B ON B.SOILBUILDINGBLOCKCODE = H.SOILBUILDINGBLOCKCODE",
                      "WHERE R.RUNID = " + Id(aRunID), "ORDER BY H.HORIZONSEQNO"},
                     aQuery);
}

// Reads the horizons without joining the building blocks, so a horizon with an unknown block code
// still appears here though GetSoilBuildingBlocks omits it.
bool TdmVados::GetSoilHorizons(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT H.HORIZONSEQNO, H.SOILBUILDINGBLOCKCODE, H.THICKNESS", "FROM RUNS R",
                      RunLocation,
                      "JOIN SOILPROFILESXSOILBUILDINGBLOCKS H ON H.SOILPROFILECODE = L.SOILPROFILECODE",
                      "WHERE R.RUNID = " + Id(aRunID), "ORDER BY H.HORIZONSEQNO"},
                     aQuery);
}

// Takes the same horizons in the same order as GetSoilHorizons, so the rows of both can be matched
// by HORIZONSEQNO.
bool TdmVados::GetSubstanceDepthEffect(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT H.FACZTRA, H.FACZSOR, H.HORIZONSEQNO", "FROM RUNS R", RunLocation,
                      "JOIN SOILPROFILESXSOILBUILDINGBLOCKS H ON H.SOILPROFILECODE = L.SOILPROFILECODE",
                      "WHERE R.RUNID = " + Id(aRunID), "ORDER BY H.HORIZONSEQNO"},
                     aQuery);
}

// A table name cannot be bound or quoted like a value, so it is compared with a fixed list before
// it enters the SQL. Case does not matter: "soiltorttroeh" is accepted and written as
// SOILTORTTROEH.
bool TdmVados::GetTortuosity(const QString &aTortuosityTable, const QString &aSoilProfileCode,
                             TDACQuery &aQuery)
{
    TRAXO_ASSERT(!aTortuosityTable.trimmed().isEmpty(),
                 QStringLiteral("TdmVados.GetTortuosity : empty table name"));
    // The table name comes from the code; only the three tortuosity tables have this shape.
    static const QStringList tortuosityTables = {"SOILTORTCURRIE", "SOILTORTMILLQUIRK", "SOILTORTTROEH"};
    TRAXO_ASSERT(tortuosityTables.contains(aTortuosityTable.toUpper()),
                 QStringLiteral("TdmVados.GetTortuosity : %1 is no tortuosity table").arg(aTortuosityTable));
    return RunGetter({"SELECT T.*", "FROM " + aTortuosityTable.toUpper() + " T",
                      "JOIN SOILPROFILES P ON P.SOILPROFILECODE = T.SOILPROFILECODE",
                      "WHERE UPPER(T.SOILPROFILECODE) = UPPER(" + Code(aSoilProfileCode) + ")"},
                     aQuery);
}

// UPPER on both sides makes the code match in any case, so "ab1" finds "AB1". The levels come in
// ascending order, one row each.
bool TdmVados::GetDrainage(const QString &aLocationCode, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM DRAINAGES",
                      "WHERE UPPER(LOCATIONCODE) = UPPER(" + Code(aLocationCode) + ")",
                      "ORDER BY DRAINAGELEVEL"},
                     aQuery);
}

// The join returns no column of its own but acts as a condition: the series is delivered only if
// the location also has a row in LOCATIONLBOGROUNDWATERS.
bool TdmVados::GetLBO_GrwLev(const QString &aLocationCode, TDACQuery &aQuery)
{
    return RunGetter({"SELECT T.MDATE, T.GRWLEV", "FROM LOCATIONLBOGROUNDWATERTS T",
                      "JOIN LOCATIONLBOGROUNDWATERS G ON G.LOCATIONCODE = T.LOCATIONCODE",
                      "WHERE UPPER(G.LOCATIONCODE) = UPPER(" + Code(aLocationCode) + ")", "ORDER BY T.MDATE"},
                     aQuery);
}

// Reads the series directly by location code, without the parent condition that GetLBO_GrwLev has.
// Rows come in date order.
bool TdmVados::GetLBO_Dirichlet(const QString &aLocationCode, TDACQuery &aQuery)
{
    return RunGetter({"SELECT MDATE, MVALUE", "FROM LOCATIONLBODIRICHLETTS",
                      "WHERE UPPER(LOCATIONCODE) = UPPER(" + Code(aLocationCode) + ")", "ORDER BY MDATE"},
                     aQuery);
}

// Gives the crops of one calendar in their sequence. The identifier in each row is the key that
// GetCropStages needs.
bool TdmVados::GetCropSequences(const QString &aCultivationSequenceCode, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM CULTIVATIONSEQUENCEXCROPSA",
                      "WHERE UPPER(CULTIVATIONSEQUENCECODE) = UPPER(" + Code(aCultivationSequenceCode) + ")",
                      "ORDER BY CULTIVATIONSEQNO"},
                     aQuery);
}

// The key is the identifier of one crop row in a calendar, not a crop code or a run. The stages
// come in ascending order of development.
bool TdmVados::GetCropStages(int aCultivationSequenceXCropID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM CULTIVATIONSEQUENCEXCROPSB",
                      "WHERE CULTIVATIONSEQUENCEXCROPID = " + Id(aCultivationSequenceXCropID),
                      "ORDER BY DEVELOPMENTSTAGE"},
                     aQuery);
}

bool TdmVados::GetCropData(const QString &aCropCode, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM CROPS", "WHERE UPPER(CROPCODE) = UPPER(" + Code(aCropCode) + ")"},
                     aQuery);
}

// Sorted by relative depth, so the rows can be used as a profile from the smallest depth
// downwards. A crop without densities gives true and no row.
bool TdmVados::GetCropRootDensities(const QString &aCropCode, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM CROPROOTDENSITIES",
                      "WHERE UPPER(CROPCODE) = UPPER(" + Code(aCropCode) + ")", "ORDER BY RELATIVEDEPTH"},
                     aQuery);
}

// Takes a pointer where the other getters take a reference, so a null is caught by the assertion
// before it is dereferenced.
bool TdmVados::GetApplicationSchemes(int aRunID, TDACQuery *aQuery)
{
    TRAXO_ASSERT(aQuery, QStringLiteral("TdmVados.GetApplicationSchemes : no query given"));
    return RunGetter({"SELECT A.*", "FROM RUNS R",
                      "JOIN APPLICATIONSCHEMES A ON A.APPLICATIONSCHEMECODE = R.APPLICATIONSCHEMECODE",
                      "WHERE R.RUNID = " + Id(aRunID)},
                     *aQuery);
}

bool TdmVados::GetApplicationsAbsolute(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT A.*", "FROM RUNS R",
                      "JOIN APPLICATIONSABSOLUTE A ON A.APPLICATIONSCHEMECODE = R.APPLICATIONSCHEMECODE",
                      "WHERE R.RUNID = " + Id(aRunID),
                      // Ties in a fixed order, so an application keeps its number for the run's overrides.
                      "ORDER BY A.MDATE, A.APPLICATIONTYPECODE"},
                     aQuery);
}

// These dates are relative to a crop event, so the rows are grouped by crop in the calendar and by
// event before the offset counts. The result is not in calendar order.
bool TdmVados::GetApplicationsRelative(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT A.*", "FROM RUNS R",
                      "JOIN APPLICATIONSRELATIVE A ON A.APPLICATIONSCHEMECODE = R.APPLICATIONSCHEMECODE",
                      "WHERE R.RUNID = " + Id(aRunID),
                      "ORDER BY A.CROPCALENDARSEQNO, A.CROPEVENTCODE, A.DATERELATIVE"},
                     aQuery);
}

// The inner join means that a run without an irrigation scheme gives no row. Test for a row before
// reading the type code.
bool TdmVados::GetIrrigationSchemeInfo(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT I.IRRIGATIONTYPECODE, R.IRRIGATIONSCHEMECODE", "FROM RUNS R",
                      "JOIN IRRIGATIONSCHEMES I ON I.IRRIGATIONSCHEMECODE = R.IRRIGATIONSCHEMECODE",
                      "WHERE R.RUNID = " + Id(aRunID)},
                     aQuery);
}

bool TdmVados::GetDepositions(const QString &aDepositionSchemeCode, TDACQuery &aQuery)
{
    return RunGetter({"SELECT MDATE, FLMDEP", "FROM DEPOSITIONS",
                      "WHERE UPPER(DEPOSITIONSCHEMECODE) = UPPER(" + Code(aDepositionSchemeCode) + ")",
                      "ORDER BY MDATE"},
                     aQuery);
}

// The SQL sets no order, so a caller must not rely on the tillages arriving by date.
bool TdmVados::GetTillagesAbsolute(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT T.*", "FROM RUNS R",
                      "JOIN TILLAGESABSOLUTE T ON T.TILLAGESCHEMECODE = R.TILLAGESCHEMECODE",
                      "WHERE R.RUNID = " + Id(aRunID)},
                     aQuery);
}

// As with the absolute tillages, the order of the rows is left to the database.
bool TdmVados::GetTillagesRelative(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT T.*", "FROM RUNS R",
                      "JOIN TILLAGESRELATIVE T ON T.TILLAGESCHEMECODE = R.TILLAGESCHEMECODE",
                      "WHERE R.RUNID = " + Id(aRunID)},
                     aQuery);
}

// CNTSYSEQL holds the run identifier itself, so no join is needed and an unknown run simply gives
// no rows. Sorted by Z, as GetCntSysNeq is, so both profiles can be read side by side.
bool TdmVados::GetCntSysEql(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM CNTSYSEQL", "WHERE RUNID = " + Id(aRunID), "ORDER BY Z"}, aQuery);
}

bool TdmVados::GetCntSysNeq(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM CNTSYSNEQ", "WHERE RUNID = " + Id(aRunID), "ORDER BY Z"}, aQuery);
}

// Ascending by the stored value of OUTPUTDEPTH; the sign of that value is not changed here.
bool TdmVados::GetNodalHeights(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT OUTPUTDEPTH", "FROM RUNPRINTOUTPUTDEPTHS", "WHERE RUNID = " + Id(aRunID),
                      "ORDER BY OUTPUTDEPTH"},
                     aQuery);
}

bool TdmVados::GetRunPrintVariables(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM RUNPRINTVARIABLES", "WHERE RUNID = " + Id(aRunID)}, aQuery);
}

// The dates come in no fixed order, because the statement has no ORDER BY.
bool TdmVados::GetRunPrintVertProfDates(int aRunID, TDACQuery &aQuery)
{
    return RunGetter({"SELECT *", "FROM RUNPRINTVERTPROFDATES", "WHERE RUNID = " + Id(aRunID)}, aQuery);
}

// ---------------------------------------------------------------- text getters

QString TdmVados::TextOfFirstRow(const QStringList &aSQL, bool aShowErrors)
{
    // The flag chooses how a failure is reported. True shows the message and returns an empty
    // string, false lets SelectQuery throw. In both cases a missing row gives an empty string and
    // only the first column is read.
    if (aShowErrors) {
        TDACQuery query(GetFDConnection());
        if (!RunGetter(aSQL, query))
            return {};
        return query.Query().isValid() ? query.Query().value(0).toString() : QString();
    }
    auto query = SelectQuery(aSQL.join(QLatin1Char('\n')));
    return query->Query().isValid() ? query->Query().value(0).toString() : QString();
}

// An empty result can mean that no station was found or that the query failed and the user has
// seen the message.
QString TdmVados::GetEvaporation(int aRunID)
{
    return TextOfFirstRow({"SELECT M.EVAPORATIONOPTIONCODE", "FROM RUNS R", RunLocation,
                           "JOIN METEOSTATIONS M ON M.METEOSTATIONCODE = L.METEOSTATIONCODE",
                           "WHERE R.RUNID = " + Id(aRunID)},
                          true);
}

// Returns the label from the options table and not the code stored in the run. A database error is
// thrown, so an empty string here means no row or an empty label.
QString TdmVados::GetOutputDateFormat(int aRunID)
{
    return TextOfFirstRow({"SELECT O.X_AS_LABEL", "FROM RUNS R",
                           "JOIN OPTDATEFORMATS O ON O.OPTDATEFORMATCODE = R.OPTDATEFORMATCODE",
                           "WHERE R.RUNID = " + Id(aRunID)},
                          false);
}

QString TdmVados::GetRunSubstanceGUID(int aRunID)
{
    return TextOfFirstRow({"SELECT SUBSTANCEGUID FROM RUNS WHERE RUNID=" + Id(aRunID)}, false);
}

// Looks the name up in any case and returns it in the spelling of the dictionary. An empty result
// without a message means that the name is not in it.
QString TdmVados::GetRunPrintVariable(const QString &aVariableName)
{
    return TextOfFirstRow({"SELECT VARIABLENAME", "FROM RUNPRINTVARIABLESDICTIONARY",
                           "WHERE UPPER(VARIABLENAME) = " + Code(aVariableName.toUpper())},
                          true);
}

QString TdmVados::GetDateString2(const QString &aDateInYear)
{
    auto query = SelectQuery(
        QStringLiteral("SELECT DAYINMONTH, MONTHSHORTENGLISH FROM DATETIMECOUNTING WHERE DATEINYEAR = ") +
        Code(aDateInYear));
    // An unknown day is no error and gives an empty string.
    if (!query->Query().isValid())
        return {};
    // The day is padded with a zero to two digits: day 5 with the month text "Jan" becomes
    // "05-Jan", and day 12 stays "12-Jan".
    return QStringLiteral("%1-%2")
        .arg(query->Query().value(0).toInt(), 2, 10, QLatin1Char('0'))
        .arg(query->Query().value(1).toString());
}
