/*
 * Writes values as SQL text in the notation of one database kind. The kind selects a set of
 * formats, and the date and float methods combine both, so the two are replaced together. Texts
 * that need quotes pass through one helper that doubles inner quotes. The boolean words are
 * independent of the kind and survive a change of it. With the unknown kind, dates, floats and
 * upper-casing raise an error, while booleans still work.
 */
#include "DACLiterals.h"

#include "Exceptions.h"

#include <QLocale>

namespace
{

const QString ClassName = QStringLiteral("TDACDatabase");

// Being noreturn, it may stand at the end of a function with a result, as in ServerSQLUpperCase.
[[noreturn]] void UnknownDatabaseType(const char *aOperation)
{
    throw ETraxoError(
        QStringLiteral("%1.%2: Unknown database type.").arg(ClassName, QLatin1String(aOperation)));
}

QStringList SystemShortMonthNames()
{
    QStringList names;
    const QLocale locale = QLocale::system();
    // Qt counts months from 1 while the list counts from 0, so January is at index 0.
    for (int month = 1; month <= 12; ++month)
        names << locale.monthName(month, QLocale::ShortFormat);
    return names;
}

} // namespace

QString QuotedSQLStr(const QString &aText)
{
    QString doubled = aText;
    // O'Neil becomes 'O''Neil', and an empty text becomes a pair of quotes.
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

TDACLiteralFormats TDACLiteralFormats::ForKind(TDACServerDBType aDBType)
{
    TDACLiteralFormats formats;
    formats.ShortMonthNames = SystemShortMonthNames();
    const QLocale system = QLocale::system();
    switch (aDBType) {
    // The unknown kind keeps empty date and time formats; only the month names are filled.
    case dtUnknown:
        break;
    case dtDBXInterBase:
    case dtDBXFirebirdEmbedded:
    case dtFDFirebirdEmbedded:
        // The right side is built completely before the assignment, so the month names read from
        // formats are still the ones set above.
        formats = {QLatin1Char('/'), QStringLiteral("yyyy/MM/dd"),
                   QLatin1Char(':'), QStringLiteral("hh:mm:ss.zzz"),
                   QLatin1Char('.'), formats.ShortMonthNames};
        break;
    case dtDBXOracle:
        formats = {QLatin1Char('/'), QStringLiteral("dd/MM/yyyy"),
                   QLatin1Char(':'), QStringLiteral("hh:mm:ss.zzz"),
                   QLatin1Char('.'), formats.ShortMonthNames};
        break;
    case dtDBXOpenODBCMSAccess:
        formats = {QLatin1Char('-'),
                   QStringLiteral("yyyy-MM-dd"),
                   QLatin1Char(':'),
                   QStringLiteral("hh:mm:ss.zzz"),
                   system.decimalPoint().at(0),
                   formats.ShortMonthNames};
        break;
    // The date and time patterns come from the system's locale, so the same moment can be written
    // differently on two machines.
    case dtDBXPostgreSQL: {
        const QString time = system.timeFormat(QLocale::LongFormat);
        const qsizetype colon = time.indexOf(QLatin1Char(':'));
        formats = {QLatin1Char('/'),
                   system.dateFormat(QLocale::ShortFormat),
                   colon >= 0 ? time.at(colon) : QLatin1Char(':'),
                   time,
                   QLatin1Char('.'),
                   formats.ShortMonthNames};
        break;
    }
    }
    return formats;
}

TDACLiterals::TDACLiterals() : TDACLiterals(dtUnknown) {}

TDACLiterals::TDACLiterals(TDACServerDBType aDBType)
    : FDBType(aDBType), FFormats(TDACLiteralFormats::ForKind(aDBType))
{
}

void TDACLiterals::SetDBType(TDACServerDBType aDBType)
{
    FDBType = aDBType;
    FFormats = TDACLiteralFormats::ForKind(aDBType);
}

void TDACLiterals::SetBoolTrue(const QString &aText)
{
    FBoolTrue = aText.trimmed();
    // The size is -1 until a setter runs. Setting "T" first gives 2, because the other text is
    // still "NO"; setting "F" next gives 1.
    FBoolSize = int(qMax(FBoolTrue.size(), FBoolFalse.size()));
}

void TDACLiterals::SetBoolFalse(const QString &aText)
{
    FBoolFalse = aText.trimmed();
    FBoolSize = int(qMax(FBoolTrue.size(), FBoolFalse.size()));
}

QString TDACLiterals::ServerBooleanToStr(bool aBool, bool aQuotedResult) const
{
    const QString text = aBool ? FBoolTrue : FBoolFalse;
    // Access compares booleans unquoted.
    if (aQuotedResult && FDBType != dtDBXOpenODBCMSAccess)
        return QuotedSQLStr(text);
    return text;
}

bool TDACLiterals::ServerStrToBoolean(const QString &aText) const
{
    TRAXO_ASSERT(!aText.trimmed().isEmpty(),
                 QStringLiteral("%1.ServerStrToBoolean: empty string").arg(ClassName));
    // Letter case is ignored but surrounding blanks are not: "yes" matches "YES", " yes" does not.
    // Whatever fails to match reads as false, without an error.
    return aText.toUpper() == FBoolTrue.toUpper();
}

QString TDACLiterals::ServerDateTimeToStr(const QDateTime &aDate, bool aQuotedResult) const
{
    if (FDBType == dtUnknown)
        UnknownDatabaseType("ServerDateTimeToStr");
    // For Firebird, 5 March 2024 at 14:07:09.250 gives 2024/03/05 14:07:09.250, and midnight gives
    // 2024/03/05.
    QString text = aDate.date().toString(FFormats.ShortDateFormat);
    // A date at midnight is written as a date only.
    if (aDate.time() != QTime(0, 0))
        text += QLatin1Char(' ') + aDate.time().toString(FFormats.LongTimeFormat);
    if (FDBType == dtDBXOpenODBCMSAccess) {
        // A text as long as the pattern yyyy-MM-dd, ten characters, has no time part yet. Midnight
        // of 5 March 2024 thus ends as {ts '2024-03-05 00:00:00'}, quoted whatever aQuotedResult
        // says.
        if (text.size() == FFormats.ShortDateFormat.size())
            text += QLatin1String(" 00:00:00");
        return QStringLiteral("{ts %1}").arg(QuotedSQLStr(text));
    }
    return aQuotedResult ? QuotedSQLStr(text) : text;
}

QString TDACLiterals::ServerFloatToStr(double aFloat, bool aQuotedResult) const
{
    if (FDBType == dtUnknown)
        UnknownDatabaseType("ServerFloatToStr");
    // Up to 15 significant digits, the shortest form that carries them.
    QString text = QString::number(aFloat, 'g', 15);
    // Access gets the number in the system's notation and unquoted, regardless of aQuotedResult.
    if (FDBType == dtDBXOpenODBCMSAccess)
        return QLocale::system().toString(aFloat, 'g', 15);
    if (FFormats.DecimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), FFormats.DecimalSeparator);
    return aQuotedResult ? QuotedSQLStr(text) : text;
}

