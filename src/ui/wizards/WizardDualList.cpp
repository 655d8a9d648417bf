/*
 * Moves entries between two list widgets by copying their texts into string lists, letting the
 * DualListMoves functions rearrange those, and refilling both widgets. The widgets are the only
 * store, so SelectedEntries simply reads one back. Buttons and double clicks all end in Move,
 * which restores a selection, updates the buttons and then calls OnChanged; SetEntries does the
 * same refill without that call.
 */
#include "WizardDualList.h"

#include "DualListMoves.h"

#include <QListWidget>
#include <QPushButton>

QStringList ListTexts(const QListWidget &aList)
{
    QStringList texts;
    for (int row = 0; row < aList.count(); ++row)
        texts << aList.item(row)->text();
    return texts;
}

namespace
{

void Fill(QListWidget *aList, const QStringList &aTexts)
{
    aList->clear();
    aList->addItems(aTexts);
}

// A row out of range, such as -1 or row 0 of an empty list, just clears the selection.
void SelectOnly(QListWidget *aList, int aRow)
{
    aList->clearSelection();
    if (aRow < 0 || aRow >= aList->count())
        return;
    aList->setCurrentRow(aRow, QItemSelectionModel::ClearAndSelect);
}

} // namespace

TWizardDualList::TWizardDualList(QListWidget *aAvailable, QListWidget *aSelected, QPushButton *aAdd,
                                 QPushButton *aAddAll, QPushButton *aRemove, QPushButton *aRemoveAll,
                                 QObject *aParent)
    : QObject(aParent), FAvailable(aAvailable), FSelected(aSelected), FAdd(aAdd), FAddAll(aAddAll),
      FRemove(aRemove), FRemoveAll(aRemoveAll)
{
    for (QListWidget *list : {FAvailable, FSelected})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FAvailable->setSortingEnabled(true);
    connect(FAdd, &QPushButton::clicked, this, [this] { Move(FAvailable, FSelected, false); });
    connect(FAddAll, &QPushButton::clicked, this, [this] { Move(FAvailable, FSelected, true); });
    connect(FRemove, &QPushButton::clicked, this, [this] { Move(FSelected, FAvailable, false); });
    connect(FRemoveAll, &QPushButton::clicked, this, [this] { Move(FSelected, FAvailable, true); });
    // The clicked item is ignored: a double click moves the current selection, as the single-move
    // button does.
    connect(FAvailable, &QListWidget::itemDoubleClicked, this,
            [this] { Move(FAvailable, FSelected, false); });
    connect(FSelected, &QListWidget::itemDoubleClicked, this, [this] { Move(FSelected, FAvailable, false); });
}

void TWizardDualList::SetEntries(const TWizardListEntries &aEntries)
{
    Fill(FAvailable, aEntries.Available);
    Fill(FSelected, aEntries.Selected);
    SelectOnly(FAvailable, 0);
    UpdateControls();
}

QStringList TWizardDualList::SelectedEntries() const
{
    return ListTexts(*FSelected);
}

void TWizardDualList::UpdateControls()
{
    FAdd->setEnabled(FAvailable->count() > 0);
    FAddAll->setEnabled(FAvailable->count() > 0);
    FRemove->setEnabled(FSelected->count() > 0);
    FRemoveAll->setEnabled(FSelected->count() > 0);
    for (QListWidget *list : {FAvailable, FSelected})
        if (list->count() > 0 && list->selectedItems().isEmpty())
            SelectOnly(list, 0);
}

void TWizardDualList::Move(QListWidget *aFrom, QListWidget *aTo, bool aAll)
{
    QStringList from = ListTexts(*aFrom), to = ListTexts(*aTo);
    int next = -1;
    if (aAll) {
        MoveAllEntries(from, to);
    } else {
        // Row numbers are collected before Fill, whose clear deletes the items that selectedItems
        // points to.
        QList<int> rows;
        for (const QListWidgetItem *item : aFrom->selectedItems())
            rows << aFrom->row(item);
        next = MoveSelectedEntries(from, to, rows);
    }
    Fill(aFrom, from);
    Fill(aTo, to);
    // After a move of all entries next is still -1, so nothing is selected in the source here.
    SelectOnly(aFrom, next);
    if (aAll)
        SelectOnly(aTo, 0);
    UpdateControls();
    // Runs last, so the callback sees both lists and the buttons in their final state.
    if (OnChanged)
        OnChanged();
}
