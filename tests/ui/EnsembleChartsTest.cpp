// An ensemble's charts drawn offscreen: the cumulative distribution with the threshold on a log axis,
// the sensitivity bars with the strongest attribute on top, and the report page written with both
// pictures of each result beside it.

#include "EnsembleCharts.h"
#include "EnsembleReportPage.h"
#include "EnsembleTable.h"
#include "TempDir.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{

// DT50 orders the parent's result, Kom runs loosely against it; the metabolite leaches in two members.
TEnsembleTable Table()
{
    // The attribute names fix the order of the values given to AddMember: DT50 first, then Kom.
    TEnsembleTable table({"DEMOXAL.DT50Ref", "DEMOXAL.KomEql"});
    // The results rise from member to member just as DT50 does, so their ranks agree fully and the
    // coefficient is 1.
    const double parent[] = {0.004, 0.02, 0.09, 0.3, 1.2, 2.5};
    const double kom[] = {80, 60, 70, 40, 50, 20};
    for (int member = 0; member < 6; ++member) {
        std::vector<TMemberResult> results{{"DEMOXAL", parent[member]}};
        // Indexes 4 and 5, members 5 and 6, get 0.04 and 0.05. The others have no MET1 entry at
        // all, not a zero.
        if (member >= 4)
            results.push_back({"MET1", 0.01 * member});
        table.AddMember({1 + member, {10.0 * (member + 1), kom[member]}, results});
    }
    return table;
}

} // namespace

TEST(EnsembleChartsTest, TheChartsShowTheMembersTheThresholdAndTheRankedSensitivities)
{
    const TResultStatistics parent = Table().Statistics(0.1).front();

    // The test owns the chart, while series and axes belong to the chart, so the plain pointers
    // below are valid as long as it lives.
    std::unique_ptr<QChart> cumulative(NewCumulativeDistributionChart(parent));
    ASSERT_EQ(cumulative->series().size(), 2);
    const auto *members = qobject_cast<QLineSeries *>(cumulative->series()[0]);
    ASSERT_TRUE(members);
    ASSERT_EQ(members->count(), 6);
    // The height is the member's rank divided by the number of members: 1/6 for the smallest
    // result, 6/6 = 1 for the largest.
    EXPECT_EQ(members->at(0), QPointF(0.004, 1.0 / 6));
    EXPECT_EQ(members->at(5), QPointF(2.5, 1.0));
    const auto *threshold = qobject_cast<QLineSeries *>(cumulative->series()[1]);
    EXPECT_EQ(threshold->points(), (QList<QPointF>{{0.1, 0}, {0.1, 1}}));
    EXPECT_EQ(threshold->name(), "Threshold 0.1 ug/L");
    const auto *x = qobject_cast<QLogValueAxis *>(cumulative->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(x) << "concentrations over three decades on a log axis";
    // The axis ends exactly at the smallest and largest result, not at whole powers of ten.
    EXPECT_DOUBLE_EQ(x->min(), 0.004);
    EXPECT_DOUBLE_EQ(x->max(), 2.5);

    std::unique_ptr<QChart> sensitivity(NewSensitivityChart(parent));
    const auto *bars = qobject_cast<QHorizontalBarSeries *>(sensitivity->series().value(0));
    ASSERT_TRUE(bars);
    auto *attributes = qobject_cast<QBarCategoryAxis *>(sensitivity->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(attributes);
    // Bottom up: Kom (ranks 6 4 5 2 3 1 against 1 ... 6: 1 - 6 * 66 / 210), then DT50 (1) on top.
    EXPECT_EQ(attributes->categories(), (QStringList{"DEMOXAL.KomEql", "DEMOXAL.DT50Ref"}));
    // The squared rank differences are 25 + 4 + 4 + 4 + 4 + 25 = 66, and 6 * 35 = 210, which gives
    // about -0.886. Bars use the same bottom-up order as the categories.
    EXPECT_NEAR(bars->barSets()[0]->at(0), 1 - 6.0 * 66 / 210, 1e-12);
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(1), 1);
}

TEST(EnsembleChartsTest, TheReportPageIsWrittenWithBothPicturesOfEachResult)
{
    TTempDir dir;
    const QString page = dir.FilePath("ensemble.htm");
    WriteEnsembleReportPage("Ensemble 1", Table(), 0.1, page);
    const QByteArray html = ReadFileBytes(page);
    for (const QString &result : {QStringLiteral("DEMOXAL"), QStringLiteral("MET1")}) {
        // Works out the picture names from the page path and the result, so writer and test need
        // not agree on them separately.
        const TResultChartFiles files = ResultChartFiles(page, result);
        for (const QString &picture : {files.Cumulative, files.Sensitivity}) {
            SCOPED_TRACE(picture.toStdString());
            const QImage image(picture);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(640, 400));
            // Looks at every seventh pixel each way, 92 * 58 = 5336 samples, which is enough to
            // tell a drawn chart from an empty one.
            std::set<QRgb> colours;
            for (int y = 0; y < image.height(); y += 7)
                for (int x = 0; x < image.width(); x += 7)
                    colours.insert(image.pixel(x, y));
            EXPECT_GT(colours.size(), 3u) << "a blank picture";
            // The page names the picture without a folder, so page and pictures have to stay
            // together.
            EXPECT_TRUE(html.contains("<IMG SRC=\"" + QFileInfo(picture).fileName().toLatin1() + "\""));
        }
    }
}
