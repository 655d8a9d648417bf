/*
 * Orders an index list by heap sort, with one template serving both value types. The index is
 * filled with 0, 1, 2 and so on, turned into a heap with the largest value at the root, and then
 * sorted from its end towards the front.
 */
#include "IndexSort.h"

#include "Exceptions.h"

namespace
{

// Moves the entry at aRoot down until no child is larger. Both subtrees must already be heaps;
// entries from aEnd on are not touched.
template <class TValue>
void SiftDown(const QList<TValue> &aValues, QList<int> &aIndex, qsizetype aRoot, qsizetype aEnd)
{
    while (2 * aRoot + 1 < aEnd) {
        qsizetype child = 2 * aRoot + 1;
        if (child + 1 < aEnd && aValues[aIndex[child]] < aValues[aIndex[child + 1]])
            ++child;
        if (!(aValues[aIndex[aRoot]] < aValues[aIndex[child]]))
            return;
        std::swap(aIndex[aRoot], aIndex[child]);
        aRoot = child;
    }
}

template <class TValue>
void IndexHeapSort(const QList<TValue> &aValues, QList<int> &aIndex, const char *aRoutine)
{
    TRAXO_ASSERT(aIndex.size() == aValues.size(),
                 QStringLiteral("IndexSort.%1 : Index array has %2 entries for %3 values")
                     .arg(QLatin1String(aRoutine))
                     .arg(aIndex.size())
                     .arg(aValues.size()));
    const qsizetype count = aValues.size();
    for (qsizetype i = 0; i < count; ++i)
        aIndex[i] = static_cast<int>(i);
    // Starts at the last entry that has a child: entry 1 for five values.
    for (qsizetype start = count / 2 - 1; start >= 0; --start)
        SiftDown(aValues, aIndex, start, count);
    // The largest remaining value goes to the end. Values 3, 1, 2 take the index from 0,1,2
    // through 2,1,0 to 1,2,0.
    for (qsizetype end = count - 1; end > 0; --end) {
        std::swap(aIndex[0], aIndex[end]);
        SiftDown(aValues, aIndex, 0, end);
    }
}

} // namespace

void IndexIntegerSorting(const QList<int> &aValues, QList<int> &aIndex)
{
    IndexHeapSort(aValues, aIndex, "IndexIntegerSorting");
}

void IndexDoubleSorting(const QList<double> &aValues, QList<int> &aIndex)
{
    IndexHeapSort(aValues, aIndex, "IndexDoubleSorting");
}
