/*
 * Keeps the selected row of a table view and the current row of a dataset in step, in both
 * directions. The view shows a proxy that adds centring to the dataset's model. Dataset moves
 * arrive through SelectCurrentRow; key and mouse moves go through MoveDatasetTo, which puts the
 * selection back when the dataset refuses. FFollowing is set while the grid itself changes the
 * selection, so that such a change is not sent to the dataset as a move.
 */
#include "DatasetGrid.h"

#include "ReportException.h"

#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMouseEvent>
#include <QTimer>

namespace
{

// Adds the alignment of chosen columns to the dataset's model.
class TAlignedModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QList<int> Centred;
    QVariant data(const QModelIndex &aIndex, int aRole) const override
    {
        // The proxy keeps the source's rows and columns, so the column number can be tested
        // without mapping the index.
        if (aRole == Qt::TextAlignmentRole && Centred.contains(aIndex.column()))
            return int(Qt::AlignCenter);
        return QIdentityProxyModel::data(aIndex, aRole);
    }
};

} // namespace

TDatasetGrid::TDatasetGrid(TTableDataset &aDataset, const QStringList &aFields, const QStringList &aCaptions,
                           const QList<int> &aWidths, QWidget *aParent)
    : QTableView(aParent), FModel(new TDatasetTableModel(aDataset, this))
{
    // The columns are set before the widths are applied, since the loop below runs over the
    // model's column count.
    FModel->SetColumns(aFields, aCaptions);
    auto *aligned = new TAlignedModel(this);
    aligned->setSourceModel(FModel);
    setModel(aligned);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // The given widths (the default where none is given), widened where the caption needs more in
    // the platform's font.
    for (int column = 0; column < FModel->columnCount(); ++column)
        setColumnWidth(column, qMax(aWidths.value(column) > 0 ? aWidths.at(column) : columnWidth(column),
                                    horizontalHeader()->sectionSizeHint(column)));

    connect(FModel, &TDatasetTableModel::currentRowChanged, this, &TDatasetGrid::SelectCurrentRow);
    // Connected after setSourceModel, so the proxy has handled the reset before the row is
    // selected in it.
    connect(FModel, &QAbstractItemModel::modelReset, this,
            [this]() { SelectCurrentRow(FModel->Dataset().RecNo()); });
    // setModel creates the selection model, so this connection has to come after it.
    connect(
        selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &aCurrent) {
            TTableDataset &dataset = FModel->Dataset();
            // The row comparison ends the round trip: a move that began in the dataset, or one
            // mousePressEvent has already made, needs no second MoveTo.
            if (FFollowing || !aCurrent.isValid() || !dataset.Active() || aCurrent.row() == dataset.RecNo())
                return;
            if (!MoveDatasetTo(aCurrent.row()))
                // The view is still changing its selection (a key press): back once it is done.
                QTimer::singleShot(0, this, [this] {
                    // The dataset may have been closed by the time the timer fires.
                    if (FModel->Dataset().Active())
                        SelectCurrentRow(FModel->Dataset().RecNo());
                });
        });
    SelectCurrentRow(aDataset.Active() ? aDataset.RecNo() : -1);
}

void TDatasetGrid::FitColumnsToContents(int aMaxWidth)
{
    // The last column is left out because it stretches over the remaining width.
    for (int column = 0; column + 1 < FModel->columnCount(); ++column) {
        resizeColumnToContents(column);
        // Eight pixels of air are added before the limit is applied: with the default of 260, a
        // column fitted to 100 becomes 108 and one fitted to 255 becomes 260, not 263.
        setColumnWidth(column, qMin(columnWidth(column) + 8, aMaxWidth));
    }
}

void TDatasetGrid::SetCentred(const QStringList &aFields)
{
    // The cast holds because the constructor sets a TAlignedModel as the view's model; setting
    // another model would break it. Column positions are stored, not field names, and a field that
    // matches no column is ignored.
    auto *aligned = static_cast<TAlignedModel *>(model());
    for (const QString &field : aFields)
        for (int column = 0; column < FModel->columnCount(); ++column)
            if (FModel->FieldOfColumn(column).compare(field, Qt::CaseInsensitive) == 0)
                aligned->Centred << column;
}

// Selects aRow without moving the dataset. A row outside the model, such as the -1 passed for an
// inactive dataset, clears the selection instead.
void TDatasetGrid::SelectCurrentRow(int aRow)
{
    FFollowing = true;
    if (aRow >= 0 && aRow < model()->rowCount())
        selectionModel()->setCurrentIndex(model()->index(aRow, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clearSelection();
    FFollowing = false;
}

// An exception from MoveTo counts as a refusal: it is reported here, because the callers are Qt
// handlers, and the selection returns to the dataset's row.
bool TDatasetGrid::MoveDatasetTo(int aRow)
{
    try {
        FModel->Dataset().MoveTo(aRow);
        return true;
    } catch (const std::exception &error) {
        ReportException(error);
    }
    SelectCurrentRow(FModel->Dataset().RecNo());
    return false;
}

void TDatasetGrid::mousePressEvent(QMouseEvent *aEvent)
{
    // The click asked for the focus and a field of this window kept it (its text does not read).
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && focus->window() == window() && (focusPolicy() & Qt::ClickFocus)) {
        aEvent->accept();
        return;
    }
    const QModelIndex index = indexAt(aEvent->position().toPoint());
    TTableDataset &dataset = FModel->Dataset();
    // A click on the row that is already current skips the move and goes straight to the view.
    // After a successful move the base handler finds the dataset on the clicked row, so its
    // selection change asks for nothing more.
    if (index.isValid() && dataset.Active() && index.row() != dataset.RecNo() && !MoveDatasetTo(index.row())) {
        aEvent->accept();
        return;
    }
    QTableView::mousePressEvent(aEvent);
}

void TDatasetGrid::rowsAboutToBeRemoved(const QModelIndex &aParent, int aStart, int aEnd)
{
    // The base call can change the current index, and the handler connected in the constructor
    // skips that change while the flag is set.
    FFollowing = true;
    QTableView::rowsAboutToBeRemoved(aParent, aStart, aEnd);
    FFollowing = false;
}
