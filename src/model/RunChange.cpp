/*
 * Writes column values into one run through the shared RUNS dataset and posts them with table
 * protection lifted.
 */
#include "RunChange.h"

#include "DataModule.h"
#include "Exceptions.h"

void PostRunChange(TdmVados &aDM, int aRunID, const QList<QPair<QString, QVariant>> &aValues)
{
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    const QString runIDColumn = QStringLiteral("RUNID");
    // Locate is reached only when the current row is another run, so a run that is already current
    // is not searched for.
    TRAXO_ASSERT(runs.Active() && (runs.AsInteger(runIDColumn) == aRunID || runs.Locate(runIDColumn, aRunID)),
                 QStringLiteral("PostRunChange : run %1 is not in the open runs table").arg(aRunID));
    aDM.WithTablesUnprotected([&] {
        runs.Edit();
        try {
            for (const auto &[column, value] : aValues)
                runs.SetValue(column, value);
            // Set last, so a DISABLERESULTS among aValues cannot replace the "Yes".
            runs.SetValue(QStringLiteral("DISABLERESULTS"), QStringLiteral("Yes"));
            runs.Post();
        } catch (...) {
            runs.Cancel();
            throw;
        }
    });
}
