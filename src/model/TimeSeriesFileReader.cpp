/*
 * Turns a text file into numbered data lines whose words are converted to numbers, dates and
 * codes. NextDataLine drives the reading: NextLine cuts one line out of FBuffer and calls
 * ReadBlock whenever the line's end is not yet there, and the decoded line then goes to FParse.
 * The word methods work on the line FParse holds, so NextDataLine must have returned true before
 * they are used. Conversion errors end in RaiseConvertError, which adds the line number and an
 * excerpt of the line.
 */
#include "TimeSeriesFileReader.h"

#include "Exceptions.h"
#include "PlausibleRanges.h"
#include "TextUtils.h"

#include <cmath>

namespace
{

const QChar Quote = QLatin1Char('\'');
const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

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

// A path that names no regular file is refused before anything is read from it.
[[noreturn]] void RaiseNotRegular(const QString &aFileName, const QString &aWhere, TFileType aType)
{
    throw ETraxoError(
        QStringLiteral("Cannot access file \"%1\" from %2.\r\r(ExceptionMessage=\"\"%1\" is %3, "
                       "not a regular file; choose a text file\")")
            .arg(aFileName, aWhere, FileTypeText(aType)));
}

QString RangeNumber(double aValue)
{
    // Fifteen digits show a limit as it was written: 0.1 stays "0.1", and 1234567 does not shrink
    // to "1.23457e+06" as with the default of six.
    return QString::number(aValue, 'g', 15);
}

} // namespace

// A block size below 1 is raised to 1, since a read that yields no bytes counts as the end of the
// file.
TTimeSeriesFileReader::TTimeSeriesFileReader(const QString &aFileName, const QString &aWhere,
                                             qsizetype aBlockSize)
    : FFileName(aFileName), FWhere(aWhere), FBlockSize(qMax<qsizetype>(aBlockSize, 1))
{
    TFileType type = TFileType::Regular;
    if (const int error = FFile.OpenRegularRead(aFileName, type))
        RaiseUnreadable(aFileName, aWhere, QStringLiteral("Cannot open file \"%1\"").arg(aFileName), error);
    if (type != TFileType::Regular)
        RaiseNotRegular(aFileName, aWhere, type);
    FSize = FFile.Size();
    FParse.SetSeparators(QStringLiteral(" "));
    FParse.SetQuoteChar(QString(Quote));
}

void TTimeSeriesFileReader::ReadBlock()
{
    // Only the bytes of the unfinished line are kept. As NextLine refuses a long line before it
    // reads on, the buffer stays within about MaxLineLength plus one block.
    FBuffer.remove(0, FBufferStart);
    FBufferStart = 0;
    QByteArray block;
    if (const int error = FFile.Read(block, FBlockSize))
        RaiseUnreadable(FFileName, FWhere, QStringLiteral("Read error on \"%1\"").arg(FFileName), error);
    // The end is known only from a read that brings nothing; a block shorter than FBlockSize does
    // not count as the end.
    FEndOfFile = block.isEmpty();
    FBuffer += block;
}

