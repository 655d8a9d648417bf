/*
 * Keeps the rows of one table in memory and writes changes back one record at a time. Open and
 * Refresh fill FRows through Fetch, which takes its conditions from the master's current row and
 * the filter; navigation then only moves FCurrent over those rows. An edit works on FBuffer beside
 * FRows, and Post sends it to the database before copying it into the row. After a move, post or
 * delete, SyncDetails passes the news to the linked datasets, which read again when their link
 * values differ. The connection has to be named and opened before Open is called.
 */
#include "TableDataset.h"

#include "DACErrors.h"
#include "Exceptions.h"

TTableDataset::TTableDataset(const QString &aTableName, QObject *aParent)
    : QObject(aParent), FTableName(aTableName.toUpper())
{
}

TTableDataset::~TTableDataset()
{
    // The two ends of a link point at each other, so both are undone: the master drops this
    // dataset from its list, and each detail gets an empty link instead of pointing at a destroyed
    // master.
    if (FLink.Master)
        FLink.Master->FDetails.removeAll(this);
    for (TTableDataset *detail : std::as_const(FDetails))
        detail->FLink = TDatasetLink();
}

QString TTableDataset::Where(const char *aOperation) const
{
    return QStringLiteral("TTableDataset(%1).%2").arg(FTableName, QLatin1String(aOperation));
}

void TTableDataset::CheckActive(const char *aOperation) const
{
    if (!Active())
        throw EDatabaseError(
            QStringLiteral("%1 : Cannot perform this operation on a closed dataset").arg(Where(aOperation)));
}

void TTableDataset::SetConnectionName(const QString &aConnectionName)
{
    TRAXO_ASSERT(!Active(), Where("SetConnectionName") + QStringLiteral(" : the dataset is open"));
    FConnectionName = aConnectionName;
    // The schema held so far was read through the previous connection; the next Schema() call
    // looks it up again.
    FSchema.reset();
}

QSqlDatabase TTableDataset::Database() const
{
    // The false stops Qt from opening the connection as a side effect, so Open can check whether
    // it is already open.
    return QSqlDatabase::database(FConnectionName, false);
}

const TTableSchema &TTableDataset::Schema() const
{
    // Loaded on first use, hence the cast in a const method. FSchema shares ownership with the
    // schema cache, so the returned reference outlives ForgetTableSchemas and ends with
    // SetConnectionName or the dataset.
    if (!FSchema)
        const_cast<TTableDataset *>(this)->FSchema = TableSchemaOf(Database(), FTableName);
    return *FSchema;
}

// ---------------------------------------------------------------- open, close, refresh

QList<TColumnCondition> TTableDataset::Conditions(bool &aNoRows) const
{
    // aNoRows separates "the master has no current row" from "no conditions": with an empty list
    // alone, Fetch would read the whole table.
    QList<TColumnCondition> conditions;
    aNoRows = false;
    if (FLink.Master) {
        const TTableDataset &master = *FLink.Master;
        if (!master.Active() || master.RecNo() < 0) {
            aNoRows = true;
            return conditions;
        }
        // Columns are paired by position. Value() gives the master's edited value while it is
        // being edited, so the detail follows unposted link values too.
        for (int i = 0; i < FLink.DetailColumns.size(); ++i)
            conditions << TColumnCondition{FLink.DetailColumns.at(i), master.Value(FLink.MasterColumns.at(i)),
                                           false};
    }
    if (FFiltered)
        conditions << FFilter;
    return conditions;
}

QVector<TRecord> TTableDataset::Fetch()
{
    bool noRows = false;
    const QList<TColumnCondition> conditions = Conditions(noRows);
    // Remembered even when nothing will be read, because MasterChanged compares the next master
    // values with the ones this fetch was based on.
    FLinkValues = CurrentLinkValues();
    QVector<TRecord> rows;
    if (noRows)
        return rows;
    const TTableSchema &schema = Schema();
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    ExecuteStatement(query,
                     SelectStatement(schema, conditions, FOrderBy.isEmpty() ? schema.KeyColumns : FOrderBy));
    const int width = schema.Columns.size();
    // Values are taken by position, so an index into a record is the same as the column's index in
    // the schema; the rest of the class relies on that.
    while (query.next()) {
        TRecord record(width);
        for (int column = 0; column < width; ++column)
            record[column] = FromDriver(query.value(column));
        rows << record;
    }
    return rows;
}

