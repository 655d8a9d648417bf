// One run of the kernel from the input file's path to the files the scenario
// manager reads afterwards: R.out, R.sum, R.LOG, and R.ERR only when the run
// failed (an error listing, never 12 lines) or was broken off (exactly 12 lines).
#pragma once
#include <string>

namespace vados
{

constexpr int kExitClean = 0;
constexpr int kExitError = 1;
constexpr int kExitBrokenOff = 2;
constexpr int kExitUsage = 64;

int runKernel(const std::string &inputPath);

} // namespace vados
