// The syntax of the input file and of its table-shaped side files: key lines
// (value, key, optional unit in parentheses), tables from "table ..." to
// "end_table", "*" comments, blank lines and CR LF ends. Meaning is given to
// the keys later (scenario_reader); here only the shape is checked.
#pragma once
#include "diagnostics.h"

#include <map>
#include <string>
#include <vector>

namespace vados
{

struct KeyLine {
    std::string key;
    std::string value;
    std::string unit;
    int line = 0;
};

struct TableRow {
    int line = 0;
    std::vector<std::string> words;
};

struct Table {
    std::string name; // last word of the "table" line, e.g. "SoilProperties"
    std::string unit;
    int line = 0;
    std::vector<TableRow> rows; // heading lines removed
};

class InputDocument
{
public:
    std::string fileName;
    int lineCount = 0;
    std::vector<KeyLine> keys;
    std::vector<Table> tables;

    const KeyLine *find(const std::string &key) const;
    std::vector<const KeyLine *> findAll(const std::string &key) const;
    const Table *table(const std::string &name) const;
};

// Parses the text; every problem of shape goes to diagnostics and parsing goes
// on with the next line, so one pass reports all problems of the file.
InputDocument parseInputDocument(const std::string &text, const std::string &fileName, Diagnostics &diag);

// Splits one key line into value, key and unit; exposed for the tests.
KeyLine splitKeyLine(const std::string &line);

} // namespace vados