void TTableDataset::Open()
{
    if (Active())
        return;
    TRAXO_ASSERT(Database().isOpen(), Where("Open") + QStringLiteral(" : no open connection"));
    // Loaded before the reset is announced, so a missing table raises while listeners still know
    // nothing of an opening.
    Schema();
    Q_EMIT resetAboutToBegin();
    try {
        FRows = Fetch();
    } catch (...) {
        // FState is still dsInactive, so a failed fetch leaves the dataset closed. resetDone is
        // sent all the same, to complete the pair for listeners.
        FRows.clear();
        Q_EMIT resetDone();
        throw;
    }
    FState = TDatasetState::dsBrowse;
    // With rows, the first one is current and only Bof is set; without rows FCurrent is -1 and
    // both Bof and Eof are set.
    FCurrent = FRows.isEmpty() ? -1 : 0;
    FBof = true;
    FEof = FRows.isEmpty();
    Q_EMIT resetDone();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(FCurrent);
    // Forced, so that open details read their rows again whatever link values they remember.
    SyncDetails(true);
}

void TTableDataset::Close()
{
    if (!Active())
        return;
    // A pending edit is discarded here, not posted. Going through Cancel runs its hooks and
    // removes an inserted row before the rows are cleared.
    if (IsEditing())
        Cancel();
    Q_EMIT resetAboutToBegin();
    FRows.clear();
    FCurrent = -1;
    FBof = FEof = true;
    FState = TDatasetState::dsInactive;
    Q_EMIT resetDone();
    Q_EMIT stateChanged();
    // Active() is already false at this point, so open details find no master row: they stay open
    // but become empty.
    SyncDetails(true);
}

void TTableDataset::Requery(const TRecord *aStayOn)
{
    // Fetched into a local variable first: if the query raises, the old rows and position are
    // still in place and no reset has been announced.
    QVector<TRecord> rows = Fetch();
    Q_EMIT resetAboutToBegin();
    FRows = std::move(rows);
    int current = FRows.isEmpty() ? -1 : 0;
    if (aStayOn) {
        const TTableSchema &schema = Schema();
        // Looks for the old record by its key values, not its row number. If key 7 was in row 4
        // and is now in row 2, FCurrent becomes 2; if it is gone, the first row stays current.
        for (int row = 0; row < FRows.size(); ++row) {
            bool same = true;
            for (const QString &key : schema.KeyColumns) {
                const int column = schema.IndexOf(key);
                same = same && SameValue(FRows.at(row).at(column), aStayOn->at(column));
            }
            if (same) {
                current = row;
                break;
            }
        }
    }
    FCurrent = current;
    FBof = FCurrent <= 0;
    FEof = FRows.isEmpty();
    Q_EMIT resetDone();
    Q_EMIT currentChanged(FCurrent);
}

void TTableDataset::Refresh()
{
    CheckActive("Refresh");
    CheckBrowseMode();
    // This has to be a copy, because Requery replaces FRows before it searches for the key. It is
    // taken after CheckBrowseMode, so it carries a key that was just posted.
    const TRecord stayOn = FCurrent >= 0 ? FRows.at(FCurrent) : TRecord();
    Requery(FCurrent >= 0 ? &stayOn : nullptr);
    SyncDetails(true);
}

// ---------------------------------------------------------------- navigation

void TTableDataset::SetCurrent(int aRow)
{
    const int old = FCurrent;
    FCurrent = aRow;
    if (old != FCurrent) {
        Q_EMIT currentChanged(FCurrent);
        // Not forced: a detail keeps its rows when the new master row has the same link values.
        SyncDetails(false);
    }
}

void TTableDataset::First()
{
    CheckActive("First");
    CheckBrowseMode();
    SetCurrent(FRows.isEmpty() ? -1 : 0);
    // Set after the move, and also when row 0 was already current and SetCurrent did nothing.
    FBof = true;
    FEof = FRows.isEmpty();
}

void TTableDataset::Last()
{
    CheckActive("Last");
    CheckBrowseMode();
    // On an empty dataset this gives -1, the value for "no current row".
    SetCurrent(FRows.size() - 1);
    FEof = true;
    FBof = FRows.isEmpty();
}

