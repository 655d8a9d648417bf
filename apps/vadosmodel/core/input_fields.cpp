/*
 * Checks tables and key names against each other for the section readers, and reports what does
 * not fit through Fields. The rows handed out are pointers into the document and live only as long
 * as it does.
 */
#include "input_fields.h"

#include <algorithm>

namespace vados
{

std::vector<const TableRow *> rowsOf(Fields &f, const Table *t, size_t columns)
{
    std::vector<const TableRow *> out;
    // A null table gives no rows and no message, so the result of requireTable or of a plain
    // lookup can be passed straight in.
    if (!t)
        return out;
    for (const auto &r : t->rows) {
        if (r.words.size() != columns) {
            f.problem(r.line, "row of table " + t->name + " has " + std::to_string(r.words.size()) +
                                  " columns where " + std::to_string(columns) +
                                  " are needed; complete the row");
            continue;
        }
        out.push_back(&r);
    }
    return out;
}

const Table *requireTable(Fields &f, const std::string &name)
{
    const Table *t = f.doc().table(name);
    if (!t)
        f.problem(f.doc().lineCount,
                  "missing table " + name + " (end of file reached without it); write the input file again");
    return t;
}

void checkKeySuffixes(Fields &f, KeyKind kind, const std::vector<std::string> &known, const char *what,
                      const char *table)
{
    for (const auto &k : f.doc().keys) {
        const KeyMatch m = matchKey(k.key);
        // Only keys of the given kind are tested, and the suffix must equal a listed name exactly,
        // case included.
        if (m.kind == kind && std::find(known.begin(), known.end(), m.suffix) == known.end())
            f.problem(k.line, "key " + k.key + " names " + what + " " + std::string(m.suffix) +
                                  ", which is not in table " + table + "; add the " + what +
                                  " or remove the line");
    }
}

} // namespace vados
