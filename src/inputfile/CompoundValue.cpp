/*
 * Normalises number texts in passes that share no state. The separator goes in first so the
 * clean-up gets a marked mantissa, and again last because the clean-up drops a separator with no
 * digits left behind it. An empty text or one that is no number leaves as EConvertError.
 */
#include "CompoundValue.h"

#include "Exceptions.h"

namespace
{

const QChar Separator = QLatin1Char('.');

QString RoutineError(const QString &aText, const char *aRoutine = "CleanFloatStr")
{
    return QStringLiteral("SpecialNumberFormatting.%1 : ").arg(QLatin1String(aRoutine)) + aText;
}

} // namespace

qsizetype PosExponent(const QString &aText)
{
    const qsizetype upper = aText.indexOf(QLatin1Char('E'));
    return upper >= 0 ? upper : aText.indexOf(QLatin1Char('e'));
}

QString AddDecimalSeparator(const QString &aText)
{
    // A missing library attribute arrives empty; a separator added to it would hide that.
    if (aText.isEmpty())
        throw EConvertError(RoutineError(QStringLiteral("Empty string"), "AddDecimalSeparator"));
    if (aText.contains(Separator))
        return aText;
    const qsizetype exponent = PosExponent(aText);
    if (exponent < 0)
        return aText + Separator;
    QString result = aText;
    // The exponent moves right by one, so "1e-5" becomes "1.e-5".
    result.insert(exponent, Separator);
    return result;
}

QString CleanFloatStr(const QString &aText)
{
    if (aText.isEmpty())
        throw EConvertError(RoutineError(QStringLiteral("Empty string")));
    bool ok = false;
    aText.trimmed().toDouble(&ok);
    if (!ok)
        throw EConvertError(
            RoutineError(QStringLiteral("string \"%1\" cannot be decoded into a float").arg(aText)));

    QString mantissa = aText.trimmed().toUpper();
    if (mantissa.startsWith(Separator))
        mantissa.prepend(QLatin1Char('0'));
    QString exponent;
    const qsizetype at = mantissa.indexOf(QLatin1Char('E'));
    if (at >= 0) {
        exponent = mantissa.mid(at);
        mantissa.truncate(at);
    }
    // Without a separator the loop that strips trailing zeros would shorten "100" to "1".
    if (!mantissa.contains(Separator))
        mantissa += Separator;
    // A sign stays in front; leading zeros go except the one before the separator.
    QString sign;
    if (mantissa.startsWith(QLatin1Char('-')) || mantissa.startsWith(QLatin1Char('+'))) {
        sign = mantissa.left(1);
        mantissa.remove(0, 1);
    }
    // Keeps one zero before the separator: "007.50" becomes "7.50" here, but "0.5" stays.
    while (mantissa.size() > 1 && mantissa.startsWith(QLatin1Char('0')) && mantissa[1] != Separator)
        mantissa.remove(0, 1);
    while (mantissa.size() > 1 && mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.size() > 1 && mantissa.endsWith(Separator))
        mantissa.chop(1);
    return sign + mantissa + exponent;
}

QString FormatCompoundValue(const QString &aText)
{
    // "10" runs as "10.", "10", "10."; "1e-5" as "1.e-5", "1E-5", "1.E-5".
    return AddDecimalSeparator(CleanFloatStr(AddDecimalSeparator(aText)));
}
