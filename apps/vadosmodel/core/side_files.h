// The data files written beside the input file: daily or hourly weather
// (".met"), irrigation amounts (".irr") and lower-boundary series (".bot").
#pragma once
#include "diagnostics.h"
#include "scenario.h"

#include "PlausibleRanges.h"

#include <string>
#include <vector>

namespace vados
{

// One interval of weather forcing: a day, or an hour of hourly weather.
struct WeatherStep {
    double start = 0;  // day number (fractional for hours)
    double length = 1; // d
    double rain = 0;   // cm in the interval
    double etRef = 0;  // cm in the interval
    double tAir = 0;   // degrees C, mean of the interval
    // daily records only: what a computed reference evapotranspiration needs
    double tMin = 0, tMax = 0, radiation = 0, vapourPressure = 0, wind = 0;
};

struct WeatherData {
    std::vector<WeatherStep> steps;
    int lastLine = 0;
};

// Reads a ".met" file of either layout; problems name the file and line. Values outside
// their plausible ranges (PlausibleRanges.h, shared with the imports) are problems too.
WeatherData readMeteoFile(const std::string &text, const std::string &fileName, bool hourly,
                          Diagnostics &diag);

// Splits a ".met" data line into the quoted station and the numbers; numbers
// that touch because a value filled its column ("1234.5-12.3") are separated.
bool splitMeteoLine(const std::string &line, std::string &station, std::vector<double> &numbers,
                    std::string &error);

// ".irr" (table IrrTab, mm) and ".bot" (table GrwLev or h, cm): dated values in date order;
// with values given, each value must lie within its plausible range.
std::vector<SeriesPoint> readDatedTable(const std::string &text, const std::string &fileName,
                                        const std::string &tableName, Diagnostics &diag,
                                        const TPlausibleColumn *values = nullptr);

bool readWholeFile(const std::string &path, std::string &text);

} // namespace vados
