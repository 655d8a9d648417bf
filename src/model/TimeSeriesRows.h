#pragma once
// One data line of an import file as the row the import inserts: the date,
// the hour of hourly weather and the values, every number finite and within
// its plausible range (PlausibleRanges.h), the hours of one file numbered
// either 0 to 23 or 1 to 24. No database: the import and the reader's fuzz
// target both read their rows here.
//
//   TTimeSeriesRowReader rows(TimeSeriesImportKind(tkMeteoDaily));
//   while (reader.NextDataLine()) {
//       const TTimeSeriesRow &row = rows.Read(reader); // EConvertError naming the line
//       ... row.Date, row.Hour, row.Values[i]
//   }

#include "TimeSeriesImport.h"

#include <QDate>
#include <QList>

class TTimeSeriesFileReader;

struct TTimeSeriesRow {
    QDate Date;
    int Hour = -1;        // hourly weather only
    QList<double> Values; // in the order of the kind's value columns
};

class TTimeSeriesRowReader
{
public:
    explicit TTimeSeriesRowReader(const TTimeSeriesImportKind &aKind) : FKind(aKind) {}

    // The reader's current line, whose word count the caller has checked. A value that
    // is no number, lies outside its range, or an hour that mixes the two numberings
    // raises EConvertError with the reader's line locator.
    const TTimeSeriesRow &Read(const TTimeSeriesFileReader &aReader);

private:
    void CheckHourNumbering(const TTimeSeriesFileReader &aReader);

    const TTimeSeriesImportKind &FKind;
    TTimeSeriesRow FRow;
    int FHourZeroLine = 0; // the first line with hour 0 (hours 0 to 23), 0 while none
    int FHour24Line = 0;   // the first line with hour 24 (hours 1 to 24), 0 while none
};
