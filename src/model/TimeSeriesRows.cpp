/*
 * Turns the reader's current line into a typed row by the word positions of one import kind, and
 * remembers across lines which hour numbering was met, so each file needs its own row reader.
 */
#include "TimeSeriesRows.h"

#include "TimeSeriesFileReader.h"

// Returns the one row that the next call overwrites; copy what has to last longer.
const TTimeSeriesRow &TTimeSeriesRowReader::Read(const TTimeSeriesFileReader &aReader)
{
    FRow.Date = aReader.DateOfWords(FKind.DayWord);
    if (FKind.HourWord >= 0) {
        FRow.Hour = aReader.IntegerWordWithin(FKind.HourWord, "MHOUR", PlausibleRanges::Hour);
        CheckHourNumbering(aReader);
    }
    FRow.Values.resize(FKind.ValueColumns.size());
    for (qsizetype value = 0; value < FRow.Values.size(); ++value) {
        const TPlausibleColumn &column = FKind.ValueColumns[value];
        FRow.Values[value] =
            aReader.FloatWordWithin(FKind.DayWord + 3 + int(value), column.Column, column.Range);
    }
    return FRow;
}

void TTimeSeriesRowReader::CheckHourNumbering(const TTimeSeriesFileReader &aReader)
{
    if (FRow.Hour == 0 && FHourZeroLine == 0)
        FHourZeroLine = aReader.LineNumber();
    if (FRow.Hour == 24 && FHour24Line == 0)
        FHour24Line = aReader.LineNumber();
    if (FHourZeroLine && FHour24Line)
        aReader.RaiseConvertError(
            QStringLiteral("MHOUR %1 after hour %2 on line %3: a file numbers its hours 0 to 23 or 1 to 24")
                .arg(FRow.Hour)
                .arg(FRow.Hour == 0 ? 24 : 0)
                .arg(qMin(FHourZeroLine, FHour24Line)));
}
