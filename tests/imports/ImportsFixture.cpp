/*
 * Seeds the database for the import tests and gives them the helpers that script an import and
 * read back its result. SetUp creates the owners and their 1990 series rows through the base
 * fixture. A test then writes its input with WriteLines, queues the dialog replies with
 * QueueYesAndFile, runs an import and compares the table through SeriesRows. Codes are put into
 * the SQL text as they are, so a caller has to double a quote within a code.
 */
#include "ImportsFixture.h"

#include <QSqlError>
#include <QSqlRecord>

void ImportsTest::SetUp()
{
    ModelTest::SetUp();
    // %1: "My" or "Locked"; %2: LOCKED for the owners, the date for the series rows.
    const char *const owners[] = {
        "INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
        "EVAPORATIONOPTIONCODE, LOCKED) VALUES ('%1 Station', 'n', 'c', 5, 52, 0, 'Input', '%2')",
        "INSERT INTO IRRIGATIONSCHEMES (IRRIGATIONSCHEMECODE, DESCRIPTION, IRRIGATIONTYPECODE, LOCKED) "
        "VALUES ('%1 Scheme', 'd', 'Sprinkler', '%2')",
        "INSERT INTO LOCATIONS (LOCATIONCODE, NAME, LOCKED) VALUES ('%1 Location', 'l', '%2')",
        "INSERT INTO LOCATIONLBOGROUNDWATERS (LOCATIONCODE, LOCKED) VALUES ('%1 Location', '%2')",
        "INSERT INTO LOCATIONLBODIRICHLETS (LOCATIONCODE, LOCKED) VALUES ('%1 Location', '%2')"};
    // Five owner and five series statements, run for two prefixes and, for the series, two dates,
    // give 10 owner rows and 20 series rows.
    const char *const series[] = {
        "INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF) "
        "VALUES ('%1 Station', '%2', 1, 2, 3, 4, 5, 6, 7)",
        "INSERT INTO METEODATA_HOURLY (METEOSTATIONCODE, MDATE, MHOUR, RADINT, TEMAIR, TEMAIRLOW, HUM, "
        "RATWND, "
        "RAININT, EVPREF) VALUES ('%1 Station', '%2', 1, 1, 2, 3, 4, 5, 6, 7)",
        "INSERT INTO IRRIGATIONS (IRRIGATIONSCHEMECODE, MDATE, AMOUNT) VALUES ('%1 Scheme', '%2', 9)",
        "INSERT INTO LOCATIONLBOGROUNDWATERTS (LOCATIONCODE, MDATE, GRWLEV) VALUES ('%1 Location', '%2', "
        "-100)",
        "INSERT INTO LOCATIONLBODIRICHLETTS (LOCATIONCODE, MDATE, MVALUE) VALUES ('%1 Location', '%2', "
        "-100)"};
    // The owners of a prefix are inserted before the series rows that carry their codes.
    for (const auto &[prefix, locked] : {std::pair{"My", "No"}, std::pair{"Locked", "Yes"}}) {
        for (const char *sql : owners)
            Exec(QString::fromLatin1(sql).arg(QLatin1String(prefix), QLatin1String(locked)));
        for (const char *sql : series)
            for (const char *date : {"1990-01-01", "1990-01-02"})
                Exec(QString::fromLatin1(sql).arg(QLatin1String(prefix), QLatin1String(date)));
    }
}

QString ImportsTest::WriteLines(const QString &aName, const QStringList &aLines, const char *aLineEnd)
{
    // An empty list gives an empty file, not a single line end.
    QByteArray contents;
    for (const QString &line : aLines)
        contents += line.toLatin1() + aLineEnd;
    return FDir.WriteFile(aName, contents);
}

void ImportsTest::QueueYesAndFile(const QString &aPath)
{
    FUI.QueueAnswer(mbYes);
    FUI.QueueFile(aPath);
}

QString ImportsTest::SeriesOf(TTimeSeriesKind aKind, const QString &aCode)
{
    // Table and code column come from the import's own description of the kind, so the condition
    // follows a change made there.
    const TTimeSeriesImportKind &kind = TimeSeriesImportKind(aKind);
    return QStringLiteral("%1 WHERE %2 = '%3' AND MDATE < '2000-01-01'")
        .arg(QLatin1String(kind.TargetTable), QLatin1String(kind.CodeColumn), aCode);
}

QStringList ImportsTest::SeriesRows(const QString &aTable, const QString &aCodeColumn, const QString &aCode)
{
    QSqlQuery query(FDB.FDDatabase());
    // Only the hourly table is sorted by MHOUR as well, since several of its rows share one date.
    const bool hourly = aTable == "METEODATA_HOURLY";
    if (!query.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = '%3' ORDER BY MDATE%4")
                        .arg(aTable, aCodeColumn, aCode, hourly ? ", MHOUR" : ""))) {
        // The failure is non-fatal and the result is empty, so the test goes on to its comparison.
        ADD_FAILURE() << query.lastError().text().toStdString();
        return {};
    }
    QStringList rows;
    while (query.next()) {
        QStringList values;
        const QSqlRecord record = query.record();
        // The code is the same in the whole result and is left out; a seeded daily row reads
        // "1990-01-01|1|2|3|4|5|6|7".
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i) != aCodeColumn && record.fieldName(i) != "COMMENTS")
                values << query.value(i).toString();
        rows << values.join('|');
    }
    return rows;
}
