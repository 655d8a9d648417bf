/*
 * Builds the table of a project's runs from their summary files and turns tables of cells into
 * page, clipboard and CSV form. Collect asks the database for the run IDs, then has one reused
 * TRunSummaryValues parse the files twice: first for the result names, since the columns must be
 * fixed before a row can be laid out, then for the rows. A key's upper-case text doubles as its
 * column title, and that match puts a value into its cell. The grid functions work on the cells
 * they are given and need no Collect.
 */
#include "ProjectSummary.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "LineParse.h"
#include "ReportBlocks.h"
#include "RunFolders.h"
#include "TextFiles.h"
#include "UserInteraction.h"

#include <QFileInfo>

namespace
{

const QString ResultPrefix = QStringLiteral("RESULT_");

} // namespace

// ---------------------------------------------------------------- one run

QStringList TRunSummaryValues::KeyColumnOrder()
{
    // Collect puts the first three titles before the result columns and the rest after them, so
    // moving an entry across that border moves its column too.
    return {QStringLiteral("Run_ID"),
            QStringLiteral("Result_Text"),
            QStringLiteral("Substance"),
            QStringLiteral("Location"),
            QStringLiteral("Application_Scheme"),
            QStringLiteral("Crop_Calendar"),
            QStringLiteral("Soil_Type"),
            QStringLiteral("Meteo_Station"),
            QStringLiteral("Irrigation_Scheme"),
            QStringLiteral("Deposition_Scheme"),
            QStringLiteral("Report_Type")};
}

namespace
{

// The fixed keys in upper case and their fields.
const std::pair<const char *, QString TRunSummaryValues::*> KeyFields[] = {
    {"REPORT_TYPE", &TRunSummaryValues::FReport_Type},
    {"RESULT_TEXT", &TRunSummaryValues::FResult_Text},
    {"RUN_ID", &TRunSummaryValues::FRunID},
    {"LOCATION", &TRunSummaryValues::FLocation},
    {"METEO_STATION", &TRunSummaryValues::FMeteo_Station},
    {"SOIL_TYPE", &TRunSummaryValues::FSoil_Type},
    {"CROP_CALENDAR", &TRunSummaryValues::FCrop_Calendar},
    {"SUBSTANCE", &TRunSummaryValues::FSubstance},
    {"APPLICATION_SCHEME", &TRunSummaryValues::FApplication_Scheme},
    {"IRRIGATION_SCHEME", &TRunSummaryValues::FIrrigation_Scheme},
    {"DEPOSITION_SCHEME", &TRunSummaryValues::FDeposition_Scheme}};

QString TRunSummaryValues::*FieldOf(const QString &aKey)
{
    const QString key = aKey.toUpper();
    for (const auto &[name, field] : KeyFields)
        if (key == QLatin1String(name))
            return field;
    return nullptr;
}

} // namespace

QString TRunSummaryValues::Value(const QString &aKey) const
{
    const auto field = FieldOf(aKey);
    return field ? this->*field : QString();
}

void TRunSummaryValues::Clear()
{
    for (const auto &[name, field] : KeyFields)
        (this->*field).clear();
    FResultCount = 0;
    // Fresh slots have There false, which Collect and ColumnValues test; without this, results of
    // the run read before would reappear in the next one.
    FResults = {};
}

void TRunSummaryValues::GetRunValues(const QString &aSumDirFileNameExt)
{
    const QString block = QStringLiteral("Project_Summary");
    FSumDirFileNameExt = aSumDirFileNameExt;
    if (!QFileInfo(aSumDirFileNameExt).isFile())
        throw ETraxoError(
            QStringLiteral("TfrmProjectSummary.GetRunValues : File %1 not found.").arg(aSumDirFileNameExt));
    Clear();
    const QStringList lines =
        ReadTextLines(aSumDirFileNameExt, QStringLiteral("TfrmProjectSummary.GetRunValues"));
    TLineParse parse = ReportLineParse();
    // Without a start line the search returns lines.size(), say 40; the loop would then begin at
    // 41, does not run, and control falls to the exception below.
    for (qsizetype at = FindReportBlockStart(lines, block) + 1; at < lines.size(); ++at) {
        parse.SetLine(lines[at]);
        // Tested before the key is taken, because the end line has six words and would otherwise
        // be read as a key "End".
        if (IsReportBlockEnd(parse, block))
            return;
        // Word 0 is the star, word 1 the key, and the value begins at word 2; a key without a
        // value leaves its field as it was.
        if (parse.Count() <= 2)
            continue;
        const QString key = parse.GetWord(1);
        const QString value = parse.GetWordsFrom(2).trimmed();
        // The fixed keys go first: "Result_Text" also begins with the result prefix and would
        // otherwise take up a result slot. A fixed key that occurs twice keeps its last value.
        if (const auto field = FieldOf(key)) {
            this->*field = value;
        } else if (key.startsWith(ResultPrefix, Qt::CaseInsensitive)) {
            if (FResultCount == MaxResults) {
                UserInteraction().Error(QStringLiteral("More than 3 results, ignoring"));
                continue;
            }
            // The key "Result_abc" is stored as "ABC", so runs that differ in letter case share a
            // column.
            FResults[FResultCount++] = {key.toUpper().mid(ResultPrefix.size()), value, true};
        }
    }
    throw ETraxoError(UnexpectedEndOfFileMessage(QStringLiteral("TfrmProjectSummary"),
                                                 QStringLiteral("GetRunValues"), aSumDirFileNameExt));
}

