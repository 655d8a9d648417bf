/*
 * Takes the results present in a run's summary file and converts their texts to numbers, stopping
 * at the first that is not finite.
 */
#include "MemberResults.h"

#include "Exceptions.h"
#include "ProjectSummary.h"

#include <QLocale>

#include <cmath>

std::vector<TMemberResult> ReadMemberResults(const QString &aSumPath)
{
    TRunSummaryValues summary;
    summary.GetRunValues(aSumPath);
    std::vector<TMemberResult> results;
    for (const TSummaryResult &result : summary.FResults) {
        if (!result.There)
            continue;
        bool ok = false;
        const double value = QLocale::c().toDouble(result.Value, &ok);
        // The conversion accepts "nan" and "inf" as numbers, so ok alone would let them into the
        // statistics.
        if (!ok || !std::isfinite(value))
            throw ETraxoError(
                QStringLiteral("The result %1 \"%2\" in file %3 is not a number; calculate the run "
                               "again.")
                    .arg(result.Name, result.Value, aSumPath));
        results.push_back({result.Name, value});
    }
    return results;
}
