#pragma once
// Cells of a dataset grid edited as the text they show: numbers with ".",
// dates dd/mm/yyyy. The typed text goes through the dataset (its rules and
// its conversion to the column's type); a refusal is shown in an error box.

#include <QStyledItemDelegate>

class TDatasetGrid;

class TDatasetCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TDatasetCellDelegate(TDatasetGrid &aGrid);

    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                          const QModelIndex &aIndex) const override;
    void setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const override;
    void setModelData(QWidget *aEditor, QAbstractItemModel *aModel, const QModelIndex &aIndex) const override;

private:
    TDatasetGrid &FGrid;
};

// Lets the user edit the cells of aGrid: by double click, F2 or typing.
void MakeGridEditable(TDatasetGrid &aGrid);
