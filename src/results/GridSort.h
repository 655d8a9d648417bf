#pragma once
// Sorting the rows of a report grid on a header click: a click sorts on that column alone (a second
// click on it turns the direction), a click with <Shift> adds the column as a further sort column (or
// turns the direction of one already there). Cells that both read as numbers compare as numbers,
// numbers come before texts, texts compare without regard to case; rows that compare equal keep their order.

#include <QList>
#include <QStringList>

struct TGridSortKey {
    int Col = 0;
    bool Descending = false;
    bool operator==(const TGridSortKey &) const = default;
};

class TGridSortOrder
{
public:
    void Click(int aCol, bool aShift);
    const QList<TGridSortKey> &Keys() const { return FKeys; }
    void Clear() { FKeys.clear(); }

private:
    QList<TGridSortKey> FKeys;
};

// Sorts aRows (without the header row) by aKeys.
void SortGridRows(QList<QStringList> &aRows, const QList<TGridSortKey> &aKeys);
