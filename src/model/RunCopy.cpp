#include "RunCopy.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "RunOverrides.h"
#include "RunSelection.h"

#include "DACErrors.h"

#include <QSqlError>
#include <QSqlQuery>

namespace
{

const QString Runs = QStringLiteral("RUNS");
const QString RunID = QStringLiteral("RUNID");

// The copy's own columns on top of the source's.
void MarkAsCopy(TTableDataset &aRuns, int aNewID, const QString &aSourceName, const TRunCopyTarget &aTarget)
{
    aRuns.SetValue(RunID, aNewID);
    aRuns.SetValue(QStringLiteral("NAME"),
                   aTarget.Name.isEmpty() ? QStringLiteral("copy_") + aSourceName : aTarget.Name);
    if (aTarget.ProjectID != -1)
        aRuns.SetValue(QStringLiteral("PROJECTID"), aTarget.ProjectID);
    aRuns.SetValue(QStringLiteral("RESULTSSUMMARY"), QStringLiteral("NotAvailable"));
    aRuns.SetValue(QStringLiteral("RESULTSDETAILED"), QStringLiteral("NotAvailable"));
    aRuns.SetValue(QStringLiteral("ISRESTRICTEDRUN"), QStringLiteral("No"));
}

// The rows the new run got at its post give way to the source's.
void CopyDetailRows(TdmVados &aDM, const QString &aTable, int aOldID, int aNewID)
{
    TTableDataset &detail = aDM.Table(aTable);
    aDM.OpenOrRefresh(detail);
    while (!detail.IsEmpty() && detail.AsInteger(RunID) == aNewID) {
        aDM.UnProtectTables();
        detail.Delete();
    }
    aDM.ProtectTables();
    aDM.CopyChildRowsByID(detail, RunID, aOldID, aNewID);
    aDM.OpenOrRefresh(detail);
}

// The same copy as CopyDetailRows in one statement per table, without the progress counters.
void CopyDetailRowsInBulk(TdmVados &aDM, const QString &aTable, int aOldID, int aNewID)
{
    TTableDataset &detail = aDM.Table(aTable);
    QStringList targets, sources;
    for (const QString &column : detail.Schema().Columns) {
        targets << column;
        sources << (column == RunID                     ? QStringLiteral("CAST(? AS INTEGER)")
                    : column == QLatin1String("LOCKED") ? QStringLiteral("'No'")
                                                        : column);
    }
    const auto execute = [&](const QString &aSQL, const QVariantList &aValues) {
        QSqlQuery query(aDM.GetFDConnection());
        bool done = query.prepare(aSQL);
        for (const QVariant &value : aValues)
            query.addBindValue(value);
        done = done && query.exec();
        if (!done)
            throw EDatabaseError(QStringLiteral("%1, SQL=\"%2\"").arg(query.lastError().text(), aSQL));
    };
    // The rows the new run got at its post give way to the source's.
    execute(QStringLiteral("DELETE FROM %1 WHERE RUNID = ?").arg(aTable), {aNewID});
    execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE RUNID = ?")
                .arg(aTable, targets.join(QLatin1Char(',')), sources.join(QLatin1Char(','))),
            {aNewID, aOldID});
}

} // namespace

int CopyCurrentRun(TdmVados &aDM)
{
    PostRunsIfEditing(aDM);
    return CopyRun(aDM, aDM.Table(Runs).AsInteger(RunID));
}

int CopyRun(TdmVados &aDM, int aSourceRunID, const TRunCopyTarget &aTarget)
{
    TTableDataset &runs = aDM.Table(Runs);
    const int oldID = aSourceRunID;

    int newID = -1;
    {
        // A view of its own, not linked to the project, reads the source row.
        TTableDataset source(Runs);
        source.SetConnectionName(runs.ConnectionName());
        source.SetFilter(RunID, oldID);
        source.SetFiltered(true);
        source.Open();
        if (!source.Locate(RunID, oldID))
            return -1;
        const QString oldName = source.Value(QStringLiteral("NAME")).toString();
        runs.Append();
        try {
            newID = runs.AsInteger(RunID);
            for (const QString &column : source.Schema().Columns)
                runs.SetValue(column, column == QLatin1String("LOCKED") ? QVariant(QStringLiteral("No"))
                                                                        : source.Value(column));
            MarkAsCopy(runs, newID, oldName, aTarget);
            aDM.UnProtectTables();
            runs.Post();
        } catch (...) {
            // A refused copy leaves no half-made run in insert state behind.
            if (runs.IsEditing())
                runs.Cancel();
            throw;
        }
    }
    aDM.OpenOrRefresh(runs);
    runs.Locate(RunID, newID);

    for (const QString &table : {QStringLiteral("CNTSYSEQL"), QStringLiteral("CNTSYSNEQ"),
                                 QStringLiteral("RUNPRINTOUTPUTDEPTHS"), QStringLiteral("RUNPRINTVARIABLES")})
        if (aTarget.Bulk)
            CopyDetailRowsInBulk(aDM, table, oldID, newID);
        else
            CopyDetailRows(aDM, table, oldID, newID);
    CopyRunOverrides(aDM, oldID, newID);
    runs.Locate(RunID, newID);
    return newID;
}

int CopyRunWithOverrides(TdmVados &aDM, int aBaseRunID, const TRunCopyTarget &aTarget,
                         const TRunOverrideSet &aOverrides)
{
    int runID = -1;
    aDM.InOneTransaction(
        [&] {
            TRunCopyTarget target = aTarget;
            target.Bulk = true;
            runID = CopyRun(aDM, aBaseRunID, target);
            if (runID == -1)
                throw ETraxoError(QStringLiteral("There is no run %1 to vary").arg(aBaseRunID));
            StoreRunOverrides(aDM, runID, aOverrides, false);
        },
        {&aDM.Table(Runs)});
    return runID;
}
