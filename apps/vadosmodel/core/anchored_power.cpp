/*
 * Reuses the last exact power for nearby arguments; a call may move the stored anchor, so
 * alternating distant arguments on one object costs a std::pow every time.
 */
#include "anchored_power.h"

#include <algorithm>
#include <cmath>

namespace vados
{

AnchoredPower::AnchoredPower(double p) : m_p(p)
{
    m_c[0] = 1;
    for (int k = 1; k < 7; ++k)
        m_c[k] = m_c[k - 1] * (p - (k - 1)) / k;
    const double next = std::fabs(m_c[6] * (p - 6) / 7);
    // Whole exponents 0 to 6 make next zero, as their series ends, so the cap applies and nothing
    // divides by zero.
    m_reach = next > 0 ? std::min(1e-2, std::pow(1e-17 / next, 1.0 / 7)) : 1e-2;
}

double AnchoredPower::operator()(double x)
{
    const double e = (x - m_anchor) * m_inverse;
    if (m_anchor > 0 && std::fabs(e) <= m_reach) {
        const double series =
            e * (m_c[1] + e * (m_c[2] + e * (m_c[3] + e * (m_c[4] + e * (m_c[5] + e * m_c[6])))));
        return m_value + m_value * series;
    }
    m_anchor = x;
    m_inverse = 1 / x;
    m_value = std::pow(x, m_p);
    return m_value;
}

} // namespace vados
