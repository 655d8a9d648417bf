#pragma once
// Weather files in the daily import's format for tests that need many days of one station.

#include <QByteArray>
#include <QDate>
#include <QString>

// aDays lines "'<station>' <day> <month> <year> <aValues>" from aFirstDay on, each ended by CR LF,
// after a comment line.
QByteArray DailyWeatherFile(const QString &aStation, QDate aFirstDay, int aDays, const QString &aValues);
