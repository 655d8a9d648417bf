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

// The four result columns of a run row as stored.
struct TRunResultColumns {
    QString Summary;   // RESULTSSUMMARY
    QString Detailed;  // RESULTSDETAILED
    QString Report;    // RESULTSREPORT
    QString ErrorText; // MODELERRORTEXT

    // "NotAvailable", "NotAvailable", "No" and empty: results that are not there.
    static TRunResultColumns Cleared();
};

// The result columns of the current row of RUNS.
TRunResultColumns ReadRunResultColumns(TdmVados &aDM);

// On the current row of RUNS: writes the four result columns where they
// differ, the confirmation guard lifted before the edit, and DISABLERESULTS
// "No" with a change (the post keeps what was written). With aPost the row is
// posted when a value changed; without, it is left in edit for the caller.
void WriteRunResultColumns(TdmVados &aDM, const TRunResultColumns &aColumns, bool aPost);

// On the current row of RUNS: deletes the run's output files (every file of
// its folder but the ".SWE" and ".BFO" ones), then writes the cleared result
// columns as WriteRunResultColumns does.
void ClearRunResults(TdmVados &aDM, bool aPost);
