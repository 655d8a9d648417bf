/*
 * Builds the two kinds of .ERR text, which a reader tells apart by line count, so every entry
 * passed in has to be a single line without breaks.
 */
#include "error_listing.h"

namespace vados
{

std::vector<std::string> errorListingLines(const std::string &runName,
                                           const std::vector<std::string> &problems)
{
    std::vector<std::string> out;
    out.push_back("VADOS error listing of run " + runName);
    out.push_back(std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") +
                  " found; the run did not complete.");
    out.insert(out.end(), problems.begin(), problems.end());
    out.emplace_back("Correct the input (or the scenario it was written from) and run again.");
    // Two heading lines and a closing one surround the problems, so nine problems would make
    // exactly 12 lines; the blank makes 13.
    if (out.size() == kBrokenOffLineCount)
        out.push_back("");
    return out;
}

std::vector<std::string> brokenOffLines(const std::string &runName, const std::string &where)
{
    std::vector<std::string> out = {
        "VADOS run " + runName + " was broken off.",
        "The program received a request to stop (interrupt or terminate)",
        "and stopped at the next safe point.",
        where,
        "Output files of this run are incomplete and should not be used.",
        "Start the run again to obtain complete results.",
    };
    // The six lines above are filled up with six asterisks, which keeps the count right if the
    // wording gains or loses a line.
    while (out.size() < kBrokenOffLineCount)
        out.push_back("*");
    return out;
}

} // namespace vados
