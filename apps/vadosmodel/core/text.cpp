/*
 * Trims, compares and splits text, and converts numbers in both directions without the user's
 * locale. Parsing works on views and reports bad input as an empty optional; writing goes through
 * formatC, which switches the locale around one print call.
 */
#include "text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace vados
{

// The result points into the caller's characters, so it is valid only as long as they are.
std::string_view trimView(std::string_view s)
{
    size_t b = 0, e = s.size();
    // isspace is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the cast.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::string trim(std::string_view s)
{
    return std::string(trimView(s));
}

std::string lower(std::string_view s)
{
    std::string r(s);
    for (auto &c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

std::vector<std::string> words(std::string_view s)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        size_t b = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        if (i > b)
            out.emplace_back(s.substr(b, i - b));
    }
    return out;
}

std::optional<double> parseNumber(std::string_view s)
{
    s = trimView(s);
    if (s.empty())
        return std::nullopt;
    // from_chars does not accept a leading plus sign.
    if (s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Text left after the number fails the whole parse, so "1.5 cm" and "1,5" give no value; "inf"
    // and "nan" are rejected too.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long> parseInteger(std::string_view s)
{
    s = trimView(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::string formatNumber(double v)
{
    char buf[64];
    // 0.1 stops at 6 digits, 1.0 / 3 goes on to 16; 17 digits are enough for every finite double.
    for (int prec = 6; prec <= 17; ++prec) {
        const int length = formatC(buf, sizeof buf, "%.*g", prec, v);
        double back = 0;
        std::from_chars(buf, buf + length, back);
        if (back == v)
            break;
    }
    return buf;
}

int formatC(char *buf, size_t size, const char *format, ...)
{
    // Created on the first call and kept for the whole run.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    // uselocale affects the calling thread only, so other threads keep their locale; the previous
    // one must be put back before returning.
    const locale_t previous = uselocale(c);
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buf, size, format, args);
    va_end(args);
    uselocale(previous);
    return length;
}

} // namespace vados
