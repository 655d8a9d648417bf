#pragma once
// What a finished run left in its folder, as Calculate and the reports read it.

#include <QString>

// True when a line of the summary file reads "* VADOS REPORT: Header",
// "... Leaching" or "... Soil" (the last word in any case; words split at
// blanks with ' as quote). A missing file gives false.
bool SummaryHasReport(const QString &aSumFilePath);

// The error listing for MODELERRORTEXT: the file's lines joined by CR LF,
// characters of code 128 and above removed, and when longer than
// aDeclaredSize - 200 characters, cut there and followed by a CR and the note
// "< Listing not complete, see the QOLF log file "<file>" for complete information >".
QString ModelErrorText(const QString &aErrFilePath, int aDeclaredSize);
