/*
 * Loads a whole text file on construction and hands out its data lines one at a time, split into
 * words at spaces. Callers repeat NextDataLine until it returns false and read the words of the
 * current line by index in between. An invalid date raises an error that quotes the line and its
 * number.
 */
#include "TimeSeriesFileReader.h"

#include "Exceptions.h"
#include "PosixFile.h"

namespace
{

const QChar Quote = QLatin1Char('\'');

// The import's form of an unreadable file: the file, the operation, what failed and the system's own words.
[[noreturn]] void RaiseUnreadable(const QString &aFileName, const QString &aWhere, const QString &aWhat,
                                  int aErrorCode)
{
    const QString system = SystemErrorText(aErrorCode);
    throw EInOutError(QStringLiteral("Cannot access file \"%1\" from %2.\r\r(ExceptionMessage=\"%3\", "
                                     "SysErrorMessage=\"%4\", ErrorCode=%5)")
                          .arg(aFileName, aWhere, aWhat, system)
                          .arg(aErrorCode),
                      system, aErrorCode);
}

} // namespace

TTimeSeriesFileReader::TTimeSeriesFileReader(const QString &aFileName, const QString &aWhere)
{
    TPosixFile file;
    // Zero means success; any other result is the error code passed on into the message.
    if (const int error = file.OpenRead(aFileName))
        RaiseUnreadable(aFileName, aWhere, QStringLiteral("Cannot open file \"%1\"").arg(aFileName), error);
    if (const int error = file.ReadAll(FContents))
        RaiseUnreadable(aFileName, aWhere, QStringLiteral("Read error on \"%1\"").arg(aFileName), error);
    FParse.SetSeparators(QStringLiteral(" "));
    FParse.SetQuoteChar(QString(Quote));
}

bool TTimeSeriesFileReader::NextDataLine()
{
    const qint64 size = FContents.size();
    while (FPosition < size) {
        const qint64 start = FPosition;
        qint64 end = start;
        while (end < size && FContents[end] != '\r' && FContents[end] != '\n')
            ++end;
        FPosition = end;
        // For "a", CR, LF, "b" the line ends at 1 and the position moves to 3; after a single CR
        // or LF it moves by one.
        if (FPosition < size) // past CR LF, LF or a lone CR
            FPosition += (FContents[end] == '\r' && end + 1 < size && FContents[end + 1] == '\n') ? 2 : 1;
        // Skipped lines count too, so the number in messages is the line's place in the file.
        ++FLineNumber;
        // The asterisk marks a comment only in the first column; a line of blanks is not empty and
        // counts as data.
        if (end == start || FContents[start] == '*')
            continue;
        FParse.SetLine(QString::fromLatin1(FContents.constData() + start, end - start));
        ++FDataLines;
        return true;
    }
    return false;
}

QString TTimeSeriesFileReader::Word(int aIndex) const
{
    // Only a word that starts with a quote in the line is changed: A''B inside quotes becomes A'B,
    // while an unquoted word keeps both.
    QString word = FParse.GetWord(aIndex);
    // A code written with its inner quotes doubled, as the weather files write it, reads back as itself.
    if (FParse.GetWordsFrom(aIndex).startsWith(Quote))
        word.replace(QStringLiteral("''"), QString(Quote));
    return word;
}

int TTimeSeriesFileReader::IntegerWord(int aIndex) const
{
    // toInt accepts whole numbers only, so 12.5 is reported through aOk as a failure.
    return NumberWord(aIndex, "integer", [](const QString &aWord, bool *aOk) { return aWord.toInt(aOk); });
}

double TTimeSeriesFileReader::FloatWord(int aIndex) const
{
    return NumberWord(aIndex, "floating point",
                      [](const QString &aWord, bool *aOk) { return aWord.toDouble(aOk); });
}

QDate TTimeSeriesFileReader::DateOfWords(int aDayIndex) const
{
    const int day = IntegerWord(aDayIndex);
    const int month = IntegerWord(aDayIndex + 1);
    const int year = IntegerWord(aDayIndex + 2);
    const QDate date(year, month, day);
    // QDate rejects 30 2 2021 but accepts negative years, hence the separate test of the year.
    if (!date.isValid() || year < 1)
        RaiseConvertError(
            QStringLiteral("Invalid date: day %1, month %2, year %3").arg(day).arg(month).arg(year));
    return date;
}

QString TTimeSeriesFileReader::LineLocation() const
{
    return QStringLiteral("Line %1: %2").arg(FLineNumber).arg(Line());
}

void TTimeSeriesFileReader::RaiseConvertError(const QString &aText) const
{
    throw EConvertError(aText + QStringLiteral(" (") + LineLocation() + QLatin1Char(')'));
}
