#pragma once
// The values a new row of each table starts with (identifiers aside, which
// the data module draws itself). Dates of creation and change are today's
// date; every print-variable column of a new RUNPRINTVARIABLES row is "No".

#include <QList>
#include <QPair>
#include <QVariant>

class TTableDataset;

using TColumnValues = QList<QPair<QString, QVariant>>;

// The starting values of a new row of aTableName; empty for a table without any.
TColumnValues NewRowDefaults(const QString &aTableName);

// Writes NewRowDefaults into the dataset's row being inserted. A column the
// table does not have is skipped, so a template with fewer columns still works.
void ApplyNewRowDefaults(TTableDataset &aDataset);
