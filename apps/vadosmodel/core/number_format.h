// The RealFormat of the input ("G12.4", "E12.4", "F10.3"): field width and
// digits of every real in the output files. A blank always separates fields,
// so the graph programs can split records on blanks.
#pragma once
#include <optional>
#include <string>

namespace vados
{

class RealFormat
{
public:
    // The widest field and the most digits a pattern may ask for.
    static constexpr int kMaxWidth = 64;
    static constexpr int kMaxDigits = 17;

    // "G12.4": the default of the input.
    RealFormat() = default;
    // The format a pattern names: G, E or F (any case), a width from 1 to kMaxWidth,
    // "." and 0 to kMaxDigits digits; nothing for any other text.
    static std::optional<RealFormat> parse(const std::string &pattern);
    std::string operator()(double v) const;

private:
    char m_kind = 'G';
    int m_width = 12, m_digits = 4;
};

} // namespace vados
