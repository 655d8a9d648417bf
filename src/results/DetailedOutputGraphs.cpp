/*
 * Turns a run's printed variables into graphs. Open loads the run's choice into the dictionary
 * table, and clicks then set or clear SELECTEDFORGRAPH there, with profile and normal variables
 * kept apart by DoubleClick. Selection gathers the marked variables, the run's data and the
 * caller's checked items into one structure, from which CreateXYSetFile writes a set file in the
 * run's folder. The free functions at the end hand such a set file to the graph program or the
 * viewer. Since the marks live in the database, each method reads them afresh.
 */
#include "DetailedOutputGraphs.h"

#include "BoundQuery.h"
#include "DataModule.h"
#include "ExecutablePaths.h"
#include "GraphProgramStart.h"
#include "KEMOInterface.h"
#include "RunAndWait.h"
#include "RunFolders.h"
#include "SummaryGraphs.h"
#include "TextFiles.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>

namespace
{

// The graph program takes at most this many output depths.
constexpr int MaxOutputDepths = 254;

} // namespace

// Tells two cases apart: no value when the output file does not exist, an empty list when it
// exists but names no depths.
std::optional<QStringList> ReadOutputDepths(const QString &aOutPath)
{
    if (!QFileInfo::exists(aOutPath))
        return std::nullopt;
    // Lines starting with "*" precede the header, so the first line without it is the header and
    // ends the reading.
    const auto isComment = [](const QString &aLine) { return aLine.startsWith(QLatin1Char('*')); };
    // The header is near the top; the time series below it can run to many megabytes.
    const QStringList lines = ReadTextLinesUntil(
        aOutPath, [&](const QString &aLine) { return !isComment(aLine); },
        QStringLiteral("TfrmDetailedOutputGraphs2.FillDepthList"));
    // A last line that is still a comment means the file ended before any header came.
    if (lines.isEmpty() || isComment(lines.last()))
        return QStringList();
    // The first two words are not depths: "a b 5 10 20" gives 5, 10 and 20. Repeated blanks yield
    // no empty words, and depths beyond the maximum are dropped.
    const QStringList words = lines.last().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.size() <= 2 ? QStringList() : words.mid(2, MaxOutputDepths);
}

// Writes 5 February 2002 as "05-Feb-2002". The month names are fixed English ones, so the text
// does not vary with the user's locale.
QString ProfileDateText(const QDate &aDate)
{
    static const char *Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString::asprintf("%.2d-%s-%.4d", aDate.day(), Months[aDate.month() - 1], aDate.year());
}

QString GraphClickQuestion(TGraphClick aClick)
{
    switch (aClick) {
    case TGraphClick::gcAskNormalIntoProfiles:
        return QStringLiteral(
            "A normal time series variable cannot be mixed with a vertical profile variable.\r\r"
            "Do you want to clear the other variable(s) ?");
    case TGraphClick::gcAskProfileIntoNormals:
        return QStringLiteral("A vertical profile variable cannot be mixed with another variable.\r\r"
                              "Do you want to clear the other variable(s) ?");
    // The other outcomes need no question, which the empty string tells the caller.
    default:
        return QString();
    }
}

TDetailedOutputGraphs::TDetailedOutputGraphs(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID)
    : FDM(aDM), FKEMO(aKEMO), FRunID(aRunID)
{
}

void TDetailedOutputGraphs::Open()
{
    CopyRunChoiceToDictionary(FDM, FRunID);
    // Removes graph marks from variables the run does not print. The NULL test is needed because
    // in SQL NULL <> 'YES' is not true, so such rows would otherwise keep their mark.
    ExecBound(FDM, QStringLiteral("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORGRAPH = ' ' "
                                  "WHERE UPPER(SELECTEDFORPRINT) <> 'YES' OR SELECTEDFORPRINT IS NULL"));
}

QString TDetailedOutputGraphs::RunDir() const
{
    // The leading "::" picks the free function; without it the name would resolve to this method.
    return ::RunDir(FDM.getdbDirFileNameExt(), FRunID);
}

QString TDetailedOutputGraphs::OutPath() const
{
    return OutFilePath(FDM.getdbDirFileNameExt(), FRunID);
}

