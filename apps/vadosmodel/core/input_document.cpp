/*
 * Turns the text of an input file into key lines and tables, one line at a time. A line that is
 * not blank or a comment belongs to the open table, opens or closes one, or is split from its
 * right end into unit, key and value. The key catalogue decides which names are accepted and how
 * many heading lines a table has. Lookups on the finished document return pointers into its
 * vectors, so these must not change while the pointers are in use.
 */
#include "input_document.h"

#include "key_catalogue.h"
#include "text.h"

namespace vados
{
namespace
{

// Splits "text (unit)" at the last parenthesised group that ends the line.
std::pair<std::string, std::string> splitUnit(std::string_view s)
{
    s = trimView(s);
    if (s.empty() || s.back() != ')')
        return {std::string(s), {}};
    const size_t open = s.rfind('(');
    // A unit needs a blank before its opening parenthesis and some text before that, so a word
    // such as f(x) stays whole.
    if (open == std::string_view::npos || open == 0 || s[open - 1] != ' ')
        return {std::string(s), {}};
    // For "0.5 ZTgt (m)" open is 9 and the size 12, so one character from position 10 is taken:
    // the unit "m", with "0.5 ZTgt" as the text.
    return {trim(s.substr(0, open)), std::string(s.substr(open + 1, s.size() - open - 2))};
}

// A value of the full field width touches its key ("1.23456789012345E-05DT50Ref_ABC"):
// find the known key that ends the word.
bool splitRunIn(KeyLine &k)
{
    // The head grows from one character, so the longest known tail wins: "1TERVASLocation" gives
    // TERVASLocation and not the shorter key Location. The whole word is not tried, because the
    // caller has already done so.
    for (size_t p = 1; p < k.key.size(); ++p) {
        const std::string_view rest = std::string_view(k.key).substr(p);
        if (matchKey(rest).kind != KeyKind::Unknown) {
            const std::string head = k.key.substr(0, p);
            // A value with blanks has its earlier words in k.value; the head is its last piece and
            // is joined on again.
            k.value = k.value.empty() ? head : k.value + " " + head;
            // rest is a view into k.key, so it is copied to a new string before k.key is
            // overwritten.
            k.key = std::string(rest);
            return true;
        }
    }
    return false;
}

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t b = 0;
    while (b <= text.size()) {
        size_t e = text.find('\n', b);
        if (e == std::string::npos)
            e = text.size();
        std::string l = text.substr(b, e - b);
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lines.push_back(std::move(l));
        if (e == text.size())
            break;
        b = e + 1;
    }
    // A line feed at the end of the text leaves one empty piece, which is no line: "a\nb\n" counts
    // as two lines. Empty text gives none.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

bool isComment(std::string_view t)
{
    return !t.empty() && t.front() == '*';
}

} // namespace

KeyLine splitKeyLine(const std::string &line)
{
    KeyLine k;
    auto [rest, unit] = splitUnit(line);
    k.unit = unit;
    // The key is the last word, so everything before it is the value, which may contain blanks. A
    // line of one word has an empty value.
    const size_t lastBlank = rest.find_last_of(" \t");
    if (lastBlank == std::string::npos) {
        k.key = rest;
    } else {
        k.key = rest.substr(lastBlank + 1);
        k.value = trim(std::string_view(rest).substr(0, lastBlank));
    }
    return k;
}

const KeyLine *InputDocument::find(const std::string &key) const
{
    // Names are compared with case, and the first of several equal keys wins; use findAll where a
    // key may be repeated.
    for (const auto &k : keys)
        if (k.key == key)
            return &k;
    return nullptr;
}

std::vector<const KeyLine *> InputDocument::findAll(const std::string &key) const
{
    std::vector<const KeyLine *> out;
    for (const auto &k : keys)
        if (k.key == key)
            out.push_back(&k);
    return out;
}

const Table *InputDocument::table(const std::string &name) const
{
    for (const auto &t : tables)
        if (t.name == name)
            return &t;
    return nullptr;
}

InputDocument parseInputDocument(const std::string &text, const std::string &fileName, Diagnostics &diag)
{
    InputDocument doc;
    doc.fileName = fileName;
    const auto lines = splitLines(text);
    doc.lineCount = static_cast<int>(lines.size());
    // Points into doc.tables and is null whenever a table is added, so growth of the vector cannot
    // leave it pointing at freed memory.
    Table *open = nullptr;
    int headingsLeft = 0;

    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string_view t = trimView(lines[i]);
        // Skipped before the heading count, so a blank or comment line among the headings of a
        // table does not use up one of them.
        if (t.empty() || isComment(t))
            continue;
        const auto w = words(t);
        const bool isTableStart = iequals(w[0], "table");
        const bool isTableEnd = iequals(w[0], "end_table");

        if (open) {
            if (isTableEnd) {
                open = nullptr;
                continue;
            }
            if (isTableStart) {
                // Reported at the line of the table left open. The current line then goes on below
                // and opens its own table.
                diag.add(fileName, open->line,
                         "table " + open->name + " has no end_table before the next table on line " +
                             std::to_string(lineNo) + "; add the line end_table");
                open = nullptr;
            } else {
                if (headingsLeft > 0) {
                    --headingsLeft;
                    continue;
                }
                open->rows.push_back({lineNo, w});
                continue;
            }
        }
        if (isTableEnd) {
            diag.add(fileName, lineNo, "end_table without a table line before it; remove the line");
            continue;
        }
        if (isTableStart) {
            auto [head, unit] = splitUnit(t);
            const auto hw = words(head);
            if (hw.size() < 2) {
                diag.add(fileName, lineNo, "table line without a table name; write table <name>");
                continue;
            }
            Table tab;
            tab.name = hw.back();
            tab.unit = unit;
            tab.line = lineNo;
            // An unknown table is still stored and opened, so its rows are not taken for key
            // lines.
            if (!isKnownTable(tab.name))
                diag.add(fileName, lineNo,
                         "unknown table " + tab.name + "; check the spelling of the table name");
            doc.tables.push_back(std::move(tab));
            open = &doc.tables.back();
            headingsLeft = tableHeadingLines(open->name);
            continue;
        }
        KeyLine k = splitKeyLine(std::string(t));
        k.line = lineNo;
        // The word is tried whole first; splitRunIn changes k only when it finds a known key, so
        // the message below shows the word as written.
        if (matchKey(k.key).kind == KeyKind::Unknown && !splitRunIn(k)) {
            diag.add(fileName, lineNo,
                     "unknown key " + k.key + "; check the spelling of the key or remove the line");
            continue;
        }
        doc.keys.push_back(std::move(k));
    }
    if (open)
        diag.add(fileName, open->line,
                 "table " + open->name + " is not closed at the end of the file; add the line end_table");
    return doc;
}

} // namespace vados
