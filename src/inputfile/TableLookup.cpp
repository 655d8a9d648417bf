/*
 * Each lookup here turns a key into a SELECT on one table and copies the columns of the row it
 * finds into a plain record. Four of the five pass their SQL, the text for a missing row and a
 * lambda that fills the record to ReadFirstRow; the scafacom lookup works on its query directly
 * because it also has to look for a second row. The record goes back to its defaults before a row
 * is read, so values of an earlier lookup cannot mix with new ones. Text codes are compared in
 * upper case on both sides, so their case does not matter.
 */
#include "TableLookup.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "LookupRow.h"

#include <QSqlRecord>

namespace
{

// The SQL side wraps its column in UPPER(), so the code has to be raised as well, or a lower-case
// code would match nothing. Quoting comes last and doubles inner quotes: o'x becomes 'O''X'.
QString UpperQuoted(const QString &aCode)
{
    return QuotedSQLStr(aCode.toUpper());
}

// Without this check an empty code would run as a query and end as an ordinary missing row. A null
// QString counts as empty too. The routine name goes into the message so that the call can be
// found.
void AssertKey(const QString &aKey, const char *aRoutine)
{
    TRAXO_ASSERT(!aKey.isEmpty(), QStringLiteral("TableLookup.%1 : empty key").arg(QLatin1String(aRoutine)));
}

// Runs aSQL; on a row calls aFill and returns true; without one raises aMissing when aMustExist.
template <typename TFill>
bool ReadFirstRow(TdmVados &aDM, const QString &aSQL, bool aMustExist, const QString &aMissing, TFill aFill)
{
    auto query = aDM.SelectQuery(aSQL);
    // isValid() holds only while the query stands on a record, so this test relies on SelectQuery
    // having moved to the first row already. Calling next() here would skip that row.
    if (!query->Query().isValid()) {
        if (aMustExist)
            throw ETraxoError(aMissing);
        return false;
    }
    // The lookups assign Found from the return value, so it turns true only after aFill has come
    // back; an exception inside aFill leaves it false.
    aFill(TLookupRow(query->Query().record()));
    return true;
}

} // namespace

void LookupTervasCropsSpecification(TdmVados &aDM, int aNr, bool aMustExist,
                                    TTERVASCROPSSPECIFICATION &aRecord)
{
    const QString table = QStringLiteral("TERVASCROPSSPECIFICATION");
    aRecord = {};
    // NR is numeric, so it goes into the SQL without quotes and has no AssertKey; a number that no
    // row has takes the missing-row path.
    aRecord.Found =
        ReadFirstRow(aDM, QStringLiteral("SELECT * FROM %1 WHERE NR=%2").arg(table).arg(aNr), aMustExist,
                     QStringLiteral("Could not locate ID=%1 in table %2").arg(aNr).arg(table),
                     [&](const TLookupRow &aRow) {
                         // SELECT * brings in the whole row and the fields are fetched by column
                         // name, so a new column needs a member in the record and a line here, but
                         // no change to the SQL.
                         aRecord.NR = aRow.Integer("NR");
                         aRecord.TERVAS_CROP = aRow.Text("TERVAS_CROP");
                         aRecord.NORTH_TRAXO_CROP = aRow.Text("NORTH_TRAXO_CROP");
                         aRecord.CENTRE_TRAXO_CROP = aRow.Text("CENTRE_TRAXO_CROP");
                         aRecord.SOUTH_TRAXO_CROP = aRow.Text("SOUTH_TRAXO_CROP");
                         aRecord.CAPRI_CROP = aRow.Text("CAPRI_CROP");
                         aRecord.TYPEOFEXASS = aRow.Text("TYPEOFEXASS");
                         aRecord.OPTOMPRF = aRow.Text("OPTOMPRF");
                         aRecord.NORTH_MET = aRow.Text("NORTH_MET");
                         aRecord.CENTRE_MET = aRow.Text("CENTRE_MET");
                         aRecord.SOUTH_MET = aRow.Text("SOUTH_MET");
                         aRecord.NORTH_CROP = aRow.Text("NORTH_CROP");
                         aRecord.CENTRE_CROP = aRow.Text("CENTRE_CROP");
                         aRecord.SOUTH_CROP = aRow.Text("SOUTH_CROP");
                         aRecord.NORTH_IRR = aRow.Text("NORTH_IRR");
                         aRecord.CENTRE_IRR = aRow.Text("CENTRE_IRR");
                         aRecord.SOUTH_IRR = aRow.Text("SOUTH_IRR");
                     });
}

