/*
 * Builds a chart dialog from point lists already in memory and keeps the check boxes, the value
 * axis and the drawn points in step. The constructor makes one series, one check box and one value
 * range per row of MeteoSeriesTable(), so an index means the same variable in FSeries, FChecks,
 * FValueRanges and FPoints. A toggled box refits the value axis and refills the series; a new time
 * range or plot area only refills them. The full data stays in FPoints, and the drawn series are
 * cut from it again each time.
 */
#include "MeteoGraph.h"

#include "DialogButtons.h"
#include "MainWindowState.h"
#include "MeteoChartView.h"
#include "PointsToDraw.h"

#include <QChart>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>
#include <limits>

namespace
{

// Yellow and white lines need a dark plot area to be seen.
const QColor PlotArea(40, 40, 40);
const QColor GridLines(88, 88, 88);

// One pass finds the lowest and highest y: values 3, 1 and 7 give {1, 7}. An empty list gives NaN,
// which FitValueAxis() tests for to skip the series.
QPair<double, double> ValueRange(const QList<QPointF> &aPoints)
{
    if (aPoints.isEmpty())
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    double low = aPoints.first().y();
    double high = low;
    for (const QPointF &point : aPoints) {
        low = qMin(low, point.y());
        high = qMax(high, point.y());
    }
    return {low, high};
}

// Days while the window spans days, with the hour once it spans only a few.
void LabelTimeAxis(QDateTimeAxis &aAxis)
{
    // The limit is four days in milliseconds: a window of 3 days and 23 hours shows hours, one of
    // exactly 4 days shows dates only.
    const bool hours = aAxis.min().msecsTo(aAxis.max()) < 4 * 86400000LL;
    aAxis.setFormat(hours ? QStringLiteral("dd/MM/yyyy hh:mm") : QStringLiteral("dd/MM/yyyy"));
    aAxis.setTickCount(hours ? 6 : 9);
}

// Looks only at the first and last point of each series, so the points must be in ascending time
// order. Series may begin and end at different times; the span covers them all.
QPair<double, double> TimeSpan(const TMeteoSeriesPoints &aPoints)
{
    // The limits start crossed, so first stays above last when every series is empty.
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    for (const QList<QPointF> &points : aPoints)
        if (!points.isEmpty()) {
            first = qMin(first, points.first().x());
            last = qMax(last, points.last().x());
        }
    if (first > last) // no data at all: today
        first = last = MeteoPointX(QDate::currentDate());
    return {first, last};
}

} // namespace

TMeteoGraphForm::TMeteoGraphForm(TMeteoResolution aResolution, const QString &aStationName,
                                 const TMeteoSeriesPoints &aPoints, QWidget *aParent)
    : QDialog(aParent), FPoints(aPoints)
{
    setWindowTitle(QStringLiteral("%1 - Graph").arg(ApplicationTitle));
    resize(1000, 620);

    auto *chart = new QChart;
    chart->setTitle(aStationName);
    chart->setPlotAreaBackgroundBrush(PlotArea);
    chart->setPlotAreaBackgroundVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *timeAxis = new QDateTimeAxis(chart);
    FValueAxis = new QValueAxis(chart);
    for (QAbstractAxis *axis :
         {static_cast<QAbstractAxis *>(timeAxis), static_cast<QAbstractAxis *>(FValueAxis)})
        axis->setGridLineColor(GridLines);
    // Both axes must belong to the chart before the series can attach to them in the loop below.
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(FValueAxis, Qt::AlignLeft);

    auto *checks = new QVBoxLayout;
    const QList<TMeteoSeriesInfo> &table = MeteoSeriesTable();
    for (int index = 0; index < table.size(); ++index) {
        const TMeteoSeriesInfo &info = table.at(index);
        const QString column = info.Column(aResolution);
        auto *series = new QLineSeries(chart);
        series->setName(column);
        series->setPen(QPen(QColor::fromString(info.Colour), 1));
        chart->addSeries(series);
        series->attachAxis(timeAxis);
        series->attachAxis(FValueAxis);
        series->setVisible(info.ShownAtOpening);
        FSeries << series;
        // value() gives an empty list when aPoints is shorter than the table, so such a series
        // gets a NaN range instead of an index out of bounds.
        FValueRanges << ValueRange(aPoints.value(index));

        auto *check = new QCheckBox(column, this);
        check->setObjectName(QStringLiteral("chk") + column);
        check->setChecked(info.ShownAtOpening);
        // Connected after setChecked(), so the opening state does not reach ShowPointsOfWindow()
        // before FView exists. The visibility is set first because both calls after it read
        // isVisible().
        connect(check, &QCheckBox::toggled, this, [this, series](bool aOn) {
            series->setVisible(aOn);
            FitValueAxis();
            ShowPointsOfWindow();
        });
        checks->addWidget(check);
        FChecks << check;
    }
    checks->addStretch();

    FView = new TMeteoChartView(chart, this);
    FView->setObjectName(QStringLiteral("chtMeteo"));
    const QPair<double, double> span = TimeSpan(aPoints);
    FView->SetSpan(span.first, span.second);
    FitValueAxis();
    ShowPointsOfWindow();
    // Connected after SetSpan(), so a range change made there does not reach this handler; the
    // first points and labels are set by direct calls instead.
    connect(timeAxis, &QDateTimeAxis::rangeChanged, this, [this, timeAxis]() {
        LabelTimeAxis(*timeAxis);
        ShowPointsOfWindow();
    });
    LabelTimeAxis(*timeAxis);
    // The plot width sets the number of pixel columns, so a resize needs the points chosen anew.
    connect(chart, &QChart::plotAreaChanged, this, [this]() { ShowPointsOfWindow(); });

    auto *body = new QHBoxLayout;
    body->addWidget(FView, 1);
    body->addLayout(checks);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(CloseButton(*this));
}

