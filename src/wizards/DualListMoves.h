#pragma once
// The moves between the "Available" and "Selected" lists of a wizard page,
// on the lists' texts, so the windows only show the outcome.
//
//   QStringList available{"a", "b", "c", "d"}, selected;
//   int next = MoveSelectedEntries(available, selected, {1, 2}); // selected: c, b; next: 1 ("d")

#include <QList>
#include <QStringList>

// Moves the entries at aRows of aFrom to the end of aTo, walking from the last
// to the first (a block arrives in reverse order); with no rows, the first
// entry is moved. Returns the row of aFrom to select afterwards: the position
// of the first moved entry, or 0 when that position no longer exists, or -1
// when aFrom is empty.
int MoveSelectedEntries(QStringList &aFrom, QStringList &aTo, QList<int> aRows);

// Moves every entry of aFrom to the end of aTo in list order.
void MoveAllEntries(QStringList &aFrom, QStringList &aTo);
