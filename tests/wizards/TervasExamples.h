#pragma once
// The example transfer files of data/examples, which the tests read and vary.

#include <QList>
#include <QPair>
#include <QString>

#include <vector>

inline constexpr const char *TervasParentExample = "north_cereals_parent_relative.tvf";
inline constexpr const char *TervasMetaboliteExample = "centre_maize_metabolites_absolute.tvf";

// Every example file name.
std::vector<const char *> TervasExampleNames();
QString TervasExamplePath(const char *aName);
// The file's text with "\n" line ends.
QString TervasExampleText(const char *aName);
// The text with each line holding a "from" text replaced whole by its "to" text (a failed
// expectation when the example has no such line).
QString TervasExampleWithLines(const char *aName, const QList<QPair<QString, QString>> &aReplacements);
