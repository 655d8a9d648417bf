/*
 * Builds a Qt chart from the series and the definition of a graph. BuildChart sets the title and
 * then fills the chart with AddLines or AddBars, according to the chart kind. Both create their
 * axes, add them to the chart, attach the series to them and collect the range of the data, which
 * ApplyAxisSettings combines with the axis ends and divisions the definition gives. Titles, series
 * names, category labels and axis texts go through Visible before Qt lays them out. A style is
 * picked by a series' position in the graph, reference lines included.
 */
#include "ChartBuilder.h"

#include "GraphLimits.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{

// Whole means within 1e-9 of a whole number and smaller than 1e9 in size; NaN fails both tests,
// and an empty list counts as whole.
bool AllWhole(const QList<double> &aValues)
{
    return std::all_of(aValues.begin(), aValues.end(),
                       [](double v) { return std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e9; });
}

// The smallest of 1, 2, 5, 10, 20, 50, ... that divides aSpan into at most 12 steps.
double WholeStep(double aSpan)
{
    // A span of 25 is 25 steps of 1, 12.5 steps of 2 and 5 steps of 5, so the result is 5. The
    // span must be finite for the loop to end; the caller passes the distance between two axis
    // ends that AllWhole has accepted.
    for (double decade = 1;; decade *= 10)
        for (double factor : {1.0, 2.0, 5.0})
            if (aSpan / (factor * decade) <= 12)
                return factor * decade;
}

// The part of aText that the widest picture can show. Qt Charts fits a text that is too wide by laying
// out every shorter prefix of it, which costs time and memory growing with the square of its length;
// a text cut here once, in linear time, keeps that to what can be seen.
QString Visible(const QString &aText, const QFont &aFont)
{
    // The limit is a width in pixels, not a number of characters, so pass the font the text is
    // drawn with.
    return QFontMetricsF(aFont).elidedText(aText, Qt::ElideRight, GraphLimits::MaxPictureSide);
}

// Any text other than the three tested here, "solid" included, gives a solid line.
Qt::PenStyle PenStyle(const QString &aLine)
{
    if (aLine == "dash")
        return Qt::DashLine;
    if (aLine == "dot")
        return Qt::DotLine;
    if (aLine == "dashdot")
        return Qt::DashDotLine;
    return Qt::SolidLine;
}

// Applies "x_axis" / "y1_axis": an end given as "!" comes from the data. A start above the end gives a
// downward axis of that length ending at the end: "y1_axis 2.6 0" runs from -2.6 to 0, as profile
// graphs plot depths as negative numbers.
void ApplyAxisSettings(QValueAxis &aAxis, const TAxisSettings &aSettings, double aDataMin, double aDataMax)
{
    // A single value, or a series that stays constant, has no extent; a constant 5 is widened to
    // the range 4 to 6.
    double low = aDataMin, high = aDataMax;
    if (low == high) {
        low -= 1;
        high += 1;
    }
    aAxis.setRange(low, high);
    // Rounding to nice numbers happens only when both ends come from the data, since it would move
    // an end that the settings fix. The range has to be set before this and read back after it.
    if (!aSettings.Start && !aSettings.End)
        aAxis.applyNiceNumbers();
    low = aAxis.min();
    high = aAxis.max();
    // The start serves as the length of the axis here, so a start of 5 with an end of 1 gives -4
    // to 1.
    if (aSettings.Start && aSettings.End && *aSettings.Start > *aSettings.End) {
        low = *aSettings.End - *aSettings.Start;
        high = *aSettings.End;
    } else {
        low = aSettings.Start.value_or(low);
        high = aSettings.End.value_or(high);
    }
    // One given end can lie beyond the data: a start of 10 with data up to 7 would leave an
    // inverted range and becomes 10 to 11.
    if (high <= low)
        high = low + 1;
    aAxis.setRange(low, high);
    // The limit of 200 steps bounds the number of ticks to be laid out. A division of 0.01 on a
    // range of 0 to 10 would need 1000 and is ignored, as is a division of zero, whose quotient is
    // infinite.
    if (aSettings.MajorDivision && (high - low) / *aSettings.MajorDivision <= 200) {
        aAxis.setTickType(QValueAxis::TicksDynamic);
        aAxis.setTickAnchor(low);
        aAxis.setTickInterval(*aSettings.MajorDivision);
    }
    if (aSettings.MinorDivisions)
        aAxis.setMinorTickCount(int(*aSettings.MinorDivisions));
}

