#pragma once
// The text of a variation table: UTF-8 with or without a byte-order mark, a
// header row, fields separated by "," or ";" (whichever the header row holds
// more of), a field in double quotes may hold the separator and doubled
// quotes. Blank lines are skipped; every record keeps its line number.

#include <QList>
#include <QString>
#include <QStringList>

struct TTableRecord {
    int LineNumber = 0; // 1 is the first line of the file
    QStringList Fields; // trimmed
};

struct TTableText {
    QChar Separator;
    QList<TTableRecord> Records; // the header row first
};

// Raises ETraxoError naming the file when it cannot be read or holds no header row.
TTableText ReadTableText(const QString &aPath);
// The fields of one line.
QStringList SplitTableLine(const QString &aLine, QChar aSeparator);
