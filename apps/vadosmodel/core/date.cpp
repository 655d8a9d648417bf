/*
 * Converts between calendar dates and day numbers and reads and writes dates with month names. The
 * calculations go through dayNumber and its inverse civilDate. Neither checks its input, so the
 * parsers validate a date before converting it.
 */
#include "date.h"

#include "text.h"

#include <array>
#include <cstdio>

namespace vados
{
namespace
{
const std::array<const char *, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Returns 1 to 12, or 0 for an unknown name, which the parsers refuse.
int monthFromText(std::string_view m)
{
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (iequals(m, kMonths[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int monthLength(int y, int m)
{
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : len[m - 1];
}
} // namespace

// Civil-date conversion after Hinnant's days_from_civil algorithm (proleptic Gregorian).
long dayNumber(int y, int m, int d)
{
    // January and February count with the year before, so that a leap day is the last day of the
    // counted year.
    y -= m <= 2;
    // Rounds down for negative years too, which plain integer division would not do.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. For 1 January 1970 the counted year is 1969: era 4,
    // yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

CivilDate civilDate(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months since March: 0 is March, 10 January and 11 February, the last two belonging to the
    // next calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool isValidDate(int y, int m, int d)
{
    // The month range is tested first because monthLength indexes its table with the month.
    return m >= 1 && m <= 12 && d >= 1 && d <= monthLength(y, m);
}
int daysInYear(int y)
{
    return isLeap(y) ? 366 : 365;
}

std::string modelDateText(long n)
{
    const CivilDate c = civilDate(n);
    char buf[32];
    formatC(buf, sizeof buf, "%.2d-%s-%.4d", c.day, kMonths[c.month - 1], c.year);
    return buf;
}

std::optional<long> parseModelDate(std::string_view text)
{
    text = trimView(text);
    const size_t a = text.find('-');
    // Without a first hyphen b is npos as well, so the one test below covers both.
    const size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
    if (b == std::string_view::npos)
        return std::nullopt;
    const auto day = parseInteger(text.substr(0, a));
    const int month = monthFromText(text.substr(a + 1, b - a - 1));
    const auto year = parseInteger(text.substr(b + 1));
    if (!day || !year || month == 0 || *year < 1000 || *year > 9999 ||
        !isValidDate(int(*year), month, int(*day)))
        return std::nullopt;
    return dayNumber(static_cast<int>(*year), month, static_cast<int>(*day));
}

std::optional<DayInYear> parseDayInYear(std::string_view text)
{
    text = trimView(text);
    const size_t a = text.find('-');
    // A second hyphen is refused, so a full date is not taken for a day in every year.
    if (a == std::string_view::npos || text.find('-', a + 1) != std::string_view::npos)
        return std::nullopt;
    const auto day = parseInteger(text.substr(0, a));
    const int month = monthFromText(text.substr(a + 1));
    // 2000 is a leap year, which lets 29-Feb pass.
    if (!day || month == 0 || !isValidDate(2000, month, static_cast<int>(*day)))
        return std::nullopt;
    return DayInYear{month, static_cast<int>(*day)};
}

long dayInYearToDay(DayInYear d, int year)
{
    if (d.month == 2 && d.day == 29 && !isLeap(year))
        return dayNumber(year, 3, 1);
    return dayNumber(year, d.month, d.day);
}

} // namespace vados