// Finds the row whose depth range encloses the requested one. A row from 0 to 30 serves a request
// for 5 to 20, but not one for 20 to 40, because 30 >= 40 fails. Both ends are inclusive, so a
// request for exactly 0 to 30 matches too. The application type, OPTOMPRF and ZINC must be equal
// as well.
void LookupTervasScafacomOverride(TdmVados &aDM, int aSoilDepthTop, int aSoilDepthBottom,
                                  const QString &aApplicationTypeCode, const QString &aOptOmPrf, int aZInc,
                                  bool aMustExist, TTERVASSCAFACOMOVERRIDES &aRecord)
{
    const QString table = QStringLiteral("TERVASSCAFACOMOVERRIDES");
    // All five values go in through one arg() call, which replaces the markers in a single pass;
    // with chained calls a code holding a text such as %5 would be taken for a marker.
    const QString where =
        QStringLiteral("WHERE SOILDEPTHTOP <= %1 AND SOILDEPTHBOTTOM >= %2 AND "
                       "UPPER(APPLICATIONTYPECODE)=%3 AND UPPER(OPTOMPRF)=%4 AND ZINC=%5")
            .arg(QString::number(aSoilDepthTop), QString::number(aSoilDepthBottom),
                 UpperQuoted(aApplicationTypeCode), UpperQuoted(aOptOmPrf), QString::number(aZInc));
    // The condition is appended after arg() has run, for the same reason. The whole statement is
    // kept in a variable because the error text below quotes it.
    const QString sql = QStringLiteral("SELECT * FROM %1 ").arg(table) + where;
    auto query = aDM.SelectQuery(sql);
    QSqlQuery &rows = query->Query();
    // Reset before the first exit, so that a missing row leaves Found false.
    aRecord = {};
    if (!rows.isValid()) {
        if (aMustExist)
            throw ETraxoError(QStringLiteral("Could not locate record in table %1 (SQL=%2)").arg(table, sql));
        return;
    }
    // The first row has to be taken before next() moves the query on, since record() gives the
    // values of the current row.
    const TLookupRow row(rows.record());
    // Two matching rows mean the table's depth ranges overlap: no answer is right then.
    if (rows.next())
        throw ETraxoError(
            QStringLiteral("Inconsistent depths for table %1 (SoilDepthTop=%2, SoilDepthBottom=%3)")
                .arg(table)
                .arg(aSoilDepthTop)
                .arg(aSoilDepthBottom));
    // Filling starts only after the check for a second row, so an ambiguous match leaves the
    // record at its defaults.
    aRecord.Found = true;
    aRecord.SOILDEPTHTOP = row.Integer("SOILDEPTHTOP");
    aRecord.SOILDEPTHBOTTOM = row.Integer("SOILDEPTHBOTTOM");
    aRecord.APPLICATIONTYPECODE = row.Text("APPLICATIONTYPECODE");
    aRecord.OPTOMPRF = row.Text("OPTOMPRF");
    aRecord.ZINC = row.Integer("ZINC");
    aRecord.SCAFACOM = row.Number("SCAFACOM");
}

