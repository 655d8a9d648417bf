#pragma once
// The values a weather record, an irrigation or a lower-boundary series can
// have: one table for the scenario manager's time-series imports and for the
// kernel's readers of the data files written from them. Plain C++ without Qt
// or any other library, so the kernel (a separate component) includes it too.
//
// The limits are generous on purpose: they refuse what no measurement gives
// (NaN, infinity, 1e308 mm of rain, 500 degrees, hour 99), never an extreme that
// has been observed somewhere (1,825 mm of rain in a day, -89 degrees), nor a
// value in the wrong unit that is still possible in the right one.

struct TPlausibleRange {
    const char *Quantity; // as a message names it: "rain", "temperature"
    const char *Unit;     // as the file headers write it
    double Low;
    double High;

    // False for NaN as well as for values outside [Low, High].
    constexpr bool Holds(double aValue) const { return aValue >= Low && aValue <= High; }
};

// A value column of an import file and of the kernel's data file, in file order.
struct TPlausibleColumn {
    const char *Column; // the database column
    TPlausibleRange Range;
};

namespace PlausibleRanges
{

// Both weather layouts. Vapour pressure: 10 kPa is the saturation pressure at a
// dew point of 46 degrees, above any dew point observed (35 degrees).
inline constexpr TPlausibleRange AirTemperature{"temperature", "C", -90, 70};
inline constexpr TPlausibleRange VapourPressure{"vapour pressure", "kPa", 0, 10};
inline constexpr TPlausibleRange WindSpeed{"wind speed", "m/s", 0, 100};

// Daily weather. Radiation: the daily sum at the top of the atmosphere stays
// below 48,000 kJ/m2; rain: the largest day observed brought 1,825 mm.
inline constexpr TPlausibleRange DailyRadiation{"radiation", "kJ/m2/d", 0, 50000};
inline constexpr TPlausibleRange DailyRain{"rain", "mm/d", 0, 2000};
inline constexpr TPlausibleRange DailyReferenceEt{"reference evapotranspiration", "mm/d", 0, 50};

// Hourly weather. Radiation: the solar constant gives 4,900 kJ/m2 in an hour;
// rain: the largest hour observed brought about 400 mm.
inline constexpr TPlausibleRange HourlyRadiation{"radiation", "kJ/m2/h", 0, 5000};
inline constexpr TPlausibleRange HourlyRain{"rain", "mm/h", 0, 500};
inline constexpr TPlausibleRange HourlyReferenceEt{"reference evapotranspiration", "mm/h", 0, 10};

// The hour of an hourly record: a file numbers its hours 0 to 23 (the start of
// the hour) or 1 to 24 (its end), never both, so 0 and 24 in one file are refused.
inline constexpr TPlausibleRange Hour{"hour", "h", 0, 24};

// One irrigation gift; basin irrigation of rice gives a few hundred mm at once.
inline constexpr TPlausibleRange IrrigationAmount{"irrigation amount", "mm", 0, 1000};

// The lower boundary: a groundwater level from 1 km below the surface to 10 m of
// ponding above it; a pressure head from oven-dry soil (pF 7) to 1 km of water.
inline constexpr TPlausibleRange GroundwaterLevel{"groundwater level", "cm", -100000, 1000};
inline constexpr TPlausibleRange PressureHead{"pressure head", "cm", -10000000, 100000};

// The value columns of the five import layouts and of the kernel's ".met" and
// ".irr" files, in the order of the file.
inline constexpr TPlausibleColumn DailyWeather[] = {
    {"RDD", DailyRadiation}, {"TMMN", AirTemperature}, {"TMMX", AirTemperature},   {"VP", VapourPressure},
    {"WN", WindSpeed},       {"RAIN", DailyRain},      {"ETREF", DailyReferenceEt}};
inline constexpr TPlausibleColumn HourlyWeather[] = {
    {"RADINT", HourlyRadiation},  {"TEMAIR", AirTemperature}, {"TEMAIRLOW", AirTemperature},
    {"HUM", VapourPressure},      {"RATWND", WindSpeed},      {"RAININT", HourlyRain},
    {"EVPREF", HourlyReferenceEt}};
inline constexpr TPlausibleColumn Irrigations[] = {{"AMOUNT", IrrigationAmount}};
inline constexpr TPlausibleColumn GroundwaterLevels[] = {{"GRWLEV", GroundwaterLevel}};
inline constexpr TPlausibleColumn PressureHeads[] = {{"MVALUE", PressureHead}};

} // namespace PlausibleRanges
