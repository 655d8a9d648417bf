// Calendar dates as day numbers, and the "dd-Mon-yyyy" texts of the kernel files.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vados
{

struct CivilDate {
    int year = 0, month = 0, day = 0;
};

// Days since 1 January 1970; differences are whole days, so time in days is plain arithmetic.
long dayNumber(int year, int month, int day);
CivilDate civilDate(long dayNumber);
bool isValidDate(int year, int month, int day);
int daysInYear(int year);

// "05-Mar-1994"; the graph commands select profile records by exactly this text.
std::string modelDateText(long dayNumber);
std::optional<long> parseModelDate(std::string_view text);

// A day in every year: "01-Oct" (month, day); February 29 is allowed.
struct DayInYear {
    int month = 0, day = 0;
};
std::optional<DayInYear> parseDayInYear(std::string_view text);
// The day number of that day in the given year (29 Feb becomes 1 Mar in other years).
long dayInYearToDay(DayInYear d, int year);

} // namespace vados
