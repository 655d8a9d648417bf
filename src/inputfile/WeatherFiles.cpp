/*
 * Turns the database rows of one meteo station or one irrigation scheme into a text file in the
 * run folder. The daily and hourly entry points pair a query of the data module with a layout and
 * then share one path: WriteMeteoFile settles the file name, gets the data lines through
 * CachedMeteoLines, which runs MeteoLines when nothing is stored, and puts a header on top. The
 * irrigation file runs its own SELECT and frames its rows as a table. Both kinds pass the code
 * through FileInFolder before a file is touched.
 */
#include "WeatherFiles.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "FieldFormat.h"
#include "SpecialPathUtils.h"
#include "TextFiles.h"

#include <QFile>
#include <QSqlRecord>

#include <vector>

namespace
{

// The file a code names in the run folder. The code comes from the database,
// which may hold rows never checked on saving (imports, older files).
QString FileInFolder(const QString &aIODir, const QString &aCode, const QString &aExtension)
{
    if (!IsPlainFileNamePart(aCode))
        throw ETraxoError(
            QStringLiteral("The code \"%1\" cannot name a file in \"%2\": it holds \"/\" or "
                           "\"..\".\rChange the code in the scenario data and write the run again.")
                .arg(aCode, aIODir));
    // Code DB01 with extension .met in /run/a gives /run/a/DB01.met, whether or not aIODir ends in
    // a separator.
    return IncludeTrailingPathDelimiter(aIODir) + aCode + aExtension;
}

// The layout of a ".met" file: its header texts, the widths of the hour and
// date fields, and the value columns with their widths.
struct TMetLayout {
    // Also the first part of the key in CachedMeteoLines, so two layouts must not share this text.
    const char *Contents;
    // The two header lines are fixed texts, not built from the widths below: a changed width or
    // column needs them changed by hand.
    const char *ColumnsLine;
    const char *UnitsLine;
    int HourWidth; // 0: no hour column
    int DayWidth, MonthWidth, YearWidth;
    // Database column name and field width, in the order of the values on the line. The names must
    // be columns of the query used with the layout.
    std::vector<std::pair<const char *, int>> Values;
};

// The station takes 13 characters, so the day ends in column 13+3=16, the month in 19 and the year
// in 24, right under DD, MM and YYYY.
const TMetLayout DailyLayout = {
    "Meteo data",
    "*   Station   DD MM YYYY     RAD   Tmin   Tmax    HUM   WIND   RAIN   ETref",
    "*             nr nr   nr   kJ/m2      C      C    kPa    m/s     mm      mm",
    0,
    3,
    3,
    5,
    {{"RDD", 9}, {"TMMN", 7}, {"TMMX", 7}, {"VP", 7}, {"WN", 7}, {"RAIN", 7}, {"ETREF", 8}}};

// With the hour column the ends are 13+4=17 for the hour, 24 for the day, 34 for the month and 40
// for the year, again under the last letters of their headings.
const TMetLayout HourlyLayout = {
    "Hourly meteo data",
    "* Statio     Hour    Day     Month  Year  radint   TemAir  TemAirLow  Hum   RatWnd    rainint  EvpRef",
    "*                                         kJ/m2/hr Celcius Celsius    kPa     m/s      mm      mm",
    4,
    7,
    10,
    6,
    {{"RADINT", 9},
     {"TEMAIR", 8},
     {"TEMAIRLOW", 7},
     {"HUM", 8},
     {"RATWND", 7},
     {"RAININT", 11},
     {"EVPREF", 8}}};

// The data lines of the station's rows of aQuery in aLayout. The query is
// closed on every path.
QStringList MeteoLines(TdmVados &aDM, TMeteoQuery &aQuery, const TMetLayout &aLayout, const QString &aStationCode)
{
    struct TCloser {
        TMeteoQuery &Query;
        ~TCloser() { Query.Close(); }
    } closer{aQuery};
    // The closer exists before this call, so the query is closed even when Open itself throws.
    aQuery.Open(aDM.GetFDConnection(), aStationCode);
    QSqlQuery &rows = aQuery.Query();

    // Columns by index: a look-up by name builds the whole record again for every value.
    const QSqlRecord record = rows.record();
    // indexOf gives -1 for a column the query lacks. For the hour that does no harm in a layout
    // with HourWidth 0, because hourColumn is then not read.
    const int dateColumn = record.indexOf(QStringLiteral("MDATE"));
    const int hourColumn = record.indexOf(QStringLiteral("MHOUR"));
    std::vector<std::pair<int, int>> values;
    for (const auto &[name, width] : aLayout.Values)
        values.emplace_back(record.indexOf(QLatin1String(name)), width);

    const QString station = LeftAlign(QuotedStationCode(aStationCode), 13);
    QStringList lines;
    // The query may stand before its first row or already on it; isValid() tells which, so the
    // first row is neither skipped nor written twice.
    for (bool row = rows.isValid() || rows.next(); row; row = rows.next()) {
        const QDate date = rows.value(dateColumn).toDate();
        QString line = station;
        if (aLayout.HourWidth > 0)
            line += IntRightAlign(rows.value(hourColumn).toInt(), aLayout.HourWidth);
        line += IntRightAlign(date.day(), aLayout.DayWidth) +
                IntRightAlign(date.month(), aLayout.MonthWidth) +
                IntRightAlign(date.year(), aLayout.YearWidth);
        for (const auto &[column, width] : values)
            line += GeneralFloatRightAlign(width, 15, 4, rows.value(column).toDouble());
        lines << line;
    }
    return lines;
}

// MeteoLines, read once per batch when the data module keeps a data-file cache.
QStringList CachedMeteoLines(TdmVados &aDM, TMeteoQuery &aQuery, const TMetLayout &aLayout,
                             const QString &aStationCode)
{
    QHash<QString, QStringList> *cache = aDM.DataFileCache();
    if (!cache)
        return MeteoLines(aDM, aQuery, aLayout, aStationCode);
    // The layout text keeps a station's daily and hourly lines apart: the keys for DB01 start with
    // "Meteo data" and "Hourly meteo data".
    const QString key = QLatin1String(aLayout.Contents) + QLatin1Char('\n') + aStationCode;
    auto cached = cache->constFind(key);
    // The test is on the key, not on the list: a station without rows is stored as an empty list
    // and not queried again. If MeteoLines throws, nothing is stored.
    if (cached == cache->constEnd())
        cached = cache->insert(key, MeteoLines(aDM, aQuery, aLayout, aStationCode));
    return cached.value();
}

// Writes the station's rows of aQuery in aLayout; without rows no file is left
// behind and aFilePath stays empty.
void WriteMeteoFile(TdmVados &aDM, TMeteoQuery &aQuery, const TMetLayout &aLayout, const QString &aIODir,
                    const QString &aStationCode, QString &aFilePath)
{
    // Cleared first, so that an exception further down leaves the caller with an empty path.
    aFilePath.clear();
    const QString path = FileInFolder(aIODir, aStationCode, QStringLiteral(".met"));
    const QStringList rows = CachedMeteoLines(aDM, aQuery, aLayout, aStationCode);
    if (rows.isEmpty()) {
        // A file left from an earlier run would otherwise pass for this run's data.
        QFile::remove(path);
        return;
    }
    const QStringList header{QString(74, QLatin1Char('*')),
                             QStringLiteral("* Contents: %1 of %2 weather station")
                                 .arg(QLatin1String(aLayout.Contents), QuotedStationCode(aStationCode)),
                             QStringLiteral("* ") + FileTimeStampText(),
                             QString(75, QLatin1Char('*')),
                             QLatin1String(aLayout.ColumnsLine),
                             QLatin1String(aLayout.UnitsLine)};
    WriteDataFile(path, header + rows);
    // Set after the write, so a non-empty path means that the file was written.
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
    // Query and layout belong together, since the layout's column names are looked up in this
    // query's record.
    WriteMeteoFile(aDM, aDM.qryMeteoDaily(), DailyLayout, aIODir, aMeteoStationCode, aFilePath);
}

void CreateMeteoDataFileHourly(TdmVados &aDM, const QString &aIODir, int /*aRunID*/, QString &aFilePath,
                               const QString &aMeteoStationCode)
{
    WriteMeteoFile(aDM, aDM.qryMeteoHourly(), HourlyLayout, aIODir, aMeteoStationCode, aFilePath);
}

void CreateIrrigationDataFile(TdmVados &aDM, const QString &aIODir, int /*aRunID*/, QString & /*aFilePath*/,
                              const QString &aIrrigationSchemeCode)
{
    QStringList lines{QStringLiteral("table IrrTab (mm)")};
    // The join leaves out dates whose scheme is not in IrrigationSchemes. The sort matters because
    // lines are written in row order.
    auto query = aDM.SelectQuery(
        QStringList{"SELECT Irrigations.MDate, Irrigations.Amount",
                    "FROM IrrigationSchemes INNER JOIN Irrigations ON "
                    "IrrigationSchemes.IrrigationSchemeCode = Irrigations.IrrigationSchemeCode",
                    "WHERE Irrigations.IrrigationSchemeCode=" + QuotedSQLStr(aIrrigationSchemeCode),
                    "ORDER BY Irrigations.MDate"}
            .join(QLatin1Char('\n')));
    QSqlQuery &rows = query->Query();
    // The query already stands on its first row, hence the do-while: that row is used before
    // next() is called. Without rows the file still gets its opening and closing lines.
    if (rows.isValid()) {
        do
            lines << DateLeftAlign(15, rows.value(0).toDate()) + QLatin1Char(' ') +
                         GeneralNumberText(rows.value(1).toDouble());
        while (rows.next());
    }
    lines << QStringLiteral("end_table");
    WriteDataFile(FileInFolder(aIODir, aIrrigationSchemeCode, QStringLiteral(".irr")), lines);
}
