#include "WeatherFiles.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "FieldFormat.h"
#include "TextFiles.h"

#include <QFile>

#include <functional>

namespace
{

QString FileInFolder(const QString &aIODir, const QString &aName)
{
    QString folder = aIODir;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + aName;
}

QStringList MetHeader(const QString &aContents, const QString &aStationCode, const QString &aColumns,
                      const QString &aUnits)
{
    return {QString(74, QLatin1Char('*')),
            QStringLiteral("* Contents: %1 of %2 weather station").arg(aContents, QuotedStationCode(aStationCode)),
            QStringLiteral("* ") + FileTimeStampText(), QString(75, QLatin1Char('*')), aColumns, aUnits};
}

double Value(QSqlQuery &aRow, const char *aColumn)
{
    return aRow.value(QLatin1String(aColumn)).toDouble();
}

// Writes the header and one line per row of aQuery for the station; without
// rows no file is left behind and aFilePath stays empty. The query is closed on every path.
void WriteMeteoFile(TdmVados &aDM, TMeteoQuery &aQuery, const QString &aIODir, const QString &aStationCode,
                    QStringList aLines, const std::function<QString(QSqlQuery &)> &aRowLine, QString &aFilePath)
{
    aFilePath.clear();
    const QString path = FileInFolder(aIODir, aStationCode + QStringLiteral(".met"));
    struct TCloser {
        TMeteoQuery &Query;
        ~TCloser() { Query.Close(); }
    } closer{aQuery};
    aQuery.Open(aDM.GetFDConnection(), aStationCode);
    QSqlQuery &rows = aQuery.Query();
    const qsizetype headerLines = aLines.size();
    for (bool row = rows.isValid() || rows.next(); row; row = rows.next())
        aLines << aRowLine(rows);
    if (aLines.size() == headerLines) {
        QFile::remove(path);
        return;
    }
    WriteDataFile(path, aLines);
    aFilePath = path;
}

} // namespace

QString QuotedStationCode(const QString &aCode)
{
    return QuotedSQLStr(aCode);
}

void WriteDataFile(const QString &aPath, const QStringList &aLines)
{
    WriteTextLines(aPath, aLines);
}

void CreateMeteoDataFileDaily(TdmVados &aDM, const QString &aIODir, int /*aRunID*/, QString &aFilePath,
                              const QString &aMeteoStationCode)
{
    const QString station = LeftAlign(QuotedStationCode(aMeteoStationCode), 13);
    WriteMeteoFile(
        aDM, aDM.qryMeteoDaily(), aIODir, aMeteoStationCode,
        MetHeader(QStringLiteral("Meteo data"), aMeteoStationCode,
                  QStringLiteral("*   Station   DD MM YYYY     RAD   Tmin   Tmax    HUM   WIND   RAIN   ETref"),
                  QStringLiteral("*             nr nr   nr   kJ/m2      C      C    kPa    m/s     mm      mm")),
        [&](QSqlQuery &aRow) {
            const QDate date = aRow.value(QStringLiteral("MDATE")).toDate();
            return station + IntRightAlign(date.day(), 3) + IntRightAlign(date.month(), 3) +
                   IntRightAlign(date.year(), 5) + GeneralFloatRightAlign(9, 15, 4, Value(aRow, "RDD")) +
                   GeneralFloatRightAlign(7, 15, 4, Value(aRow, "TMMN")) +
                   GeneralFloatRightAlign(7, 15, 4, Value(aRow, "TMMX")) +
                   GeneralFloatRightAlign(7, 15, 4, Value(aRow, "VP")) +
                   GeneralFloatRightAlign(7, 15, 4, Value(aRow, "WN")) +
                   GeneralFloatRightAlign(7, 15, 4, Value(aRow, "RAIN")) +
                   GeneralFloatRightAlign(8, 15, 4, Value(aRow, "ETREF"));
        },
        aFilePath);
}

void CreateMeteoDataFileHourly(TdmVados &aDM, const QString &aIODir, int /*aRunID*/, QString &aFilePath,
                               const QString &aMeteoStationCode)
{
    const QString station = LeftAlign(QuotedStationCode(aMeteoStationCode), 13);
    WriteMeteoFile(
        aDM, aDM.qryMeteoHourly(), aIODir, aMeteoStationCode,
        MetHeader(QStringLiteral("Hourly meteo data"), aMeteoStationCode,
                  QStringLiteral("* Statio     Hour    Day     Month  Year  radint   TemAir  TemAirLow  Hum   RatWnd  "
                                 "  rainint  EvpRef"),
                  QStringLiteral("*                                         kJ/m2/hr Celcius Celsius    kPa     m/s   "
                                 "   mm      mm")),
        [&](QSqlQuery &aRow) {
            const QDate date = aRow.value(QStringLiteral("MDATE")).toDate();
            return station + IntRightAlign(aRow.value(QStringLiteral("MHOUR")).toInt(), 4) +
                   IntRightAlign(date.day(), 7) + IntRightAlign(date.month(), 10) + IntRightAlign(date.year(), 6) +
                   GeneralFloatRightAlign(9, 15, 4, Value(aRow, "RADINT")) +
                   GeneralFloatRightAlign(8, 15, 4, Value(aRow, "TEMAIR")) +
                   GeneralFloatRightAlign(7, 15, 4, Value(aRow, "TEMAIRLOW")) +
                   GeneralFloatRightAlign(8, 15, 4, Value(aRow, "HUM")) +
                   GeneralFloatRightAlign(7, 15, 4, Value(aRow, "RATWND")) +
                   GeneralFloatRightAlign(11, 15, 4, Value(aRow, "RAININT")) +
                   GeneralFloatRightAlign(8, 15, 4, Value(aRow, "EVPREF"));
        },
        aFilePath);
}

void CreateIrrigationDataFile(TdmVados &aDM, const QString &aIODir, int /*aRunID*/, QString & /*aFilePath*/,
                              const QString &aIrrigationSchemeCode)
{
    QStringList lines{QStringLiteral("table IrrTab (mm)")};
    auto query = aDM.SelectQuery(QStringList{"SELECT Irrigations.MDate, Irrigations.Amount",
                                             "FROM IrrigationSchemes INNER JOIN Irrigations ON "
                                             "IrrigationSchemes.IrrigationSchemeCode = Irrigations.IrrigationSchemeCode",
                                             "WHERE Irrigations.IrrigationSchemeCode=" +
                                                 QuotedSQLStr(aIrrigationSchemeCode),
                                             "ORDER BY Irrigations.MDate"}
                                     .join(QLatin1Char('\n')));
    QSqlQuery &rows = query->Query();
    if (rows.isValid()) {
        do
            lines << DateLeftAlign(15, rows.value(0).toDate()) + QLatin1Char(' ') +
                         GeneralNumberText(rows.value(1).toDouble());
        while (rows.next());
    }
    lines << QStringLiteral("end_table");
    WriteDataFile(FileInFolder(aIODir, aIrrigationSchemeCode + QStringLiteral(".irr")), lines);
}
