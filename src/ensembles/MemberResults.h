#pragma once
// One calculated member's leaching results: for the parent and each metabolite, the percentile of the
// annual flux-averaged concentration at the target depth (ug/L) that the run report shows. They are
// read from the summary file's "Project_Summary" block by the project summary's own reader
// (TRunSummaryValues), so both reports and the ensemble see the same figures.

#include <QString>

#include <vector>

struct TMemberResult {
    QString Compound; // the result's name: the compound's code in upper case
    double Value = 0; // ug/L
};

// Raises the reader's errors for a missing or cut-off file and ETraxoError naming the file, the
// compound and the text when a result is not a number.
std::vector<TMemberResult> ReadMemberResults(const QString &aSumPath);
