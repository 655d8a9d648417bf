/*
 * Formats one number with QString::asprintf, but only after scanning the format by hand. Both
 * public functions pass the conversions they accept and a length modifier to one shared check,
 * which rebuilds the format around its single placeholder. The rebuilt text and the value then go
 * to asprintf, so the type the format asks for matches the argument.
 */
#include "FormatText.h"

#include "Exceptions.h"

namespace
{

// Returns aFormat with its single placeholder's conversion preceded by
// aLengthModifier; raises when there is not exactly one placeholder of the
// accepted conversions.
QByteArray CheckedFormat(const QString &aFormat, const char *aConversions, const char *aLengthModifier)
{
    const QByteArray format = aFormat.toLatin1();
    QByteArray result;
    int placeholders = 0;
    bool valid = true;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const char c = format[i];
        result += c;
        if (c != '%')
            continue;
        // "%%" prints a percent sign and takes no argument, so "%d%%" still counts as one
        // placeholder.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            result += format[++i];
            continue;
        }
        qsizetype j = i + 1;
        while (j < format.size() && QByteArrayView("-+ 0#").contains(format[j]))
            ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                ++j;
        }
        // Also catches a format that ends after "%", a "*" width, which would need a second
        // argument, and a length modifier such as the one in "%ld".
        if (j >= format.size() || !QByteArrayView(aConversions).contains(format[j])) {
            valid = false;
            break;
        }
        // With "ll" as the modifier, "%.10d" becomes "%.10lld", which fits a long long.
        result += format.mid(i + 1, j - i - 1);
        result += aLengthModifier;
        result += format[j];
        i = j;
        ++placeholders;
    }
    if (!valid || placeholders != 1)
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(aFormat));
    return result;
}

} // namespace

QString FormatInteger(const QString &aFormat, long long aValue)
{
    const QByteArray format = CheckedFormat(aFormat, "diuxX", "ll");
    return QString::asprintf(format.constData(), aValue);
}

QString FormatDouble(const QString &aFormat, double aValue)
{
    const QByteArray format = CheckedFormat(aFormat, "eEfgG", "");
    return QString::asprintf(format.constData(), aValue);
}