bool TTimeSeriesFileReader::NextLine(QByteArray &aLine)
{
    for (;;) {
        const char *data = FBuffer.constData();
        const qsizetype size = FBuffer.size();
        qsizetype end = FBufferStart;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        const qsizetype length = end - FBufferStart;
        // Tested before more is read, so a file without line ends stops here instead of filling
        // the memory.
        if (length > MaxLineLength) {
            // NextDataLine counts a line only after NextLine has returned, so the refused line is
            // counted here. The message is built on the spot because FParse still holds an earlier
            // line, which LineLocation would quote.
            ++FLineNumber;
            const QString start = QString::fromLatin1(data + FBufferStart, QuotedCharacters + 1);
            throw EConvertError(QStringLiteral("Line %1 is longer than %2 characters; a time-series file "
                                               "holds short lines of words (Line %1: %3)")
                                    .arg(FLineNumber)
                                    .arg(MaxLineLength)
                                    .arg(QuotedText(start)));
        }
        // Without the line's end in the buffer, or with a CR that may be the first half of CR LF, read on.
        const bool needMore = end == size || (data[end] == '\r' && end + 1 == size);
        // With "ab" and CR at the end of one block and LF at the start of the next, returning at
        // once would make that LF an extra empty line and put later line numbers off by one. The
        // scan restarts at FBufferStart, because ReadBlock moves the bytes.
        if (needMore && !FEndOfFile) {
            ReadBlock();
            continue;
        }
        // Text after the last line end is still returned as a line; only an empty rest ends the
        // file.
        if (end == size && length == 0)
            return false;
        aLine = FBuffer.mid(FBufferStart, length);
        qsizetype next = end;
        if (next < size) // past CR LF, LF or a lone CR
            next += (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
        // Line ends count too: "abc" with CR LF moves the position by 5, not 3.
        FPosition += next - FBufferStart;
        FBufferStart = next;
        return true;
    }
}

bool TTimeSeriesFileReader::NextDataLine()
{
    QByteArray line;
    while (true) {
        // Taken before the line is counted, so the byte-order mark is looked for on the file's
        // first line only, even if that line is then skipped.
        const bool first = FLineNumber == 0;
        if (!NextLine(line))
            return false;
        ++FLineNumber;
        if (first && line.startsWith(Utf8ByteOrderMark)) {
            // The mark says the file is UTF-8: its codes read as they were written.
            line.remove(0, Utf8ByteOrderMark.size());
            FUtf8 = true;
        }
        // Skipped lines are already in FLineNumber, which keeps it equal to the line number in the
        // file, while FDataLines leaves them out. A line of blanks is not empty and passes as a
        // data line.
        if (line.isEmpty() || line.front() == '*')
            continue;
        FParse.SetLine(FUtf8 ? QString::fromUtf8(line) : QString::fromLatin1(line));
        ++FDataLines;
        return true;
    }
}

QString TTimeSeriesFileReader::Word(int aIndex) const
{
    // The rest of the line, which still has its quotes, tells whether the word was quoted. So
    // 'a''b' reads as a'b, while an unquoted word keeps its doubled quotes.
    QString word = FParse.GetWord(aIndex);
    // A code written with its inner quotes doubled, as the weather files write it, reads back as itself.
    if (FParse.GetWordsFrom(aIndex).startsWith(Quote))
        word.replace(QStringLiteral("''"), QString(Quote));
    return word;
}

int TTimeSeriesFileReader::IntegerWord(int aIndex) const
{
    return NumberWord(aIndex, "integer", [](const QString &aWord, bool *aOk) { return aWord.toInt(aOk); });
}

double TTimeSeriesFileReader::FloatWord(int aIndex) const
{
    return NumberWord(aIndex, "floating point", [](const QString &aWord, bool *aOk) {
        const double value = aWord.toDouble(aOk);
        *aOk = *aOk && std::isfinite(value);
        return value;
    });
}

double TTimeSeriesFileReader::FloatWordWithin(int aIndex, const char *aColumn,
                                              const TPlausibleRange &aRange) const
{
    const double value = FloatWord(aIndex);
    if (!aRange.Holds(value))
        RaiseOutsideRange(aIndex, aColumn, aRange);
    return value;
}

int TTimeSeriesFileReader::IntegerWordWithin(int aIndex, const char *aColumn,
                                             const TPlausibleRange &aRange) const
{
    const int value = IntegerWord(aIndex);
    if (!aRange.Holds(value))
        RaiseOutsideRange(aIndex, aColumn, aRange);
    return value;
}

QDate TTimeSeriesFileReader::DateOfWords(int aDayIndex) const
{
    const int day = IntegerWord(aDayIndex);
    const int month = IntegerWord(aDayIndex + 1);
    const int year = IntegerWord(aDayIndex + 2);
    const QDate date(year, month, day);
    // QDate refuses days such as 30 February but accepts years before 1, so the year is tested
    // separately. Years are taken literally: 99 is the year 99, not 1999.
    if (!date.isValid() || year < 1)
        RaiseConvertError(
            QStringLiteral("Invalid date: day %1, month %2, year %3").arg(day).arg(month).arg(year));
    return date;
}

QString TTimeSeriesFileReader::LineLocation() const
{
    return QStringLiteral("Line %1: %2").arg(FLineNumber).arg(QuotedText(Line()));
}

void TTimeSeriesFileReader::RaiseConvertError(const QString &aText) const
{
    throw EConvertError(aText + QStringLiteral(" (") + LineLocation() + QLatin1Char(')'));
}

void TTimeSeriesFileReader::RaiseOutsideRange(int aIndex, const char *aColumn,
                                              const TPlausibleRange &aRange) const
{
    // Quotes the word as it stands in the file, not the converted value, so it can be searched for
    // there.
    RaiseConvertError(QStringLiteral("%1 '%2' is outside the plausible range of %3, %4 to %5 %6")
                          .arg(QLatin1String(aColumn), QuotedText(FParse.GetWord(aIndex)),
                               QLatin1String(aRange.Quantity), RangeNumber(aRange.Low),
                               RangeNumber(aRange.High), QLatin1String(aRange.Unit)));
}

QString TTimeSeriesFileReader::QuotedText(const QString &aText)
{
    return PrintableExcerpt(aText, QuotedCharacters);
}
