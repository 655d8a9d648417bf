/*
 * Keeps an ordered list of sort columns built from header clicks and sorts grid rows by it, the
 * first key deciding before the later ones. Click changes only the keys; the rows move when
 * SortGridRows is called with them.
 */
#include "GridSort.h"

#include <QLocale>

#include <algorithm>

void TGridSortOrder::Click(int aCol, bool aShift)
{
    const auto key =
        std::find_if(FKeys.begin(), FKeys.end(), [aCol](const TGridSortKey &k) { return k.Col == aCol; });
    if (aShift) {
        if (key == FKeys.end())
            FKeys.append({aCol, false});
        else
            key->Descending = !key->Descending;
        return;
    }
    // Only a column that is already the sole, ascending key turns. Repeated clicks alternate the
    // direction, while a plain click with several keys set starts ascending again.
    const bool turn = FKeys.size() == 1 && key != FKeys.end() && !key->Descending;
    FKeys = {{aCol, turn}};
}

namespace
{

int CompareCells(const QString &aLeft, const QString &aRight)
{
    // Files hold numbers with "." whatever the user's locale.
    const QLocale c = QLocale::c();
    bool leftIsNumber = false, rightIsNumber = false;
    const double left = c.toDouble(aLeft.trimmed(), &leftIsNumber);
    const double right = c.toDouble(aRight.trimmed(), &rightIsNumber);
    if (leftIsNumber && rightIsNumber)
        return left < right ? -1 : (left > right ? 1 : 0);
    // Numbers before texts, so that a column of both still sorts consistently.
    if (leftIsNumber != rightIsNumber)
        return leftIsNumber ? -1 : 1;
    return aLeft.compare(aRight, Qt::CaseInsensitive);
}

} // namespace

void SortGridRows(QList<QStringList> &aRows, const QList<TGridSortKey> &aKeys)
{
    std::stable_sort(aRows.begin(), aRows.end(), [&aKeys](const QStringList &a, const QStringList &b) {
        for (const TGridSortKey &key : aKeys) {
            // A row too short for the column yields an empty text here, which is no number and so
            // sorts after the numbers when ascending.
            const int order = CompareCells(a.value(key.Col), b.value(key.Col));
            if (order != 0)
                return key.Descending ? order > 0 : order < 0;
        }
        return false;
    });
}
