#pragma once
// The five time-series imports of the data module, described as data: the
// file's words, the target and owner tables, and the texts that differ.
// TdmVados runs them (DataModuleImports.cpp); one reader serves them all.

#include "PlausibleRanges.h"

#include <QString>

#include <span>

enum TTimeSeriesKind { tkMeteoDaily, tkMeteoHourly, tkIrrigation, tkGroundWater, tkPressureHead };

struct TTimeSeriesImportKind {
    const char *Operation; // the data module's operation, for error messages
    const char *Title;     // the open-file dialog and the progress
    const char *TargetTable;
    const char *OwnerTable;
    const char *CodeColumn;
    bool CodeInFile; // station and scheme: the first word of each line; locations: given by the caller
    int HourWord;    // -1: no MHOUR
    int DayWord;     // day, month and year from here; the values follow
    std::span<const TPlausibleColumn> ValueColumns; // with the range each value must lie in
    const char *NotDefined;                         // "%1": the code
    const char *Predefined;                         // "%1": the code
    const char *CodeChanged; // the warning for a line naming another code; empty for locations
    int WordCount() const { return DayWord + 3 + int(ValueColumns.size()); }
};

const TTimeSeriesImportKind &TimeSeriesImportKind(TTimeSeriesKind aKind);

// The explanation shown as confirmation before the import, lines joined by "\r";
// aLocationCode is named by the location imports.
QString TimeSeriesExplanation(TTimeSeriesKind aKind, const QString &aLocationCode);

// "INSERT INTO <target> (<code>, MDATE[, MHOUR], <values>) VALUES (?, ...)".
QString TimeSeriesInsertSQL(const TTimeSeriesImportKind &aKind);

// The filter of the open-file dialog: text files, then all files.
QString TimeSeriesFileFilter();
