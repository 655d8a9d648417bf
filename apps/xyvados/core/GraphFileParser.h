#pragma once
// Reads the text of a job file ("-j") or a graph set file ("-c") into a TGraphDefinition. Both share one
// language (docs/graph-files.md). A line that cannot be understood adds a message naming the file, the
// line and what was expected, and is skipped; the rest of the file still counts.

#include "GraphDefinition.h"

struct TParsedGraphFile {
    TGraphDefinition Definition;
    QList<TGraphMessage> Messages;
};

TParsedGraphFile ParseGraphText(const QString &aText, const QString &aFileName);
// Reads the file as Latin-1 text, as the system writes it; a file that cannot be read gives one message.
TParsedGraphFile ParseGraphFile(const QString &aPath);
