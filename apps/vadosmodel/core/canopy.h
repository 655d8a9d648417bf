// Compounds on the crop canopy: what a spray leaves on the leaves dissipates
// there (first order) and is washed off to the soil by the water that reaches
// the canopy; what is left at harvest leaves the field with the crop.
// Masses per cm2 of field, any mass unit used consistently.
#pragma once
#include "scenario.h"

#include <cstddef>
#include <vector>

namespace vados
{

struct CanopyRates {
    double dissipation = 0; // 1/d
    double washOff = 0;     // per cm of water reaching the canopy
};

// The dissipation rate of the chosen option: the sum of the rates of its processes.
CanopyRates canopyRates(const CanopyInput &c);

struct CanopyBalance {
    double applied = 0, dissipated = 0, washedOff = 0, harvested = 0, stored = 0;
    double error() const { return stored - (applied - dissipated - washedOff - harvested); }
};

class CropCanopy
{
public:
    explicit CropCanopy(std::vector<CanopyRates> rates);

    void apply(std::size_t compound, double mass);
    // One day with `water` cm reaching the canopy; `washedOff` receives each compound's mass that
    // reaches the soil. Both processes act together, so each takes its share of the day's exact loss.
    void passDay(double water, std::vector<double> &washedOff);
    // Everything on the canopy leaves with the crop.
    void harvest();

    std::size_t compoundCount() const { return m_balance.size(); }
    const CanopyBalance &balance(std::size_t compound) const { return m_balance[compound]; }

private:
    std::vector<CanopyRates> m_rates;
    std::vector<CanopyBalance> m_balance;
};

} // namespace vados