// False only for the depth type "ALL" in any letter case; an empty type or a missing run gives
// true.
bool TDetailedOutputGraphs::DepthsStartChecked()
{
    return ScalarBound(FDM, QStringLiteral("SELECT OPTOUTPUTDEPTHTYPECODE FROM RUNS WHERE RUNID = ?"),
                       {FRunID})
               .toString()
               .compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0;
}

QStringList TDetailedOutputGraphs::SubstanceCodes()
{
    return TSummaryGraphJobs(FDM, FKEMO, FRunID).SubstanceCodes();
}

QStringList TDetailedOutputGraphs::ProfileDates()
{
    QSqlQuery query = ExecBound(
        FDM,
        QStringLiteral("SELECT OUTPUTDATE FROM RUNPRINTVERTPROFDATES WHERE RUNID = ? ORDER BY OUTPUTDATE"),
        {FRunID});
    QStringList dates;
    while (query.next())
        dates << ProfileDateText(query.value(0).toDate());
    return dates;
}

QList<TPrintVariable> TDetailedOutputGraphs::PrintedVariables(const QString &aCategory)
{
    QList<TPrintVariable> variables = PrintVariables(FDM, aCategory);
    variables.removeIf([](const TPrintVariable &v) { return !v.Printed(); });
    return variables;
}

// Counts the marked variables and notes which kinds occur among them; one variable of a kind is
// enough to set its flag.
TGraphCount TDetailedOutputGraphs::Recount()
{
    TGraphCount count;
    for (const TPrintVariable &v : PrintVariables(FDM)) {
        if (!v.InGraph())
            continue;
        ++count.Count;
        // Anything but "NO" counts as having depth, a blank included. Profile variables are left
        // out here, yet they do count for substances below.
        count.WithDepth |=
            v.Set.HasDepth.compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0 && !IsYes(v.Set.IsVertProf);
        count.WithSubstance |= IsYes(v.Set.IsCompound) || IsYes(v.Set.IsVertProf);
        count.WithVertProf |= IsYes(v.Set.IsVertProf);
    }
    return count;
}

void TDetailedOutputGraphs::SetGraph(const QString &aVariableName, bool aSelected)
{
    SetSelection(FDM, "SELECTEDFORGRAPH", aVariableName, aSelected);
}

// Either changes the mark or returns a question, in which case nothing has been written. After a
// yes, ClearAllAndSelect carries out the change.
TGraphClick TDetailedOutputGraphs::DoubleClick(const QString &aVariableName)
{
    const QList<TPrintVariable> all = PrintVariables(FDM);
    const auto clicked = std::find_if(all.begin(), all.end(),
                                      [&](const TPrintVariable &v) { return v.Name == aVariableName; });
    // An unknown name is reported as deselected, without touching the table.
    if (clicked == all.end())
        return TGraphClick::gcDeselected;
    if (clicked->InGraph()) {
        SetGraph(aVariableName, false);
        return TGraphClick::gcDeselected;
    }
    // Counted before the clicked variable is marked, so it covers only the others. With two normal
    // variables marked, a click on a profile variable gives Count 2 and no WithVertProf, hence
    // gcAskProfileIntoNormals; with nothing marked, either kind is accepted.
    const TGraphCount count = Recount();
    const bool profile = IsYes(clicked->Set.IsVertProf);
    if (count.Count > 0 && !profile && count.WithVertProf)
        return TGraphClick::gcAskNormalIntoProfiles;
    if (count.Count > 0 && profile && !count.WithVertProf)
        return TGraphClick::gcAskProfileIntoNormals;
    SetGraph(aVariableName, true);
    return TGraphClick::gcSelected;
}

void TDetailedOutputGraphs::ClearAllAndSelect(const QString &aVariableName)
{
    ClearAll();
    SetGraph(aVariableName, true);
}

void TDetailedOutputGraphs::ClearAll()
{
    ExecBound(FDM, QStringLiteral("UPDATE RUNPRINTVARIABLESDICTIONARY SET SELECTEDFORGRAPH = ' '"));
}

