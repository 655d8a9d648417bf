/*
 * Turns a finished fit into text: cells for the parameter, correlation and observation tables,
 * summary lines, CSV lines and a report page with charts. TTrialRuns supplies the names, bounds
 * and measurements and TFitResult the numbers; the two are joined purely by position, so entry i
 * of one must belong to entry i of the other. The cell builders do the formatting, and the CSV and
 * page functions only arrange the same cells, so a changed column shows up in both. Files are
 * written in WriteFitReportPage alone; the other functions return values.
 */
#include "FitReport.h"

#include "DateTexts.h"
#include "FitCharts.h"
#include "TextFiles.h"

#include "ProjectSummary.h"
#include <QFileInfo>

#include <cmath>

namespace
{

// Builds a square table whose header row and first column both carry the attribute names in the
// order of Parameters(), which must also be the order of the matrix. A fit that is not identified
// has NaN throughout its matrix, so each coefficient then shows as "-".
QList<QStringList> CorrelationCells(const TTrialRuns &aTrials, const TFitResult &aResult)
{
    QStringList header{QStringLiteral("Correlation")};
    for (const TFitParameter &parameter : aTrials.Parameters())
        header << parameter.Name;
    QList<QStringList> cells{header};
    for (int i = 0; i < aTrials.Parameters().size(); ++i) {
        QStringList row{aTrials.Parameters()[i].Name};
        for (const double value : aResult.Statistics.Correlation[size_t(i)])
            row << (std::isnan(value) ? QStringLiteral("-") : QString::number(value, 'f', 3));
        cells << row;
    }
    return cells;
}

// Gives each column the same width, counting the columns in the first row. value(0) yields an
// empty row for an empty table, which then gets no widths instead of an access out of range.
TReportGrid Grid(const QList<QStringList> &aCells, int aWidth)
{
    TReportGrid grid;
    grid.Cells = aCells;
    for (int i = 0; i < aCells.value(0).size(); ++i)
        grid.ColWidths << aWidth;
    return grid;
}

} // namespace

// NaN marks a statistic that could not be computed and becomes a dash, so tables stay readable for
// a fit that is not identified. Other values keep six significant digits: 0.0123456789 gives
// 0.0123457, and 1234567 gives 1.23457e+06.
QString FitNumberText(double aValue)
{
    return std::isnan(aValue) ? QStringLiteral("-") : QString::number(aValue, 'g', 6);
}

// The estimate and its interval come from the statistics, the bounds and the scale from the
// parameter definition. The interval is not cut off at the bounds, so Lower95 may lie below Lower.
QList<QStringList> FitParameterCells(const TTrialRuns &aTrials, const TFitResult &aResult)
{
    QList<QStringList> cells{
        {"Attribute", "Estimate", "SE", "Lower95", "Upper95", "Lower", "Upper", "Scale"}};
    for (int i = 0; i < aTrials.Parameters().size(); ++i) {
        const TFitParameter &parameter = aTrials.Parameters()[i];
        const TParameterStatistics &statistics = aResult.Statistics.Parameters[size_t(i)];
        cells << QStringList{parameter.Name,
                             FitNumberText(statistics.Estimate),
                             FitNumberText(statistics.StandardError),
                             FitNumberText(statistics.Lower95),
                             FitNumberText(statistics.Upper95),
                             FitNumberText(parameter.Lower),
                             FitNumberText(parameter.Upper),
                             parameter.LogScale ? QStringLiteral("log") : QStringLiteral("linear")};
    }
    return cells;
}

QList<QStringList> FitObservationCells(const TTrialRuns &aTrials, const TFitResult &aResult)
{
    // Sorting indexes instead of the observations keeps each index valid for Predicted and
    // Residuals, which stay in the order the observations were read.
    QList<int> order;
    for (int i = 0; i < aTrials.Observations().size(); ++i)
        order << i;
    // The stable sort leaves observations with the same end date in their original order. With end
    // dates 20 June, 5 May and 5 May for indexes 0, 1 and 2, the order becomes 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](int aLeft, int aRight) {
        return aTrials.Observations()[aLeft].End < aTrials.Observations()[aRight].End;
    });
    QList<QStringList> cells{{"Line", "Observation", "Date", "Observed", "Predicted", "Residual", "Unit"}};
    for (const int i : order) {
        const TObservation &observation = aTrials.Observations()[i];
        cells << QStringList{QString::number(observation.LineNumber),
                             observation.Label(),
                             ShortDateText(observation.End),
                             FitNumberText(observation.Value),
                             FitNumberText(aResult.Predicted[size_t(i)]),
                             FitNumberText(aResult.Residuals[size_t(i)]),
                             QuantityUnit(observation.Quantity)};
    }
    return cells;
}