void LookupLocation(TdmVados &aDM, const QString &aLocationCode, bool aMustExist, TLOCATION &aRecord)
{
    AssertKey(aLocationCode, "LookupLocation");
    const QString table = QStringLiteral("LOCATIONS");
    aRecord = {};
    aRecord.Found = ReadFirstRow(
        aDM,
        QStringLiteral("SELECT * FROM %1 WHERE UPPER(LOCATIONCODE)=%2")
            .arg(table, UpperQuoted(aLocationCode)),
        aMustExist, QStringLiteral("Could not locate locationcode=%1 in table %2").arg(aLocationCode, table),
        [&](const TLookupRow &aRow) {
            // The code comes back in the table's own spelling, which can differ in case from
            // aLocationCode.
            aRecord.LOCATIONCODE = aRow.Text("LOCATIONCODE");
            aRecord.NAME = aRow.Text("NAME");
            aRecord.COUNTRY = aRow.Text("COUNTRY");
            aRecord.LONGITUDE = aRow.Number("LONGITUDE");
            aRecord.LATITUDE = aRow.Number("LATITUDE");
            aRecord.ALTITUDE = aRow.Number("ALTITUDE");
            aRecord.SOILPROFILECODE = aRow.Text("SOILPROFILECODE");
            // LookupMeteoStation asserts on an empty key, so a caller that passes this code on has
            // to deal with a location without a station first.
            aRecord.METEOSTATIONCODE = aRow.Text("METEOSTATIONCODE");
            aRecord.ZPNDMAX = aRow.Number("ZPNDMAX");
            aRecord.TEMLBOSTA = aRow.Number("TEMLBOSTA");
            aRecord.THIAIRBOULAY = aRow.Number("THIAIRBOULAY");
            aRecord.CREATIONDATE = aRow.Moment("CREATIONDATE");
            aRecord.MODIFICATIONDATE = aRow.Moment("MODIFICATIONDATE");
            aRecord.LBONAMECODE = aRow.Text("LBONAMECODE");
            aRecord.TRAXOZGRWLEVSTA = aRow.Number("TRAXOZGRWLEVSTA");
            aRecord.WIZARDSELECTED = aRow.Integer("WIZARDSELECTED");
            aRecord.LOCKED = aRow.Flag("LOCKED");
            aRecord.OPTDRA = aRow.Flag("OPTDRA");
            aRecord.COMMENTS = aRow.Text("COMMENTS");
            aRecord.LOCATIONTYPE = aRow.Text("LOCATIONTYPE");
        });
}

void LookupMeteoStation(TdmVados &aDM, const QString &aMeteoStationCode, bool aMustExist,
                        TMETEOSTATION &aRecord)
{
    AssertKey(aMeteoStationCode, "LookupMeteoStation");
    const QString table = QStringLiteral("METEOSTATIONS");
    aRecord = {};
    // The query has no ORDER BY and ReadFirstRow looks at one row only. If two codes differed in
    // case alone, both would match and the database's order would decide which one is used.
    aRecord.Found = ReadFirstRow(
        aDM,
        QStringLiteral("SELECT * FROM %1 WHERE UPPER(METEOSTATIONCODE)=%2")
            .arg(table, UpperQuoted(aMeteoStationCode)),
        aMustExist,
        QStringLiteral("Could not locate meteostationcode=%1 in table %2").arg(aMeteoStationCode, table),
        [&](const TLookupRow &aRow) {
            aRecord.METEOSTATIONCODE = aRow.Text("METEOSTATIONCODE");
            aRecord.NAME = aRow.Text("NAME");
            aRecord.COUNTRY = aRow.Text("COUNTRY");
            aRecord.LONGITUDE = aRow.Number("LONGITUDE");
            aRecord.LATITUDE = aRow.Number("LATITUDE");
            aRecord.ALTITUDE = aRow.Number("ALTITUDE");
            aRecord.EVAPORATIONOPTIONCODE = aRow.Text("EVAPORATIONOPTIONCODE");
            aRecord.LOCKED = aRow.Flag("LOCKED");
            aRecord.COMMENTS = aRow.Text("COMMENTS");
            aRecord.TRAXO_ANNUALTEM = aRow.Number("TRAXO_ANNUALTEM");
            aRecord.TRAXO_ANNUALPRC = aRow.Number("TRAXO_ANNUALPRC");
        });
}

void LookupApplicationScheme(TdmVados &aDM, const QString &aApplicationSchemeCode, bool aMustExist,
                             TAPPLICATIONSCHEMES &aRecord)
{
    AssertKey(aApplicationSchemeCode, "LookupApplicationScheme");
    const QString table = QStringLiteral("APPLICATIONSCHEMES");
    aRecord = {};
    // With aMustExist false an unknown scheme code ends as Found false instead of an exception, so
    // such callers have to test Found before they use the fields.
    aRecord.Found = ReadFirstRow(aDM,
                                 QStringLiteral("SELECT * FROM %1 WHERE UPPER(APPLICATIONSCHEMECODE)=%2")
                                     .arg(table, UpperQuoted(aApplicationSchemeCode)),
                                 aMustExist,
                                 QStringLiteral("Could not locate applicationschemecode=%1 in table %2")
                                     .arg(aApplicationSchemeCode, table),
                                 [&](const TLookupRow &aRow) {
                                     aRecord.APPLICATIONSCHEMECODE = aRow.Text("APPLICATIONSCHEMECODE");
                                     aRecord.DESCRIPTION = aRow.Text("DESCRIPTION");
                                     aRecord.LOCKED = aRow.Flag("LOCKED");
                                     aRecord.COMMENTS = aRow.Text("COMMENTS");
                                 });
}
