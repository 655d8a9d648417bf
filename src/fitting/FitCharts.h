#pragma once
// The report's two charts as SVG pictures (text, so the command line draws them without a display):
// predicted against observed values with the 1:1 line, and the weighted residuals over time with the
// zero line. Each observation group (quantity and substance) has its own colour.

#include "FitOptimiser.h"

#include <QString>
#include <QStringList>

struct TFitChartFiles {
    QString ObservedPredicted, Residuals;
};
// Beside the page at aPagePath: "<page>_observed_predicted.svg" and "<page>_residuals.svg".
TFitChartFiles FitChartFiles(const QString &aPagePath);

QStringList ObservedPredictedSvg(const TTrialRuns &aTrials, const TFitResult &aResult);
QStringList ResidualsOverTimeSvg(const TTrialRuns &aTrials, const TFitResult &aResult);
