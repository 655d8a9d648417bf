/*
 * Lays out the ensemble's report as one page: a head with the member count and the varied
 * attributes, then for each result a table of statistics, a table of sensitivities and, when
 * asked, two images. The numbers arrive ready made in TResultStatistics and are only turned into
 * text here. The page refers to the chart files by name and does not draw them, so the code that
 * draws them has to take its paths from ResultChartFiles with the same page path.
 */
#include "EnsembleReportPage.h"

#include "EnsembleStatistics.h"

#include <QDir>
#include <QFileInfo>

TResultChartFiles ResultChartFiles(const QString &aPagePath, const QString &aResult)
{
    const QFileInfo page(aPagePath);
    // completeBaseName drops only the last extension: "out/cork.v2.html" with the result "DEMOXAL"
    // gives "out/cork.v2_DEMOXAL_cdf.png". The result's name goes into the file name as it stands.
    const QString stem = page.dir().filePath(page.completeBaseName() + QLatin1Char('_') + aResult);
    return {stem + QStringLiteral("_cdf.png"), stem + QStringLiteral("_sensitivity.png")};
}

bool ConcentrationsOnLogScale(const TResultStatistics &aStatistics)
{
    // front() and back() are undefined on an empty vector, so a result without members leaves here
    // with a linear axis.
    if (aStatistics.Cumulative.empty())
        return false;
    // ResultStatistics fills Cumulative in ascending order, so its ends are the lowest and the
    // highest value.
    const double lowest = aStatistics.Cumulative.front().first, highest = aStatistics.Cumulative.back().first;
    // A single member at 0 is enough for a linear axis, as 0 has no logarithm. Members from 0.002
    // to 0.03 qualify (0.03 >= 0.02), members from 0.02 to 0.1 do not (0.1 < 0.2). The threshold
    // only has to be positive; it does not count in the span.
    return lowest > 0 && aStatistics.Exceedance.Threshold > 0 && highest >= 10 * lowest;
}

QString ConcentrationText(double aValue)
{
    // The format 'g' changes to an exponent for very small values: 0.0123456 gives "0.01235",
    // 0.00001234 gives "1.234e-05".
    return QString::number(aValue, 'g', 4);
}

QString FractionText(double aValue)
{
    return QString::number(aValue, 'f', 3);
}

namespace
{

QList<QStringList> StatisticsCells(const TResultStatistics &aStatistics)
{
    const TExceedance &e = aStatistics.Exceedance;
    QList<QStringList> cells{{"Statistic", "Value"}};
    // Percentiles runs parallel to EnsemblePercentiles, so one index serves both; the statistics
    // must hold a value for each of them, as ResultStatistics makes them.
    for (std::size_t i = 0; i < EnsemblePercentiles.size(); ++i)
        cells << QStringList{QStringLiteral("P%1 (ug/L)").arg(EnsemblePercentiles[i]),
                             ConcentrationText(aStatistics.Percentiles[i])};
    cells << QStringList{"Members with this result", QString::number(aStatistics.Members)}
          << QStringList{QStringLiteral("Members above %1 ug/L").arg(ConcentrationText(e.Threshold)),
                         QString::number(e.Above)}
          << QStringList{"Fraction above", FractionText(e.Fraction)}
          << QStringList{"95 % interval of the fraction",
                         FractionText(e.Lower) + " to " + FractionText(e.Upper)};
    return cells;
}

QList<QStringList> SensitivityCells(const TResultStatistics &aStatistics)
{
    QList<QStringList> cells{{"Varied attribute", "Spearman rank correlation"}};
    // A missing correlation is written in words, since "0.000" would read as a calculated
    // correlation of zero.
    for (const TSensitivity &s : aStatistics.Sensitivity)
        cells << QStringList{s.Attribute,
                             s.Rho ? FractionText(*s.Rho) : QStringLiteral("none (no variation)")};
    return cells;
}

} // namespace

TGridwayReport EnsembleReportPage(const QString &aTitle, const TEnsembleTable &aTable,
                                  const std::vector<TResultStatistics> &aStatistics,
                                  const QString &aChartsFor)
{
    TGridwayReport page(QStringLiteral("TRAXOVADOS_EnsembleReport"), aTitle);
    page.AddTitle1(aTitle);
    page.AddBodyText(QStringLiteral("Members: %1; varied attributes: %2")
                         .arg(aTable.Members().size())
                         .arg(aTable.AttributeNames().join(QStringLiteral(", "))));
    page.AddBodyText(QStringLiteral("Result of each member: the percentile of the annual flux-averaged "
                                    "concentration at the target depth of its run report."));
    // For 20 members and p = 90 the rank is 1 + 19 * 0.9 = 18.1, a tenth of the way from the 18th
    // to the 19th member. The text must be kept in step with SamplePercentile and Exceedance.
    page.AddBodyText(QStringLiteral("Percentiles: linear interpolation between the ranked members at rank "
                                    "1+(n-1)p/100. Interval: exact (Clopper-Pearson) binomial interval."));
    for (const TResultStatistics &statistics : aStatistics) {
        page.AddBodyText(QStringLiteral(" "));
        page.AddTitle1(QStringLiteral("Result ") + statistics.Result);
        page.AddStringGrid(TReportGrid{StatisticsCells(statistics), {260, 160}}, true, false, 0);
        page.AddBodyText(QStringLiteral(" "));
        page.AddStringGrid(TReportGrid{SensitivityCells(statistics), {260, 160}}, true, false, 0);
        // Without a page path only the images are left out; both tables of this result are already
        // on the page.
        if (aChartsFor.isEmpty())
            continue;
        const TResultChartFiles charts = ResultChartFiles(aChartsFor, statistics.Result);
        // Only the bare file name goes into the page, so the page and its charts have to stay in
        // the same folder.
        page.AddImage(QFileInfo(charts.Cumulative).fileName(),
                      QStringLiteral("Cumulative distribution of ") + statistics.Result);
        page.AddImage(QFileInfo(charts.Sensitivity).fileName(),
                      QStringLiteral("Sensitivity of ") + statistics.Result);
    }
    return page;
}