void TTableDataset::Next()
{
    CheckActive("Next");
    CheckBrowseMode();
    // Eof is set by the attempt to go past the last row, not by reaching it. With 3 rows, Next
    // from row 1 moves to row 2 with Eof false; the following call stays on row 2 and sets Eof, so
    // a loop until Eof visits row 2 as well.
    if (FCurrent + 1 < FRows.size()) {
        SetCurrent(FCurrent + 1);
        FBof = FEof = false;
    } else {
        FEof = true;
    }
}

void TTableDataset::Prior()
{
    CheckActive("Prior");
    CheckBrowseMode();
    if (FCurrent > 0) {
        SetCurrent(FCurrent - 1);
        FBof = FEof = false;
    } else {
        FBof = true;
    }
}

void TTableDataset::MoveTo(int aRow)
{
    CheckActive("MoveTo");
    TRAXO_ASSERT(aRow >= 0 && aRow < FRows.size(),
                 Where("MoveTo") + QStringLiteral(" : row %1 out of range").arg(aRow));
    CheckBrowseMode();
    SetCurrent(aRow);
    // A direct move clears both flags, even when it lands on the first or last row.
    FBof = FEof = false;
}

bool TTableDataset::Locate(const QStringList &aColumns, const QVariantList &aValues, bool aCaseInsensitive)
{
    CheckActive("Locate");
    TRAXO_ASSERT(aColumns.size() == aValues.size() && !aColumns.isEmpty(),
                 Where("Locate") + QStringLiteral(" : columns and values do not match"));
    // Posting comes first because the search reads FRows, which does not contain a pending edit.
    CheckBrowseMode();
    const TTableSchema &schema = Schema();
    QVector<int> columns;
    QVariantList wanted;
    for (int i = 0; i < aColumns.size(); ++i) {
        // FieldIndex knows table columns only, so a calculated field raises here. The wanted value
        // is converted once to the column's type, to be compared with stored values of that type.
        columns << FieldIndex(aColumns.at(i));
        wanted << CoerceToColumn(schema, columns.last(), aValues.at(i));
    }
    for (int row = 0; row < FRows.size(); ++row) {
        bool match = true;
        for (int i = 0; i < columns.size() && match; ++i) {
            const QVariant &value = FRows.at(row).at(columns.at(i));
            // A null on either side is left to SameValue: toString() turns null into an empty
            // text, which would then match a stored empty text.
            if (aCaseInsensitive && !value.isNull() && !wanted.at(i).isNull())
                match = value.toString().compare(wanted.at(i).toString(), Qt::CaseInsensitive) == 0;
            else
                match = SameValue(value, wanted.at(i));
        }
        if (match) {
            MoveTo(row);
            return true;
        }
    }
    return false;
}

bool TTableDataset::Locate(const QString &aColumn, const QVariant &aValue, bool aCaseInsensitive)
{
    return Locate(QStringList{aColumn}, QVariantList{aValue}, aCaseInsensitive);
}

// ---------------------------------------------------------------- fields

QStringList TTableDataset::FieldNames() const
{
    QStringList names = Schema().Columns;
    for (const auto &calculated : FCalculated)
        names << calculated.first;
    return names;
}