QString TDACLiterals::ServerSQLUpperCase(const QString &aExpression) const
{
    switch (FDBType) {
    case dtDBXInterBase:
    case dtDBXFirebirdEmbedded:
    case dtFDFirebirdEmbedded:
    case dtDBXOracle:
    case dtDBXPostgreSQL:
        return QStringLiteral("UPPER(%1)").arg(aExpression);
    case dtDBXOpenODBCMSAccess:
        return QStringLiteral("UCASE(%1)").arg(aExpression);
    case dtUnknown:
        break;
    }
    // Reached with dtUnknown; the kinds handled above have returned by now.
    UnknownDatabaseType("ServerSQLUpperCase");
}

QString TDACLiterals::ServerDateTimeToDateStr(const QDateTime &aDate,
                                              TDACServerDBType aTargetServerDBType) const
{
    if (aTargetServerDBType != dtDBXOracle)
        throw ETraxoError(QStringLiteral("TDACDatabase.ServerDateTimeToDateStr: Unknown database type."));
    // A separate Oracle object supplies the formats, so this object's own kind plays no part.
    // Midnight of 5 March 2024 gives to_date('05/03/2024', 'dd/MM/yyyy').
    const TDACLiterals oracle(dtDBXOracle);
    return QStringLiteral("to_date(%1, %2)")
        .arg(oracle.ServerDateTimeToStr(aDate, true), QuotedSQLStr(oracle.Formats().ShortDateFormat));
}
