#pragma once
// What a finished run left in its folder, as Calculate and the reports read it.

#include "RunResultFiles.h" // the report test on the summary file, SummaryHasReport

#include <QString>


// The error listing for MODELERRORTEXT: the file's lines joined by CR LF,
// characters of code 128 and above removed, and when longer than
// aDeclaredSize - 200 characters, cut there and followed by a CR and the note
// "< Listing not complete, see the QOLF log file "<file>" for complete information >".
QString ModelErrorText(const QString &aErrFilePath, int aDeclaredSize);
