#pragma once
// The ensemble's report page: for each result its percentiles, the fraction of members above the
// threshold with its interval, the sensitivity ranking and, when drawn, its two charts (the cumulative
// distribution and the sensitivity bars) as PNG files beside the page.

#include "EnsembleTable.h"
#include "GridwayReport.h"

#include <QString>

#include <vector>

// The charts of one result beside the page at aPagePath: "<page>_<result>_cdf.png" and
// "<page>_<result>_sensitivity.png" in the page's folder, <page> the page's name without extension.
struct TResultChartFiles {
    QString Cumulative, Sensitivity;
};
TResultChartFiles ResultChartFiles(const QString &aPagePath, const QString &aResult);

// Whether a result's cumulative chart shows its concentrations on a log axis: all of them and the
// threshold above 0 and spanning a factor of 10 or more, as leaching concentrations mostly do.
bool ConcentrationsOnLogScale(const TResultStatistics &aStatistics);

// Concentrations as the summary files give them (four significant digits), correlations and
// fractions with three decimals.
QString ConcentrationText(double aValue);
QString FractionText(double aValue);

// The page "TRAXOVADOS_EnsembleReport" titled aTitle, not yet saved; with aChartsFor a page path the
// page shows each result's charts under the names ResultChartFiles gives for it (relative to the page),
// with an empty one it shows none.
TGridwayReport EnsembleReportPage(const QString &aTitle, const TEnsembleTable &aTable,
                                  const std::vector<TResultStatistics> &aStatistics,
                                  const QString &aChartsFor = QString());
