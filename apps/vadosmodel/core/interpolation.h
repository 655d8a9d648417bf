// Piecewise-linear interpolation in a table sorted by its first column; the
// end values hold beyond the ends. Used for dated series and root profiles.
#pragma once
#include <algorithm>
#include <cstddef>

namespace vados
{

template <typename Points, typename KeyOf, typename ValueOf>
double interpolateLinear(const Points &pts, double x, KeyOf key, ValueOf value)
{
    if (pts.empty())
        return 0;
    if (x <= static_cast<double>(key(pts.front())))
        return value(pts.front());
    for (size_t i = 1; i < pts.size(); ++i) {
        const double x1 = static_cast<double>(key(pts[i]));
        if (x <= x1) {
            const double x0 = static_cast<double>(key(pts[i - 1]));
            const double f = (x - x0) / std::max(1e-12, x1 - x0);
            return value(pts[i - 1]) + f * (value(pts[i]) - value(pts[i - 1]));
        }
    }
    return value(pts.back());
}

} // namespace vados