QChart *TMeteoGraphForm::Chart() const
{
    return FView->chart();
}

// Joins the stored ranges of the visible series. They cover all points, not just the shown window,
// so zooming in time leaves the value axis alone. Ranges {0, 12} and {-5, 30} give -5 to 30 before
// rounding.
void TMeteoGraphForm::FitValueAxis()
{
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int index = 0; index < FSeries.size(); ++index)
        if (FSeries.at(index)->isVisible() && !std::isnan(FValueRanges.at(index).first)) {
            low = qMin(low, FValueRanges.at(index).first);
            high = qMax(high, FValueRanges.at(index).second);
        }
    // Limits still crossed mean that no visible series has data; 0 to 0 is then widened to 0 to 1
    // by the next step.
    if (low > high)
        low = high = 0;
    // A constant series would leave the axis without height: a flat 5 becomes 5 to 6.
    if (high - low < 1e-9)
        high = low + 1;
    FValueAxis->setRange(low, high);
    FValueAxis->applyNiceNumbers();
}

void TMeteoGraphForm::ShowPointsOfWindow()
{
    // Before the first layout the plot area is empty: a screen's width of columns then.
    const int columns = Chart()->plotArea().width() > 0 ? int(Chart()->plotArea().width()) : 1920;
    const double first = FView->WindowFirst();
    const double last = FView->WindowLast();
    for (int index = 0; index < FSeries.size(); ++index) {
        QLineSeries *series = FSeries.at(index);
        if (!series->isVisible()) {
            // A hidden series is emptied, so zooming does no work for it; switching it on fills it
            // again from FPoints.
            if (series->count() > 0)
                series->clear();
            continue;
        }
        // One replace instead of a signal per point.
        series->replace(PointsToDraw(FPoints.value(index), first, last, columns));
    }
}

// The two subclasses differ only in their object name and in the resolution, which picks the
// column names.
TfrmMeteoGraph::TfrmMeteoGraph(const QString &aStationName, const TMeteoSeriesPoints &aPoints,
                               QWidget *aParent)
    : TMeteoGraphForm(TMeteoResolution::mrDaily, aStationName, aPoints, aParent)
{
    setObjectName(QStringLiteral("frmMeteoGraph"));
}

TfrmMeteoGraphHourly::TfrmMeteoGraphHourly(const QString &aStationName, const TMeteoSeriesPoints &aPoints,
                                           QWidget *aParent)
    : TMeteoGraphForm(TMeteoResolution::mrHourly, aStationName, aPoints, aParent)
{
    setObjectName(QStringLiteral("frmMeteoGraphHourly"));
}
