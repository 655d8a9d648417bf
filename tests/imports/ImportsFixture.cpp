#include "ImportsFixture.h"

#include <QSqlError>
#include <QSqlRecord>

void ImportsTest::SetUp()
{
    TemplateSessionTest::SetUp();
    FDM = std::make_unique<TdmVados>();
    FDM->SetDB(FDB.FDDatabase(), FPath);
    for (const char *locked : {"No", "Yes"}) {
        const QString prefix = QLatin1String(locked) == "No" ? "My" : "Locked";
        Exec(QStringLiteral(
                 "INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, "
                 "ALTITUDE, EVAPORATIONOPTIONCODE, LOCKED) VALUES ('%1 Station', 'n', 'c', 5, 52, 0, "
                 "'Input', '%2')")
                 .arg(prefix, locked));
        Exec(QStringLiteral(
                 "INSERT INTO IRRIGATIONSCHEMES (IRRIGATIONSCHEMECODE, DESCRIPTION, IRRIGATIONTYPECODE, "
                 "LOCKED) VALUES ('%1 Scheme', 'd', 'Sprinkler', '%2')")
                 .arg(prefix, locked));
        Exec(QStringLiteral(
                 "INSERT INTO LOCATIONS (LOCATIONCODE, NAME, LOCKED) VALUES ('%1 Location', 'l', '%2')")
                 .arg(prefix, locked));
        for (const char *owner : {"LOCATIONLBOGROUNDWATERS", "LOCATIONLBODIRICHLETS"})
            Exec(QStringLiteral("INSERT INTO %1 (LOCATIONCODE, LOCKED) VALUES ('%2 Location', '%3')")
                     .arg(QLatin1String(owner), prefix, locked));
        for (const char *date : {"1990-01-01", "1990-01-02"}) {
            Exec(QStringLiteral(
                     "INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, "
                     "ETREF) VALUES ('%1 Station', '%2', 1, 2, 3, 4, 5, 6, 7)")
                     .arg(prefix, date));
            Exec(QStringLiteral(
                     "INSERT INTO METEODATA_HOURLY (METEOSTATIONCODE, MDATE, MHOUR, RADINT, TEMAIR, "
                     "TEMAIRLOW, HUM, RATWND, RAININT, EVPREF) VALUES ('%1 Station', '%2', 1, 1, 2, 3, "
                     "4, 5, 6, 7)")
                     .arg(prefix, date));
            Exec(QStringLiteral(
                     "INSERT INTO IRRIGATIONS (IRRIGATIONSCHEMECODE, MDATE, AMOUNT) VALUES ('%1 Scheme', "
                     "'%2', 9)")
                     .arg(prefix, date));
            Exec(QStringLiteral(
                     "INSERT INTO LOCATIONLBOGROUNDWATERTS (LOCATIONCODE, MDATE, GRWLEV) VALUES ('%1 "
                     "Location', '%2', -100)")
                     .arg(prefix, date));
            Exec(
                QStringLiteral("INSERT INTO LOCATIONLBODIRICHLETTS (LOCATIONCODE, MDATE, MVALUE) VALUES ('%1 "
                               "Location', '%2', -100)")
                    .arg(prefix, date));
        }
    }
}

void ImportsTest::TearDown()
{
    FDM.reset();
    TemplateSessionTest::TearDown();
}

QVariant ImportsTest::Scalar(const QString &aSql)
{
    QSqlQuery query(FDB.FDDatabase());
    if (!query.exec(aSql) || !query.next()) {
        ADD_FAILURE() << aSql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.value(0);
}

void ImportsTest::Exec(const QString &aSql)
{
    QSqlQuery query(FDB.FDDatabase());
    if (!query.exec(aSql))
        ADD_FAILURE() << aSql.toStdString() << ": " << query.lastError().text().toStdString();
}

QString ImportsTest::WriteLines(const QString &aName, const QStringList &aLines, const char *aLineEnd)
{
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

QStringList ImportsTest::SeriesRows(const QString &aTable, const QString &aCodeColumn, const QString &aCode)
{
    QSqlQuery query(FDB.FDDatabase());
    const bool hourly = aTable == "METEODATA_HOURLY";
    if (!query.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = '%3' ORDER BY MDATE%4")
                        .arg(aTable, aCodeColumn, aCode, hourly ? ", MHOUR" : ""))) {
        ADD_FAILURE() << query.lastError().text().toStdString();
        return {};
    }
    QStringList rows;
    while (query.next()) {
        QStringList values;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i) != aCodeColumn && record.fieldName(i) != "COMMENTS")
                values << query.value(i).toString();
        rows << values.join('|');
    }
    return rows;
}
