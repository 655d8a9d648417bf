/*
 * Computes water content, its slope against head and conductivity for a soil from closed-form
 * retention curves, or from a table sampled from such a curve. The closed-form models evaluate
 * their formulas at every call. The tabulated one does that work in its constructor, and its
 * lookups then convert a head to a grid coordinate and blend two neighbouring entries. In all of
 * them a head of zero or more means saturation, with zero capacity.
 */
#include "soil_hydraulics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace vados
{

namespace
{
// The loop of evaluate(); for a final model type, its at() is called directly and inlines.
template <class Model>
void evaluateEach(const Model &m, const double *h, std::size_t count, double *theta, double *capacity,
                  double *k)
{
    for (std::size_t i = 0; i < count; ++i) {
        const HydraulicState s = m.at(h[i]);
        theta[i] = s.theta;
        capacity[i] = s.capacity;
        k[i] = s.k;
    }
}
} // namespace

void HydraulicModel::evaluate(const double *h, std::size_t count, double *theta, double *capacity,
                              double *k) const
{
    // The static type here is the base class, so at() stays a virtual call and a subclass without
    // its own evaluate() still gets its own curve.
    evaluateEach(*this, h, count, theta, capacity, k);
}

// n must exceed 1: m = 1 - 1/n would otherwise be zero or negative, and at() and headAt() divide
// by it. For example, n = 2 gives m = 0.5.
VanGenuchtenMualem::VanGenuchtenMualem(double thetaRes, double thetaSat, double alpha, double n, double kSat,
                                       double l)
    : m_tr(thetaRes), m_ts(thetaSat), m_alpha(alpha), m_n(n), m_m(1 - 1 / n), m_ks(kSat), m_l(l)
{
}

HydraulicState VanGenuchtenMualem::at(double h) const
{
    // Also keeps ah above zero below, where x / ah would otherwise be 0/0.
    if (h >= 0)
        return {m_ts, 0, m_ks};
    const double ah = -m_alpha * h;
    const double x = std::pow(ah, m_n);      // (alpha|h|)^n
    const double se = std::pow(1 + x, -m_m); // effective saturation
    HydraulicState s;
    s.theta = m_tr + (m_ts - m_tr) * se;
    // d Se / d h = m n alpha (alpha|h|)^(n-1) (1+x)^(-m-1), positive for h < 0
    s.capacity = (m_ts - m_tr) * m_m * m_n * m_alpha * (x / ah) * se / (1 + x);
    const double sem = std::pow(se, 1 / m_m);
    // Rounding could push 1 - sem just below zero, and a fractional power of that is NaN.
    const double f = 1 - std::pow(std::max(0.0, 1 - sem), m_m);
    s.k = m_ks * std::pow(se, m_l) * f * f;
    return s;
}

double VanGenuchtenMualem::headAt(double theta) const
{
    // The lower bound avoids a negative power of zero at or below residual content. With alpha
    // 0.01 and n = 2, se = 0.7071 gives -100 cm.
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
    // Keeps the logarithm finite for contents at or below residual.
    const double r = std::clamp((theta - m_tr) / (m_ts - m_tr), 1e-300, 1.0);
    return std::log(r) / m_alpha;
}

} // namespace vados

namespace vados
{

double TabulatedHydraulics::coordinate(double a)
{
    // log2(a) at powers of two, linear between them: the binary exponent plus the mantissa's
    // fraction, read from the bits (a is positive and normal within the table's range; the caller
    // sends everything else to the ends).
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto exponent = static_cast<int>(bits >> 52) - 1023;
    const double mantissa = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    return exponent + (mantissa - 1);
}

double TabulatedHydraulics::absHeadAt(double u)
{
    // floor, not truncation, because u is negative below 1 cm: -0.5 splits into -1 and 0.5, giving
    // 0.75, which coordinate() maps back to -0.5.
    const double e = std::floor(u);
    return std::ldexp(1 + (u - e), static_cast<int>(e));
}

TabulatedHydraulics::TabulatedHydraulics(const HydraulicModel &exact)
    : m_ts(exact.thetaSat()), m_tr(exact.thetaRes())
{
    const size_t n = static_cast<size_t>((kOctaveMax - kOctaveMin) * kPerOctave) + 1;
    m_table.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const HydraulicState s = exact.at(-absHeadAt(kOctaveMin + static_cast<double>(i) / kPerOctave));
        m_table[i] = {s.theta, s.capacity, s.k};
    }
    // Beyond the table: saturation above, the driest entry below.
    const double ksat = exact.at(0).k, ts = m_ts;
    const HydraulicState first{m_table.front().theta, m_table.front().cap, m_table.front().k};
    const HydraulicState last{m_table.back().theta, 0, m_table.back().k};
    // Captures copies only, neither this nor the sampled model, so the object can be copied and
    // outlive that model. at() calls it only for saturation or beyond the grid ends, so -1 merely
    // tells the two ends apart.
    m_exact = [=](double h) -> HydraulicState {
        if (h >= 0)
            return {ts, 0, ksat};
        return h > -1 ? first : last;
    };
    std::vector<double> thetas;
    for (const Point &p : m_table)
        thetas.push_back(p.theta);
    // Contents fall along the grid, hence the descending search. It returns the head of the first
    // entry no wetter than theta, without interpolating; drier contents get the last entry's head.
    m_headOf = [thetas](double theta) {
        const auto it = std::lower_bound(thetas.begin(), thetas.end(), theta, std::greater<double>());
        const size_t i = static_cast<size_t>(it - thetas.begin());
        return i == 0 ? 0.0
                      : -absHeadAt(kOctaveMin +
                                   static_cast<double>(std::min(i, thetas.size() - 1)) / kPerOctave);
    };
}

HydraulicState TabulatedHydraulics::at(double h) const
{
    if (h >= 0)
        return m_exact(h);
    const double x = (coordinate(-h) - kOctaveMin) * kPerOctave;
    // Excluding the last point keeps i + 1 inside the table. For h = -6 the coordinate is 2.5, so
    // x = 16.5 * 128 = 2112.
    if (x <= 0 || x >= static_cast<double>(m_table.size() - 1))
        return m_exact(h);
    const size_t i = static_cast<size_t>(x);
    const double f = x - static_cast<double>(i);
    const Point &a = m_table[i], &b = m_table[i + 1];
    return {a.theta + f * (b.theta - a.theta), a.cap + f * (b.cap - a.cap), a.k + f * (b.k - a.k)};
}

void TabulatedHydraulics::evaluate(const double *h, std::size_t count, double *theta, double *capacity,
                                   double *k) const
{
    evaluateEach(*this, h, count, theta, capacity, k);
}

} // namespace vados
