#pragma once
// A dataset shown as a grid: one row per dataset row, one column per field
// (or per chosen field, with its caption). The model follows the dataset, so
// a grid and the rules always see the same rows, current row and state;
// editing a cell moves the dataset there and edits through it, so every rule
// applies. A refused edit returns false and leaves its message in LastError().

#include "TableDataset.h"

#include <QAbstractTableModel>
#include <QPointer>

class TDatasetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // True on the cells of the dataset's current row.
    static constexpr int IsCurrentRole = Qt::UserRole + 1;

    explicit TDatasetTableModel(TTableDataset &aDataset, QObject *aParent = nullptr);

    // Shows only these fields, headed by the captions (the field names when none are given).
    void SetColumns(const QStringList &aFields, const QStringList &aCaptions = {});
    QString FieldOfColumn(int aColumn) const { return FFields.value(aColumn); }
    TTableDataset &Dataset() const { return *FDataset; }
    QString LastError() const { return FLastError; }

    int rowCount(const QModelIndex &aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation,
                        int aRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole = Qt::EditRole) override;

Q_SIGNALS:
    void currentRowChanged(int aRow);

private:
    void UpdateFields();
    void RowDataChanged(int aRow);
    void OnCurrentChanged(int aRow);

    QPointer<TTableDataset> FDataset;
    QStringList FChosenFields;
    QStringList FCaptions;
    QStringList FFields;
    int FLastCurrent = -1;
    QString FLastError;
};

// The text a grid shows for a value: dates dd/mm/yyyy, numbers with "." and
// without an added ".0", NULL as an empty text.
QString DisplayText(const QVariant &aValue);
