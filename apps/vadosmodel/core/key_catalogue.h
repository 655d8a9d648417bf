// The names the input file may use: plain keys, keys that carry a suffix (a
// compound code, a crop id or a drainage level) and table names. Knowing them
// lets the reader split a value that runs straight into its key and report a
// misspelt key instead of silently ignoring it.
#pragma once
#include <string_view>

namespace vados
{

enum class KeyKind { Unknown, Plain, Compound, Crop, Drainage, Print };

struct KeyMatch {
    KeyKind kind = KeyKind::Unknown;
    std::string_view stem;   // "DT50Ref_" for "DT50Ref_ABC"; the whole key for a plain key
    std::string_view suffix; // "ABC"
};

KeyMatch matchKey(std::string_view key);

// Table names by their last word ("CrpPar_Maize1" counts as CrpPar_).
bool isKnownTable(std::string_view name);
// Fixed heading lines that the writer puts between "table" and the first row.
int tableHeadingLines(std::string_view name);

} // namespace vados
