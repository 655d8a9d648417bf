// The RealFormat of the input ("G12.4", "E12.4", "F10.3"): field width and
// digits of every real in the output files. A blank always separates fields,
// so the graph programs can split records on blanks.
#pragma once
#include <string>

namespace vados
{

class RealFormat
{
public:
    explicit RealFormat(const std::string &spec);
    std::string operator()(double v) const;

private:
    char m_kind = 'G';
    int m_width = 12, m_digits = 4;
};

} // namespace vados
