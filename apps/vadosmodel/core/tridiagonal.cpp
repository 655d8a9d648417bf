#include "tridiagonal.h"

#include <cmath>

namespace vados {

bool Tridiagonal::solve(std::vector<double> &x)
{
    const size_t n = diag.size();
    x.resize(n);
    std::vector<double> &c = upper; // overwritten: the system is rebuilt for every solve
    double b = diag[0];
    if (b == 0 || !std::isfinite(b))
        return false;
    x[0] = rhs[0] / b;
    c[0] /= b;
    for (size_t i = 1; i < n; ++i) {
        b = diag[i] - lower[i] * c[i - 1];
        if (b == 0 || !std::isfinite(b))
            return false;
        if (i + 1 < n)
            c[i] /= b;
        x[i] = (rhs[i] - lower[i] * x[i - 1]) / b;
    }
    for (size_t i = n - 1; i-- > 0;)
        x[i] -= c[i] * x[i + 1];
    return true;
}

} // namespace vados
