// Reference evapotranspiration from daily weather, for stations whose
// evaporation option asks the kernel to compute it instead of reading it.
#pragma once

namespace vados
{

struct DailyWeather {
    double tMin = 0, tMax = 0; // C
    double radiation = 0;      // kJ m-2 d-1, global
    double vapourPressure = 0; // kPa, actual
    double wind = 0;           // m/s at 2 m
};

// FAO-56 Penman-Monteith grass reference (Allen et al. 1998, eq. 6 with
// net radiation from eqs. 21-40), mm/d. Latitude in degrees, altitude in m,
// dayOfYear 1 to 366.
double penmanMonteith(const DailyWeather &w, double latitudeDeg, double altitudeM, int dayOfYear);

// Makkink (1957) in the form of de Bruin (1987): 0.65 s/(s + gamma) Rs / lambda, mm/d.
double makkink(const DailyWeather &w, double altitudeM);

} // namespace vados
