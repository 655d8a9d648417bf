#pragma once
// Reads a time-series import file: 8-bit text, lines ended by CR LF, LF or a
// lone CR. Empty lines and lines starting with "*" are skipped; every other
// line is a data line, split into words at blanks with the single quote as
// quote character, so a quoted code may hold blanks.
//
//   TTimeSeriesFileReader reader(path);          // EInOutError when unreadable
//   while (reader.NextDataLine()) {
//       if (reader.WordCount() != 4) ...
//       const QDate date = reader.DateOfWords(0); // day, month, year
//       const double level = reader.FloatWord(3);
//   }
//
// The conversions raise EConvertError whose message names the line number and
// the line, so a failure deep in a long file can be found.

#include "LineParse.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class TTimeSeriesFileReader
{
public:
    // Reads the whole file; a file that cannot be opened or read raises
    // EInOutError carrying the system's text and code (message: the file and aWhere).
    TTimeSeriesFileReader(const QString &aFileName, const QString &aWhere);

    // Moves to the next data line; false at the end of the file.
    bool NextDataLine();

    int LineNumber() const { return FLineNumber; } // of the current line, from 1
    int DataLineCount() const { return FDataLines; }
    const QString &Line() const { return FParse.Line(); }
    qint64 Position() const { return FPosition; } // bytes read so far
    qint64 Size() const { return FContents.size(); }

    int WordCount() const { return FParse.Count(); }
    // Word aIndex (from 0) without its quotes; doubled quotes inside a quoted word count once.
    QString Word(int aIndex) const;
    int IntegerWord(int aIndex) const;
    double FloatWord(int aIndex) const;
    // The date of the words day, month and year from aDayIndex on.
    QDate DateOfWords(int aDayIndex) const;

    // "Line 12: <the line>", the locator every conversion error carries.
    QString LineLocation() const;

private:
    [[noreturn]] void RaiseConvertError(const QString &aText) const;
    // Word aIndex converted by aConvert (Qt's "." conversions); aTypeName names the type in the error.
    template <class TConvert> auto NumberWord(int aIndex, const char *aTypeName, TConvert aConvert) const
    {
        bool ok = false;
        const QString word = FParse.GetWord(aIndex);
        const auto value = aConvert(word, &ok);
        if (!ok)
            RaiseConvertError(
                QStringLiteral("'%1' is not a valid %2 value").arg(word, QLatin1String(aTypeName)));
        return value;
    }

    QByteArray FContents;
    qint64 FPosition = 0;
    int FLineNumber = 0;
    int FDataLines = 0;
    TLineParse FParse;
};
