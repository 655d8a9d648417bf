/*
 * Builds the file's bytes in memory, repeating the same values under each consecutive date.
 */
#include "DailyWeatherFile.h"

QByteArray DailyWeatherFile(const QString &aStation, QDate aFirstDay, int aDays, const QString &aValues)
{
    QByteArray text = "* daily weather of " + aStation.toLatin1() + "\r\n";
    QDate day = aFirstDay;
    // addDays carries over month ends and leap days; zero aDays leaves the comment line alone.
    for (int line = 0; line < aDays; ++line, day = day.addDays(1))
        text += QStringLiteral("'%1' %2 %3 %4 %5\r\n")
                    .arg(aStation)
                    .arg(day.day())
                    .arg(day.month())
                    .arg(day.year())
                    .arg(aValues)
                    .toLatin1();
    return text;
}
