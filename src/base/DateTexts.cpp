/*
 * Builds date and time texts field by field with fixed widths instead of asking the locale, and
 * turns dates into day counts and back from one shared day zero.
 */
#include "DateTexts.h"

namespace
{

const QDate KDayZero(1899, 12, 30);

QString TwoDigits(int aValue)
{
    return QStringLiteral("%1").arg(aValue, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ShortDateText(const QDate &aDate)
{
    return QStringLiteral("%1/%2/%3")
        .arg(TwoDigits(aDate.day()), TwoDigits(aDate.month()))
        .arg(aDate.year(), 4, 10, QLatin1Char('0'));
}

QString YearMonthDayText(const QDate &aDate, const QString &aSeparator)
{
    // The year fills %1 first, so the separator takes %2 and lands in both gaps.
    return QStringLiteral("%1%2%3%2%4")
        .arg(aDate.year(), 4, 10, QLatin1Char('0'))
        .arg(aSeparator, TwoDigits(aDate.month()), TwoDigits(aDate.day()));
}

QString LongTimeText(const QTime &aTime)
{
    return QStringLiteral("%1:%2:%3")
        .arg(TwoDigits(aTime.hour()), TwoDigits(aTime.minute()), TwoDigits(aTime.second()));
}

int DateToDayNumber(const QDate &aDate)
{
    // 1 January 1900 gives 2.
    return static_cast<int>(KDayZero.daysTo(aDate));
}

QDate DayNumberToDate(int aDayNumber)
{
    return KDayZero.addDays(aDayNumber);
}
