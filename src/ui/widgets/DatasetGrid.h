#pragma once
// A read-only grid over a table dataset with whole-row selection: the
// selected row and the dataset's current row follow each other.

#include "DatasetTableModel.h"

#include <QTableView>

class TDatasetGrid : public QTableView
{
    Q_OBJECT
public:
    // Columns: the fields with their captions and widths (0 keeps the default).
    TDatasetGrid(TTableDataset &aDataset, const QStringList &aFields, const QStringList &aCaptions,
                 const QList<int> &aWidths, QWidget *aParent = nullptr);

    TDatasetTableModel &Model() const { return *FModel; }
    // Centres the cells of these fields.
    void SetCentred(const QStringList &aFields);
    // Columns as wide as their captions and shown values (up to aMaxWidth); the last takes what is left.
    void FitColumnsToContents(int aMaxWidth = 260);

protected:
    // The view moves its current row off a row being removed; the dataset,
    // which removes it, must not be moved (a move posts a pending insert).
    void rowsAboutToBeRemoved(const QModelIndex &aParent, int aStart, int aEnd) override;

private:
    void SelectCurrentRow(int aRow);

    TDatasetTableModel *FModel;
    bool FFollowing = false;
};
