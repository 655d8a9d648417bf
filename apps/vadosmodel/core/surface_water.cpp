/*
 * Splits daily water amounts in cm with closed formulas. Interception and root uptake reduction
 * depend only on their arguments; the evaporation allowance also depends on a sum kept between
 * calls, so its days must be passed in order.
 */
#include "surface_water.h"

#include <algorithm>
#include <cmath>

namespace vados
{

double boestenCumulativeActual(double cumPot, double beta)
{
    if (cumPot <= beta * beta)
        return cumPot;
    return beta * std::sqrt(cumPot);
}

double SoilEvaporationReduction::allowance(double ep, double p)
{
    if (p >= m_reset) {
        // A wetting rain restores the surface layer completely.
        m_cumPot = 0;
        return ep;
    }
    if (p >= ep) {
        // Surplus rain makes up for part of the earlier drying.
        m_cumPot = std::max(0.0, m_cumPot - (p - ep));
        return ep;
    }
    // The day gets the growth of the cumulative curve. With beta 0.5, sum 0.25, ep 0.39 and no
    // rain, the curve goes from 0.25 to 0.4, so 0.15 is allowed.
    const double before = boestenCumulativeActual(m_cumPot, m_beta);
    m_cumPot += ep - p;
    const double after = boestenCumulativeActual(m_cumPot, m_beta);
    return std::min(ep, p + after - before);
}

double interception(double p, double lai, double cover, double a)
{
    if (p <= 0 || lai <= 0 || a <= 0 || cover <= 0)
        return 0;
    const double cap = a * lai;
    return std::min(p, cap * (1 - 1 / (1 + cover * p / cap)));
}

double feddesReduction(double h, const CropOccurrence &c, double tp)
{
    const double h3 = tp >= 0.5   ? c.hLim3U
                      : tp <= 0.1 ? c.hLim3L
                                  : c.hLim3L + (tp - 0.1) / 0.4 * (c.hLim3U - c.hLim3L);
    if (h > c.hLim1 || h <= c.hLim4)
        return 0;
    if (h > c.hLim2)
        return c.hLim1 > c.hLim2 ? (c.hLim1 - h) / (c.hLim1 - c.hLim2) : 1;
    if (h >= h3)
        return 1;
    // Here hLim4 < h < h3, so the divisor is positive.
    return (h - c.hLim4) / (h3 - c.hLim4);
}

} // namespace vados
