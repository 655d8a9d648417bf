/*
 * Turns the text of the weather and dated-value files into records in strictly increasing time
 * order. Both readers follow the same pattern: a bad line or row is reported to the shared
 * Diagnostics with its line number and left out, and reading goes on, so one pass can show several
 * problems. A returned result may therefore be incomplete, and only the Diagnostics tell whether
 * it is. Weather lines go through splitMeteoLine and splitGlued before their values are checked
 * and converted, while dated tables rely on parseInputDocument for their structure.
 */
#include "side_files.h"

#include "date.h"
#include "input_document.h"
#include "text.h"

#include "PlausibleRanges.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>

namespace vados
{
namespace
{

bool isNumberChar(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'E' || c == 'e';
}

// Cuts a blank-free run of characters into numbers: a sign that follows a digit
// or a "." (and not an exponent letter) starts the next number.
bool splitGlued(std::string_view run, std::vector<double> &out)
{
    // b marks where the current number begins. "20.1-3.5E-2" is cut at the first minus, which
    // follows a digit, but not at the second, which follows E, giving 20.1 and -0.035.
    size_t b = 0;
    // Starting at 1 keeps a leading sign with the first number. The index runs one past the last
    // character so that the end of the run closes the last number, and the size test in boundary
    // comes first so run[i] is not read there.
    for (size_t i = 1; i <= run.size(); ++i) {
        const bool boundary = i == run.size() || ((run[i] == '-' || run[i] == '+') && run[i - 1] != 'E' &&
                                                  run[i - 1] != 'e' && isNumberChar(run[i - 1]));
        if (!boundary)
            continue;
        // On failure, the numbers already cut from this run stay in out.
        const auto v = parseNumber(run.substr(b, i - b));
        if (!v)
            return false;
        out.push_back(*v);
        b = i;
    }
    return true;
}

// "" when value lies in range, else what the record must be corrected to; quantity and column name it.
std::string outsideRange(double value, const TPlausibleColumn &column)
{
    const TPlausibleRange &r = column.Range;
    if (r.Holds(value))
        return {};
    return std::string(r.Quantity) + " " + formatNumber(value) + " " + r.Unit + " (" + column.Column +
           ") is outside the plausible " + formatNumber(r.Low) + " to " + formatNumber(r.High) + " " + r.Unit;
}

} // namespace

bool readWholeFile(const std::string &path, std::string &text)
{
    // Binary mode leaves line endings as they are in the file, so a carriage return can reach the
    // readers; readMeteoFile strips it itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    // An empty file sets the fail state of ss, not an error here: text becomes empty and the
    // result is still true.
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool splitMeteoLine(const std::string &line, std::string &station, std::vector<double> &numbers,
                    std::string &error)
{
    // The caller reuses both buffers from line to line, and splitGlued and the loop below only
    // append.
    numbers.clear();
    station.clear();
    std::string_view s = trimView(line);
    if (s.empty() || s.front() != '\'') {
        error = "the line does not start with the station code in single quotes";
        return false;
    }
    size_t i = 1;
    for (;; ++i) {
        if (i >= s.size()) {
            error = "the station code has no closing quote";
            return false;
        }
        // A doubled quote stands for one quote inside the code, so 'A''B' gives A'B; a single one
        // ends the code.
        if (s[i] == '\'') {
            if (i + 1 < s.size() && s[i + 1] == '\'') {
                station += '\'';
                ++i;
                continue;
            }
            break;
        }
        station += s[i];
    }
    // i stands on the closing quote. With nothing after it the numbers stay empty and the line
    // still counts as split; the caller's count check rejects it.
    for (const auto &w : words(s.substr(i + 1))) {
        if (!splitGlued(w, numbers)) {
            error = "\"" + w + "\" is not a number";
            return false;
        }
    }
    return true;
}

WeatherData readMeteoFile(const std::string &text, const std::string &fileName, bool hourly,
                          Diagnostics &diag)
{
    WeatherData data;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    const size_t need = hourly ? 11 : 10;
    // Lower than any real day number, so the first record passes the order check.
    double lastStart = -1e300;
    std::string station, error;
    std::vector<double> v;
    int firstHour0Line = 0, firstHour24Line = 0; // hours 0 to 23 or 1 to 24, never both
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto t = trimView(line);
        if (t.empty() || t.front() == '*')
            continue;
        if (!splitMeteoLine(line, station, v, error)) {
            diag.add(fileName, lineNo, error + "; write the weather data again from the scenario database");
            continue;
        }
        // Must come before any v[...] below, since the fixed column positions rely on this exact
        // count.
        if (v.size() != need) {
            diag.add(fileName, lineNo,
                     "the line has " + std::to_string(v.size()) + " numbers where " + std::to_string(need) +
                         " are needed; complete the weather record");
            continue;
        }
        // daily: D M Y RAD Tmin Tmax HUM WIND RAIN ETref; hourly: H D M Y rad Tair TairLow hum wind rain
        // EvpRef
        const size_t o = hourly ? 1 : 0;
        // The casts cut off fractions, so comparing them with the originals rejects a day such as
        // 5.5.
        const int d = static_cast<int>(v[o]), m = static_cast<int>(v[o + 1]), y = static_cast<int>(v[o + 2]);
        if (v[o] != d || v[o + 1] != m || v[o + 2] != y || !isValidDate(y, m, d)) {
            diag.add(fileName, lineNo,
                     "day, month and year do not form a date; correct the date of this record");
            continue;
        }
        WeatherStep w;
        w.start = static_cast<double>(dayNumber(y, m, d));
        // The values after the date, each within the range the imports hold them to as well.
        const std::span<const TPlausibleColumn> columns =
            hourly ? std::span<const TPlausibleColumn>(PlausibleRanges::HourlyWeather)
                   : std::span<const TPlausibleColumn>(PlausibleRanges::DailyWeather);
        std::string implausible;
        // Stops at the first implausible value, so a record gets at most one range message. The
        // offset o + 3 skips the date, and the hour if there is one.
        for (size_t c = 0; c < columns.size() && implausible.empty(); ++c)
            implausible = outsideRange(v[o + 3 + c], columns[c]);
        if (!implausible.empty()) {
            diag.add(fileName, lineNo, implausible + "; correct the weather record");
            continue;
        }
        if (hourly) {
            const double hour = v[0];
            if (!PlausibleRanges::Hour.Holds(hour) || hour != static_cast<int>(hour)) {
                diag.add(fileName, lineNo, "the hour must be a whole number from 0 to 24; correct the hour");
                continue;
            }
            if ((hour == 0 && firstHour24Line) || (hour == 24 && firstHour0Line)) {
                diag.add(fileName, lineNo,
                         "hour " + formatNumber(hour) + " after hour " + (hour == 0 ? "24" : "0") +
                             " on line " + std::to_string(hour == 0 ? firstHour24Line : firstHour0Line) +
                             "; number the hours of the file 0 to 23 or 1 to 24");
                continue;
            }
            // Noted before the order check, so even a record dropped there settles which numbering
            // the file uses.
            if (hour == 0 && !firstHour0Line)
                firstHour0Line = lineNo;
            if (hour == 24 && !firstHour24Line)
                firstHour24Line = lineNo;
            // Hours 1 to 24 mark the end of their hour; files numbered 0 to 23 are shifted below.
            w.start += (hour - 1) / 24.0;
            w.length = 1.0 / 24.0;
            // The daily-only fields keep their zero defaults for hourly records.
            w.tAir = v[5];
            // From mm to the cm that WeatherStep holds: 12.5 becomes 1.25.
            w.rain = v[9] / 10.0;
            w.etRef = v[10] / 10.0;
        } else {
            w.tAir = 0.5 * (v[4] + v[5]);
            w.radiation = v[3];
            w.tMin = v[4];
            w.tMax = v[5];
            w.vapourPressure = v[6];
            w.wind = v[7];
            w.rain = v[8] / 10.0;
            w.etRef = v[9] / 10.0;
        }
        // Equal starts are refused too, which catches repeated records. In a file numbered from 0
        // all starts are still one hour early here, but by the same amount, so the comparison
        // holds.
        if (w.start <= lastStart) {
            diag.add(fileName, lineNo,
                     "record is not later than the record before it; sort the weather records by date" +
                         std::string(hourly ? " and hour" : "") + " and remove repeated ones");
            continue;
        }
        lastStart = w.start;
        data.steps.push_back(w);
        data.lastLine = lineNo;
    }
    // Hour 0 was stored as day - 1/24 and moves to the day's start; hour 23 moves to day + 23/24.
    // This has to wait until the whole file is read, because an hour 0 may first appear after
    // other hours.
    if (firstHour0Line) // hours 0 to 23 mark the start of their hour
        for (auto &w : data.steps)
            w.start += 1.0 / 24.0;
    // Added only while diag holds nothing, so a file whose lines were all rejected is not also
    // called empty.
    if (data.steps.empty() && diag.empty())
        diag.add(fileName, lineNo, "the file holds no weather records; import weather data for the station");
    return data;
}

std::vector<SeriesPoint> readDatedTable(const std::string &text, const std::string &fileName,
                                        const std::string &tableName, Diagnostics &diag,
                                        const TPlausibleColumn *values)
{
    std::vector<SeriesPoint> out;
    const InputDocument doc = parseInputDocument(text, fileName, diag);
    const Table *t = doc.table(tableName);
    if (!t) {
        diag.add(fileName, doc.lineCount, "table " + tableName + " is missing; write the file again");
        return out;
    }
    for (const auto &r : t->rows) {
        if (r.words.size() != 2) {
            diag.add(fileName, r.line,
                     "row has " + std::to_string(r.words.size()) +
                         " columns where 2 (date and value) are needed");
            continue;
        }
        const auto day = parseModelDate(r.words[0]);
        const auto v = parseNumber(r.words[1]);
        // Date and value are checked separately so that a row with both wrong gets both messages
        // before it is skipped.
        if (!day)
            diag.add(fileName, r.line,
                     "\"" + r.words[0] + "\" is not a date like 05-Mar-1994; correct the date");
        if (!v)
            diag.add(fileName, r.line,
                     "\"" + r.words[1] + "\" is not a number; write it with \".\" as decimal separator");
        if (!day || !v)
            continue;
        if (values) {
            if (const std::string implausible = outsideRange(*v, *values); !implausible.empty()) {
                diag.add(fileName, r.line, implausible + "; correct the value");
                continue;
            }
        }
        // Compares with the last accepted row, so one date too far ahead causes the rows after it
        // to be refused until they pass it: after 9 March, both 7 and 8 March are dropped.
        if (!out.empty() && *day <= out.back().day) {
            diag.add(fileName, r.line,
                     "date " + r.words[0] + " is not later than the date before it; sort the rows by date");
            continue;
        }
        out.push_back({*day, *v});
    }
    return out;
}

} // namespace vados
