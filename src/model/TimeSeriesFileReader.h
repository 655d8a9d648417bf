#pragma once
// Reads a time-series import file: 8-bit text, lines ended by CR LF, LF or a
// lone CR; a file that starts with the UTF-8 byte-order mark is read as UTF-8
// after it. Empty lines and lines starting with "*" are skipped; every other
// line is a data line, split into words at blanks with the single quote as
// quote character, so a quoted code may hold blanks.
//
//   TTimeSeriesFileReader reader(path, where);   // EInOutError when unreadable
//   while (reader.NextDataLine()) {
//       if (reader.WordCount() != 4) ...
//       const QDate date = reader.DateOfWords(0); // day, month, year
//       const double level = reader.FloatWord(3);
//   }
//
// Only regular files are read, streamed in blocks with a limit on the length
// of a line, so a named pipe, a device or a file of one endless line cannot
// block the import or fill the memory. The conversions raise EConvertError
// whose message names the line number and quotes the line, at most 80
// characters of it with control characters escaped, so a failure deep in a
// long file can be found and a binary file prints nothing a terminal obeys.

#include "LineParse.h"
#include "PosixFile.h"

#include <QByteArray>
#include <QDate>
#include <QString>

struct TPlausibleRange;

class TTimeSeriesFileReader
{
public:
    // Longer lines are refused: a data line takes about a hundred characters.
    static constexpr qsizetype MaxLineLength = 4096;
    // How many characters of a line or a word a message quotes.
    static constexpr int QuotedCharacters = 80;

    // Bytes read from the file at once.
    static constexpr qsizetype DefaultBlockSize = 64 * 1024;

    // Opens the file; one that cannot be opened raises EInOutError (message: the file, aWhere,
    // what failed and the system's text and code), a path that names no regular file (a folder,
    // a named pipe, a device) ETraxoError, before anything is read. aBlockSize: the bytes read at
    // once (small ones let the tests put line ends across the blocks' borders).
    TTimeSeriesFileReader(const QString &aFileName, const QString &aWhere,
                          qsizetype aBlockSize = DefaultBlockSize);

    // Moves to the next data line; false at the end of the file. A line longer than
    // MaxLineLength raises EConvertError, a read error EInOutError.
    bool NextDataLine();

    int LineNumber() const { return FLineNumber; } // of the current line, from 1
    int DataLineCount() const { return FDataLines; }
    const QString &Line() const { return FParse.Line(); }
    qint64 Position() const { return FPosition; } // bytes read so far
    qint64 Size() const { return FSize; }         // of the file when it was opened

    int WordCount() const { return FParse.Count(); }
    // Word aIndex (from 0) without its quotes; doubled quotes inside a quoted word count once.
    QString Word(int aIndex) const;
    int IntegerWord(int aIndex) const;
    // A finite number: "nan" and "inf" are refused like any other text that is no number.
    double FloatWord(int aIndex) const;
    // Word aIndex as a number within aRange; aColumn names it in the refusal.
    double FloatWordWithin(int aIndex, const char *aColumn, const TPlausibleRange &aRange) const;
    int IntegerWordWithin(int aIndex, const char *aColumn, const TPlausibleRange &aRange) const;
    // The date of the words day, month and year from aDayIndex on.
    QDate DateOfWords(int aDayIndex) const;

    // "Line 12: <the line>", the locator every conversion error carries.
    QString LineLocation() const;
    // Raises EConvertError with aText followed by the locator.
    [[noreturn]] void RaiseConvertError(const QString &aText) const;

private:
    // Drops the bytes before FBufferStart and appends the next block; sets FEndOfFile at the end.
    void ReadBlock();
    // The next line's bytes (without its end) from FBuffer; false at the end of the file.
    bool NextLine(QByteArray &aLine);
    [[noreturn]] void RaiseOutsideRange(int aIndex, const char *aColumn, const TPlausibleRange &aRange) const;
    // Word aIndex converted by aConvert (Qt's "." conversions); aTypeName names the type in the error.
    template <class TConvert> auto NumberWord(int aIndex, const char *aTypeName, TConvert aConvert) const
    {
        bool ok = false;
        const QString word = FParse.GetWord(aIndex);
        const auto value = aConvert(word, &ok);
        if (!ok)
            RaiseConvertError(QStringLiteral("'%1' is not a valid %2 value")
                                  .arg(QuotedText(word), QLatin1String(aTypeName)));
        return value;
    }
    static QString QuotedText(const QString &aText);

    QString FFileName;
    QString FWhere;
    TPosixFile FFile;
    qsizetype FBlockSize;
    qint64 FSize = 0;
    QByteArray FBuffer; // bytes read and not yet split into lines, from FBufferStart on
    qsizetype FBufferStart = 0;
    bool FEndOfFile = false;
    bool FUtf8 = false; // the file started with the UTF-8 byte-order mark
    qint64 FPosition = 0;
    int FLineNumber = 0;
    int FDataLines = 0;
    TLineParse FParse;
};
