// The ".ERR" file is how the program that started us judges the run: no file
// means a clean run, a file of exactly 12 lines (or an empty one) means the
// run was broken off, and any other file is an error listing.
#pragma once
#include <string>
#include <vector>

namespace vados
{

constexpr int kBrokenOffLineCount = 12;

// Lines of an error listing, never exactly 12 long (a blank line is added
// when it would be), so that a failure is never mistaken for a break-off.
std::vector<std::string> errorListingLines(const std::string &runName,
                                           const std::vector<std::string> &problems);

// Exactly 12 lines: the mark of a run stopped by the user.
std::vector<std::string> brokenOffLines(const std::string &runName, const std::string &where);

} // namespace vados
