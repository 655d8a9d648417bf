/*
 * Edits a grid cell in a frameless line edit that starts with the displayed text and passes the
 * typed text to the model. MakeGridEditable installs the delegate and turns on the edit triggers
 * that the grid's constructor switched off.
 */
#include "DatasetCellDelegate.h"

#include "DatasetGrid.h"
#include "UserInteraction.h"

#include <QLineEdit>

TDatasetCellDelegate::TDatasetCellDelegate(TDatasetGrid &aGrid) : QStyledItemDelegate(&aGrid), FGrid(aGrid) {}

QWidget *TDatasetCellDelegate::createEditor(QWidget *aParent, const QStyleOptionViewItem &,
                                            const QModelIndex &) const
{
    auto *edit = new QLineEdit(aParent);
    edit->setFrame(false);
    return edit;
}

void TDatasetCellDelegate::setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const
{
    static_cast<QLineEdit *>(aEditor)->setText(aIndex.data(Qt::DisplayRole).toString());
}

void TDatasetCellDelegate::setModelData(QWidget *aEditor, QAbstractItemModel *aModel,
                                        const QModelIndex &aIndex) const
{
    const QString text = static_cast<QLineEdit *>(aEditor)->text();
    // Closing an editor whose text was not changed must not reach the model as a write.
    if (text == aIndex.data(Qt::DisplayRole).toString())
        return;
    // The view's model is the aligning proxy, so the error text is taken from the dataset model
    // under it; a refusal without a text shows no box.
    if (!aModel->setData(aIndex, text) && !FGrid.Model().LastError().isEmpty())
        UserInteraction().Error(FGrid.Model().LastError());
}

void MakeGridEditable(TDatasetGrid &aGrid)
{
    aGrid.setItemDelegate(new TDatasetCellDelegate(aGrid));
    aGrid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}
