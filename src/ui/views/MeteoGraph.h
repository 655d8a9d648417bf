#pragma once
// The weather charts of a station ("Graph"): seven line series over a date
// axis, one per weather variable, each with a check box at the right edge
// that switches it on and off; only rain is on at opening. The title is the
// station's name. The mouse wheel zooms the time axis, a drag pans it. The
// series hold only the points that draw the shown window (the lowest and
// highest per pixel column), so tens of thousands of rows zoom and pan at once.
//
//   TfrmMeteoGraph graph(station.AsString("NAME"), DailyMeteoPoints(data), this);
//   graph.exec();

#include "MeteoGraphSeries.h"

#include <QDialog>

class QChart;
class QCheckBox;
class QLineSeries;
class QValueAxis;
class TMeteoChartView;

class TMeteoGraphForm : public QDialog
{
    Q_OBJECT
public:
    QChart *Chart() const;
    TMeteoChartView *View() const { return FView; }
    // In the order of MeteoSeriesTable().
    const QList<QLineSeries *> &Series() const { return FSeries; }
    const QList<QCheckBox *> &SeriesChecks() const { return FChecks; }
    // Every point of each series; the chart's series hold only those that draw the shown window.
    const TMeteoSeriesPoints &Points() const { return FPoints; }

protected:
    TMeteoGraphForm(TMeteoResolution aResolution, const QString &aStationName,
                    const TMeteoSeriesPoints &aPoints, QWidget *aParent);

private:
    // The value axis over the series that are on.
    void FitValueAxis();
    // Gives the series that are on the points that draw the shown window; hidden ones hold none.
    void ShowPointsOfWindow();

    TMeteoChartView *FView;
    QValueAxis *FValueAxis;
    QList<QLineSeries *> FSeries;
    QList<QCheckBox *> FChecks;
    // The lowest and highest value of each series (an empty series: NaN).
    QList<QPair<double, double>> FValueRanges;
    const TMeteoSeriesPoints FPoints;
};

class TfrmMeteoGraph : public TMeteoGraphForm
{
    Q_OBJECT
public:
    TfrmMeteoGraph(const QString &aStationName, const TMeteoSeriesPoints &aPoints,
                   QWidget *aParent = nullptr);
};

class TfrmMeteoGraphHourly : public TMeteoGraphForm
{
    Q_OBJECT
public:
    TfrmMeteoGraphHourly(const QString &aStationName, const TMeteoSeriesPoints &aPoints,
                         QWidget *aParent = nullptr);
};
