/*
 * Tests, cuts and escapes short texts, and quotes a date for SQL; the routines share no state.
 */
#include "TextUtils.h"

#include "DateTexts.h"

bool HasNonAscii(const QString &aText)
{
    return std::any_of(aText.begin(), aText.end(), [](QChar c) { return c.unicode() > 127; });
}

QString StripNonAscii(const QString &aText)
{
    QString result;
    result.reserve(aText.size());
    for (QChar c : aText)
        if (c.unicode() < 128)
            result += c;
    return result;
}

QString RemoveExtension(const QString &aName)
{
    // Only the last dot counts: "runs.tar.gz" gives "runs.tar", and ".ttt" gives an empty text.
    const qsizetype dot = aName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? aName : aName.left(dot);
}

QString PrintableExcerpt(const QString &aText, int aMaxChars)
{
    QString result;
    const qsizetype kept = qMin<qsizetype>(aText.size(), qMax(aMaxChars, 0));
    result.reserve(kept + 3);
    for (qsizetype i = 0; i < kept; ++i) {
        const char16_t code = aText.at(i).unicode();
        // Two hex digits suffice, as the highest code escaped is 9F; code 27 becomes "\x1b". The
        // limit counts source characters, so the result can be longer than aMaxChars.
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            result += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else
            result += aText.at(i);
    }
    if (kept < aText.size())
        result += QStringLiteral("...");
    return result;
}

QString SqlDateLiteral(const QDate &aDate)
{
    return QLatin1Char('\'') + YearMonthDayText(aDate, QStringLiteral("-")) + QLatin1Char('\'');
}
