/*
 * Draws two SVG charts of a fit as lists of text lines: predicted against observed values, and
 * residuals over time. Both first collect the ranges of their data, then let Frame write the
 * opening tag, axes and labels, and add a reference line, one dot per observation and the legend
 * before the closing tag. X and Y map values to pixels with the same ranges that Frame labels, so
 * the two must be given matching ranges. The result's vectors are read by observation index and
 * need an entry for each observation.
 */
#include "FitCharts.h"

#include "DateTexts.h"
#include "GridwayReport.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{

// The margins leave a plot area of 390 by 280 pixels: 480 - 70 - 20 and 360 - 30 - 50.
constexpr int Width = 480, Height = 360, Left = 70, Right = 20, Top = 30, Bottom = 50;
const char *const Colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

// Unless it is given other limits, a range starts as 0 to 1 and only grows: including 0.2 changes
// nothing, including -3 gives -3 to 1.
struct TRange {
    double Low = 0, High = 1;
    void Include(double aValue)
    {
        Low = std::min(Low, aValue);
        High = std::max(High, aValue);
    }
    // Never zero, because X and Y divide by it; a range of a single value counts as 1 wide.
    double Span() const { return High > Low ? High - Low : 1; }
};

QString Number(double aValue)
{
    // Four significant digits keep the labels short: 1234.56 becomes "1235" and 1234567 becomes
    // "1.235e+06".
    return QString::number(aValue, 'g', 4);
}

// An empty chart: frame, title, axis names and the ranges' ends as labels.
QStringList Frame(const QString &aTitle, const QString &aXName, const QString &aYName, const QString &aXLow,
                  const QString &aXHigh, const TRange &aY)
{
    // The title and names go into the markup unescaped, so they must hold no markup characters.
    // The ends of the x axis come as text because they may be dates.
    return {
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                       "font-family=\"sans-serif\" font-size=\"12\">")
            .arg(Width)
            .arg(Height),
        QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"white\"/>").arg(Width).arg(Height),
        QStringLiteral("<text x=\"%1\" y=\"18\" text-anchor=\"middle\" font-size=\"14\">%2</text>")
            .arg(Width / 2)
            .arg(aTitle),
        QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"black\"/>")
            .arg(Left)
            .arg(Top)
            .arg(Width - Left - Right)
            .arg(Height - Top - Bottom),
        QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
            .arg((Width + Left - Right) / 2)
            .arg(Height - 10)
            .arg(aXName),
        QStringLiteral(
            "<text x=\"15\" y=\"%1\" text-anchor=\"middle\" transform=\"rotate(-90 15 %1)\">%2</text>")
            .arg((Height + Top - Bottom) / 2)
            .arg(aYName),
        QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>").arg(Left).arg(Height - Bottom + 15).arg(aXLow),
        QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
            .arg(Width - Right)
            .arg(Height - Bottom + 15)
            .arg(aXHigh),
        QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
            .arg(Left - 4)
            .arg(Height - Bottom)
            .arg(Number(aY.Low)),
        QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
            .arg(Left - 4)
            .arg(Top + 10)
            .arg(Number(aY.High))};
}

// With a range of 0 to 10, the value 5 lies at 70 + 0.5 * 390 = 265.
double X(double aValue, const TRange &aRange)
{
    return Left + (aValue - aRange.Low) / aRange.Span() * (Width - Left - Right);
}

// Subtracts because SVG's y grows downwards: in a range of 0 to 10, 0 lies at 310 on the lower
// edge, 5 at 170 and 10 at 30.
double Y(double aValue, const TRange &aRange)
{
    return Height - Bottom - (aValue - aRange.Low) / aRange.Span() * (Height - Top - Bottom);
}

// The colours repeat after six groups, so group 6 looks like group 0. The legend uses the same
// remainder and thus matches the dots.
QString Dot(double aX, double aY, int aGroup)
{
    return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"3\" fill=\"%3\"/>")
        .arg(aX, 0, 'f', 1)
        .arg(aY, 0, 'f', 1)
        .arg(QLatin1String(Colours[aGroup % 6]));
}

QString Line(double aX1, double aY1, double aX2, double aY2)
{
    return QStringLiteral(
               "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"gray\" stroke-dasharray=\"4 3\"/>")
        .arg(aX1, 0, 'f', 1)
        .arg(aY1, 0, 'f', 1)
        .arg(aX2, 0, 'f', 1)
        .arg(aY2, 0, 'f', 1);
}