// The title is rich text, its lines joined by a break tag, so user text must be escaped. Each text
// is cut before it is escaped, because a cut afterwards could split an entity such as "&amp;".
QString ChartTitle(const TGraphData &aData, const QFont &aFont)
{
    QStringList lines;
    for (const QString &title : {aData.Definition.Title1, aData.Definition.Title2})
        if (!title.isEmpty())
            lines << Visible(title, aFont).toHtmlEscaped();
    // This also holds for a graph without any series.
    const bool empty = std::all_of(aData.Series.begin(), aData.Series.end(),
                                   [](const TSeries &s) { return s.Points.isEmpty(); });
    // An empty graph says why in the picture too.
    if (empty)
        for (const TGraphMessage &message : aData.Messages)
            lines << QStringLiteral("<span style=\"color:#b00000\">%1</span>")
                         .arg(Visible(message.Formatted(), aFont).toHtmlEscaped());
    return lines.join(QLatin1String("<br>"));
}

void AddLines(QChart &aChart, const TGraphData &aData, const TColorSet &aColors)
{
    auto *x = new QValueAxis;
    auto *y = new QValueAxis;
    aChart.addAxis(x, Qt::AlignBottom);
    aChart.addAxis(y, Qt::AlignLeft);
    QList<double> xs, ys;
    // The index runs over reference lines too, so each series keeps the style of its position.
    for (int i = 0; i < aData.Series.size(); ++i) {
        const TSeries &data = aData.Series[i];
        auto *series = new QLineSeries;
        series->setName(Visible(data.Name, aChart.legend()->font()));
        series->append(data.Points);
        const TSeriesStyle &style = aColors.Style(i);
        QPen pen{QColor(style.Color)};
        pen.setWidthF(style.Width);
        pen.setStyle(data.IsReferenceLine ? Qt::DashLine : PenStyle(style.Line));
        series->setPen(pen);
        // Point markers are shown up to 60 points; reference lines have none.
        series->setPointsVisible(!data.IsReferenceLine && data.Points.size() <= 60);
        // A series can be attached to an axis only once both belong to the chart, so the axes are
        // added before the loop and the series before attachAxis.
        aChart.addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
        for (const QPointF &point : data.Points) {
            xs << point.x();
            ys << point.y();
        }
    }
    // Without any points, both axes fall back to 0 to 1, as min_element on an empty list has no
    // value to return.
    const auto [xMin, xMax] = xs.isEmpty() ? std::pair{0.0, 1.0}
                                           : std::pair{*std::min_element(xs.begin(), xs.end()),
                                                       *std::max_element(xs.begin(), xs.end())};
    const auto [yMin, yMax] = ys.isEmpty() ? std::pair{0.0, 1.0}
                                           : std::pair{*std::min_element(ys.begin(), ys.end()),
                                                       *std::max_element(ys.begin(), ys.end())};
    ApplyAxisSettings(*x, aData.Definition.XAxis, xMin, xMax);
    // The y axis reaches down to zero for positive data: values from 3 to 8 give 0 to 8. Values
    // from -5 to -2 keep their own range.
    ApplyAxisSettings(*y, aData.Definition.Y1Axis, std::min(0.0, yMin), yMax);
    // Whole x values (years, days) are labelled without decimals, at whole steps.
    if (AllWhole(xs) && AllWhole({x->min(), x->max()})) {
        x->setLabelFormat(QStringLiteral("%d"));
        // A division from the settings takes precedence over the computed step, and the step needs
        // the final axis ends, so this follows ApplyAxisSettings.
        if (!aData.Definition.XAxis.MajorDivision) {
            x->setTickType(QValueAxis::TicksDynamic);
            x->setTickAnchor(x->min());
            x->setTickInterval(WholeStep(x->max() - x->min()));
        }
    } else
        x->setLabelFormat(QStringLiteral("%g"));
    y->setLabelFormat(QStringLiteral("%g"));
    x->setTitleText(Visible(aData.Definition.XText, x->titleFont()));
    y->setTitleText(Visible(aData.Definition.Y1Text, y->titleFont()));
}