// Collects all that the set file needs. The caller supplies the checked depths, substances and
// dates, while the variables come from the marks in the dictionary.
TXYSetSelection TDetailedOutputGraphs::Selection(const std::vector<TXYCheckItem> &aDepths,
                                                 const std::vector<TXYCheckItem> &aSubstances,
                                                 const std::vector<TXYCheckItem> &aDates,
                                                 const std::optional<TXYGraphTemplate> &aTemplate)
{
    TXYSetSelection s;
    s.RunID = FRunID;
    s.OutFileName = QFileInfo(OutFilePath(FDM.getdbDirFileNameExt(), FRunID)).fileName();
    // The LEFT JOIN keeps a run whose date format has no entry; its axis label is then empty. An
    // inner join would report that run as not found.
    QSqlQuery run =
        ExecBound(FDM,
                  QStringLiteral("SELECT R.NAME, R.SUBSTANCEGUID, R.PRINTCUMULATIVES, F.X_AS_LABEL "
                                 "FROM RUNS R LEFT JOIN OPTDATEFORMATS F "
                                 "ON F.OPTDATEFORMATCODE = R.OPTDATEFORMATCODE WHERE R.RUNID = ?"),
                  {FRunID});
    if (!run.next())
        throw ETraxoError(
            QStringLiteral("TfrmDetailedOutputGraphs2.CreateXYSetFile : Run %1 not found.").arg(FRunID));
    s.RunName = run.value(0).toString();
    // A run without a substance gets an empty parent code, and no lookup is made.
    s.ParentCode =
        run.value(1).toString().isEmpty() ? QString() : FKEMO.GetSubstanceCodeByGUID(run.value(1).toString());
    s.PrintCumulatives = IsYes(run.value(2).toString());
    s.DateAxisLabel = run.value(3).toString();
    // Adds up the layer thicknesses of the soil profile at the run's location. Without layers the
    // sum is NULL and the depth becomes 0.
    s.ProfileDepth = ScalarBound(FDM,
                                 QStringLiteral("SELECT SUM(H.THICKNESS) FROM RUNS R "
                                                "JOIN LOCATIONS L ON L.LOCATIONCODE = R.LOCATIONCODE "
                                                "JOIN SOILPROFILESXSOILBUILDINGBLOCKS H "
                                                "ON H.SOILPROFILECODE = L.SOILPROFILECODE WHERE R.RUNID = ?"),
                                 {FRunID})
                         .toDouble();
    s.Depths = aDepths;
    s.Substances = aSubstances;
    s.Dates = aDates;
    for (const TPrintVariable &v : PrintVariables(FDM))
        if (v.InGraph())
            s.Variables.push_back(v.Set);
    s.Template = aTemplate;
    return s;
}

QString TDetailedOutputGraphs::CreateXYSetFile(const TXYSetSelection &aSelection)
{
    return ::CreateXYSetFile(aSelection, RunDir());
}

QStringList XYGraphArguments(const QString &aSetPath)
{
    // The double quotes are part of the argument itself, around the path.
    return {QStringLiteral("-c"), QStringLiteral("\"%1\"").arg(aSetPath)};
}

bool ShowXYGraph(const QString &aSetPath, const QString &aXYVadosDir)
{
    const QString runDir = QFileInfo(aSetPath).absolutePath();
    // Done before the start, so that the colour set is dealt with by the time the program runs on
    // this folder.
    EnsureXYColorSet(runDir, aXYVadosDir);
    return StartGraphProgram(aXYVadosDir, XYGraphArguments(aSetPath), runDir);
}

// Uses the same arguments as ShowXYGraph, so the picture file and the window are drawn from the
// same set file.
QString RenderXYGraph(const QString &aSetPath, const QString &aXYVadosDir, const QString &aPngPath)
{
    return RenderGraphFile(aXYVadosDir, XYGraphArguments(aSetPath), QFileInfo(aSetPath).absolutePath(),
                           aPngPath);
}

QStringList ExportArguments(const QString &aSetFileName, const QString &aTarget)
{
    // The single quotes belong to the argument, as with the double quotes in XYGraphArguments.
    return {aSetFileName, QStringLiteral("-o"), QStringLiteral("'%1'").arg(aTarget), QStringLiteral("-xy")};
}

bool ExportXYSeries(const QString &aSetPath, const QString &aTarget, const QString &aViewerExe)
{
    const QFileInfo set(aSetPath);
    // The set file is passed by name only, its folder being handed over separately; the target is
    // passed on as given.
    return RunAndWait(aViewerExe, ExportArguments(set.fileName(), aTarget), set.absolutePath(), 0);
}