QList<QPair<QString, QString>> TRunSummaryValues::ColumnValues() const
{
    QList<QPair<QString, QString>> values;
    for (const QString &key : KeyColumnOrder())
        if (!Value(key).isEmpty())
            values.append({key.toUpper(), Value(key)});
    for (const TSummaryResult &result : FResults)
        if (result.There)
            values.append({result.Name, result.Value});
    return values;
}

// ---------------------------------------------------------------- the project

TProjectSummary::TProjectSummary(TdmVados &aDM, int aProjectID, const QString &aProjectName)
    : FDM(aDM), FProjectID(aProjectID), FProjectName(aProjectName)
{
}

QList<int> TProjectSummary::SelectedRunIDs()
{
    // The exposure type in any case, as every other groundwater test of a run reads it.
    auto query = FDM.SelectQuery(QStringLiteral("SELECT RUNID FROM RUNS WHERE PROJECTID=%1 AND "
                                                "UPPER(RESULTSSUMMARY)='AVAILABLE' AND "
                                                "UPPER(OPTEXPOSURETYPECODE)='GROUNDWATER'")
                                     .arg(FProjectID));
    QList<int> runIDs;
    // The query is taken as already standing on its first row, so next() comes after the reading;
    // calling it first would skip a run.
    for (bool row = query->Query().isValid(); row; row = query->Query().next())
        runIDs << query->Query().value(0).toInt();
    return runIDs;
}

void TProjectSummary::Collect()
{
    const QString dbPath = FDM.getdbDirFileNameExt();
    const QList<int> runIDs = SelectedRunIDs();
    TRunSummaryValues values;

    QStringList resultNames;
    for (const int runID : runIDs) {
        if (!SumFileExists(dbPath, runID))
            continue;
        values.GetRunValues(SumFilePath(dbPath, runID));
        for (const TSummaryResult &result : values.FResults)
            if (result.There && !resultNames.contains(result.Name))
                resultNames << result.Name;
    }

    // Result names stand in order of first appearance: A and B in one run, B and C in the next
    // give A, B, C, and the header then has 3 + 3 + 8 = 14 columns.
    QStringList columns;
    const QStringList keys = TRunSummaryValues::KeyColumnOrder();
    for (const QString &key : keys.mid(0, 3))
        columns << key.toUpper();
    columns << resultNames;
    for (const QString &key : keys.mid(3))
        columns << key.toUpper();

    // The old table is replaced only now, so an exception in the first pass leaves the earlier
    // cells and count in place.
    FCells = {columns};
    FRunsRead = 0;
    for (const int runID : runIDs) {
        // A run without summary file keeps this row of empty cells but is not counted in
        // FRunsRead, so the table can have more rows than runs read.
        QStringList row(columns.size());
        if (SumFileExists(dbPath, runID)) {
            values.GetRunValues(SumFilePath(dbPath, runID));
            ++FRunsRead;
            for (const auto &[column, value] : values.ColumnValues()) {
                const qsizetype at = columns.indexOf(column);
                // The columns hold every fixed key and the result names of the first pass, so this
                // is reached only when a summary file changed between the passes.
                if (at < 0)
                    UserInteraction().Error(QStringLiteral("Internal error"));
                else
                    row[at] = value;
            }
        }
        FCells << row;
    }
    if (FRunsRead == 0)
        UserInteraction().Warning(QStringLiteral("No valid output found for project summary report"));
}

TGridwayReport TProjectSummary::Page(const TReportGrid &aGrid, const QDate &aDate) const
{
    TGridwayReport report(QStringLiteral("TRAXOVADOS_ProjectSummary"), Title());
    report.AddTitle1(Title());
    report.AddBodyText(QStringLiteral("Date: ") + aDate.toString(QStringLiteral("dd/MM/yyyy")));
    report.AddBodyText(QStringLiteral(" "));
    report.AddStringGrid(aGrid, true, false, 0);
    return report;
}

// ---------------------------------------------------------------- grid texts

TReportGrid FittedReportGrid(const QList<QStringList> &aCells)
{
    // About the width the window's grid gives a column: 7 pixels a character and a margin.
    constexpr int CharWidth = 7, Margin = 16, MinWidth = 64;
    TReportGrid grid{aCells, {}};
    const int cols = aCells.isEmpty() ? 0 : aCells.first().size();
    for (int col = 0; col < cols; ++col) {
        qsizetype longest = 0;
        for (const QStringList &row : aCells)
            longest = std::max(longest, row.value(col).size());
        // A longest text of 10 characters gives 10 * 7 + 16 = 86 pixels; one of 5 gives 51 and is
        // raised to 64.
        grid.ColWidths << std::max(MinWidth, int(longest) * CharWidth + Margin);
    }
    return grid;
}

QString GridAsTabText(const QList<QStringList> &aCells)
{
    QString text;
    for (const QStringList &row : aCells)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QStringList GridAsCSVLines(const QList<QStringList> &aCells)
{
    QStringList lines;
    for (const QStringList &row : aCells) {
        QStringList cells;
        for (QString cell : row) {
            // Inner quotes are doubled before the outer ones are added, so the outer ones stay
            // single: a,"b" becomes "a,""b""".
            if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')))
                cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                       QLatin1Char('"');
            cells << cell;
        }
        lines << cells.join(QLatin1Char(','));
    }
    return lines;
}
