/*
 * Marks runs for execution or clears the mark. The public functions first deal with a pending edit
 * through PostRunsIfEditing, then hand the row to WriteSelection, which edits and posts it.
 */
#include "RunSelection.h"

#include "DataModule.h"

namespace
{

const QString Runs = QStringLiteral("RUNS");
const QString Selected = QStringLiteral("SELECTEDFOREXECUTION");
const QString DisableResults = QStringLiteral("DISABLERESULTS");

QString SelectionText(bool aSelected)
{
    // Deselected is one blank, not an empty string; SetAllRunsSelection compares with the same
    // text, so both must change together.
    return aSelected ? QStringLiteral("Yes") : QStringLiteral(" ");
}

void WriteSelection(TdmVados &aDM, TTableDataset &aRuns, bool aSelected)
{
    aRuns.Edit();
    aRuns.SetValue(Selected, SelectionText(aSelected));
    // Has to be in the row before the post, which would otherwise make the run's results
    // unavailable.
    aRuns.SetValue(DisableResults, QStringLiteral("No"));
    aDM.UnProtectTables();
    aRuns.Post();
}

} // namespace

void PostRunsIfEditing(TdmVados &aDM)
{
    aDM.PostOrProtect(aDM.Table(Runs));
}

void ToggleRunSelection(TdmVados &aDM)
{
    PostRunsIfEditing(aDM);
    TTableDataset &runs = aDM.Table(Runs);
    // The mark is read after the pending edit was posted, so the toggle starts from the row's
    // present value.
    WriteSelection(aDM, runs, !IsYes(runs.Value(Selected)));
}

void SetRunSelection(TdmVados &aDM, bool aSelected)
{
    PostRunsIfEditing(aDM);
    WriteSelection(aDM, aDM.Table(Runs), aSelected);
}

void SetAllRunsSelection(TdmVados &aDM, bool aSelected)
{
    PostRunsIfEditing(aDM);
    TTableDataset &runs = aDM.Table(Runs);
    for (runs.First(); !runs.Eof(); runs.Next()) {
        aDM.UnProtectTables();
        // A run already marked so needs no post (which would mark it changed).
        if (runs.AsString(Selected) == SelectionText(aSelected) && runs.AsString(DisableResults) == QLatin1String("No"))
            continue;
        WriteSelection(aDM, runs, aSelected);
    }
    // Each pass lifts the protection, also for a run that is skipped, so it is restored once after
    // the loop.
    aDM.ProtectTables();
    runs.First();
}
