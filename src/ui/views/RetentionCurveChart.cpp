/*
 * Turns the current row of a dataset into two curves over one logarithmic head axis, theta on the
 * left axis and conductivity on the right. The constructor builds the chart once and ties four
 * dataset signals to Redraw(), which reads the row afresh, so no parameters are stored between
 * calls. A row without a curve empties both series and shows the reason in a label.
 */
#include "RetentionCurveChart.h"

#include "RetentionCurve.h"
#include "TableDataset.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace
{

constexpr double DriestHead = 1e6; // cm, beyond wilting point
// Six decades from 1 to 1e6 at ten steps each, plus the end point: 6 * 10 + 1 = 61. A different
// DriestHead needs a new count to keep this density.
constexpr int Points = 61;         // ten per decade
// The conductivity axis spans at most this many decades below K sat; drier values leave the chart.
constexpr double ConductivityDecades = 12;

QLogValueAxis *HeadAxis()
{
    auto *axis = new QLogValueAxis;
    axis->setTitleText(QStringLiteral("|h| (cm)"));
    axis->setBase(10);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setRange(1, DriestHead);
    // With -1 Qt derives the minor ticks from the base: eight per decade, at 2 to 9 times its
    // start.
    axis->setMinorTickCount(-1);
    return axis;
}

} // namespace

TRetentionCurveChart::TRetentionCurveChart(TTableDataset &aBlocks, QWidget *aParent)
    : QWidget(aParent), FBlocks(aBlocks), FChart(new QChart), FTheta(new QLineSeries),
      FConductivity(new QLineSeries), FThetaAxis(new QValueAxis), FConductivityAxis(new QLogValueAxis)
{
    setObjectName(QStringLiteral("pnlRetentionCurve"));
    FTheta->setName(QStringLiteral("theta (m3 m-3)"));
    FConductivity->setName(QStringLiteral("K (m d-1)"));
    FChart->addSeries(FTheta);
    FChart->addSeries(FConductivity);
    QLogValueAxis *head = HeadAxis();
    FChart->addAxis(head, Qt::AlignBottom);
    FThetaAxis->setTitleText(QStringLiteral("theta (m3 m-3)"));
    FThetaAxis->setLabelFormat(QStringLiteral("%.2f"));
    FChart->addAxis(FThetaAxis, Qt::AlignLeft);
    FConductivityAxis->setTitleText(QStringLiteral("K (m d-1)"));
    FConductivityAxis->setBase(10);
    FConductivityAxis->setLabelFormat(QStringLiteral("%.0e"));
    FChart->addAxis(FConductivityAxis, Qt::AlignRight);
    // Series and axes must already be in the chart here, or attaching them fails.
    FTheta->attachAxis(head);
    FTheta->attachAxis(FThetaAxis);
    FConductivity->attachAxis(head);
    FConductivity->attachAxis(FConductivityAxis);
    FChart->legend()->setAlignment(Qt::AlignBottom);
    FChart->setMargins(QMargins(2, 2, 2, 2));

    FView = new QChartView(FChart, this);
    FView->setObjectName(QStringLiteral("chtRetentionCurve"));
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setMinimumSize(320, 260);
    FProblem = new QLabel(this);
    FProblem->setObjectName(QStringLiteral("lblRetentionCurveProblem"));
    FProblem->setWordWrap(true);
    FProblem->setStyleSheet(QStringLiteral("color: rgb(176, 0, 0)"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FProblem);
    layout->addWidget(FView, 1);

    // A braced list needs one pointer type, so the signals are paired by signature.
    for (auto signal : {&TTableDataset::currentChanged, &TTableDataset::rowChanged})
        connect(&FBlocks, signal, this, &TRetentionCurveChart::Redraw);
    for (auto signal : {&TTableDataset::resetDone, &TTableDataset::stateChanged})
        connect(&FBlocks, signal, this, &TRetentionCurveChart::Redraw);
    Redraw();
}

QString TRetentionCurveChart::Problem() const
{
    // isHidden() tells what Redraw() set; isVisible() would also be false while the window itself
    // is not yet shown.
    return FProblem->isHidden() ? QString() : FProblem->text();
}

void TRetentionCurveChart::Redraw()
{
    const bool hasBlock = FBlocks.Active() && !FBlocks.IsEmpty();
    const TVanGenuchten parameters = VanGenuchtenOfRow(FBlocks);
    const QString problem =
        hasBlock ? RetentionCurveProblem(parameters) : QStringLiteral("No curve: no soil building block.");
    FProblem->setText(problem);
    FProblem->setHidden(problem.isEmpty());
    if (!problem.isEmpty()) {
        FTheta->clear();
        FConductivity->clear();
        return;
    }

    const QList<TRetentionPoint> points = TRetentionCurve(parameters).Sample(Points, 1, DriestHead);
    // Reading the optional parameters here relies on RetentionCurveProblem() having found nothing
    // wrong.
    const double kSat = *parameters.KSat;
    // The axis ends on whole decades: a K sat of 0.35 has a log10 of about -0.46, which rounds up
    // to 0 and gives a top of 1.
    const double kTop = std::pow(10.0, std::ceil(std::log10(kSat)));
    // The bottom follows the driest point but stops 12 decades below K sat, which also keeps
    // log10() away from zero. For a K sat of 0.35 the lowest limit is 3.5e-13, rounded down to
    // 1e-13.
    const double kDriest = std::max(points.last().Conductivity, kSat * std::pow(10.0, -ConductivityDecades));
    const double kBottom = std::pow(10.0, std::floor(std::log10(kDriest)));
    QList<QPointF> theta, conductivity;
    for (const TRetentionPoint &point : points) {
        theta.append({point.Head, point.Theta});
        // Points below the axis are dropped, so this curve can end at a smaller head than theta.
        if (point.Conductivity >= kBottom)
            conductivity.append({point.Head, point.Conductivity});
    }
    FTheta->replace(theta);
    FConductivity->replace(conductivity);
    // Rounds up to the next tenth: a theta sat of 0.43 gives 4.3, then 5, so the axis ends at 0.5.
    FThetaAxis->setRange(0, std::ceil(*parameters.ThetaSat * 10) / 10);
    FConductivityAxis->setRange(kBottom, kTop);
}
