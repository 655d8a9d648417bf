/*
 * Eliminates the lower diagonal going down, then substitutes back up. The system needs at least
 * one row, and upper must be refilled before the next solve.
 */
#include "tridiagonal.h"

#include <cmath>

namespace vados
{

bool Tridiagonal::solve(std::vector<double> &x)
{
    const size_t n = diag.size();
    x.resize(n);
    std::vector<double> &c = upper; // overwritten: the system is rebuilt for every solve
    double b = diag[0];
    if (b == 0 || !std::isfinite(b))
        return false;
    double inv = 1 / b;
    x[0] = rhs[0] * inv;
    c[0] *= inv;
    for (size_t i = 1; i < n; ++i) {
        b = diag[i] - lower[i] * c[i - 1];
        if (b == 0 || !std::isfinite(b))
            return false;
        inv = 1 / b;
        c[i] *= inv;
        x[i] = (rhs[i] - lower[i] * x[i - 1]) * inv;
    }
    // Starts at row n - 2, because the last unknown is already final.
    for (size_t i = n - 1; i-- > 0;)
        x[i] -= c[i] * x[i + 1];
    return true;
}

} // namespace vados
