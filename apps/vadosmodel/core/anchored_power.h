// x^p for an argument that changes little from one call to the next, as a compartment's
// concentration does between the Newton iterations and the steps of the solute solver: the
// power is taken exactly at an anchor and continued by its binomial series,
//   (a (1 + e))^p = a^p (1 + p e + C(p,2) e^2 + ... + C(p,6) e^6),
// while the relative distance e to the anchor is so small that the first term left out,
// C(p,7) e^7, stays below 1e-17 (|e| at most 1e-2); beyond it the argument becomes the new
// anchor. The result agrees with std::pow to a few units in the last place, at a fraction of
// its cost.
#pragma once

namespace vados
{

class AnchoredPower
{
public:
    explicit AnchoredPower(double exponent = 1);
    double exponent() const { return m_p; }
    // x^p for x > 0.
    double operator()(double x);

private:
    double m_p;
    double m_c[7];  // binomial coefficients C(p, k), k = 0..6
    double m_reach; // the largest |e| the series is used for
    double m_anchor = 0, m_inverse = 0, m_value = 0;
};

} // namespace vados
