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
    aDM.UnProtectTables();
    try {
        while (!detail.IsEmpty() && detail.AsString(aCodeColumn) == aNewCode)
            detail.Delete();
    } catch (...) {
        aDM.ProtectTables();
        throw;
    }
    aDM.ProtectTables();
    aDM.CopyChildRows(detail, aCodeColumn, aOldCode, aNewCode);
    aDM.OpenOrRefresh(detail);
}

} // namespace

QString CopyMasterRecord(TdmVados &aDM, const TMasterCopySpec &aSpec)
{
    TTableDataset &master = aDM.Table(aSpec.Table);
    for (const QString &table : aSpec.DetailTables)
        aDM.PostOrProtect(aDM.Table(table));
    aDM.PostOrProtect(master);

    const QString oldCode = master.AsString(aSpec.CodeColumn);
    const QString newCode = aSpec.Prefix + oldCode;
    TColumnValues values = CurrentValues(master);
    SetColumnValue(values, aSpec.CodeColumn, newCode);
    SetColumnValue(values, aSpec.NameColumn, aSpec.Prefix + master.AsString(aSpec.NameColumn));
    for (const auto &[column, value] : aSpec.ResetColumns)
        SetColumnValue(values, column, value);
    AppendCopiedRow(aDM, master, values);
    aDM.OpenOrRefresh(master);
    master.Locate(aSpec.CodeColumn, newCode);
    for (const QString &table : aSpec.DetailTables)
        CopyDetailRows(aDM, table, aSpec.CodeColumn, oldCode, newCode);
    master.Locate(aSpec.CodeColumn, newCode);
    return newCode;
}
