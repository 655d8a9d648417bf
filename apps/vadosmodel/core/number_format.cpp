#include "number_format.h"

#include "text.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace vados
{

RealFormat::RealFormat(const std::string &spec)
{
    const size_t dot = spec.find('.');
    if (spec.size() < 4 || dot == std::string::npos)
        return;
    const auto w = parseInteger(spec.substr(1, dot - 1));
    const auto d = parseInteger(spec.substr(dot + 1));
    if (!w || !d)
        return;
    m_kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    m_width = static_cast<int>(*w);
    m_digits = static_cast<int>(*d);
}

std::string RealFormat::operator()(double v) const
{
    if (v == 0 || std::fabs(v) < 1e-300)
        v = 0; // no "-0"
    char buf[80];
    switch (m_kind) {
    case 'E':
        std::snprintf(buf, sizeof buf, " %*.*E", m_width - 1, m_digits, v);
        break;
    case 'F':
        std::snprintf(buf, sizeof buf, " %*.*f", m_width - 1, m_digits, v);
        break;
    default:
        std::snprintf(buf, sizeof buf, " %*.*G", m_width - 1, m_digits, v);
    }
    return buf;
}

} // namespace vados
