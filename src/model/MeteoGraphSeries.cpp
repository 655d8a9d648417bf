/*
 * Turns weather rows into one list of points per chart series. The fixed table decides which
 * column feeds which list, so a series has the same index in the table and in the result. Both
 * readers walk their rows once, take x from MeteoPointX, leave the NULL check to AddPoint and sort
 * at the end. The daily reader goes by row number, while the hourly one moves the caller's query
 * forward to its end.
 */
#include "MeteoGraphSeries.h"

#include "TableDataset.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace
{

void AddPoint(QList<QPointF> &aPoints, double aX, const QVariant &aValue)
{
    if (!aValue.isNull())
        aPoints << QPointF(aX, aValue.toDouble());
}

// Rows inserted in a view stand where they were typed until the next refresh.
void SortByX(TMeteoSeriesPoints &aPoints)
{
    const auto byX = [](const QPointF &aLeft, const QPointF &aRight) { return aLeft.x() < aRight.x(); };
    // Lists already in order are only checked, not sorted. The stable sort keeps points with equal
    // x in row order.
    for (QList<QPointF> &points : aPoints)
        if (!std::is_sorted(points.cbegin(), points.cend(), byX))
            std::stable_sort(points.begin(), points.end(), byX);
}

} // namespace

const QList<TMeteoSeriesInfo> &MeteoSeriesTable()
{
    static const QList<TMeteoSeriesInfo> table = {
        {"RDD", "RADINT", "red", false},        {"TMMN", "TEMAIR", "green", false},
        {"TMMX", "TEMAIRLOW", "yellow", false}, {"VP", "HUM", "blue", false},
        {"WN", "RATWND", "white", false},       {"RAIN", "RAININT", "grey", true},
        {"ETREF", "EVPREF", "fuchsia", false},
    };
    return table;
}

double MeteoPointX(const QDate &aDate, int aHour)
{
    // Hour 6 adds 6 * 3600000 = 21600000 ms to local midnight.
    return double(aDate.startOfDay().toMSecsSinceEpoch()) + aHour * 3600000.0;
}

TMeteoSeriesPoints DailyMeteoPoints(const TTableDataset &aMeteoData)
{
    const QList<TMeteoSeriesInfo> &table = MeteoSeriesTable();
    TMeteoSeriesPoints points(table.size());
    for (QList<QPointF> &series : points)
        series.reserve(aMeteoData.RecordCount());
    for (int row = 0; row < aMeteoData.RecordCount(); ++row) {
        const QDate date = aMeteoData.ValueAt(row, QStringLiteral("MDATE")).toDate();
        if (!date.isValid())
            continue;
        const double x = MeteoPointX(date);
        for (int series = 0; series < table.size(); ++series)
            AddPoint(points[series], x, aMeteoData.ValueAt(row, table.at(series).DailyColumn));
    }
    SortByX(points);
    return points;
}

TMeteoSeriesPoints HourlyMeteoPoints(QSqlQuery &aQuery)
{
    const QList<TMeteoSeriesInfo> &table = MeteoSeriesTable();
    TMeteoSeriesPoints points(table.size());
    QList<int> columns;
    for (const TMeteoSeriesInfo &info : table)
        columns << aQuery.record().indexOf(info.HourlyColumn);
    const int dateColumn = aQuery.record().indexOf(QStringLiteral("MDATE"));
    const int hourColumn = aQuery.record().indexOf(QStringLiteral("MHOUR"));
    // The row the query already stands on is read before next() is called; starting with next()
    // would lose it.
    for (bool row = aQuery.isValid(); row; row = aQuery.next()) {
        const double x = MeteoPointX(aQuery.value(dateColumn).toDate(), aQuery.value(hourColumn).toInt());
        for (int series = 0; series < table.size(); ++series)
            AddPoint(points[series], x, aQuery.value(columns.at(series)));
    }
    SortByX(points);
    return points;
}
