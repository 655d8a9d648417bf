/*
 * Keeps a mass balance per compound for what lies on the crop: half-lives become daily first-order
 * rates, sprays add to the store, each day removes a share and hands the washed-off part to the
 * caller, and harvest empties the store.
 */
#include "canopy.h"

#include <cmath>

namespace vados
{

CanopyRates canopyRates(const CanopyInput &c)
{
    // A half-life of 10 days gives 0.0693 per day.
    const auto rate = [](double dt50) { return std::log(2.0) / dt50; };
    CanopyRates r;
    switch (c.option) {
    case CanopyDissipation::Lumped:
        r.dissipation = rate(c.dt50Dsp);
        break;
    case CanopyDissipation::Specified:
        r.dissipation = rate(c.dt50Tra) + rate(c.dt50Vol);
        break;
    case CanopyDissipation::Calculated:
        r.dissipation = rate(c.dt50Pen) + rate(c.dt50Tra);
        break;
    }
    r.washOff = c.facWas;
    return r;
}

CropCanopy::CropCanopy(std::vector<CanopyRates> rates) : m_rates(std::move(rates)), m_balance(m_rates.size())
{
}

void CropCanopy::apply(std::size_t i, double mass)
{
    m_balance[i].applied += mass;
    m_balance[i].stored += mass;
}

void CropCanopy::passDay(double water, std::vector<double> &washedOff)
{
    washedOff.assign(m_balance.size(), 0.0);
    for (std::size_t i = 0; i < m_balance.size(); ++i) {
        CanopyBalance &b = m_balance[i];
        const double dissipation = m_rates[i].dissipation, washing = m_rates[i].washOff * water;
        const double rate = dissipation + washing;
        if (b.stored <= 0 || rate <= 0)
            continue;
        // With 1 stored, dissipation 0.1 and washing 0.3, the loss is 1 - exp(-0.4) = 0.330, of
        // which 0.247 is washed off. expm1 keeps precision at small rates.
        const double lost = -b.stored * std::expm1(-rate);
        washedOff[i] = lost * washing / rate;
        b.dissipated += lost - washedOff[i];
        b.washedOff += washedOff[i];
        b.stored -= lost;
    }
}

void CropCanopy::harvest()
{
    for (CanopyBalance &b : m_balance) {
        b.harvested += b.stored;
        b.stored = 0;
    }
}

} // namespace vados
