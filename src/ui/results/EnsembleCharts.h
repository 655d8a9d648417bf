#pragma once
// The charts of an ensemble's result, for the results window and as the report page's pictures: the
// cumulative distribution of the members' concentrations with the threshold, and the sensitivity bars
// (each varied attribute's rank correlation with the result, the strongest on top).

#include <QSize>
#include <QString>

class QChart;
class TEnsembleTable;
struct TResultStatistics;

QChart *NewCumulativeDistributionChart(const TResultStatistics &aStatistics);
QChart *NewSensitivityChart(const TResultStatistics &aStatistics);

// Draws aChart (which it takes) at aSize into the PNG file aPath; raises EInOutError when the file
// cannot be written. Needs a QApplication; works offscreen.
void SaveChartPicture(QChart *aChart, const QString &aPath, const QSize &aSize = QSize(640, 400));

// The ensemble's report page written to aPagePath, with both charts of each result beside it under
// the names ResultChartFiles gives.
void WriteEnsembleReportPage(const QString &aTitle, const TEnsembleTable &aTable, double aThreshold,
                             const QString &aPagePath);
