#include "MeteoGraphEstimate.h"

#include <QLocale>

double MeteoGraphEstimateMinutes(int aRecords)
{
    return aRecords / 10000.0;
}

QString MeteoGraphWarning(int aRecords)
{
    const double minutes = MeteoGraphEstimateMinutes(aRecords);
    if (minutes < 0.05)
        return {};
    // The shortest text that reads back as the same number, "." whatever the locale.
    return QStringLiteral("Showing a graph for this station takes around :%1 minutes")
        .arg(QString::number(minutes, 'g', QLocale::FloatingPointShortest));
}
