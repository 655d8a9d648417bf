#include "RunCopy.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "RunOverrides.h"
#include "RunSelection.h"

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
            runID = CopyRun(aDM, aBaseRunID, aTarget);
            if (runID == -1)
                throw ETraxoError(QStringLiteral("There is no run %1 to vary").arg(aBaseRunID));
            StoreRunOverrides(aDM, runID, aOverrides, false);
        },
        {&aDM.Table(Runs)});
    return runID;
}