// The group of each observation and the legend lines.
std::vector<int> GroupOfEach(const TTrialRuns &aTrials, QStringList &aLegend)
{
    std::vector<int> groupOf(size_t(aTrials.Observations().size()), 0);
    const std::vector<TObservationGroup> groups = ObservationGroups(aTrials.Observations());
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const int i : groups[g].Indexes)
            groupOf[size_t(i)] = int(g);
        // Legend lines are 14 pixels apart, at y = 46, 60, 74 and so on. The group's name comes
        // from data and is therefore escaped.
        aLegend << QStringLiteral("<text x=\"%1\" y=\"%2\" fill=\"%3\">%4</text>")
                       .arg(Left + 8)
                       .arg(Top + 16 + 14 * int(g))
                       .arg(QLatin1String(Colours[g % 6]), HTMLText(groups[g].Name));
    }
    return groupOf;
}

} // namespace

TFitChartFiles FitChartFiles(const QString &aPagePath)
{
    const QFileInfo page(aPagePath);
    // Only the last suffix is dropped: "fit.v2.html" leads to "fit.v2_residuals.svg" in the same
    // folder.
    const QString stem = page.dir().filePath(page.completeBaseName());
    return {stem + QStringLiteral("_observed_predicted.svg"), stem + QStringLiteral("_residuals.svg")};
}

QStringList ObservedPredictedSvg(const TTrialRuns &aTrials, const TFitResult &aResult)
{
    // One range serves both axes, so equal values lie on the diagonal, and a dot's distance from
    // it shows the error of the prediction.
    TRange range;
    for (int i = 0; i < aTrials.Observations().size(); ++i) {
        range.Include(aTrials.Observations()[i].Value);
        range.Include(aResult.Predicted[size_t(i)]);
    }
    QStringList legend;
    const std::vector<int> groupOf = GroupOfEach(aTrials, legend);
    QStringList svg = Frame(QStringLiteral("Predicted against observed"), QStringLiteral("observed"),
                            QStringLiteral("predicted"), Number(range.Low), Number(range.High), range);
    svg << Line(X(range.Low, range), Y(range.Low, range), X(range.High, range), Y(range.High, range));
    for (int i = 0; i < aTrials.Observations().size(); ++i)
        svg << Dot(X(aTrials.Observations()[i].Value, range), Y(aResult.Predicted[size_t(i)], range),
                   groupOf[size_t(i)]);
    return svg << legend << QStringLiteral("</svg>");
}

QStringList ResidualsOverTimeSvg(const TTrialRuns &aTrials, const TFitResult &aResult)
{
    // Residuals start from 0 to 0 instead of 0 to 1, so small ones still fill the height while
    // zero stays within the range for the reference line.
    TRange residuals{0, 0}, days;
    QDate first, last;
    for (int i = 0; i < aTrials.Observations().size(); ++i) {
        residuals.Include(aResult.Residuals[size_t(i)]);
        const QDate date = aTrials.Observations()[i].End;
        // A default QDate is invalid, so the first observation sets both ends before any
        // comparison.
        first = first.isValid() ? std::min(first, date) : date;
        last = last.isValid() ? std::max(last, date) : date;
    }
    // Dates become days since the first one: from 1 to 31 January the range is 0 to 30, and 16
    // January lies in the middle. The minimum of 1 covers observations that all end on one day.
    days = {0, double(std::max<qint64>(1, first.daysTo(last)))};
    QStringList legend;
    const std::vector<int> groupOf = GroupOfEach(aTrials, legend);
    QStringList svg = Frame(QStringLiteral("Weighted residuals over time"), QStringLiteral("date"),
                            QStringLiteral("residual"), ShortDateText(first), ShortDateText(last), residuals);
    svg << Line(Left, Y(0, residuals), Width - Right, Y(0, residuals));
    for (int i = 0; i < aTrials.Observations().size(); ++i)
        svg << Dot(X(double(first.daysTo(aTrials.Observations()[i].End)), days),
                   Y(aResult.Residuals[size_t(i)], residuals), groupOf[size_t(i)]);
    return svg << legend << QStringLiteral("</svg>");
}
