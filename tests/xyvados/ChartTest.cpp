// The chart drawn from a graph's series, rendered to PNG and SVG without a window, and the window's
// commands; driven on the offscreen platform. The chart itself is queried, never the pixels.

#include "ChartBuilder.h"
#include "GraphFixtures.h"
#include "GraphRenderer.h"
#include "GraphWindow.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QImage>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using ChartTest = GraphFilesTest;

// The factors turn metres into millimetres, so 0.8 in the file becomes 800, and the minus sign
// puts the second series below zero. The text has seven lines, which a later test relies on when
// it adds an eighth.
const QString WaterBalance = QStringLiteral("chart stacked_bars\n"
                                            "title_1 Run 7\n"
                                            "x_text Year\n"
                                            "y1_text Water (mm)\n"
                                            "legend 'In' 'Out'\n"
                                            "data 7.sum $1 1000*$9 3 WaterBalance_Target\n"
                                            "data 7.sum $1 -1000*$13 3 WaterBalance_Target\n");

} // namespace

TEST_F(ChartTest, LinesGetOneSeriesEachWithTheTextsAndAxisSettingsOfTheFile)
{
    // The axis line gives start, end, step and the number of minor ticks. A start of 0.3 and an
    // end of 0 become the range -0.3 to 0, which fits the depths multiplied by -1.0. The legend
    // may follow the data lines it names.
    const TGraphData data =
        Read(QStringLiteral("title_1 Run 7\ntitle_2 Profile\nx_text Content\ny1_text Depth (m)\n"
                            "y1_axis 0.3 0 0.1 1\n"
                            "data 7.out 1*$8 -1.0*$4 3 Profile_ABC 2 03-Jan-1907\n"
                            "data 7.out 1*$9 -1.0*$4 3 Profile_ABC 2 03-Jan-1907\n"
                            "legend 'CONSYS' 'CONSYSEQL'\n"));
    // The caller owns the chart that BuildChart returns, hence the unique_ptr.
    std::unique_ptr<QChart> chart(BuildChart(data, DefaultColorSet()));
    // This must stop the test if it fails, because the lines below index into the list.
    ASSERT_EQ(chart->series().size(), 2);
    auto *first = qobject_cast<QLineSeries *>(chart->series()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "CONSYS");
    EXPECT_EQ(first->count(), 3);
    EXPECT_EQ(first->pen().color(), QColor(DefaultColorSet().Style(0).Color));
    // The two titles become one text with an HTML break, since QChart has a single title and shows
    // it as rich text.
    EXPECT_EQ(chart->title(), "Run 7<br>Profile");
    const auto vertical = chart->axes(Qt::Vertical);
    ASSERT_EQ(vertical.size(), 1);
    auto *y = qobject_cast<QValueAxis *>(vertical[0]);
    // A start above the end: a downward axis of that length, as for depths.
    EXPECT_DOUBLE_EQ(y->min(), -0.3);
    EXPECT_DOUBLE_EQ(y->max(), 0);
    EXPECT_DOUBLE_EQ(y->tickInterval(), 0.1);
    EXPECT_EQ(y->minorTickCount(), 1);
    EXPECT_EQ(y->titleText(), "Depth (m)");
    EXPECT_EQ(chart->axes(Qt::Horizontal)[0]->titleText(), "Content");
}

TEST_F(ChartTest, StackedBarsHaveOneCategoryPerYearAndOneSetPerSeries)
{
    std::unique_ptr<QChart> chart(BuildChart(Read(WaterBalance), DefaultColorSet()));
    ASSERT_EQ(chart->series().size(), 1);
    auto *bars = qobject_cast<QStackedBarSeries *>(chart->series()[0]);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), "In");
    // Positions in a set follow the categories: 0 is 1906 and 1 is 1907.
    EXPECT_EQ(bars->barSets()[0]->at(1), 800);
    EXPECT_EQ(bars->barSets()[1]->at(0), -300);
    auto *x = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal)[0]);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categories(), (QStringList{"1906", "1907"}));
    auto *y = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical)[0]);
    // One series is positive and the other negative, so the bars reach from -400 to 800. The
    // inequalities let the axis be rounded outwards but not cut a bar off.
    EXPECT_LE(y->min(), -400);
    EXPECT_GE(y->max(), 800);
}

TEST_F(ChartTest, BarsPutEachPointInTheCategoryOfItsX)
{
    TGraphData data;
    data.Definition.Chart = TChartKind::ckBars;
    // The points are out of order and neither series covers all years. The categories must be the
    // sorted union 1905, 1906, 1907, with 0 where a series has no point: A gives 1, 0, 2 and B
    // gives 0, 5, 7. Placing points by their index would put A's 2 under 1905.
    data.Series = {{QStringLiteral("A"), {{1907, 2}, {1905, 1}}, {}, false},
                   {QStringLiteral("B"), {{1906, 5}, {1907, 7}}, {}, false}};
    std::unique_ptr<QChart> chart(BuildChart(data, DefaultColorSet()));
    auto *bars = qobject_cast<QAbstractBarSeries *>(chart->series()[0]);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal)[0])->categories(),
              (QStringList{"1905", "1906", "1907"}));
    auto values = [](const QBarSet *aSet) {
        QList<qreal> values;
        for (int i = 0; i < aSet->count(); ++i)
            values << aSet->at(i);
        return values;
    };
    EXPECT_EQ(values(bars->barSets()[0]), (QList<qreal>{1, 0, 2}));
    EXPECT_EQ(values(bars->barSets()[1]), (QList<qreal>{0, 5, 7}));
}

