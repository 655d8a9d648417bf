/*
 * Splits a line by recording where its words begin and end instead of storing the pieces. SetLine
 * scans the line once and fills two parallel position lists; the word getters cut their text from
 * the stored line on request. Set the separators and the quote character before SetLine, because
 * changing them later does not split the line again.
 */
#include "LineParse.h"

#include "Exceptions.h"
#include "SpecialStrUtils.h"

namespace
{

QString Message(const char *aRoutine, const QString &aText)
{
    return QStringLiteral("%1.%2 : %3")
        .arg(QLatin1String(TLineParse::ClassName), QLatin1String(aRoutine), aText);
}

} // namespace

TLineParse::TLineParse() : FSeparators(QStringLiteral(",")), FQuoteChar(QStringLiteral("\"")) {}

void TLineParse::SetSeparators(const QString &aSeparators)
{
    TRAXO_ASSERT(!aSeparators.isEmpty(), Message("SetSeparators", QStringLiteral("Empty separators")));
    TRAXO_ASSERT(!aSeparators.contains(FQuoteChar),
                 Message("SetSeparators", QStringLiteral("Separators contain the quote character")));
    FSeparators = aSeparators;
}

void TLineParse::SetQuoteChar(const QString &aQuoteChar)
{
    TRAXO_ASSERT(aQuoteChar.size() == 1,
                 Message("SetQuoteChar", QStringLiteral("Quote character must be exactly one character")));
    TRAXO_ASSERT(!FSeparators.contains(aQuoteChar),
                 Message("SetQuoteChar", QStringLiteral("Quote character is one of the separators")));
    FQuoteChar = aQuoteChar;
}

void TLineParse::SetLine(const QString &aLine)
{
    FLine = aLine;
    FBeginList.Clear();
    FEndList.Clear();

    // Boundary positions, 1-based, with 0 before the line and size + 1 after it. The line "a,,b"
    // gives 0, 2, 3, 5, so the words are 1..1, an empty field and 4..4.
    TIntegerList separators;
    separators.Add(0);
    const QChar quote = FQuoteChar.at(0);
    bool insideQuotes = false;
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine[i];
        // Quotes toggle the state, so after an unclosed quote no separator splits the rest of the
        // line.
        if (c == quote)
            insideQuotes = !insideQuotes;
        else if (!insideQuotes && FSeparators.contains(c))
            separators.Add(static_cast<int>(i + 1));
    }
    separators.Add(static_cast<int>(aLine.size() + 1));

    // An empty line has no words, not one empty word.
    if (aLine.isEmpty())
        return;
    for (int k = 1; k < separators.Count(); ++k) {
        const int first = separators.Items(k - 1) + 1;
        const int last = separators.Items(k) - 1;
        if (first <= last) {
            FBeginList.Add(first);
            FEndList.Add(last);
        } else if (FSeparateRepetitive) {
            // Neighbouring boundaries enclose nothing; the -1 pair keeps the empty field's place
            // in the word count.
            FBeginList.Add(-1);
            FEndList.Add(-1);
        }
    }
}

void TLineParse::CheckID(int aID, const char *aRoutine) const
{
    TRAXO_ASSERT(aID >= 0 && aID < Count(),
                 Message(aRoutine, QStringLiteral("Word %1 outside 0..%2").arg(aID).arg(Count() - 1)));
}

QString TLineParse::GetWord(int aID) const
{
    CheckID(aID, "GetWord");
    const int first = FBeginList.Items(aID);
    if (first < 0)
        return QString();
    // The positions are 1-based while mid counts from 0, hence the - 1. Trimming comes first so
    // that blanks outside the quotes do not hide them; blanks inside the quotes stay.
    QString word = TrimBlanks(FLine.mid(first - 1, FEndList.Items(aID) - first + 1));
    if (word.startsWith(FQuoteChar))
        word.remove(0, 1);
    if (word.endsWith(FQuoteChar))
        word.chop(1);
    return word;
}

QString TLineParse::GetWordsFrom(int aID) const
{
    CheckID(aID, "GetWordsFrom");
    const int first = FBeginList.Items(aID);
    if (first < 0)
        return QString();
    return TrimBlanks(FLine.mid(first - 1));
}