void AddBars(QChart &aChart, const TGraphData &aData, const TColorSet &aColors)
{
    // One category per distinct x value, in increasing order; the categories of a figure series label
    // the positions 0, 1, ...
    std::vector<double> xs;
    // Taken from the first series, reference lines aside, that has categories.
    QStringList figureNames;
    for (const TSeries &series : aData.Series) {
        if (series.IsReferenceLine)
            continue;
        for (const QPointF &point : series.Points)
            xs.push_back(point.x());
        if (figureNames.isEmpty())
            figureNames = series.Categories;
    }
    // Sorting is needed twice: unique removes only adjacent duplicates, and categoryOf searches by
    // bisection.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // Gives the index of a value in xs; with 1, 3 and 7 in xs, 3 gives 1. The value must be
    // present, which holds because xs was gathered from the same series that are looked up below.
    auto categoryOf = [&xs](double aX) {
        return std::distance(xs.begin(), std::lower_bound(xs.begin(), xs.end(), aX));
    };
    auto *x = new QBarCategoryAxis;
    QStringList categories;
    for (double value : xs) {
        // A null pointer means there is no figure name for this value, and the number itself
        // becomes the label.
        const QString *figure = CategoryAt(figureNames, value);
        categories << Visible(figure ? *figure : QString::number(value, 'g', 10), x->labelsFont());
    }
    QAbstractBarSeries *bars = aData.Definition.Chart == TChartKind::ckStackedBars
                                   ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                   : static_cast<QAbstractBarSeries *>(new QBarSeries);
    for (int i = 0; i < aData.Series.size(); ++i) {
        const TSeries &data = aData.Series[i];
        if (data.IsReferenceLine)
            continue;
        auto *set = new QBarSet(Visible(data.Name, aChart.legend()->font()));
        // Each set needs one value per category, so an x that the series lacks stays at 0. If an x
        // occurs twice in a series, the later point wins.
        QList<qreal> values(qsizetype(xs.size()), 0.0);
        for (const QPointF &point : data.Points)
            values[categoryOf(point.x())] = point.y();
        set->append(values);
        set->setColor(QColor(aColors.Style(i).Color));
        set->setBorderColor(QColor(aColors.Style(i).Color).darker(130));
        bars->append(set);
    }
    bars->setBarWidth(aData.Definition.Chart == TChartKind::ckStackedBars ? 0.6 : 0.8);
    aChart.addSeries(bars);
    x->append(categories);
    x->setTitleText(Visible(aData.Definition.XText, x->titleFont()));
    if (categories.size() > 20)
        x->setLabelsAngle(-90);
    auto *y = new QValueAxis;
    y->setTitleText(Visible(aData.Definition.Y1Text, y->titleFont()));
    y->setLabelFormat(QStringLiteral("%g"));
    aChart.addAxis(x, Qt::AlignBottom);
    aChart.addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    // Stacked bars span from the sum of the negative parts to that of the positive ones.
    double low = 0, high = 0;
    for (qsizetype c = 0; c < qsizetype(xs.size()); ++c) {
        // Negative and positive parts are summed apart: a stack of 3, -1 and 2 runs from -1 to 5,
        // while the same values side by side run from -1 to 3. Since low and high start at 0, the
        // range includes the base line of the bars.
        double down = 0, up = 0, single = 0;
        for (QBarSet *set : bars->barSets()) {
            const double v = set->at(c);
            (v < 0 ? down : up) += v;
            low = std::min(low, v);
            single = std::max(single, v);
        }
        if (aData.Definition.Chart == TChartKind::ckStackedBars) {
            low = std::min(low, down);
            high = std::max(high, up);
        } else {
            high = std::max(high, single);
        }
    }
    ApplyAxisSettings(*y, aData.Definition.Y1Axis, low, high);
}

} // namespace

// The caller owns the chart; the axes and series added to it belong to the chart.
QChart *BuildChart(const TGraphData &aData, const TColorSet &aColors)
{
    auto *chart = new QChart;
    // The font is settled before the title text, because ChartTitle measures the text with it.
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setTitle(ChartTitle(aData, titleFont));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    if (aData.Definition.Chart == TChartKind::ckLines)
        AddLines(*chart, aData, aColors);
    else
        AddBars(*chart, aData, aColors);
    QLegend *legend = chart->legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->setVisible(!aData.Series.isEmpty());
    legend->setBackgroundVisible(aData.Definition.LegendBox);
    legend->setBorderColor(QColor("#808080"));
    return chart;
}
