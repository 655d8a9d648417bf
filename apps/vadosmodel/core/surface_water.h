// What happens to rain and evaporative demand above and at the soil surface:
// interception by the canopy, the split of potential evapotranspiration into
// soil evaporation and transpiration, the reduction of soil evaporation by a
// drying top layer, and the reduction of root water uptake by the pressure head.
#pragma once
#include "scenario.h"

namespace vados
{

// Boesten and Stroosnijder (1986): cumulative actual evaporation equals the
// cumulative potential up to beta^2 and beta * sqrt(cumulative potential) beyond.
double boestenCumulativeActual(double cumulativePotential, double beta);

// Day-by-day bookkeeping of the Boesten relation (amounts in cm, beta in cm^1/2).
class SoilEvaporationReduction
{
public:
    SoilEvaporationReduction(double beta, double rainForReset) : m_beta(beta), m_reset(rainForReset) {}
    // Allowed soil evaporation on a day with potential evaporation ep and net rain p reaching the soil.
    double allowance(double ep, double p);
    double cumulativePotential() const { return m_cumPot; }

private:
    double m_beta, m_reset;
    double m_cumPot = 0;
};

// Von Hoyningen-Hune (1983) and Braden (1985): water held by the canopy from a
// rain amount p (cm) with leaf area lai, soil cover fraction cover and a (cm).
double interception(double p, double lai, double cover, double a);

// Feddes et al. (1978): uptake reduction by the pressure head h (cm); the dry
// limit moves between HLim3U (potential transpiration >= 0.5 cm/d) and HLim3L
// (<= 0.1 cm/d).
double feddesReduction(double h, const CropOccurrence &crop, double potentialTranspiration);

} // namespace vados
