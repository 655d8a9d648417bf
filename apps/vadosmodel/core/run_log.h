// R.LOG: what was run, how the solver fared, the water balance and its error,
// and the wall time, for the user who wants to know how far to trust a run.
#pragma once
#include <string>
#include <vector>

namespace vados
{

class RunLog
{
public:
    void add(const std::string &line) { m_lines.push_back(line); }
    void section(const std::string &title);
    const std::vector<std::string> &lines() const { return m_lines; }
    // The failure's error-listing line, empty when the file was written.
    std::string write(const std::string &path) const;

private:
    std::vector<std::string> m_lines;
};

} // namespace vados
