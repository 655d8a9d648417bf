#pragma once
// One row of a dataset: a value per column of the table (an invalid QVariant
// for NULL), and the conversion of what callers put into a column to the
// column's own type, so a row reads back the way the database returns it.

#include "TableSchema.h"

#include <QVariant>
#include <QVector>

using TRecord = QVector<QVariant>;

// An empty record of the schema's width: every column NULL.
TRecord EmptyRecord(const TTableSchema &aSchema);

// aValue as the type of column aColumn. NULL and (for non-text columns) an
// empty text become NULL; a text that is no number or date raises
// EConvertError naming the column.
QVariant CoerceToColumn(const TTableSchema &aSchema, int aColumn, const QVariant &aValue);

// The value a text typed for column aColumn stands for, the one rule of every field a user types
// into (a form's bound edit and a grid's cell): numbers with "." and no thousands separator, dates
// dd/mm/yyyy, an empty text NULL (empty in a text column). A text that does not read raises
// EConvertError "'0,5' is not a valid floating point value for field 'FACPRC'".
QVariant ColumnValueOfText(const TTableSchema &aSchema, int aColumn, const QString &aText);

// A value read from the driver, with the driver's typed nulls made plain NULL.
QVariant FromDriver(const QVariant &aValue);

// Required means present: NULL and an empty text both count as missing.
bool IsMissing(const QVariant &aValue);

// Exact comparison of two column values (texts compared exactly, NULL equals NULL only).
bool SameValue(const QVariant &aLeft, const QVariant &aRight);
