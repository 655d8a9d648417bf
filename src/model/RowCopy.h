#pragma once
// The shared step of the editors' copy commands: a new row appended with
// given column values and LOCKED "No", posted with the data module's table
// protection lifted. A refused post leaves no half-made row in insert state
// and the protection restored.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TdmVados;
class TTableDataset;

using TColumnValues = QList<QPair<QString, QVariant>>;

// Every column of the current row.
TColumnValues CurrentValues(const TTableDataset &aDataset);
void SetColumnValue(TColumnValues &aValues, const QString &aColumn, const QVariant &aValue);
void AppendCopiedRow(TdmVados &aDM, TTableDataset &aDataset, const TColumnValues &aValues);
