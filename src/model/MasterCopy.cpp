#include "MasterCopy.h"

#include "DataModule.h"
#include "RowCopy.h"

namespace
{

// The rows the new code may already own give way to the copied ones.
void CopyDetailRows(TdmVados &aDM, const QString &aTable, const QString &aCodeColumn, const QString &aOldCode,
                    const QString &aNewCode)
{
    TTableDataset &detail = aDM.Table(aTable);
    aDM.OpenOrRefresh(detail);
    // Each delete sets the protection again, so it is lifted for every row (a saved crop already
    // owns two root densities).
    while (!detail.IsEmpty() && detail.AsString(aCodeColumn) == aNewCode)
        aDM.WithTablesUnprotected([&detail]() { detail.Delete(); });
    aDM.CopyChildRows(detail, aCodeColumn, aOldCode, aNewCode);
    aDM.OpenOrRefresh(detail);
}

} // namespace

QString CopyMasterRecord(TdmVados &aDM, const TMasterCopyRule &aRule)
{
    TTableDataset &master = aDM.Table(aRule.Table);
    for (const QString &table : aRule.DetailTables)
        aDM.PostOrProtect(aDM.Table(table));
    aDM.PostOrProtect(master);

    const QString oldCode = master.AsString(aRule.CodeColumn);
    const QString newCode = aRule.Prefix + oldCode;
    TColumnValues values = CurrentValues(master);
    SetColumnValue(values, aRule.CodeColumn, newCode);
    SetColumnValue(values, aRule.NameColumn, aRule.Prefix + master.AsString(aRule.NameColumn));
    for (const auto &[column, value] : aRule.ResetColumns)
        SetColumnValue(values, column, value);
    AppendCopiedRow(aDM, master, values);
    aDM.OpenOrRefresh(master);
    master.Locate(aRule.CodeColumn, newCode);
    for (const QString &table : aRule.DetailTables)
        CopyDetailRows(aDM, table, aRule.CodeColumn, oldCode, newCode);
    master.Locate(aRule.CodeColumn, newCode);
    return newCode;
}