// Texts wider than the widest picture reach the chart cut to what can show: Qt Charts fits a text by
// trying every shorter prefix, which a 200,000-character title turned into gigabytes.
TEST_F(ChartTest, TextsWiderThanAnyPictureAreCutBeforeTheChartSeesThem)
{
    const QString longText = QString(200000, 'x');
    // Both kinds are tested because the series name takes a different way in each: a line series
    // carries it itself, while with bars it is the label of a bar set.
    for (TChartKind kind : {TChartKind::ckLines, TChartKind::ckStackedBars}) {
        TGraphData data;
        data.Definition.Chart = kind;
        data.Definition.Title1 = longText;
        data.Definition.XText = longText;
        data.Definition.Y1Text = longText;
        data.Series = {{longText, {{1906, 1}, {1907, 2}}, {}, false}};
        std::unique_ptr<QChart> chart(BuildChart(data, DefaultColorSet()));
        const QString name =
            kind == TChartKind::ckLines
                ? chart->series()[0]->name()
                : qobject_cast<QAbstractBarSeries *>(chart->series()[0])->barSets()[0]->label();
        for (const QString &text : {chart->title(), chart->axes(Qt::Horizontal)[0]->titleText(),
                                    chart->axes(Qt::Vertical)[0]->titleText(), name}) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("xxxx")));
            // U+2026 is the ellipsis that marks the cut. The limit of 5000 is only a loose upper
            // bound, so the exact place of the cut may change.
            EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.right(10).toStdString();
            EXPECT_LT(text.size(), 5000);
        }
    }
}

TEST_F(ChartTest, FiguresBecomeTheCategoriesOfGroupedBars)
{
    // Each exposure line becomes one bar set, and the names of its figures take the place of years
    // as categories.
    std::unique_ptr<QChart> chart(BuildChart(
        Read(QStringLiteral("chart bars\nexposure 7.sum ABC content\nexposure 7.sum ABC porewater\n")),
        DefaultColorSet()));
    auto *bars = qobject_cast<QAbstractBarSeries *>(chart->series()[0]);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->count(), 2);
    EXPECT_EQ(qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal)[0])->categories(),
              (QStringList{"Peak", "TWA_1D", "TWA_21D"}));
}

TEST_F(ChartTest, AnEmptyGraphShowsItsMessageInTheTitle)
{
    std::unique_ptr<QChart> chart(BuildChart(Read(QString()), DefaultColorSet()));
    EXPECT_TRUE(chart->series().isEmpty());
    // A chart is built even without series, so the reason for the blank picture can be read in the
    // picture itself.
    EXPECT_TRUE(chart->title().contains(QStringLiteral("t.job: the file asks for no data")));
}

TEST_F(ChartTest, RendersPngAndSvgFilesWithoutAWindow)
{
    std::unique_ptr<QChart> chart(BuildChart(Read(WaterBalance), DefaultColorSet()));
    QString error;
    const QString png = FDir.FilePath(QStringLiteral("w.png"));
    const QString svg = FDir.FilePath(QStringLiteral("w.svg"));
    // Both renderers borrow the same chart one after the other, so neither may take ownership of
    // it or leave it unusable for the next.
    ASSERT_TRUE(RenderChartToPng(*chart, QSize(640, 480), png, &error)) << error.toStdString();
    ASSERT_TRUE(RenderChartToSvg(*chart, QSize(640, 480), svg, QStringLiteral("Run 7"), &error))
        << error.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(640, 480));
    const QByteArray svgText = ReadFileBytes(svg);
    EXPECT_TRUE(svgText.contains("<svg"));
    EXPECT_TRUE(svgText.contains("<title>Run 7</title>"));

    // The folder "no" was never made. The renderer must not create it but return false and name
    // both the file and the folder in the error.
    EXPECT_FALSE(
        RenderChartToPng(*chart, QSize(640, 480), FDir.FilePath(QStringLiteral("no/w.png")), &error));
    EXPECT_EQ(error,
              QStringLiteral("cannot write \"%1\": the folder \"%2\" does not exist")
                  .arg(FDir.FilePath(QStringLiteral("no/w.png")), FDir.FilePath(QStringLiteral("no"))));
}

TEST_F(ChartTest, TheWindowSavesCopiesAndShowsTheMessages)
{
    TGraphData data = Read(WaterBalance + QStringLiteral("data 9.sum $1 $4 3 A\n"));
    TGraphWindow window(data, DefaultColorSet());
    window.show();
    // Handles the pending show and layout events, so that the state asked for below is that of a
    // window on screen.
    QApplication::processEvents();
    auto *messages = window.findChild<QPlainTextEdit *>();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->isVisible());
    EXPECT_TRUE(messages->toPlainText().startsWith(
        QStringLiteral("t.job, line 8: cannot read the data file \"9.sum\"")));

    window.CopyData();
    // The copied text is tab-separated, with a heading and one row for each x. The series that
    // could not be read keeps its column, named by its request as the legend has no text for it,
    // and its cells stay empty, hence the tab at the end of each row.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "Year\tIn\tOut\t$4 column 3 = A\n1906\t700\t-300\t\n1907\t800\t-400\t\n");
    QString error;
    ASSERT_TRUE(window.SavePng(FDir.FilePath(QStringLiteral("win.png")), &error)) << error.toStdString();
    EXPECT_FALSE(QImage(FDir.FilePath(QStringLiteral("win.png"))).isNull());
    ASSERT_TRUE(window.SaveSvg(FDir.FilePath(QStringLiteral("win.svg")), &error)) << error.toStdString();
    // The chart is zoomed first, since otherwise the check would pass even if ResetZoom did
    // nothing.
    window.Chart()->zoomIn();
    window.ResetZoom();
    EXPECT_FALSE(window.Chart()->isZoomed());
}
