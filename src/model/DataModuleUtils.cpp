// Utilities the editor windows call with a dataset of the module: open or
// refresh, change a value only when it differs, post or set the guard, locate
// by the first column, and copy the child rows of one master row to another.

#include "DataModule.h"

#include "Exceptions.h"
#include "UserInteraction.h"

#include <QCoreApplication>

void TdmVados::OpenOrRefresh(TTableDataset &aDataset)
{
    if (aDataset.Active())
        aDataset.Refresh();
    else
        aDataset.Open();
}

// The filter is switched off before the rows are read and is not switched on again, so a caller
// that needs it must restore it.
void TdmVados::OpenUnfiltered(TTableDataset &aDataset)
{
    if (aDataset.Filtered())
        aDataset.SetFiltered(false);
    OpenOrRefresh(aDataset);
}

// True means that the value was written but not yet posted; posting is left to the caller, for
// example through PostOrProtect().
bool TdmVados::SetStringIfChanged(TTableDataset &aDataset, const QString &aColumn, const QString &aText)
{
    TRAXO_ASSERT(!aColumn.trimmed().isEmpty(),
                 QStringLiteral("TdmVados.SetStringIfChanged : empty column name"));
    // Comparing before Edit() keeps an unchanged row out of the editing state, so a later
    // PostOrProtect() has nothing to post for it.
    if (aDataset.AsString(aColumn) == aText)
        return false;
    if (!aDataset.IsEditing())
        aDataset.Edit();
    aDataset.SetValue(aColumn, aText);
    return true;
}

bool TdmVados::SetIntIfChanged(TTableDataset &aDataset, const QString &aColumn, int aValue)
{
    TRAXO_ASSERT(!aColumn.trimmed().isEmpty(),
                 QStringLiteral("TdmVados.SetIntIfChanged : empty column name"));
    if (aDataset.AsInteger(aColumn) == aValue)
        return false;
    // A row already being edited or inserted is used as it is, so several of these calls can
    // gather their changes into one post.
    if (!aDataset.IsEditing())
        aDataset.Edit();
    aDataset.SetValue(aColumn, aValue);
    return true;
}

// The guard is set here only when there is nothing to post; the posting branch does not set it
// itself.
void TdmVados::PostOrProtect(TTableDataset &aDataset)
{
    if (aDataset.IsEditing())
        aDataset.Post();
    else
        ProtectTables();
}

// The guard is set again on both ways out. The exception is caught only for that and goes on
// unchanged to the caller.
void TdmVados::WithTablesUnprotected(const std::function<void()> &aAction)
{
    UnProtectTables();
    try {
        aAction();
    } catch (...) {
        ProtectTables();
        throw;
    }
    ProtectTables();
}

void TdmVados::PostUnprotected(TTableDataset &aDataset)
{
    WithTablesUnprotected([&aDataset]() {
        if (aDataset.IsEditing())
            aDataset.Post();
    });
}

// This relies on the schema listing the integer identifier as its first column. An identifier that
// is not found leaves the dataset on its first row instead of where it was.
void TdmVados::LocateByFirstColumn(TTableDataset &aDataset, int aID)
{
    const QString firstColumn = aDataset.Schema().Columns.first();
    if (!aDataset.Locate(firstColumn, aID))
        aDataset.First();
}

namespace
{

// Walks every row of the table and copies those whose key column holds
// aIsOldKey, with the new key and unlocked; both datasets are the module's own
// for the copy only, so no rule of the editors' datasets runs.
QString CopyProgressText(const TCopyCounters &aCounters)
{
    return QStringLiteral("Records scanned: %1\rRecords copied: %2").arg(aCounters.Scanned).arg(aCounters.Copied);
}

bool CopyRows(TTableDataset &aDataset, const QString &aKeyColumn,
              const std::function<bool(const QVariant &)> &aIsOldKey, const QVariant &aNewKey,
              TCopyCounters *aCounters)
{
    TCopyCounters counters;
    const bool wasOpen = aDataset.Active();
    aDataset.Close();
    {
        // Separate datasets let the target append while the source keeps its reading position. The
        // enclosing block ends both, and the progress display, before aDataset is opened again.
        TTableDataset source(aDataset.TableName());
        TTableDataset target(aDataset.TableName());
        source.SetConnectionName(aDataset.ConnectionName());
        target.SetConnectionName(aDataset.ConnectionName());
        source.Open();
        target.Open();
        const QString caption = QStringLiteral("%1 - Copy progress").arg(QCoreApplication::applicationName());
        TProgressScope progress(caption, source.RecordCount());
        progress.Text(CopyProgressText(counters));
        const TTableSchema &schema = source.Schema();
        const bool hasLocked = schema.HasColumn(QStringLiteral("LOCKED"));
        for (source.First(); !source.Eof(); source.Next()) {
            if (aIsOldKey(source.Value(aKeyColumn))) {
                target.Append();
                // The full row is copied first and the exceptions are written over it. Setting
                // LOCKED or the new key before this loop would let the old values overwrite them.
                for (const QString &column : schema.Columns)
                    target.SetValue(column, source.Value(column));
                if (hasLocked)
                    target.SetValue(QStringLiteral("LOCKED"), QStringLiteral("No"));
                target.SetValue(aKeyColumn, aNewKey);
                target.Post();
                ++counters.Copied;
            }
            // Scanned grows for every row and drives the progress, Copied only for matches: 200
            // rows with 12 matches end as 200 and 12.
            ++counters.Scanned;
            progress.Step(counters.Scanned);
            progress.Text(CopyProgressText(counters));
        }
    }
    if (aCounters)
        *aCounters = counters;
    if (wasOpen)
        aDataset.Open();
    // Failures leave by exception, so a normal return is always true.
    return true;
}

} // namespace

// The key is compared as exact text, including case. The null test matters for an empty old key,
// since a NULL converts to empty text and would match it.
bool TdmVados::CopyChildRows(TTableDataset &aDataset, const QString &aKeyColumn, const QString &aOldKey,
                             const QString &aNewKey, TCopyCounters *aCounters)
{
    return CopyRows(
        aDataset, aKeyColumn,
        [&aOldKey](const QVariant &aValue) { return !aValue.isNull() && aValue.toString() == aOldKey; },
        aNewKey, aCounters);
}

// A NULL converts to 0, so without the null test an old identifier of 0 would also pick up rows
// that have no key.
bool TdmVados::CopyChildRowsByID(TTableDataset &aDataset, const QString &aKeyColumn, int aOldID, int aNewID,
                                 TCopyCounters *aCounters)
{
    return CopyRows(
        aDataset, aKeyColumn,
        [aOldID](const QVariant &aValue) { return !aValue.isNull() && aValue.toInt() == aOldID; }, aNewID,
        aCounters);
}
