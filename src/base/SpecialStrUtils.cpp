/*
 * Tests, compares and cuts texts. One character test defines what is blank, both for the blank
 * tests and for TrimBlanks, so that they agree. Preconditions are checked on entry or per value,
 * with messages that start with the unit name.
 */
#include "SpecialStrUtils.h"

#include "Exceptions.h"

namespace
{

const QString KUnit = QStringLiteral("SpecialStrUtils_11");

bool IsBlankChar(QChar aChar)
{
    // Tab, CR and LF count as blank; the no-break space (code 160) does not.
    return aChar.unicode() <= ' ';
}

} // namespace

QString DeQuotedStr(const QString &aText)
{
    if (aText.isEmpty())
        throw ETraxoError(QStringLiteral("%1.DeQuotedStr: Empty string").arg(KUnit));
    // The size test keeps a lone quote, which both starts and ends its text, from being cut. Two
    // quotes alone give an empty text.
    if (aText.size() >= 2 && aText.startsWith(QLatin1Char('\'')) && aText.endsWith(QLatin1Char('\'')))
        return aText.mid(1, aText.size() - 2);
    return aText;
}

bool IsEmptyStr(const QString &aText)
{
    return aText.isEmpty();
}

bool IsFilledStr(const QString &aText)
{
    return !aText.isEmpty();
}

bool IsBlankStr(const QString &aText)
{
    // all_of is true for an empty range, which makes the empty text blank.
    return std::all_of(aText.begin(), aText.end(), IsBlankChar);
}

bool IsNotBlankStr(const QString &aText)
{
    return !IsBlankStr(aText);
}

QString TrimBlanks(const QString &aText)
{
    qsizetype first = 0;
    qsizetype last = aText.size() - 1;
    while (first <= last && IsBlankChar(aText[first]))
        ++first;
    // For a text of blanks only, first has already passed last, so this loop does not run and the
    // length below is 0.
    while (last >= first && IsBlankChar(aText[last]))
        --last;
    return aText.mid(first, last - first + 1);
}

QString SubStr(const QString &aText, int aFrom, int aTo)
{
    TRAXO_ASSERT(!aText.isEmpty(), QStringLiteral("%1.SubStr : Empty string").arg(KUnit));
    TRAXO_ASSERT(
        aFrom >= 1 && aFrom <= aText.size(),
        QStringLiteral("%1.SubStr : aFrom=%2 outside 1..%3").arg(KUnit).arg(aFrom).arg(aText.size()));
    TRAXO_ASSERT(aTo >= 1 && aTo <= aText.size(),
                 QStringLiteral("%1.SubStr : aTo=%2 outside 1..%3").arg(KUnit).arg(aTo).arg(aText.size()));
    TRAXO_ASSERT(aFrom <= aTo,
                 QStringLiteral("%1.SubStr : aFrom=%2 after aTo=%3").arg(KUnit).arg(aFrom).arg(aTo));
    // mid counts from 0 and takes a length: 2 to 4 of "ABCDE" becomes mid(1, 3) and gives "BCD".
    return aText.mid(aFrom - 1, aTo - aFrom + 1);
}

bool SameTextAny(const QString &aText, const QStringList &aValues, bool aNoCheck)
{
    bool found = false;
    for (const QString &value : aValues) {
        TRAXO_ASSERT(aNoCheck || IsNotBlankStr(value),
                     QStringLiteral("%1.SameTextAny : Blank value").arg(KUnit));
        // A hit does not end the loop, so the values after it are still checked for blanks.
        if (!found && aText.compare(value, Qt::CaseInsensitive) == 0)
            found = true;
    }
    return found;
}

bool ContainsAll(const QString &aText, const QStringList &aValues)
{
    if (IsBlankStr(aText))
        return false;
    for (const QString &value : aValues) {
        TRAXO_ASSERT(IsNotBlankStr(value), QStringLiteral("%1.ContainsAll : Blank value").arg(KUnit));
        // Case counts here, unlike in SameTextAny. The first value not found ends the loop, and
        // those after it are not checked.
        if (!aText.contains(value))
            return false;
    }
    return true;
}

QString Abbreviate(const QString &aText, int aMaxLength)
{
    // Lengths 1 to 3 leave no room for text before the dots; a length below 1 means no limit.
    TRAXO_ASSERT(
        aMaxLength < 1 || aMaxLength > 3,
        QStringLiteral("%1.Abbreviate : Cannot abbreviate to %2 characters").arg(KUnit).arg(aMaxLength));
    const QString trimmed = TrimBlanks(aText);
    // With 10, "ABCDEFGHIJKL" gives "ABCDEFG...". Otherwise the text comes back as passed, its
    // outer blanks included.
    if (aMaxLength > 3 && trimmed.size() > aMaxLength)
        return trimmed.left(aMaxLength - 3) + QStringLiteral("...");
    return aText;
}
