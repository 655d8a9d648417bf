// A complete run folder as the scenario manager writes it: the input file in
// the layout of its sections and the weather, irrigation and lower-boundary
// files beside it. Tests change single lines to make the faults they need.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vados::test
{

struct SampleOptions {
    std::string timStart = "01-Jan-1994";
    std::string timEnd = "31-Dec-1995";
    int firstWeatherYear = 1994, weatherYears = 2;
    std::string lbo = "GrwLev";
    bool withProfiles = true;
};

// Lines of the input file (without line ends).
std::vector<std::string> sampleInputLines(const SampleOptions &o = {});
// "value" padded to 18 characters followed by the key text, as the writer lays out key lines.
std::string keyLine(const std::string &value, const std::string &key);
// Daily ".met" text for whole years of a synthetic climate (seasonal temperature and ET, rain every 3rd day).
std::string sampleMeteo(const std::string &station, int firstYear, int years);

// Writes R.qvd with CR LF ends and the side files into dir; returns the input path.
std::filesystem::path writeSampleRun(const std::filesystem::path &dir,
                                     const std::vector<std::string> &inputLines, const SampleOptions &o = {},
                                     const std::string &runName = "123");

// Replaces the first line that contains `needle`; fails the test when none does.
void replaceLine(std::vector<std::string> &lines, const std::string &needle, const std::string &replacement);
std::vector<std::string> readLines(const std::filesystem::path &path);
// The number at the start of text (after blanks), read with "." whatever the
// process's locale, as the kernel writes it; NaN when text starts with none.
double leadingNumber(const std::string &text);

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace vados::test
