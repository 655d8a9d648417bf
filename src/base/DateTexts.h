#pragma once
// The program's own date and time texts, and day numbers: whatever the
// user's locale, dates read "dd/mm/yyyy" and times "hh:mm:ss"; a day number
// counts days from 30 December 1899.

#include <QDate>
#include <QString>
#include <QTime>

QString ShortDateText(const QDate &aDate);
// Four-digit year, two-digit month and day with aSeparator between: "2024-03-05", "20240305".
QString YearMonthDayText(const QDate &aDate, const QString &aSeparator);
QString LongTimeText(const QTime &aTime);

int DateToDayNumber(const QDate &aDate);
QDate DayNumberToDate(int aDayNumber);
