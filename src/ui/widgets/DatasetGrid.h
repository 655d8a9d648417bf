#pragma once
// A read-only grid over a table dataset with whole-row selection: the
// selected row and the dataset's current row follow each other. A move the
// dataset refuses (its pending edit not saved: a refused post, or No or Cancel
// to the save question) leaves the selection on the dataset's row; the
// refusal's message has been shown.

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
    // A click on another row moves the dataset first and is dropped when the
    // move is refused, or when a field of the window refused to give up the
    // focus the click asked for.
    void mousePressEvent(QMouseEvent *aEvent) override;

private:
    void SelectCurrentRow(int aRow);
    // Makes aRow the dataset's current row; false when the dataset refused.
    bool MoveDatasetTo(int aRow);

    TDatasetTableModel *FModel;
    bool FFollowing = false;
};
