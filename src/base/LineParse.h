#pragma once
// Splits a line into words at a set of separator characters, honouring a
// quote character: separators inside quotes belong to the word. By default
// runs of separators act as one; with SeparateRepetitive every separator
// delimits a word, so empty fields become empty words.
//
//   TLineParse parse;
//   parse.SetLine("x,\"y,z\"");   // words x and y,z

#include "NumberLists.h"

#include <QString>

class TLineParse
{
public:
    static constexpr const char *ClassName = "TLineParse";

    TLineParse();

    const QString &Separators() const { return FSeparators; }
    // Not empty, and without the quote character.
    void SetSeparators(const QString &aSeparators);
    const QString &QuoteChar() const { return FQuoteChar; }
    // Exactly one character, not a separator.
    void SetQuoteChar(const QString &aQuoteChar);
    bool SeparateRepetitive() const { return FSeparateRepetitive; }
    // Takes effect with the next SetLine.
    void SetSeparateRepetitive(bool aValue) { FSeparateRepetitive = aValue; }

    const QString &Line() const { return FLine; }
    // Stores the line and splits it.
    void SetLine(const QString &aLine);

    int Count() const { return FBeginList.Count(); }
    // Word aID (from 0), trimmed, without one leading and one trailing quote.
    QString GetWord(int aID) const;
    // The rest of the line from word aID on, trimmed, quotes kept.
    QString GetWordsFrom(int aID) const;

private:
    void CheckID(int aID, const char *aRoutine) const;

    QString FSeparators;
    QString FQuoteChar;
    QString FLine;
    TIntegerList FBeginList; // 1-based first position of each word, -1 for an empty word
    TIntegerList FEndList;   // 1-based last position of each word, -1 for an empty word
    bool FSeparateRepetitive = false;
};
