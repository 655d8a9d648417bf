// Small text helpers shared by the input reader and the output writers.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vados
{

std::string_view trimView(std::string_view s);
std::string trim(std::string_view s);
std::string lower(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
bool startsWith(std::string_view s, std::string_view prefix);
std::vector<std::string> words(std::string_view s);

// A number written with "." as decimal separator and nothing else on it;
// locale-independent so a German desktop reads the same file the same way.
std::optional<double> parseNumber(std::string_view s);
std::optional<long> parseInteger(std::string_view s);

// Number text for the output files: shortest form that reads back the same.
std::string formatNumber(double v);

// std::snprintf in the C locale: a program that embeds the kernel (the tests,
// inside a Qt application) may have set the user's locale, and a decimal comma
// must never reach a kernel file.
int formatC(char *buf, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

} // namespace vados
