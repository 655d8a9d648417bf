/*
 * Reads a pattern such as "F10.3" into a kind, a width and a number of digits, then formats reals
 * with it. parse accepts a pattern only as a whole, so a RealFormat never holds values outside the
 * limits.
 */
#include "number_format.h"

#include "text.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace vados
{

std::optional<RealFormat> RealFormat::parse(const std::string &pattern)
{
    const size_t dot = pattern.find('.');
    if (pattern.size() < 3 || dot == std::string::npos || dot < 2)
        return std::nullopt;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    const auto width = parseInteger(pattern.substr(1, dot - 1));
    const auto digits = parseInteger(pattern.substr(dot + 1));
    if ((kind != 'G' && kind != 'E' && kind != 'F') || !width || *width < 1 || *width > kMaxWidth ||
        !digits || *digits < 0 || *digits > kMaxDigits)
        return std::nullopt;
    RealFormat format;
    format.m_kind = kind;
    format.m_width = static_cast<int>(*width);
    format.m_digits = static_cast<int>(*digits);
    return format;
}

std::string RealFormat::operator()(double v) const
{
    if (v == 0 || std::fabs(v) < 1e-300)
        v = 0; // no "-0"
    // The literal blank counts as part of the field, hence m_width - 1 below: with G12.4, 3.14159
    // becomes 3.142 right-aligned in 12 characters.
    const char *layout = m_kind == 'E' ? " %*.*E" : m_kind == 'F' ? " %*.*f" : " %*.*G";
    // Room for the widest field; a large number in F takes what it needs.
    char buf[kMaxWidth + kMaxDigits + 16];
    const int needed = formatC(buf, sizeof buf, layout, m_width - 1, m_digits, v);
    if (needed >= 0 && static_cast<size_t>(needed) < sizeof buf)
        return buf;
    // The first call returned the length it needs, without the terminating null. The string gets
    // one character more for that null, and pop_back removes it afterwards.
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    formatC(text.data(), text.size(), layout, m_width - 1, m_digits, v);
    text.pop_back();
    return text;
}

} // namespace vados
