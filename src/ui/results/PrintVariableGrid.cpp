/*
 * Builds and fills two read-only, single-selection table grids, one for categories and one for
 * variables. Each row keeps its key (category code or variable name) as user data in the cell of
 * column 0, and the lookups read that key instead of the displayed text. The New functions set up
 * the columns once; the Fill functions can be called repeatedly and keep the current row number
 * where possible.
 */
#include "PrintVariableGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace
{

QTableWidgetItem *ReadOnlyItem(const QString &aText)
{
    auto *item = new QTableWidgetItem(aText);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget *NewGrid(const QString &aObjectName, const QStringList &aCaptions)
{
    auto *grid = new QTableWidget(0, int(aCaptions.size()));
    grid->setObjectName(aObjectName);
    grid->setHorizontalHeaderLabels(aCaptions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

QTableWidget *NewCategoryGrid(const QString &aObjectName)
{
    QTableWidget *grid = NewGrid(aObjectName, {QStringLiteral("Category")});
    // Room for the usual five categories without scrolling.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           5 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
    return grid;
}

void FillCategoryGrid(QTableWidget *aGrid, const QList<TPrintCategory> &aCategories)
{
    // Read before the row count changes, since shrinking the grid can lose the current cell. With
    // no current cell currentRow() is -1, which becomes 0.
    const int current = std::max(0, aGrid->currentRow());
    aGrid->setRowCount(int(aCategories.size()));
    for (int row = 0; row < aCategories.size(); ++row) {
        QTableWidgetItem *item = ReadOnlyItem(aCategories[row].Description);
        item->setData(Qt::UserRole, aCategories[row].Code);
        // The grid takes ownership of the item and deletes the one it replaces, so refilling does
        // not leak.
        aGrid->setItem(row, 0, item);
    }
    // The old row is capped at the last one: row 4 with three categories left gives min(4, 2) = 2.
    // It is the position that is kept, not the category.
    if (!aCategories.isEmpty())
        aGrid->setCurrentCell(std::min(current, int(aCategories.size()) - 1), 0);
}

void SelectCategoryRow(QTableWidget *aGrid, const QString &aCategoryCode)
{
    // An unknown code leaves the current row as it was. The loop does not stop at a match, so with
    // duplicate codes the last one wins.
    for (int row = 0; row < aGrid->rowCount(); ++row)
        if (aGrid->item(row, 0)->data(Qt::UserRole).toString() == aCategoryCode)
            aGrid->setCurrentCell(row, 0);
}

QString CurrentCategory(const QTableWidget *aGrid)
{
    // Without a current row the index is -1, for which item() returns null.
    const QTableWidgetItem *item = aGrid->item(aGrid->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QTableWidget *NewVariableGrid(const QString &aObjectName, const QString &aFlagCaption,
                              const QStringList &aKindCaptions, const QString &aHint)
{
    QTableWidget *grid =
        NewGrid(aObjectName, QStringList{aFlagCaption, QStringLiteral("Description")} + aKindCaptions);
    grid->setToolTip(aHint);
    // The description takes the room; the flag columns are as wide as their captions.
    QHeaderView *header = grid->horizontalHeader();
    // NewGrid made the last column stretch; that must be off so that spare width goes to column 1
    // alone.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of every column and would overwrite this
    // one.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setWordWrap(false);
    return grid;
}

void FillVariableGrid(QTableWidget *aGrid, const QList<TPrintVariable> &aVariables, bool aForGraph,
                      bool aPrintCumulatives)
{
    const int current = aGrid->currentRow();
    // Set on each fill because the title depends on aPrintCumulatives, as do the descriptions
    // below.
    aGrid->setHorizontalHeaderItem(1, new QTableWidgetItem(DescriptionTitle(aPrintCumulatives)));
    aGrid->setRowCount(int(aVariables.size()));
    for (int row = 0; row < aVariables.size(); ++row) {
        const TPrintVariable &v = aVariables[row];
        QTableWidgetItem *flag = ReadOnlyItem(aForGraph ? v.SelectedForGraph : v.SelectedForPrint);
        flag->setData(Qt::UserRole, v.Name);
        aGrid->setItem(row, 0, flag);
        aGrid->setItem(
            row, 1, ReadOnlyItem(aPrintCumulatives ? v.Set.DescriptionCumulative : v.Set.DescriptionNormal));
        // This order must match the kind captions given to NewVariableGrid. With two captions the
        // grid has four columns, so columns 2 and 3 take HasDepth and IsCompound, and IsVertProf
        // is not shown. Columns beyond the third kind would get empty text.
        const QStringList kinds{v.Set.HasDepth, v.Set.IsCompound, v.Set.IsVertProf};
        for (int column = 2; column < aGrid->columnCount(); ++column)
            aGrid->setItem(row, column, ReadOnlyItem(kinds.value(column - 2)));
    }
    // A current row of -1 becomes 0, and one past the end becomes the last. The empty case must be
    // skipped, as std::clamp is undefined when its upper bound, here -1, is below the lower one.
    if (!aVariables.isEmpty())
        aGrid->setCurrentCell(std::clamp(current, 0, int(aVariables.size()) - 1), 0);
}

QString VariableOfRow(const QTableWidget *aGrid, int aRow)
{
    const QTableWidgetItem *item = aGrid->item(aRow, 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}
