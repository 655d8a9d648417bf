/*
 * Builds the texts that fill kernel file fields. Numbers become text first, through
 * GeneralNumberText or a caller's format, may then gain ".0", and are padded last by LeftAlign or
 * RightAlign, so the width counts the finished text. The functions keep no state; only the time
 * stamp depends on something besides its arguments, the system clock.
 */
#include "FieldFormat.h"

#include "DateTexts.h"
#include "Exceptions.h"
#include "FormatText.h"

#include <QDateTime>

#include <climits>
#include <cmath>

namespace
{

void DropTrailingZeros(QString &aDigits)
{
    // Zeros of a whole number such as "100" carry value and must stay.
    if (!aDigits.contains(QLatin1Char('.')))
        return;
    while (aDigits.endsWith(QLatin1Char('0')))
        aDigits.chop(1);
    if (aDigits.endsWith(QLatin1Char('.')))
        aDigits.chop(1);
}

bool IsInt32Text(const QString &aText)
{
    bool ok = false;
    const long long value = aText.toLongLong(&ok);
    // A wider whole number such as "3000000000" fails the range test and so gets no ".0".
    return ok && value >= INT_MIN && value <= INT_MAX;
}

QString WithPointZeroWhenInteger(const QString &aText)
{
    return IsInt32Text(aText) ? aText + QStringLiteral(".0") : aText;
}

} // namespace

QString GeneralNumberText(double aValue, int aPrecision, int aDigits)
{
    if (aValue == 0.0)
        return QStringLiteral("0");
    if (std::isnan(aValue))
        return QStringLiteral("NAN");
    if (std::isinf(aValue))
        return aValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Round to the precision first, so the exponent is that of the written value.
    const QString scientific = QString::number(aValue, 'e', aPrecision - 1);
    const qsizetype at = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(at + 1).toInt();
    // With precision 3, 999.9 is first rounded to "1.00e+03"; exponent 3 is not below 3, so the
    // result is "1E3".
    if (exponent >= -4 && exponent < aPrecision) {
        // Decimals are what the precision leaves after the leading digits: 12.5 at precision 15
        // has exponent 1 and gets 13 decimals, then shrinks to "12.5".
        QString fixed = QString::number(aValue, 'f', qMax(0, aPrecision - 1 - exponent));
        DropTrailingZeros(fixed);
        return fixed;
    }
    QString mantissa = scientific.left(at);
    DropTrailingZeros(mantissa);
    QString exponentDigits = QString::number(std::abs(exponent));
    // Pads only the digits, before the sign is added: 1E-5 with aDigits 2 gives "1E-05".
    while (exponentDigits.size() < aDigits)
        exponentDigits.prepend(QLatin1Char('0'));
    return mantissa + QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QString()) + exponentDigits;
}

QString LeftAlign(const QString &aText, int aWidth)
{
    // The extra blank keeps an overlong value apart from whatever is appended next, at the price
    // of shifting the column.
    if (aText.size() >= aWidth)
        return aText + QLatin1Char(' ');
    return aText.leftJustified(aWidth, QLatin1Char(' '));
}

QString RightAlign(const QString &aText, int aWidth)
{
    if (aText.size() >= aWidth)
        return aText + QLatin1Char(' ');
    return aText.rightJustified(aWidth, QLatin1Char(' '));
}

QString IntLeftAlign(long long aValue, int aWidth)
{
    return LeftAlign(QString::number(aValue), aWidth);
}

QString IntRightAlign(long long aValue, int aWidth)
{
    return RightAlign(QString::number(aValue), aWidth);
}

QString FloatLeftAlign(int aWidth, double aValue)
{
    return LeftAlign(WithPointZeroWhenInteger(GeneralNumberText(aValue)), aWidth);
}

QString FormatFloatLeftAlign(int aWidth, const QString &aFormat, double aValue)
{
    TRAXO_ASSERT(!aFormat.isEmpty(), QStringLiteral("FieldFormat.FormatFloatLeftAlign : empty format"));
    // Trimming comes before the padding, since blanks produced by a width in aFormat would push
    // the number to the right in its field.
    return LeftAlign(WithPointZeroWhenInteger(FormatDouble(aFormat, aValue).trimmed()), aWidth);
}

QString GeneralFloatRightAlign(int aWidth, int aPrecision, int aDigits, double aValue)
{
    return RightAlign(GeneralNumberText(aValue, aPrecision, aDigits), aWidth);
}

QString YesNoLeftAlign(bool aFlag, int aWidth)
{
    return LeftAlign(aFlag ? QStringLiteral("Yes") : QStringLiteral("No"), aWidth);
}

QString DateLeftAlign(int aWidth, const QDate &aDate)
{
    return LeftAlign(ModelDateText(aDate), aWidth);
}

QString ModelDateText(const QDate &aDate)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An invalid QDate has month 0, which would index before the start of the month table.
    TRAXO_ASSERT(aDate.isValid(), QStringLiteral("FieldFormat.ModelDateText : invalid date"));
    return QStringLiteral("%1-%2-%3")
        .arg(aDate.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[aDate.month() - 1]))
        .arg(aDate.year(), 4, 10, QLatin1Char('0'));
}

int YearOfDate(const QDate &aDate)
{
    return aDate.year();
}

QString KeyLine(const QString &aValue, const QString &aKey)
{
    return LeftAlign(aValue, ValueColumnWidth) + aKey;
}

QString DashLine()
{
    return QStringLiteral("*") + QString(79, QLatin1Char('-'));
}

QString FileTimeStampText()
{
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return ShortDateText(now.date()) + QLatin1Char(' ') + LongTimeText(now.time());
}
