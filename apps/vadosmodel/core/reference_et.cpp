/*
 * Computes daily reference evapotranspiration in mm/d, by Penman-Monteith from the full weather
 * record or by Makkink from temperature, radiation and altitude. Both weigh the slope of the
 * vapour pressure curve at the mean temperature against the psychrometric constant, turn radiation
 * from kJ into MJ and cut negative results to 0.
 */
#include "reference_et.h"

#include <algorithm>
#include <cmath>

namespace vados
{
namespace
{

double saturationPressure(double t)
{
    return 0.6108 * std::exp(17.27 * t / (t + 237.3));
} // kPa, FAO-56 eq. 11

double slope(double t) // kPa/C, eq. 13
{
    return 4098 * saturationPressure(t) / ((t + 237.3) * (t + 237.3));
}

double psychrometric(double altitude) // kPa/C, eqs. 7 and 8
{
    const double p = 101.3 * std::pow((293 - 0.0065 * altitude) / 293, 5.26);
    return 0.665e-3 * p;
}

} // namespace

double penmanMonteith(const DailyWeather &w, double latitudeDeg, double altitudeM, int dayOfYear)
{
    const double t = 0.5 * (w.tMin + w.tMax);
    const double rs = w.radiation / 1000; // MJ m-2 d-1
    // The curve is convex, so the mean of both ends exceeds the pressure at the mean temperature:
    // for 10 and 30 C it is 2.74 kPa against 2.34.
    const double es = 0.5 * (saturationPressure(w.tMax) + saturationPressure(w.tMin));
    const double ea = w.vapourPressure;
    // Extraterrestrial radiation, eqs. 21-25.
    const double phi = latitudeDeg * M_PI / 180;
    const double dr = 1 + 0.033 * std::cos(2 * M_PI * dayOfYear / 365);
    const double delta = 0.409 * std::sin(2 * M_PI * dayOfYear / 365 - 1.39);
    // Near the poles the product can leave -1 to 1, and acos would give NaN. The clamp gives ws 0
    // in polar night and pi in polar day.
    const double ws = std::acos(std::clamp(-std::tan(phi) * std::tan(delta), -1.0, 1.0));
    const double ra = 24 * 60 / M_PI * 0.0820 * dr *
                      (ws * std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::sin(ws));
    // Net radiation, eqs. 37-40; soil heat flux neglected for a day (eq. 42).
    const double rso = (0.75 + 2e-5 * altitudeM) * ra;
    const double rns = 0.77 * rs;
    // In polar night rso is 0; the fixed 0.5 avoids the division.
    const double ratio = rso > 0 ? std::min(1.0, rs / rso) : 0.5;
    const double tk4 = 0.5 * (std::pow(w.tMax + 273.16, 4) + std::pow(w.tMin + 273.16, 4));
    const double rnl = 4.903e-9 * tk4 * (0.34 - 0.14 * std::sqrt(std::max(0.0, ea))) * (1.35 * ratio - 0.35);
    const double rn = rns - rnl;
    const double d = slope(t), g = psychrometric(altitudeM);
    const double et = (0.408 * d * rn + g * 900 / (t + 273) * w.wind * std::max(0.0, es - ea)) /
                      (d + g * (1 + 0.34 * w.wind));
    return std::max(0.0, et);
}

double makkink(const DailyWeather &w, double altitudeM)
{
    const double t = 0.5 * (w.tMin + w.tMax);
    const double d = slope(t), g = psychrometric(altitudeM);
    // At 20 C, sea level and 20000 kJ this gives 0.65 * 0.682 * 20 / 2.45, about 3.6 mm/d.
    return std::max(0.0, 0.65 * d / (d + g) * (w.radiation / 1000) / 2.45);
}

} // namespace vados
