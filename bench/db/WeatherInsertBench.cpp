// 100,000 daily weather rows into METEODATA of a template copy, in one
// transaction each way:
//   1. through the session: a prepared insert on its connection;
//   2. through the session: ExecuteDirect with literals, as text-built SQL does;
//   3. through the engine's C++ API directly (fb_get_master_interface).
// Each way gets its own copy of the template. Prints rows per second.
//
//   bench_db_weather_insert [rows] [template.fdb]

#include "DACDatabase.h"
#include "EngineSettings.h"
#include "RawEngineInsert.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <vector>

namespace
{

// The raw API way repeats this code as a literal in its station insert; the two must stay equal,
// or its weather rows would name another station.
const QString Station = QStringLiteral("BENCH");
// One row per day from here, so no date repeats within a run; the default 100,000 rows reach the
// year 2073.
const QDate FirstDay(1800, 1, 1);

// Values follow the column order of InsertSQL: after the station (parameter 0) and the date (1),
// Values[i] belongs to parameter 2 + i.
struct TWeatherRow {
    QDate Date;
    double Values[7]; // RDD, TMMN, TMMX, VP, WN, RAIN, ETREF
};

// Depends on the day number alone, so each way inserts the same data. Day 0 has season 0 and gives
// 10000, 5, 14, 1.1, 3, 6.5 and 1.5. The sixth value is 6.5 on every seventh day and 0 otherwise;
// the cycle restarts after 365 days, without regard to leap years.
TWeatherRow RowOfDay(int aDay)
{
    const double season = std::sin(2.0 * M_PI * (aDay % 365) / 365.0);
    return {FirstDay.addDays(aDay),
            {10000 + 8000 * season, 5 + 8 * season, 14 + 9 * season, 1.1 + 0.4 * season, 3.0,
             double(aDay % 7 == 0) * 6.5, 1.5 + 1.2 * season}};
}

const char *InsertSQL =
    "INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// QFile::copy refuses to overwrite, so each call needs its own name in the folder. The copy takes
// over the template's permissions, which may be read-only, hence the explicit write permission. A
// failed copy ends the program.
QString CopyOf(const QString &aTemplate, const QTemporaryDir &aDir, const QString &aName)
{
    const QString target = aDir.filePath(aName);
    if (!QFile::copy(aTemplate, target))
        qFatal("cannot copy %s", qPrintable(aTemplate));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

// Called before the timer starts, so it does not count in the result. QuotedSQLStr brings the
// quotes, which is why %1 has none.
void AddStation(TDACDatabase &aDB)
{
    aDB.ExecuteDirect(
        QStringLiteral("INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, "
                       "ALTITUDE, EVAPORATIONOPTIONCODE, LOCKED) VALUES (%1, 'Bench', 'Nowhere', 5, 52, 0, "
                       "'Input', 'No')")
            .arg(QuotedSQLStr(Station)));
}

// The time runs from the start of the transaction to the end of the commit; connecting and
// preparing the station stay outside it, while preparing the insert is included.
double SessionPrepared(const QString &aPath, int aRows)
{
    TDACDatabase db;
    db.Connect(dtFDFirebirdEmbedded, QString(), aPath, DefaultEngineUserName(), DefaultEnginePassword(),
               false, QString());
    AddStation(db);
    QElapsedTimer timer;
    timer.start();
    db.StartTransaction();
    QSqlQuery insert(db.FDDatabase());
    if (!insert.prepare(QString::fromLatin1(InsertSQL)))
        qFatal("prepare: %s", qPrintable(insert.lastError().text()));
    for (int day = 0; day < aRows; ++day) {
        const TWeatherRow row = RowOfDay(day);
        insert.bindValue(0, Station);
        insert.bindValue(1, row.Date);
        for (int i = 0; i < 7; ++i)
            insert.bindValue(2 + i, row.Values[i]);
        if (!insert.exec())
            qFatal("insert: %s", qPrintable(insert.lastError().text()));
    }
    db.Commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The query object outlives the connection's use, so its statement is released before the
    // disconnect.
    insert.finish();
    db.Disconnect();
    return seconds;
}

// Measures the same span as the prepared way, but here turning each value into text and building a
// whole statement for every row are part of the time.
double SessionDirect(const QString &aPath, int aRows)
{
    TDACDatabase db;
    db.Connect(dtFDFirebirdEmbedded, QString(), aPath, DefaultEngineUserName(), DefaultEnginePassword(),
               false, QString());
    AddStation(db);
    const QString station = QuotedSQLStr(Station);
    QElapsedTimer timer;
    timer.start();
    db.StartTransaction();
    for (int day = 0; day < aRows; ++day) {
        const TWeatherRow row = RowOfDay(day);
        // Each value brings its own leading comma, which is why the statement below has "%2%3"
        // with nothing in between.
        QString values;
        for (double value : row.Values)
            values += QLatin1String(", ") + db.ServerFloatToStr(value, false);
        db.ExecuteDirect(
            QStringLiteral("INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, "
                           "ETREF) VALUES (%1, %2%3)")
                .arg(station, db.ServerDateTimeToStr(row.Date.startOfDay(), true), values));
    }
    db.Commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    db.Disconnect();
    return seconds;
}

// The same insert on the engine's own interfaces, with one message buffer.
double RawApi(const QString &aPath, int aRows)
{
    // Converted once, outside the measured rows. The lambda refers to it, so it must live until
    // RawEngineInsert returns.
    const QByteArray station = Station.toUtf8();
    return RawEngineInsert(
        aPath,
        "INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
        "EVAPORATIONOPTIONCODE, LOCKED) VALUES ('BENCH', 'Bench', 'Nowhere', 5, 52, 0, 'Input', 'No')",
        nullptr, InsertSQL, aRows, [&](int aDay, TRawEngineRow &aValues) {
            const TWeatherRow row = RowOfDay(aDay);
            aValues.SetText(0, station);
            aValues.SetDate(1, row.Date);
            for (int i = 0; i < 7; ++i)
                aValues.SetFloat(2 + i, row.Values[i]);
        });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString templatePath = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                          : QStringLiteral(TRAXO_STAGE_DIR "/DatabaseTemplate/VadosDB.fdb");
    // Holds the three database copies and removes them when main returns.
    QTemporaryDir dir;
    PrepareFirebirdLockFolder();
    QTextStream out(stdout);
    out << "Inserting " << rows << " daily weather rows in one transaction\n";

    // Pads the name to 48 characters and derives the rate from the time: 100,000 rows in 4 s give
    // 25000 rows/s. The flush shows each result before the next way starts.
    const auto report = [&](const char *aWay, double aSeconds) {
        out << QStringLiteral("%1 %2 s %3 rows/s\n")
                   .arg(QLatin1String(aWay), -48)
                   .arg(aSeconds, 8, 'f', 2)
                   .arg(qRound64(rows / aSeconds), 9);
        out.flush();
    };
    // The copy is made while the arguments are evaluated, before the timer inside the function
    // starts, so copying is not measured.
    report("session, prepared insert on its connection",
           SessionPrepared(CopyOf(templatePath, dir, "a.fdb"), rows));
    report("session, ExecuteDirect with literals", SessionDirect(CopyOf(templatePath, dir, "b.fdb"), rows));
    report("engine C++ API, prepared insert", RawApi(CopyOf(templatePath, dir, "c.fdb"), rows));
    return 0;
}
