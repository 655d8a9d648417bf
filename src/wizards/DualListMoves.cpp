/*
 * Moves texts between two string lists so that row numbers stay valid during removal.
 */
#include "DualListMoves.h"

#include <algorithm>

int MoveSelectedEntries(QStringList &aFrom, QStringList &aTo, QList<int> aRows)
{
    if (aFrom.isEmpty())
        return -1;
    if (aRows.isEmpty())
        aRows << 0;
    // Going from the highest row down keeps the rows still to come in place. Duplicates must go,
    // or a second removal would hit the neighbour.
    std::sort(aRows.begin(), aRows.end(), std::greater<int>());
    aRows.erase(std::unique(aRows.begin(), aRows.end()), aRows.end());
    for (const int row : aRows) {
        aTo << aFrom.at(row);
        aFrom.removeAt(row);
    }
    if (aFrom.isEmpty())
        return -1;
    const int first = aRows.last();
    return first < aFrom.size() ? first : 0;
}

void MoveAllEntries(QStringList &aFrom, QStringList &aTo)
{
    aTo << aFrom;
    aFrom.clear();
}
