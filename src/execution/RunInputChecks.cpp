/*
 * Reads the record of each selected run and puts into words what it lacks. One prepared query
 * serves all runs, with only the id bound anew; MissingValues turns the current row into phrases,
 * and RunInputProblems joins them into one line per run. Missing values are only reported, whereas
 * a failing query raises and ends the whole check.
 */
#include "RunInputChecks.h"

#include "DACErrors.h"
#include "DataModule.h"

#include <QSqlError>
#include <QSqlQuery>

namespace
{

// The values the checks read, with the number of horizons of the run's soil profile.
const QString RunValuesSQL = QStringLiteral(
    "SELECT R.RUNID, R.NAME, R.TIMSTART, R.TIMEND, R.IRRIGATIONSCHEMECODE, R.SUBSTANCEGUID, R.LOCATIONCODE, "
    "(SELECT COUNT(*) FROM LOCATIONS L JOIN SOILPROFILESXSOILBUILDINGBLOCKS H "
    "ON H.SOILPROFILECODE = L.SOILPROFILECODE WHERE L.LOCATIONCODE = R.LOCATIONCODE) AS HORIZONS "
    "FROM RUNS R WHERE R.RUNID = ?");

// Null, empty and blanks-only values all count as not given.
bool Blank(const QVariant &aValue)
{
    return aValue.isNull() || aValue.toString().trimmed().isEmpty();
}

// aRun must stand on a row, as it does after next() returned true. No test ends the function
// early, so a run lacking several values gets them all listed.
QStringList MissingValues(const QSqlQuery &aRun, const QStringList &aKnownSubstanceGUIDs)
{
    QStringList missing;
    if (aRun.value(QStringLiteral("TIMSTART")).isNull())
        missing << QStringLiteral("no start date (TIMSTART)");
    if (aRun.value(QStringLiteral("TIMEND")).isNull())
        missing << QStringLiteral("no end date (TIMEND)");
    // The horizons are judged only when a location is given, since a null code makes the subquery
    // count 0 and would add a second complaint about the same gap. A location code without a
    // matching LOCATIONS row also counts 0 and is reported as having no horizons.
    const QVariant location = aRun.value(QStringLiteral("LOCATIONCODE"));
    if (Blank(location))
        missing << QStringLiteral("no location (LOCATIONCODE)");
    else if (aRun.value(QStringLiteral("HORIZONS")).toInt() == 0)
        missing << QStringLiteral("the soil profile of location \"%1\" has no horizons").arg(location.toString());
    if (Blank(aRun.value(QStringLiteral("IRRIGATIONSCHEMECODE"))))
        missing << QStringLiteral("no irrigation scheme (IRRIGATIONSCHEMECODE)");
    // Blanks are trimmed only for the test on emptiness. The search in the library compares the
    // GUID as stored, including its letter case.
    const QString guid = aRun.value(QStringLiteral("SUBSTANCEGUID")).toString();
    if (guid.trimmed().isEmpty())
        missing << QStringLiteral("no substance (SUBSTANCEGUID)");
    else if (!aKnownSubstanceGUIDs.contains(guid))
        missing << QStringLiteral("its substance is not in the substance library");
    return missing;
}

} // namespace

QStringList RunInputProblems(TdmVados &aDM, const QList<int> &aRunIDs, const QStringList &aKnownSubstanceGUIDs)
{
    QStringList problems;
    QSqlQuery run(aDM.GetFDConnection());
    run.setForwardOnly(true);
    run.prepare(RunValuesSQL);
    for (const int runID : aRunIDs) {
        run.bindValue(0, runID);
        if (!run.exec())
            throw EDatabaseError::fromSqlError(run.lastError()).withMessage(
                MessageWithSQL(EDatabaseError::fromSqlError(run.lastError()).message(), RunValuesSQL));
        if (!run.next())
            continue; // deleted meanwhile: nothing to write
        const QStringList missing = MissingValues(run, aKnownSubstanceGUIDs);
        // The texts go into a single arg() call, which fills all places in one pass, so a "%3"
        // within a run's name is left as it is.
        if (!missing.isEmpty())
            problems << QStringLiteral("Run %1 \"%2\": %3")
                            .arg(QString::number(runID), run.value(QStringLiteral("NAME")).toString(),
                                 missing.join(QStringLiteral("; ")));
    }
    return problems;
}
