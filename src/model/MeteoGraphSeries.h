#pragma once
// The seven series of the weather charts and their points. Each series
// shows one weather variable, titled with its column name; the same table
// serves the daily and the hourly chart.
//
//   TMeteoSeriesPoints points = DailyMeteoPoints(dm.Table("METEODATA"));
//   for (int i = 0; i < MeteoSeriesTable().size(); ++i)
//       lines[i]->replace(points[i]);

#include "MeteoResolution.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>

class QSqlQuery;
class TTableDataset;

struct TMeteoSeriesInfo {
    QString DailyColumn;
    QString HourlyColumn;
    // An SVG colour name ("red", "grey", "fuchsia", ...).
    QString Colour;
    bool ShownAtOpening = false;

    QString Column(TMeteoResolution aResolution) const
    {
        return aResolution == TMeteoResolution::mrDaily ? DailyColumn : HourlyColumn;
    }
};

// Radiation, the two temperatures, vapour pressure or humidity, wind, rain,
// reference evapotranspiration; only rain is on at opening.
const QList<TMeteoSeriesInfo> &MeteoSeriesTable();

// One list of points per series, in the table's order, ascending in x. x is
// the time in milliseconds since the epoch (local midnight of the date, plus
// the hour for hourly rows), as a date axis expects; a NULL value leaves no point.
using TMeteoSeriesPoints = QList<QList<QPointF>>;

// The rows of a station's daily dataset (MDATE and the daily columns).
TMeteoSeriesPoints DailyMeteoPoints(const TTableDataset &aMeteoData);

// The rows of the hourly weather query (MDATE, MHOUR and the hourly columns), from its
// current row to its end; the hour is taken as a fraction of the day, as MDATE+MHOUR/24.0.
TMeteoSeriesPoints HourlyMeteoPoints(QSqlQuery &aQuery);

// The x of a date and hour as the points carry it.
double MeteoPointX(const QDate &aDate, int aHour = 0);
