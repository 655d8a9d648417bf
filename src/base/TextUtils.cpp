/*
 * Filters and cuts text by QChar code and by last dot, each function working on its argument
 * alone; an empty text passes through every text routine as empty.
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
    // Only the last dot counts: "runs.v2.fdb" becomes "runs.v2", and ".fdb" becomes an empty text.
    const qsizetype dot = aName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? aName : aName.left(dot);
}

QString SqlDateLiteral(const QDate &aDate)
{
    return QLatin1Char('\'') + YearMonthDayText(aDate, QStringLiteral("-")) + QLatin1Char('\'');
}
