/*
 * Formats a double by rounding it to 15 significant digits and choosing fixed or scientific
 * notation from the rounded value's exponent.
 */
#include "FloatText.h"

#include <cmath>

QString FloatText(double aValue)
{
    // Negative zero also equals 0.0, so it is shown without a sign.
    if (aValue == 0.0)
        return QStringLiteral("0");
    if (!std::isfinite(aValue))
        return std::isnan(aValue) ? QStringLiteral("NAN")
                                  : (aValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // Round to 15 significant digits first, so the exponent is that of the shown value.
    const QString scientific = QString::number(aValue, 'e', 14);
    const qsizetype at = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(at + 1).toInt();
    if (exponent >= -5 && exponent < 15) {
        // For 1234.5 the exponent is 3, so 11 decimals are written and the zeros then trimmed.
        QString fixed = QString::number(aValue, 'f', qMax(0, 14 - exponent));
        if (fixed.contains(QLatin1Char('.'))) {
            while (fixed.endsWith(QLatin1Char('0')))
                fixed.chop(1);
            if (fixed.endsWith(QLatin1Char('.')))
                fixed.chop(1);
        }
        return fixed;
    }
    QString mantissa = scientific.left(at);
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    // Converting the exponent to a number has dropped its plus sign: "e+20" becomes "E20".
    return mantissa + QStringLiteral("E") + QString::number(exponent);
}
