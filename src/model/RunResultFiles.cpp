#include "RunResultFiles.h"

#include "DataModule.h"
#include "LineParse.h"
#include "RunFolders.h"

#include <QFile>
#include <QTextStream>

bool SummaryFileHasReport(const QString &aSumFilePath)
{
    QFile file(aSumFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Latin1);
    TLineParse parse;
    parse.SetSeparators(QStringLiteral(" "));
    parse.SetQuoteChar(QStringLiteral("'"));
    static const QStringList blocks = {QStringLiteral("HEADER"), QStringLiteral("LEACHING"),
                                       QStringLiteral("SOIL")};
    while (!in.atEnd()) {
        parse.SetLine(in.readLine());
        if (parse.Count() < 4)
            continue;
        if (parse.GetWord(0) == QLatin1String("*") && parse.GetWord(1) == QLatin1String("VADOS") &&
            parse.GetWord(2) == QLatin1String("REPORT:") && blocks.contains(parse.GetWord(3).toUpper()))
            return true;
    }
    return false;
}

namespace
{

bool SetIfDifferent(TdmVados &aDM, TTableDataset &aRuns, const char *aColumn, const QString &aValue)
{
    if (aRuns.AsString(QLatin1String(aColumn)) == aValue)
        return false;
    aDM.UnProtectTables();
    if (!aRuns.IsEditing())
        aRuns.Edit();
    aRuns.SetValue(QLatin1String(aColumn), aValue);
    return true;
}

} // namespace

void ClearRunResults(TdmVados &aDM, bool aPost)
{
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    ClearRunDir(aDM.getdbDirFileNameExt(), runs.AsInteger(QStringLiteral("RUNID")));
    const QString notAvailable = QStringLiteral("NotAvailable");
    bool changed = SetIfDifferent(aDM, runs, "RESULTSSUMMARY", notAvailable);
    changed = SetIfDifferent(aDM, runs, "RESULTSDETAILED", notAvailable) || changed;
    changed = SetIfDifferent(aDM, runs, "RESULTSREPORT", QStringLiteral("No")) || changed;
    changed = SetIfDifferent(aDM, runs, "MODELERRORTEXT", QString()) || changed;
    if (aPost && changed) {
        aDM.UnProtectTables();
        runs.Post();
    }
}