bool TTableDataset::HasField(const QString &aName) const
{
    if (Schema().HasColumn(aName))
        return true;
    for (const auto &calculated : FCalculated)
        if (calculated.first.compare(aName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int TTableDataset::FieldIndex(const QString &aName) const
{
    const int column = Schema().IndexOf(aName);
    if (column < 0)
        throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(FTableName, aName));
    return column;
}

QVariant TTableDataset::ValueAt(int aRow, const QString &aName) const
{
    // Calculated fields come first, so one named like a column hides it. The function receives
    // aRow as given, which is -1 when Value() is called without a current row.
    for (const auto &calculated : FCalculated)
        if (calculated.first.compare(aName, Qt::CaseInsensitive) == 0)
            return calculated.second(*this, aRow);
    // The name is resolved before the row is checked, so an unknown column raises even on an empty
    // dataset.
    const int column = FieldIndex(aName);
    if (aRow < 0 || aRow >= FRows.size())
        return {};
    if (aRow == FCurrent && IsEditing())
        return FBuffer.at(column);
    return FRows.at(aRow).at(column);
}

QVariant TTableDataset::Value(const QString &aName) const
{
    return ValueAt(FCurrent, aName);
}

void TTableDataset::SetValue(const QString &aName, const QVariant &aValue)
{
    if (!IsEditing())
        throw EDatabaseError(
            QStringLiteral("%1 : Dataset not in edit or insert mode").arg(Where("SetValue")));
    const int column = FieldIndex(aName);
    // Only the buffer changes. FRows keeps the row as read, which ChangedColumns and WriteBuffer
    // need for comparison and for finding the record.
    FBuffer[column] = CoerceToColumn(Schema(), column, aValue);
    Q_EMIT rowChanged(FCurrent);
}

QStringList TTableDataset::ChangedColumns() const
{
    QStringList changed;
    if (!IsEditing())
        return changed;
    const TTableSchema &schema = Schema();
    const TRecord before = FState == TDatasetState::dsInsert ? EmptyRecord(schema) : FRows.at(FCurrent);
    for (int column = 0; column < schema.Columns.size(); ++column)
        if (!SameValue(before.at(column), FBuffer.at(column)))
            changed << schema.Columns.at(column);
    return changed;
}

void TTableDataset::AddCalculatedField(const QString &aName, TCalculatedField aField)
{
    FCalculated << qMakePair(aName, std::move(aField));
}

// ---------------------------------------------------------------- changing rows

void TTableDataset::RunHooks(const TDatasetHookList &aHooks)
{
    // Hooks run in list order; one that throws skips the remaining hooks and whatever the caller
    // would have done next.
    for (const TDatasetHook &hook : aHooks)
        hook(*this);
}

void TTableDataset::SetState(TDatasetState aState)
{
    if (FState == aState)
        return;
    FState = aState;
    Q_EMIT stateChanged();
}

void TTableDataset::AddRow(int aPosition)
{
    Q_EMIT rowAboutToBeInserted(aPosition);
    // An empty record holds the place in FRows so that row numbers agree with what listeners were
    // told, while the values are kept in FBuffer. State and position are set before rowInserted,
    // so a listener reading the new row gets the buffer.
    FRows.insert(aPosition, EmptyRecord(Schema()));
    FCurrent = aPosition;
    FBuffer = EmptyRecord(Schema());
    FState = TDatasetState::dsInsert;
    FBof = FEof = false;
    Q_EMIT rowInserted(aPosition);
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(FCurrent);
}

void TTableDataset::RemovePlaceholderRow()
{
    const int row = FCurrent;
    Q_EMIT rowAboutToBeRemoved(row);
    FRows.removeAt(row);
    FState = TDatasetState::dsBrowse;
    // The row that moves up becomes current, or the new last one if the end was removed: taking
    // row 2 out of 3 rows leaves 2, and qMin(2, 1) gives row 1.
    FCurrent = FRows.isEmpty() ? -1 : qMin(row, int(FRows.size()) - 1);
    FEof = FBof = FRows.isEmpty();
    Q_EMIT rowRemoved(row);
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(FCurrent);
}

void TTableDataset::Insert()
{
    InsertRow(false);
}

void TTableDataset::Append()
{
    InsertRow(true);
}

void TTableDataset::InsertRow(bool aAtEnd)
{
    CheckActive(aAtEnd ? "Append" : "Insert");
    CheckBrowseMode();
    // Appending puts the new row at the end, so move there before the hooks see the dataset.
    if (aAtEnd && !FRows.isEmpty())
        SetCurrent(FRows.size() - 1);
    // No row has been added yet, so a hook that throws here leaves nothing to undo.
    RunHooks(FHooks.BeforeInsert);
    // On an empty dataset FCurrent is -1, and qMax turns that into position 0.
    AddRow(aAtEnd ? FRows.size() : qMax(FCurrent, 0));
    try {
        // The link columns are filled from the master before OnNewRecord, so those hooks can
        // already read them.
        for (int i = 0; i < FLink.DetailColumns.size(); ++i)
            SetValue(FLink.DetailColumns.at(i), FLink.Master->Value(FLink.MasterColumns.at(i)));
        RunHooks(FHooks.OnNewRecord);
    } catch (...) {
        // A failure while filling the new row takes it out again, and the dataset is back in
        // browse state. AfterInsert runs outside this block, so a throw there leaves the row in
        // insert state.
        RemovePlaceholderRow();
        throw;
    }
    SyncDetails(false);
    RunHooks(FHooks.AfterInsert);
}

void TTableDataset::Edit()
{
    CheckActive("Edit");
    if (IsEditing())
        return;
    if (FRows.isEmpty()) {
        Insert();
        return;
    }
    RunHooks(FHooks.BeforeEdit);
    // The buffer is filled before the state changes, because Value() reads FBuffer as soon as
    // IsEditing() is true.
    FBuffer = FRows.at(FCurrent);
    SetState(TDatasetState::dsEdit);
    RunHooks(FHooks.AfterEdit);
}

void TTableDataset::WriteBuffer()
{
    const TTableSchema &schema = Schema();
    for (int column = 0; column < schema.Columns.size(); ++column)
        if (schema.Required.at(column) && IsMissing(FBuffer.at(column)))
            throw EDatabaseError(
                QStringLiteral("Field '%1' must have a value").arg(schema.Columns.at(column)));

    QSqlQuery query(Database());
    if (FState == TDatasetState::dsInsert) {
        ExecuteStatement(query, InsertStatement(schema, FBuffer));
        return;
    }
    const TSqlStatement update = UpdateStatement(schema, FRows.at(FCurrent), FBuffer);
    ExecuteStatement(query, update);
    // An update that matches no record is not an SQL error, so only the row count shows that the
    // record has gone.
    if (query.numRowsAffected() == 0)
        throw EDatabaseError(
            MessageWithSQL(QStringLiteral("Record not found or changed by another user"), update.Text));
}

void TTableDataset::Post()
{
    CheckActive("Post");
    if (!IsEditing())
        throw EDatabaseError(QStringLiteral("%1 : Dataset not in edit or insert mode").arg(Where("Post")));
    // Runs before the check for required columns, so a hook can still supply missing values.
    RunHooks(FHooks.BeforePost);
    if (!IsEditing())
        return; // a rule settled the row itself
    try {
        WriteBuffer();
    } catch (const ETraxoError &error) {
        // A hook may throw its own exception in place of this one; otherwise the original goes on
        // to the caller. In both cases FBuffer stays as it is, so the values can be corrected and
        // posted again.
        for (const TPostErrorHook &hook : FHooks.OnPostError)
            hook(*this, error);
        throw;
    }
    // Reached only once the database has accepted the statement. The row takes the values sent and
    // is not read back, so changes made by a database trigger appear at the next Refresh, as does
    // a new place in the sort order.
    FRows[FCurrent] = FBuffer;
    SetState(TDatasetState::dsBrowse);
    Q_EMIT rowChanged(FCurrent);
    SyncDetails(false);
    RunHooks(FHooks.AfterPost);
}

void TTableDataset::Cancel()
{
    if (!IsEditing())
        return;
    RunHooks(FHooks.BeforeCancel);
    if (FState == TDatasetState::dsInsert) {
        // The inserted row was never written, so it is simply removed, and the details then follow
        // the row that has become current.
        RemovePlaceholderRow();
        SyncDetails(false);
    } else {
        SetState(TDatasetState::dsBrowse);
        Q_EMIT rowChanged(FCurrent);
    }
    RunHooks(FHooks.AfterCancel);
}

void TTableDataset::Delete()
{
    CheckActive("Delete");
    // A row still being inserted has no record in the database, so deleting it means cancelling
    // it.
    if (FState == TDatasetState::dsInsert) {
        Cancel();
        return;
    }
    if (FRows.isEmpty())
        throw EDatabaseError(
            QStringLiteral("%1 : Cannot perform this operation on an empty dataset").arg(Where("Delete")));
    // A pending edit is posted first, so that the row in FRows agrees with the stored record the
    // statement has to find.
    CheckBrowseMode();
    RunHooks(FHooks.BeforeDelete);
    QSqlQuery query(Database());
    // The database goes first: if it refuses, the exception leaves the row in FRows.
    ExecuteStatement(query, DeleteStatement(Schema(), FRows.at(FCurrent)));
    const int row = FCurrent;
    Q_EMIT rowAboutToBeRemoved(row);
    FRows.removeAt(row);
    FCurrent = FRows.isEmpty() ? -1 : qMin(row, int(FRows.size()) - 1);
    FEof = FBof = FRows.isEmpty();
    Q_EMIT rowRemoved(row);
    // Sent even if the number is unchanged: after deleting row 0, row 0 is a different record.
    // SetCurrent would see no change, so the signal and the sync are done here directly.
    Q_EMIT currentChanged(FCurrent);
    SyncDetails(false);
    RunHooks(FHooks.AfterDelete);
}

void TTableDataset::CheckBrowseMode()
{
    if (!Active())
        return;
    // Details post before their master. The master's Post calls SyncDetails, and a changed link
    // value would make a detail cancel its pending edit. A closed dataset ends the descent, so its
    // own details are not visited.
    for (TTableDataset *detail : std::as_const(FDetails))
        detail->CheckBrowseMode();
    if (IsEditing())
        Post();
}

// ---------------------------------------------------------------- link, filter, order

void TTableDataset::SetMasterLink(TTableDataset *aMaster, const QStringList &aDetailColumns,
                                  const QStringList &aMasterColumns)
{
    TRAXO_ASSERT(aDetailColumns.size() == aMasterColumns.size(),
                 Where("SetMasterLink") + QStringLiteral(" : detail and master columns do not match"));
    TRAXO_ASSERT(aMaster != this,
                 Where("SetMasterLink") + QStringLiteral(" : a dataset cannot be its own master"));
    // Leaving the old master first keeps this dataset in one list at most, and once when the same
    // master is set again. A null aMaster just ends the link.
    if (FLink.Master)
        FLink.Master->FDetails.removeAll(this);
    FLink = TDatasetLink{aMaster, aDetailColumns, aMasterColumns};
    if (aMaster)
        aMaster->FDetails << this;
    // Forced, because other link columns may happen to hold the same values as before.
    if (Active())
        MasterChanged(true);
}

QVariantList TTableDataset::CurrentLinkValues() const
{
    QVariantList values;
    // An empty list stands for "no master row" and differs in size from the values of a real one,
    // which is how MasterChanged notices the change.
    if (!FLink.Master || !FLink.Master->Active() || FLink.Master->RecNo() < 0)
        return values;
    for (const QString &column : FLink.MasterColumns)
        values << FLink.Master->Value(column);
    return values;
}

void TTableDataset::SyncDetails(bool aForce)
{
    for (TTableDataset *detail : std::as_const(FDetails))
        detail->MasterChanged(aForce);
    if (!FDetails.isEmpty())
        Q_EMIT detailsSynced();
}

void TTableDataset::MasterChanged(bool aForce)
{
    if (!Active())
        return;
    const QVariantList values = CurrentLinkValues();
    // If the remembered list is [7] and the master has just closed, the sizes 1 and 0 differ and
    // the rows are read again, giving none.
    bool same = values.size() == FLinkValues.size();
    for (int i = 0; same && i < values.size(); ++i)
        same = SameValue(values.at(i), FLinkValues.at(i));
    if (same && !aForce)
        return;
    if (IsEditing())
        Cancel(); // the master moved on; the row belonged to the master row that is gone
    Requery(nullptr);
    // Forced, because these rows are new and the next level down has to be read again, through
    // every linked level.
    SyncDetails(true);
}

void TTableDataset::SetFilter(const QString &aColumn, const QVariant &aValue, bool aCaseInsensitive)
{
    // Replaces the previous filter, so there is one condition at most. Nothing is read here.
    FFilter = {TColumnCondition{aColumn.toUpper(), aValue, aCaseInsensitive}};
}

void TTableDataset::ClearFilter()
{
    FFilter.clear();
}

void TTableDataset::SetFiltered(bool aFiltered)
{
    FFiltered = aFiltered;
}

void TTableDataset::SetOrderBy(const QStringList &aColumns)
{
    // An empty list brings back the key order; either way the rows move only at the next fetch.
    FOrderBy = aColumns;
}

QString DatasetStateName(TDatasetState aState)
{
    switch (aState) {
    case TDatasetState::dsInactive:
        return QStringLiteral("dsInactive");
    case TDatasetState::dsBrowse:
        return QStringLiteral("dsBrowse");
    case TDatasetState::dsEdit:
        return QStringLiteral("dsEdit");
    case TDatasetState::dsInsert:
        return QStringLiteral("dsInsert");
    }
    return {};
}
