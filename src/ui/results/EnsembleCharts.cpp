/*
 * Builds two Qt charts from one result's statistics and writes them as PNG pictures beside an HTML
 * report page. The chart functions return a chart that has no owner yet, so the caller must hand
 * it to a view, as SaveChartPicture does with a local one. WriteEnsembleReportPage computes the
 * statistics once and gives the same values to the pictures and to the page, so the two agree on
 * the threshold.
 */
#include "EnsembleCharts.h"

#include "EnsembleReportPage.h"
#include "EnsembleStatistics.h"
#include "EnsembleTable.h"
#include "Exceptions.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPixmap>
#include <QValueAxis>

#include <algorithm>

namespace
{

// Returning the common base class lets the caller attach the axis and set its range alike for both
// scales. The axis has no owner until the chart's addAxis takes it.
QAbstractAxis *ConcentrationAxis(const TResultStatistics &aStatistics)
{
    const QString title = aStatistics.Result + QStringLiteral(" (ug/L)");
    if (ConcentrationsOnLogScale(aStatistics)) {
        auto *axis = new QLogValueAxis;
        axis->setTitleText(title);
        axis->setBase(10);
        axis->setLabelFormat(QStringLiteral("%g"));
        // With -1 Qt works out the number of minor ticks itself.
        axis->setMinorTickCount(-1);
        return axis;
    }
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    return axis;
}

QValueAxis *ValueAxis(const QString &aTitle, double aMin, double aMax)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(aTitle);
    axis->setRange(aMin, aMax);
    axis->setLabelFormat(QStringLiteral("%.1f"));
    return axis;
}

} // namespace

QChart *NewCumulativeDistributionChart(const TResultStatistics &aStatistics)
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Cumulative distribution of %1 over %2 members")
                        .arg(aStatistics.Result)
                        .arg(aStatistics.Members));
    auto *members = new QLineSeries;
    members->setName(QStringLiteral("Members"));
    for (const auto &[value, fraction] : aStatistics.Cumulative)
        members->append(value, fraction);
    auto *threshold = new QLineSeries;
    threshold->setName(
        QStringLiteral("Threshold %1 ug/L").arg(ConcentrationText(aStatistics.Exceedance.Threshold)));
    // Two points with the same x draw a vertical line over the full height of the fraction axis.
    threshold->append(aStatistics.Exceedance.Threshold, 0);
    threshold->append(aStatistics.Exceedance.Threshold, 1);
    chart->addSeries(members);
    chart->addSeries(threshold);
    QAbstractAxis *x = ConcentrationAxis(aStatistics);
    QValueAxis *y = ValueAxis(QStringLiteral("Fraction at or below"), 0, 1);
    y->setTickCount(6); // steps of 0.2
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // A series can only be attached to an axis once the chart holds both, hence after addSeries
    // and addAxis. Sharing the axes puts the threshold on the members' own scale.
    for (QLineSeries *series : {members, threshold}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The first and last entries serve as the smallest and largest concentration, so Cumulative
    // must be in ascending order. The threshold widens the range to keep its line in view: members
    // from 0.02 to 0.05 with a threshold of 0.1 give 0.02 to 0.1.
    if (!aStatistics.Cumulative.empty()) {
        const double lowest =
            std::min(aStatistics.Cumulative.front().first, aStatistics.Exceedance.Threshold);
        const double highest =
            std::max(aStatistics.Cumulative.back().first, aStatistics.Exceedance.Threshold);
        // When the members and the threshold all coincide the range would have no width, so 0.1
        // and 0.1 become 0.1 to 1.1.
        x->setRange(lowest, highest > lowest ? highest : lowest + 1);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QChart *NewSensitivityChart(const TResultStatistics &aStatistics)
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Sensitivity of %1: rank correlation with each varied attribute")
                        .arg(aStatistics.Result));
    auto *bars = new QBarSet(QStringLiteral("Spearman rank correlation"));
    QStringList names;
    // The category axis runs from the bottom up: the strongest attribute last, so on top.
    for (auto s = aStatistics.Sensitivity.rbegin(); s != aStatistics.Sensitivity.rend(); ++s) {
        // Names and bars are matched by position, so an attribute without a correlation still gets
        // a bar, of length 0; skipping it would shift the later bars to wrong names.
        names << s->Attribute;
        *bars << s->Rho.value_or(0);
    }
    auto *series = new QHorizontalBarSeries;
    series->append(bars);
    chart->addSeries(series);
    auto *attributes = new QBarCategoryAxis;
    attributes->append(names);
    QValueAxis *rho = ValueAxis(QStringLiteral("Spearman rank correlation"), -1, 1);
    chart->addAxis(attributes, Qt::AlignLeft);
    chart->addAxis(rho, Qt::AlignBottom);
    series->attachAxis(attributes);
    series->attachAxis(rho);
    chart->legend()->hide();
    return chart;
}

void SaveChartPicture(QChart *aChart, const QString &aPath, const QSize &aSize)
{
    // The view owns the chart from here and frees it on leaving, also when the exception below is
    // raised.
    QChartView view(aChart);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(aSize);
    if (!view.grab().save(aPath, "PNG"))
        throw EInOutError(
            QStringLiteral("The chart %1 could not be written; check that its folder exists and "
                           "can be written to.")
                .arg(aPath),
            QString(), 0);
}

void WriteEnsembleReportPage(const QString &aTitle, const TEnsembleTable &aTable, double aThreshold,
                             const QString &aPagePath)
{
    const std::vector<TResultStatistics> statistics = aTable.Statistics(aThreshold);
    // The pictures come before the page: if one cannot be written, the exception leaves the page
    // unwritten, while earlier pictures stay on disk.
    for (const TResultStatistics &result : statistics) {
        const TResultChartFiles files = ResultChartFiles(aPagePath, result.Result);
        SaveChartPicture(NewCumulativeDistributionChart(result), files.Cumulative);
        SaveChartPicture(NewSensitivityChart(result), files.Sensitivity);
    }
    EnsembleReportPage(aTitle, aTable, statistics, aPagePath).SaveAs(aPagePath);
}
