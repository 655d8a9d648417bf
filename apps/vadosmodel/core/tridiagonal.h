// Thomas algorithm for the tridiagonal systems of the one-dimensional solvers.
#pragma once
#include <cstddef>
#include <vector>

namespace vados
{

struct Tridiagonal {
    std::vector<double> lower, diag, upper, rhs;
    void resize(std::size_t n)
    {
        lower.assign(n, 0);
        diag.assign(n, 0);
        upper.assign(n, 0);
        rhs.assign(n, 0);
    }
    // Solves in place into x; returns false on a zero pivot.
    bool solve(std::vector<double> &x);
};

} // namespace vados
