#pragma once
// A table of the database as the rules and windows see it: the rows of one
// table (or of the current master row), a current row, the states browse,
// edit and insert, and hooks where the data module attaches its rules.
//
//   TTableDataset runs(QStringLiteral("RUNS"));
//   runs.SetConnectionName(db.ConnectionName());
//   runs.SetMasterLink(&projects, {"PROJECTID"}, {"PROJECTID"});
//   runs.Open();
//   runs.Edit(); runs.SetValue("NAME", "Run 7"); runs.Post();
//
// Rows are read whole on open and on refresh and identified by the table's
// primary key when written. Moving the current row, refreshing or closing
// first posts a pending edit (as a data-aware grid does), and every detail
// follows its master's current row. A hook stops an operation by raising;
// the row then keeps its state.

#include "DatasetHooks.h"
#include "DatasetLink.h"
#include "DatasetSql.h"

#include <QObject>
#include <QSqlDatabase>

#include <functional>
#include <memory>

enum class TDatasetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A column computed for display from the row (and whatever else it reads).
using TCalculatedField = std::function<QVariant(const TTableDataset &aDataset, int aRow)>;

class TTableDataset : public QObject
{
    Q_OBJECT

public:
    explicit TTableDataset(const QString &aTableName, QObject *aParent = nullptr);
    ~TTableDataset() override;

    QString TableName() const { return FTableName; }
    // The connection, by the name it is registered under; the dataset must be closed.
    void SetConnectionName(const QString &aConnectionName);
    QString ConnectionName() const { return FConnectionName; }
    QSqlDatabase Database() const;

    // ---- open, close, refresh
    void Open();
    void Close();
    // Reads the rows again and stays on the same key when it is still there.
    void Refresh();
    bool Active() const { return FState != TDatasetState::dsInactive; }
    TDatasetState State() const { return FState; }
    bool IsEditing() const { return FState == TDatasetState::dsEdit || FState == TDatasetState::dsInsert; }

    // ---- current row and navigation (rows counted from 0)
    int RecordCount() const { return FRows.size(); }
    bool IsEmpty() const { return FRows.isEmpty(); }
    int RecNo() const { return FCurrent; }
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveTo(int aRow);
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    // Moves to the first row whose columns equal the values; false (and no move) when none does.
    bool Locate(const QStringList &aColumns, const QVariantList &aValues, bool aCaseInsensitive = false);
    bool Locate(const QString &aColumn, const QVariant &aValue, bool aCaseInsensitive = false);

    // ---- fields
    const TTableSchema &Schema() const;
    // The table's columns, then the calculated ones.
    QStringList FieldNames() const;
    bool HasField(const QString &aName) const;
    // The current row's value (the edited one while editing); NULL as an invalid QVariant.
    QVariant Value(const QString &aName) const;
    QVariant ValueAt(int aRow, const QString &aName) const;
    bool IsNull(const QString &aName) const { return Value(aName).isNull(); }
    QString AsString(const QString &aName) const { return Value(aName).toString(); }
    int AsInteger(const QString &aName) const { return Value(aName).toInt(); }
    double AsFloat(const QString &aName) const { return Value(aName).toDouble(); }
    // Only while editing or inserting; converts to the column's type.
    void SetValue(const QString &aName, const QVariant &aValue);
    // The columns a pending edit changes against the row as read (while inserting: those with a
    // value); empty in browse state.
    QStringList ChangedColumns() const;
    void AddCalculatedField(const QString &aName, TCalculatedField aField);

    // ---- changing rows
    void Insert(); // before the current row
    void Append(); // after the last row
    void Edit();   // on an empty dataset: Insert
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit of this dataset and of its details.
    void CheckBrowseMode();

    // ---- master-detail link, filter and order
    void SetMasterLink(TTableDataset *aMaster, const QStringList &aDetailColumns,
                       const QStringList &aMasterColumns);
    const TDatasetLink &MasterLink() const { return FLink; }
    TTableDataset *Master() const { return FLink.Master; }
    const QList<TTableDataset *> &Details() const { return FDetails; }
    // Rows whose column equals the value (upper-cased on both sides when case-insensitive);
    // takes effect while Filtered, at the next open or refresh.
    void SetFilter(const QString &aColumn, const QVariant &aValue, bool aCaseInsensitive = false);
    void ClearFilter();
    void SetFiltered(bool aFiltered);
    bool Filtered() const { return FFiltered; }
    // Default: the key columns.
    void SetOrderBy(const QStringList &aColumns);

    TDatasetHooks &Hooks() { return FHooks; }

Q_SIGNALS:
    void resetAboutToBegin();
    void resetDone();
    void rowAboutToBeInserted(int aRow);
    void rowInserted(int aRow);
    void rowAboutToBeRemoved(int aRow);
    void rowRemoved(int aRow);
    void rowChanged(int aRow);
    void currentChanged(int aRow);
    // After a move of this (master) dataset, once every detail follows it.
    void detailsSynced();
    void stateChanged();

private:
    QString Where(const char *aOperation) const;
    void CheckActive(const char *aOperation) const;
    int FieldIndex(const QString &aName) const; // raises for an unknown column
    void RunHooks(const TDatasetHookList &aHooks);
    void SetState(TDatasetState aState);
    void SetCurrent(int aRow);

    QList<TColumnCondition> Conditions(bool &aNoRows) const;
    QVector<TRecord> Fetch();
    void Requery(const TRecord *aStayOn);
    void InsertRow(bool aAtEnd);
    void AddRow(int aPosition);
    void RemovePlaceholderRow();
    void WriteBuffer();
    void SyncDetails(bool aForce);
    void MasterChanged(bool aForce);
    QVariantList CurrentLinkValues() const;

    QString FTableName;
    QString FConnectionName;
    std::shared_ptr<const TTableSchema> FSchema;
    QVector<TRecord> FRows;
    int FCurrent = -1;
    bool FBof = true;
    bool FEof = true;
    TDatasetState FState = TDatasetState::dsInactive;
    TRecord FBuffer;
    TDatasetLink FLink;
    QVariantList FLinkValues;
    QList<TTableDataset *> FDetails;
    QList<TColumnCondition> FFilter;
    bool FFiltered = false;
    QStringList FOrderBy;
    QList<QPair<QString, TCalculatedField>> FCalculated;
    TDatasetHooks FHooks;
};

QString DatasetStateName(TDatasetState aState);
