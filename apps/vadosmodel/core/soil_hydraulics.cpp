#include "soil_hydraulics.h"

#include <algorithm>
#include <cmath>

namespace vados {

VanGenuchtenMualem::VanGenuchtenMualem(double thetaRes, double thetaSat, double alpha, double n, double kSat, double l)
    : m_tr(thetaRes), m_ts(thetaSat), m_alpha(alpha), m_n(n), m_m(1 - 1 / n), m_ks(kSat), m_l(l)
{
}

HydraulicState VanGenuchtenMualem::at(double h) const
{
    if (h >= 0)
        return {m_ts, 0, m_ks};
    const double ah = -m_alpha * h;
    const double x = std::pow(ah, m_n);   // (alpha|h|)^n
    const double se = std::pow(1 + x, -m_m); // effective saturation
    HydraulicState s;
    s.theta = m_tr + (m_ts - m_tr) * se;
    // d Se / d h = m n alpha (alpha|h|)^(n-1) (1+x)^(-m-1), positive for h < 0
    s.capacity = (m_ts - m_tr) * m_m * m_n * m_alpha * (x / ah) * se / (1 + x);
    const double sem = std::pow(se, 1 / m_m);
    const double f = 1 - std::pow(std::max(0.0, 1 - sem), m_m);
    s.k = m_ks * std::pow(se, m_l) * f * f;
    return s;
}

double VanGenuchtenMualem::headAt(double theta) const
{
    const double se = std::clamp((theta - m_tr) / (m_ts - m_tr), 1e-12, 1.0);
    if (se >= 1)
        return 0;
    return -std::pow(std::pow(se, -1 / m_m) - 1, 1 / m_n) / m_alpha;
}

GardnerExponential::GardnerExponential(double thetaRes, double thetaSat, double alpha, double kSat)
    : m_tr(thetaRes), m_ts(thetaSat), m_alpha(alpha), m_ks(kSat)
{
}

HydraulicState GardnerExponential::at(double h) const
{
    if (h >= 0)
        return {m_ts, 0, m_ks};
    const double e = std::exp(m_alpha * h);
    return {m_tr + (m_ts - m_tr) * e, (m_ts - m_tr) * m_alpha * e, m_ks * e};
}

double GardnerExponential::headAt(double theta) const
{
    const double r = std::clamp((theta - m_tr) / (m_ts - m_tr), 1e-300, 1.0);
    return std::log(r) / m_alpha;
}

} // namespace vados
