// Gives meaning to the input file: checks every key and table the kernel
// needs, converts units, reads the side files, and collects every problem.
#pragma once
#include "diagnostics.h"
#include "input_document.h"
#include "scenario.h"
#include "side_files.h"

#include <string>

namespace vados
{

struct RunInput {
    Scenario scenario;
    WeatherData weather;
    std::vector<SeriesPoint> irrigations;   // cm on a day
    std::vector<SeriesPoint> lowerBoundary; // cm (level or head)
};

// Reads "<dir>/<R>.qvd" and its side files. Returns false when any problem was found.
bool readRunInput(const std::string &inputPath, RunInput &input, Diagnostics &diag);

// The input file's text alone (side files looked up in inputDir); used by the reader and the tests.
bool readScenarioText(const std::string &text, const std::string &fileName, const std::string &inputDir,
                      RunInput &input, Diagnostics &diag);

} // namespace vados
