/*
 * Reads the current row of a dataset into a list of column and value pairs, lets a caller change
 * pairs in it, and writes the list into a newly appended row.
 */
#include "RowCopy.h"

#include "DataModule.h"

TColumnValues CurrentValues(const TTableDataset &aDataset)
{
    TColumnValues values;
    for (const QString &column : aDataset.Schema().Columns)
        values.append({column, aDataset.Value(column)});
    return values;
}

void SetColumnValue(TColumnValues &aValues, const QString &aColumn, const QVariant &aValue)
{
    for (auto &[column, value] : aValues)
        if (column.compare(aColumn, Qt::CaseInsensitive) == 0) {
            value = aValue;
            return;
        }
    aValues.append({aColumn, aValue});
}

void AppendCopiedRow(TdmVados &aDM, TTableDataset &aDataset, const TColumnValues &aValues)
{
    aDataset.Append();
    try {
        for (const auto &[column, value] : aValues)
            aDataset.SetValue(column, value);
        // Written after aValues, so a LOCKED "Yes" taken over from the source row is replaced.
        if (aDataset.HasField(QStringLiteral("LOCKED")))
            aDataset.SetValue(QStringLiteral("LOCKED"), QStringLiteral("No"));
        aDM.UnProtectTables();
        aDataset.Post();
        aDM.ProtectTables();
    } catch (...) {
        aDM.ProtectTables();
        // The failure may come while the row is still being edited or after it left that state;
        // Cancel is for the first case.
        if (aDataset.IsEditing())
            aDataset.Cancel();
        throw;
    }
}
