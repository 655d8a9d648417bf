#pragma once
// What a fit reports: the result table (estimate, standard error, 95 % interval, bounds), the
// correlation matrix, the residual sum of squares, the chi-square error levels, and every
// observation with its predicted value and residual in date order. The same cells make the
// command line's table, the CSV file and the report page.

#include "FitOptimiser.h"
#include "GridwayReport.h"

#include <QList>
#include <QStringList>

// Header and one row per fitted attribute: Attribute, Estimate, SE, Lower95, Upper95, Lower, Upper, Scale.
QList<QStringList> FitParameterCells(const TTrialRuns &aTrials, const TFitResult &aResult);
// Header and one row per observation: Line, Observation, Date, Observed, Predicted, Residual (weighted).
QList<QStringList> FitObservationCells(const TTrialRuns &aTrials, const TFitResult &aResult);
// The lines under the table: the objective, runs, stop reason, identifiability, error levels and the
// correlation matrix.
QStringList FitSummaryLines(const TTrialRuns &aTrials, const TFitResult &aResult);

// The CSV file: the parameter table, an empty line, the correlation matrix, an empty line, the
// observations.
QStringList FitCSVLines(const TTrialRuns &aTrials, const TFitResult &aResult);
// The page "TRAXOVADOS_FitReport", not yet saved; with aChartsFor a page path it shows the charts
// under the names FitChartFiles gives for it (relative to the page).
TGridwayReport FitReportPage(const TTrialRuns &aTrials, const TFitResult &aResult,
                             const QString &aChartsFor = QString());
// The page saved at aPath with its two charts beside it.
void WriteFitReportPage(const TTrialRuns &aTrials, const TFitResult &aResult, const QString &aPath);

// The cells as text columns padded to their widest entry (the command line's and the window's table).
QStringList AlignedTableLines(const QList<QStringList> &aCells);

// A number for a table: six significant digits; "-" for NaN.
QString FitNumberText(double aValue);
