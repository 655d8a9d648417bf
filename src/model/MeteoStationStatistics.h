#pragma once
// What a weather data view shows about the station's series: the number of
// rows and the first and last date. The station code is bound as the
// statement's parameter, never pasted into its text.
//
//   const TMeteoStationStatistics daily =
//       ReadMeteoStationStatistics(dm, TMeteoResolution::mrDaily, QStringLiteral("DeBilt"));

#include "MeteoResolution.h"

#include <QDate>
#include <QString>

class TdmVados;

struct TMeteoStationStatistics {
    int Count = 0;
    // Invalid (and not read) for a station without rows.
    QDate First;
    QDate Last;
};

TMeteoStationStatistics ReadMeteoStationStatistics(TdmVados &aDM, TMeteoResolution aResolution,
                                                   const QString &aStationCode);
