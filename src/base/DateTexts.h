#pragma once
// The program's own date and time texts, and day numbers: whatever the
// user's locale, dates read "dd/mm/yyyy" and times "hh:mm:ss"; a day number
// counts days from 30 December 1899.

#include <QDate>
#include <QString>
#include <QTime>

QString ShortDateText(const QDate &aDate);
QString LongTimeText(const QTime &aTime);

int DateToDayNumber(const QDate &aDate);
QDate DayNumberToDate(int aDayNumber);
