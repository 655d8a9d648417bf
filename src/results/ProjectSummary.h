#pragma once
// The project summary: one row per calculated groundwater run of a project, read from the
// "Project_Summary" block that the kernel writes at the end of each run's summary file. A block line
// "* <Key> <value>" fills a field by its key (any letter case); keys beginning with "RESULT_" fill up
// to three result slots. The window shows the rows in a sortable grid; the same rows go to the HTML
// page, the clipboard and CSV.

#include "GridwayReport.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

class TdmVados;

struct TSummaryResult {
    QString Name; // the key in upper case without "RESULT_"
    QString Value;
    bool There = false;
};

// The fields of one run's "Project_Summary" block.
class TRunSummaryValues
{
public:
    static constexpr int MaxResults = 3;

    // Clears the fields and reads the block of the summary file at aSumDirFileNameExt. Each result line
    // beyond the third shows the error box "More than 3 results, ignoring" and is skipped. Raises
    // "TfrmProjectSummary.GetRunValues : Unexpected end of file in file <path>" when the file ends
    // before the block or inside it, and EInOutError when it cannot be read.
    void GetRunValues(const QString &aSumDirFileNameExt);
    void Clear();

    // The fixed keys in their column order ("Run_ID" ... "Report_Type").
    static QStringList KeyColumnOrder();
    // The value of a fixed key (any case); empty for an unknown key.
    QString Value(const QString &aKey) const;
    // The fields that are filled, as column title (key in upper case, or result name) and value.
    QList<QPair<QString, QString>> ColumnValues() const;

    QString FSumDirFileNameExt;
    QString FReport_Type, FResult_Text, FRunID, FLocation, FMeteo_Station, FSoil_Type, FCrop_Calendar,
        FSubstance, FApplication_Scheme, FIrrigation_Scheme, FDeposition_Scheme;
    int FResultCount = 0;
    std::array<TSummaryResult, MaxResults> FResults;
};

class TProjectSummary
{
public:
    TProjectSummary(TdmVados &aDM, int aProjectID, const QString &aProjectName);

    // The two passes over the project's calculated groundwater runs: the result names, then one row
    // per run (empty for a run without summary file). Shows the warning "No valid output found for
    // project summary report" when no summary was read.
    void Collect();

    // Row 0 holds the column titles, then one row per run.
    const QList<QStringList> &Cells() const { return FCells; }
    int RunsRead() const { return FRunsRead; }
    QString StatusText() const { return QStringLiteral("Runs found: %1").arg(FRunsRead); }
    int ProjectID() const { return FProjectID; }
    QString Title() const { return QStringLiteral("Project summary report of project: ") + FProjectName; }

    // The page "TRAXOVADOS_ProjectSummary" of a grid (the window's, in its sort order and widths),
    // dated aDate, not yet saved.
    TGridwayReport Page(const TReportGrid &aGrid, const QDate &aDate = QDate::currentDate()) const;

private:
    QList<int> SelectedRunIDs();

    TdmVados &FDM;
    int FProjectID;
    QString FProjectName;
    QList<QStringList> FCells;
    int FRunsRead = 0;
};

// A grid of cells with each column as wide as its longest text needs on a report page.
TReportGrid FittedReportGrid(const QList<QStringList> &aCells);
// Rows of cells as tab-separated lines, each ended by a line break (the clipboard's text).
QString GridAsTabText(const QList<QStringList> &aCells);
// Rows of cells as CSV lines: comma-separated, a cell with a comma, quote or line break in double
// quotes with its quotes doubled. Written with WriteTextLines like every text file of the system.
QStringList GridAsCSVLines(const QList<QStringList> &aCells);
