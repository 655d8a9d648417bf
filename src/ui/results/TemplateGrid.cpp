/*
 * Builds a read-only, single-row table view over a dataset model and keeps the view's current row
 * and the dataset's in step. Each direction acts only when the two rows differ, which stops them
 * from calling each other endlessly. The grid comes back without a parent, and it does not own the
 * model.
 */
#include "TemplateGrid.h"

#include "DatasetTableModel.h"

#include <QHeaderView>
#include <QTableView>

QTableView *NewTemplateGrid(TDatasetTableModel *aModel, const QString &aObjectName)
{
    auto *grid = new QTableView;
    grid->setObjectName(aObjectName);
    grid->setModel(aModel);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // The code as wide as its caption and its longest entry; the name takes the rest.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Connected after setModel, which gives the view the selection model used here. Example: a
    // click on row 3 with RecNo() at 1 moves the dataset to 3; when the model reports row 3, the
    // grid is already there and nothing more happens.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [aModel](const QModelIndex &aCurrent) {
                         TTableDataset &dataset = aModel->Dataset();
                         if (aCurrent.isValid() && dataset.Active() && aCurrent.row() != dataset.RecNo())
                             dataset.MoveTo(aCurrent.row());
                     });
    QObject::connect(aModel, &TDatasetTableModel::currentRowChanged, grid, [grid, aModel](int aRow) {
        if (aRow >= 0 && grid->currentIndex().row() != aRow)
            grid->setCurrentIndex(aModel->index(aRow, 0));
    });
    return grid;
}
