/*
 * Detects a report in a summary file and keeps the result columns of the current RUNS record.
 * Reading and writing both use the record on which the RUNS table stands, so the caller must
 * position it first. ClearRunResults combines the deletion of the run's files with writing the
 * cleared columns.
 */
#include "RunResultFiles.h"

#include "DataModule.h"
#include "LineParse.h"
#include "RunFolders.h"
#include "TextFiles.h"

#include <QFileInfo>

bool SummaryHasReport(const QString &aSumFilePath)
{
    // A missing file simply means no report and is never opened.
    if (!QFileInfo::exists(aSumFilePath))
        return false;
    TLineParse parse;
    parse.SetSeparators(QStringLiteral(" "));
    parse.SetQuoteChar(QStringLiteral("'"));
    for (const QString &line : ReadTextLines(aSumFilePath, QStringLiteral("SummaryHasReport"))) {
        parse.SetLine(line);
        // Shorter lines cannot match, and the fourth word is read below. "* VADOS REPORT:
        // leaching" counts: only the block name is compared without case.
        if (parse.Count() < 4)
            continue;
        const QString block = parse.GetWord(3);
        if (parse.GetWord(0) == QLatin1String("*") && parse.GetWord(1) == QLatin1String("VADOS") &&
            parse.GetWord(2) == QLatin1String("REPORT:") &&
            (block.compare(QLatin1String("Header"), Qt::CaseInsensitive) == 0 ||
             block.compare(QLatin1String("Leaching"), Qt::CaseInsensitive) == 0 ||
             block.compare(QLatin1String("Soil"), Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

TRunResultColumns TRunResultColumns::Cleared()
{
    const QString notAvailable = QStringLiteral("NotAvailable");
    return {notAvailable, notAvailable, QStringLiteral("No"), QString()};
}

TRunResultColumns ReadRunResultColumns(TdmVados &aDM)
{
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    return {runs.AsString(QStringLiteral("RESULTSSUMMARY")), runs.AsString(QStringLiteral("RESULTSDETAILED")),
            runs.AsString(QStringLiteral("RESULTSREPORT")), runs.AsString(QStringLiteral("MODELERRORTEXT"))};
}

void WriteRunResultColumns(TdmVados &aDM, const TRunResultColumns &aColumns, bool aPost)
{
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    aDM.UnProtectTables();
    bool changed = aDM.SetStringIfChanged(runs, QStringLiteral("RESULTSSUMMARY"), aColumns.Summary);
    // The call stands before "|| changed" on purpose: the other way round, a first change would
    // skip writing the remaining columns.
    changed = aDM.SetStringIfChanged(runs, QStringLiteral("RESULTSDETAILED"), aColumns.Detailed) || changed;
    changed = aDM.SetStringIfChanged(runs, QStringLiteral("RESULTSREPORT"), aColumns.Report) || changed;
    changed = aDM.SetStringIfChanged(runs, QStringLiteral("MODELERRORTEXT"), aColumns.ErrorText) || changed;
    // When all columns already hold these values, the record is neither touched further nor
    // posted, even with aPost.
    if (!changed) {
        aDM.ProtectTables();
        return;
    }
    runs.SetValue(QStringLiteral("DISABLERESULTS"), QStringLiteral("No"));
    // Without aPost the changes stay in the record for the caller to post.
    if (aPost) {
        aDM.UnProtectTables();
        runs.Post();
    }
}

void ClearRunResults(TdmVados &aDM, bool aPost)
{
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    // Files go first: if one cannot be deleted, the exception leaves the columns as they were.
    ClearRunDir(aDM.getdbDirFileNameExt(), runs.AsInteger(QStringLiteral("RUNID")));
    WriteRunResultColumns(aDM, TRunResultColumns::Cleared(), aPost);
}