QStringList FitSummaryLines(const TTrialRuns &aTrials, const TFitResult &aResult)
{
    const TFitStatistics &statistics = aResult.Statistics;
    QStringList lines{
        QStringLiteral("Method: %1; %2 iterations, %3 kernel runs; %4.")
            .arg(FitMethodText(aResult.Method))
            .arg(aResult.Iterations)
            .arg(aResult.Runs)
            .arg(aResult.StopReason),
        QStringLiteral("Residual sum of squares (weighted): %1 with %2 observations, %3 degrees of freedom.")
            .arg(FitNumberText(statistics.ResidualSumOfSquares))
            .arg(statistics.Observations)
            .arg(statistics.DegreesOfFreedom)};
    // Two causes are told apart: named parameters have no effect on the residuals, while an empty
    // list means that the effects of the parameters are too nearly dependent. In the second case
    // the condition number is quoted, which can read "inf".
    if (!statistics.Identified) {
        QStringList names;
        for (const int j : statistics.InsensitiveParameters)
            names << aTrials.Parameters()[j].Name;
        lines << (names.isEmpty()
                      ? QStringLiteral(
                            "Not identifiable: the Jacobian at the optimum is near-singular (condition "
                            "number %1); the measurements cannot tell these attributes apart, so no "
                            "standard errors are given.")
                            .arg(FitNumberText(statistics.ConditionNumber))
                      : QStringLiteral(
                            "Not identifiable: the measurements do not depend on %1; no standard errors "
                            "are given.")
                            .arg(names.join(", ")));
    }
    // The groups are formed anew from the observations, and level g is taken for group g, so
    // ErrorLevels must have been computed in the order ObservationGroups returns.
    const std::vector<TObservationGroup> groups = ObservationGroups(aTrials.Observations());
    for (size_t g = 0; g < groups.size(); ++g)
        lines << QStringLiteral("Chi-square error level of %1 (%2 observations): %3 %")
                     .arg(groups[g].Name)
                     .arg(groups[g].Indexes.size())
                     .arg(FitNumberText(aResult.ErrorLevels[g]));
    return lines;
}

QStringList FitCSVLines(const TTrialRuns &aTrials, const TFitResult &aResult)
{
    // The empty strings become the blank lines that separate the three tables, whose column counts
    // differ.
    return GridAsCSVLines(FitParameterCells(aTrials, aResult))
           << QString() << GridAsCSVLines(CorrelationCells(aTrials, aResult)) << QString()
           << GridAsCSVLines(FitObservationCells(aTrials, aResult));
}

TGridwayReport FitReportPage(const TTrialRuns &aTrials, const TFitResult &aResult, const QString &aChartsFor)
{
    TGridwayReport page(QStringLiteral("TRAXOVADOS_FitReport"),
                        QStringLiteral("Fit to measurements of run %1").arg(aTrials.BaseRunID()));
    page.AddTitle1(QStringLiteral("Fit to measurements of run %1").arg(aTrials.BaseRunID()));
    page.AddStringGrid(Grid(FitParameterCells(aTrials, aResult), 110), true, false, 1);
    for (const QString &line : FitSummaryLines(aTrials, aResult))
        page.AddBodyText(line);
    page.AddTitle1(QStringLiteral("Correlation of the estimates"));
    page.AddStringGrid(Grid(CorrelationCells(aTrials, aResult), 140), true, false, 1);
    page.AddTitle1(QStringLiteral("Observed and predicted"));
    if (!aChartsFor.isEmpty()) {
        // The charts are only referred to here; the caller has to write them under the names
        // FitChartFiles derives from the same path. Dropping the directory makes the links
        // relative, so page and charts can be moved together.
        const TFitChartFiles charts = FitChartFiles(aChartsFor);
        page.AddImage(QFileInfo(charts.ObservedPredicted).fileName(),
                      QStringLiteral("Predicted against observed"));
        page.AddImage(QFileInfo(charts.Residuals).fileName(), QStringLiteral("Weighted residuals over time"));
    }
    page.AddStringGrid(Grid(FitObservationCells(aTrials, aResult), 110), true, false, 1);
    return page;
}

void WriteFitReportPage(const TTrialRuns &aTrials, const TFitResult &aResult, const QString &aPath)
{
    // FitReportPage derives the chart names again from aPath, so the same path must go to both
    // calls for the page to find the files written here.
    const TFitChartFiles charts = FitChartFiles(aPath);
    WriteTextLines(charts.ObservedPredicted, ObservedPredictedSvg(aTrials, aResult));
    WriteTextLines(charts.Residuals, ResidualsOverTimeSvg(aTrials, aResult));
    FitReportPage(aTrials, aResult, aPath).SaveAs(aPath);
}

QStringList AlignedTableLines(const QList<QStringList> &aCells)
{
    // The first pass finds the widest entry of each column, adding a width whenever a row is
    // longer than those before it, so rows may differ in length.
    QList<int> widths;
    for (const QStringList &row : aCells)
        for (int i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths << 0;
            widths[i] = std::max(widths[i], int(row[i].size()));
        }
    QStringList lines;
    for (const QStringList &row : aCells) {
        QStringList padded;
        for (int i = 0; i < row.size(); ++i)
            padded << row[i].leftJustified(widths[i]);
        // Two spaces part the columns, and trimming removes the padding after the last one. Widths
        // 4 and 8 make the second column start at the seventh character.
        lines << padded.join(QStringLiteral("  ")).trimmed();
    }
    return lines;
}
