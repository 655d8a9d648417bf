#pragma once
// Heap sorts that leave the values alone and order an index array instead:
// afterwards aValues[aIndex[0]] <= aValues[aIndex[1]] <= ...
// aIndex must have one entry per value (its contents are overwritten).

#include <QList>

void IndexIntegerSorting(const QList<int> &aValues, QList<int> &aIndex);
void IndexDoubleSorting(const QList<double> &aValues, QList<int> &aIndex);
