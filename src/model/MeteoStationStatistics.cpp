/*
 * Counts a station's weather rows and finds their first and last date with up to three aggregate
 * queries, each through StationAggregate. The count comes first and decides whether the dates are
 * asked for.
 */
#include "MeteoStationStatistics.h"

#include "DataModule.h"

namespace
{

// aAggregate over the station's rows of aTable, the station bound as qName.
QVariant StationAggregate(TdmVados &aDM, const QString &aAggregate, const char *aTable,
                          const QString &aStationCode)
{
    // The aggregate and table name are put into the text, so callers pass fixed literals; only the
    // station code is a parameter.
    TMeteoQuery query({QStringLiteral("SELECT %1 AS MVALUE FROM %2").arg(aAggregate, QLatin1String(aTable)),
                       QStringLiteral("WHERE MeteoStationCode=:qName")});
    query.Open(aDM.GetFDConnection(), aStationCode);
    return query.Query().value(0);
}

} // namespace

TMeteoStationStatistics ReadMeteoStationStatistics(TdmVados &aDM, TMeteoResolution aResolution,
                                                   const QString &aStationCode)
{
    const char *table = aResolution == TMeteoResolution::mrDaily ? "MeteoData" : "METEODATA_HOURLY";
    TMeteoStationStatistics statistics;
    statistics.Count = StationAggregate(aDM, QStringLiteral("COUNT(*)"), table, aStationCode).toInt();
    // MIN and MAX over no rows give NULL, so both dates stay invalid without being queried.
    if (statistics.Count <= 0)
        return statistics;
    statistics.First = StationAggregate(aDM, QStringLiteral("MIN(MDATE)"), table, aStationCode).toDate();
    statistics.Last = StationAggregate(aDM, QStringLiteral("MAX(MDATE)"), table, aStationCode).toDate();
    return statistics;
}
