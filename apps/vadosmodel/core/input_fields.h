// Typed access to the key lines and tables of one input file, with the
// uniform problem messages every section reader uses.
#pragma once
#include "date.h"
#include "diagnostics.h"
#include "input_document.h"
#include "key_catalogue.h"
#include "text.h"

#include <optional>
#include <string>
#include <vector>

namespace vados
{

// Mean length of a year with a leap day every fourth year: (3 * 365 + 366) / 4.
constexpr double kDaysPerYear = 365.25;

// Holds references only, so the document and the diagnostics must outlive it. Its readers report a
// problem and still return a usable value, which lets a caller go on and collect further problems;
// a returned value alone does not show that the input was good.
class Fields
{
public:
    Fields(const InputDocument &doc, Diagnostics &diag) : m_doc(doc), m_diag(diag) {}

    // A missing required key is reported at the last line of the file, as there is no line of its
    // own to name. The result is null whether or not the key was required.
    const KeyLine *get(const std::string &key, bool required)
    {
        const KeyLine *k = m_doc.find(key);
        if (!k && required)
            m_diag.add(m_doc.fileName, m_doc.lineCount,
                       "missing key " + key +
                           " (end of file reached without it); write the input file again");
        return k;
    }
    std::string text(const std::string &key, bool required = true, const std::string &fallback = {})
    {
        const KeyLine *k = get(key, required);
        // The fallback stands for a missing key only; a key with an empty value returns the empty
        // text.
        return k ? k->value : fallback;
    }
    double number(const std::string &key, double fallback, bool required, double lo = -1e300,
                  double hi = 1e300)
    {
        const KeyLine *k = get(key, required);
        if (!k)
            return fallback;
        // A value that is no number or is out of range is reported and then replaced by the
        // fallback, which is itself not checked against lo and hi.
        return checkedNumber(k->value, k->line, key, lo, hi).value_or(fallback);
    }
    // Takes the text and line from the caller, so it also serves values that do not come from a
    // key line, such as a table cell.
    std::optional<double> checkedNumber(const std::string &text, int line, const std::string &what, double lo,
                                        double hi)
    {
        const auto v = parseNumber(text);
        if (!v) {
            problem(line, "\"" + text + "\" is not a number for " + what +
                              "; write a number with \".\" as decimal separator");
            return std::nullopt;
        }
        // Both bounds are allowed values: with lo = 0 and hi = 1, 0 and 1 pass and 1.5 is
        // reported.
        if (*v < lo || *v > hi) {
            problem(line, what + " = " + text + " is out of range [" + formatNumber(lo) + ", " +
                              formatNumber(hi) + "]; correct the value");
            return std::nullopt;
        }
        return v;
    }
    bool yesNo(const std::string &key, bool fallback, bool required)
    {
        const KeyLine *k = get(key, required);
        if (!k)
            return fallback;
        if (iequals(k->value, "Yes"))
            return true;
        if (iequals(k->value, "No"))
            return false;
        problem(k->line, key + " must be Yes or No, not \"" + k->value + "\"");
        return fallback;
    }
    // Always required. A missing or unreadable date is reported and returned as 0, so 0 must not
    // be used as a real day.
    long date(const std::string &key)
    {
        const KeyLine *k = get(key, true);
        if (!k)
            return 0;
        const auto d = parseModelDate(k->value);
        if (!d)
            problem(k->line, key + " \"" + k->value + "\" is not a date like 01-Jan-1994; correct the date");
        return d.value_or(0);
    }
    DayInYear dayInYear(const std::string &key, DayInYear fallback, bool required)
    {
        const KeyLine *k = get(key, required);
        if (!k)
            return fallback;
        const auto d = parseDayInYear(k->value);
        if (!d)
            problem(k->line, key + " \"" + k->value + "\" is not a day in the year like 01-Apr; correct it");
        return d.value_or(fallback);
    }
    // Gives a line for messages about a key that may be absent; then it is the last line of the
    // file.
    int lineOf(const std::string &key) const
    {
        const KeyLine *k = m_doc.find(key);
        return k ? k->line : m_doc.lineCount;
    }
    void problem(int line, const std::string &message) { m_diag.add(m_doc.fileName, line, message); }
    const InputDocument &doc() const { return m_doc; }

private:
    const InputDocument &m_doc;
    Diagnostics &m_diag;
};

// Rows of a table, each checked for its number of columns; rejected rows are reported.
std::vector<const TableRow *> rowsOf(Fields &f, const Table *t, size_t columns);
// The table, or a problem saying it is missing.
const Table *requireTable(Fields &f, const std::string &name);
// Keys that carry a crop id or compound code must name one listed in its table.
void checkKeySuffixes(Fields &f, KeyKind kind, const std::vector<std::string> &known, const char *what,
                      const char *table);

} // namespace vados
