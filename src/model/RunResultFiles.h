#pragma once
// A run's result columns against its files: the report test on a summary
// file and the reset of a run's results. The main window's checks and the
// Calculate command share them.

#include <QString>

class TdmVados;

// Holds when a line of the summary file reads "* VADOS REPORT: <block>" with
// the block "Header", "Leaching" or "Soil" (any case); words are split at
// blanks with "'" as quote. A missing file gives false.
bool SummaryHasReport(const QString &aSumFilePath);

// On the current row of RUNS: deletes the run's output files (every file of
// its folder but the ".SWE" and ".BFO" ones), then sets RESULTSSUMMARY and
// RESULTSDETAILED to "NotAvailable", RESULTSREPORT to "No" and MODELERRORTEXT
// to empty where they differ, the confirmation guard lifted before the edit,
// and DISABLERESULTS "No" with a change (the post keeps what was written).
// With aPost the row is posted when a value changed; without, it is left in
// edit for the caller.
void ClearRunResults(TdmVados &aDM, bool aPost);
