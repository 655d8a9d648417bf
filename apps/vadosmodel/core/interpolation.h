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
    // The first point at or after x (a bisection: the solver asks for a long series at every step).
    const auto at = std::lower_bound(
        pts.begin(), pts.end(), x, [&](const auto &p, double v) { return static_cast<double>(key(p)) < v; });
    if (at == pts.end())
        return value(pts.back());
    const size_t i = static_cast<size_t>(at - pts.begin());
    const double x1 = static_cast<double>(key(pts[i]));
    const double x0 = static_cast<double>(key(pts[i - 1]));
    const double f = (x - x0) / std::max(1e-12, x1 - x0);
    return value(pts[i - 1]) + f * (value(pts[i]) - value(pts[i - 1]));
}

} // namespace vados
