/*
 * Thins a sorted series to what a chart window can show. Two binary searches find the window,
 * which is widened by a neighbour on each side; a long range is then walked once, one pixel column
 * at a time.
 */
#include "PointsToDraw.h"

#include <algorithm>
#include <cmath>

QList<QPointF> PointsToDraw(const QList<QPointF> &aPoints, double aFirst, double aLast, int aColumns)
{
    const auto byX = [](const QPointF &aPoint, double aX) { return aPoint.x() < aX; };
    auto begin = std::lower_bound(aPoints.cbegin(), aPoints.cend(), aFirst, byX);
    auto end = std::upper_bound(aPoints.cbegin(), aPoints.cend(), aLast,
                                [](double aX, const QPointF &aPoint) { return aX < aPoint.x(); });
    if (begin != aPoints.cbegin())
        --begin;
    if (end != aPoints.cend())
        ++end;
    const qsizetype count = end - begin;
    // With 50 columns, up to 200 points are returned unchanged. An empty or reversed window also
    // ends here, which keeps the width below above zero.
    if (aColumns < 1 || count <= 4 * qsizetype(aColumns) || aLast <= aFirst)
        return QList<QPointF>(begin, end);

    QList<QPointF> drawn;
    drawn.reserve(4 * aColumns + 2);
    const double width = (aLast - aFirst) / aColumns;
    for (auto point = begin; point != end;) {
        // The points of one pixel column (those outside the window each form one of their own).
        const double column = std::floor((point->x() - aFirst) / width);
        auto next = point;
        const QPointF *low = &*point;
        const QPointF *high = &*point;
        for (; next != end && std::floor((next->x() - aFirst) / width) == column; ++next) {
            if (next->y() < low->y())
                low = &*next;
            if (next->y() > high->y())
                high = &*next;
        }
        const QPointF *last = &*(next - 1);
        QList<const QPointF *> kept = {&*point, low, high, last};
        // Sorting pointers lets the loop below drop a point that fills several roles, such as
        // first and lowest, by comparing addresses, while different points with equal values both
        // stay.
        std::stable_sort(kept.begin(), kept.end(), [](const QPointF *aLeft, const QPointF *aRight) {
            return aLeft->x() < aRight->x();
        });
        for (int i = 0; i < kept.size(); ++i)
            if (i == 0 || kept.at(i) != kept.at(i - 1))
                drawn << *kept.at(i);
        point = next;
    }
    return drawn;
}
