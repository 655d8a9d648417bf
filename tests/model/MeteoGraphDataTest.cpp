// What the weather data views and charts read, without a window: the
// station statistics (station code bound, never pasted), the drawing-time
// warning, the table of the seven series and their points, on template copies.

#include "ModelFixture.h"

#include "MeteoGraphEstimate.h"
#include "MeteoGraphSeries.h"
#include "MeteoStationStatistics.h"
#include "PointsToDraw.h"

#include <QDateTime>

using MeteoGraphDataTest = ModelTest;

TEST_F(MeteoGraphDataTest, StatisticsOfStandardStationCountRowsAndGiveFirstAndLastDate)
{
    // The template's stations carry daily weather 1901-1966 and DeBilt hourly weather for 1901.
    const struct {
        TMeteoResolution Resolution;
        const char *Table;
        QDate First;
        QDate Last;
    } cases[] = {{TMeteoResolution::mrDaily, "METEODATA", {1901, 1, 1}, {1966, 12, 31}},
                 {TMeteoResolution::mrHourly, "METEODATA_HOURLY", {1901, 1, 1}, {1901, 12, 31}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Table);
        const TMeteoStationStatistics statistics = ReadMeteoStationStatistics(*FDM, c.Resolution, "DeBilt");
        // The count is compared with a separate SQL count on the same table, so the hourly case
        // needs no fixed number.
        EXPECT_EQ(statistics.Count, Count(QStringLiteral("%1 WHERE METEOSTATIONCODE='DeBilt'").arg(c.Table)));
        EXPECT_GT(statistics.Count, 0);
        EXPECT_EQ(statistics.First, c.First);
        EXPECT_EQ(statistics.Last, c.Last);
    }
    // One row for each day: 66 years of 365 days are 24090, and the 16 leap days from 1904 to 1964
    // make 24106.
    EXPECT_EQ(ReadMeteoStationStatistics(*FDM, TMeteoResolution::mrDaily, "DeBilt").Count, 24106);
}

TEST_F(MeteoGraphDataTest, StationWithoutRowsHasNoDates)
{
    // Cork has no hourly rows; the last code would select every row if it were pasted into the SQL.
    for (const QString code : {"Cork", "Nowhere", "x' OR '1'='1"}) {
        SCOPED_TRACE(code.toStdString());
        const TMeteoStationStatistics statistics =
            ReadMeteoStationStatistics(*FDM, TMeteoResolution::mrHourly, code);
        EXPECT_EQ(statistics.Count, 0);
        // With no rows there is no first or last date, so both come back invalid. Code that uses
        // them has to check the count or isValid() first.
        EXPECT_FALSE(statistics.First.isValid());
        EXPECT_FALSE(statistics.Last.isValid());
    }
    EXPECT_EQ(ReadMeteoStationStatistics(*FDM, TMeteoResolution::mrDaily, "x' OR '1'='1").Count, 0);
}

// The estimate is the number of records divided by 10000, so 500 records give 0.05 and 24106 give
// 2.4106 minutes. Below 500 the warning is empty, and a whole number is written without decimals,
// as "1".
TEST(MeteoGraphEstimateTest, WarningFromFiveHundredRecordsWithTheEstimateInMinutes)
{
    const struct {
        int Records;
        const char *Warning;
    } cases[] = {
        {0, ""},
        {499, ""},
        {500, "Showing a graph for this station takes around :0.05 minutes"},
        {10000, "Showing a graph for this station takes around :1 minutes"},
        {24106, "Showing a graph for this station takes around :2.4106 minutes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MeteoGraphWarning(c.Records), QLatin1String(c.Warning)) << c.Records;
    EXPECT_DOUBLE_EQ(MeteoGraphEstimateMinutes(8760), 0.876);
}

TEST(MeteoSeriesTableTest, SevenSeriesWithTheirColumnsAndColoursOnlyRainOnAtOpening)
{
    const QList<TMeteoSeriesInfo> &table = MeteoSeriesTable();
    ASSERT_EQ(table.size(), 7);
    // Each entry holds the daily column, the hourly column and the colour. The order matters
    // beyond this test: the points come back as a list in the same order, so index 1 is TMMN or
    // TEMAIR and index 5 is RAIN or RAININT.
    const char *expected[][3] = {{"RDD", "RADINT", "red"},        {"TMMN", "TEMAIR", "green"},
                                 {"TMMX", "TEMAIRLOW", "yellow"}, {"VP", "HUM", "blue"},
                                 {"WN", "RATWND", "white"},       {"RAIN", "RAININT", "grey"},
                                 {"ETREF", "EVPREF", "fuchsia"}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(table[i].Column(TMeteoResolution::mrDaily), expected[i][0]);
        EXPECT_EQ(table[i].Column(TMeteoResolution::mrHourly), expected[i][1]);
        EXPECT_EQ(table[i].Colour, expected[i][2]);
        EXPECT_EQ(table[i].ShownAtOpening, i == 5) << expected[i][0];
    }
}

TEST_F(MeteoGraphDataTest, DailyPointsFollowTheStationsRowsInDateOrder)
{
    TTableDataset &stations = T("METEOSTATIONS");
    FDM->OpenOrRefresh(stations);
    // The station is made current before the weather rows are read, because the points are
    // expected to cover this station only.
    ASSERT_TRUE(stations.Locate("METEOSTATIONCODE", "DeBilt"));
    TTableDataset &data = T("METEODATA");
    FDM->OpenOrRefresh(data);

    const TMeteoSeriesPoints points = DailyMeteoPoints(data);
    ASSERT_EQ(points.size(), 7);
    for (const QList<QPointF> &series : points) {
        EXPECT_EQ(series.size(), 24106);
        // Strictly rising x values also rule out two points for the same date. ASSERT stops at the
        // first wrong pair, which avoids thousands of messages.
        for (int i = 1; i < series.size(); ++i)
            ASSERT_LT(series[i - 1].x(), series[i].x()) << i;
    }
    const QDate day(1950, 7, 14);
    // The x value is the day's local midnight in milliseconds since 1970, so it is negative for
    // 1950. Whole milliseconds of this size are exact in a double, which is why the search below
    // may compare with ==.
    const double x = MeteoPointX(day);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(x)), day.startOfDay());
    const auto at =
        std::find_if(points[5].cbegin(), points[5].cend(), [x](const QPointF &p) { return p.x() == x; });
    // This has to stop the test on failure, since the next check dereferences the iterator.
    ASSERT_NE(at, points[5].cend());
    EXPECT_EQ(at->y(),
              Scalar("SELECT RAIN FROM METEODATA WHERE METEOSTATIONCODE='DeBilt' AND MDATE='1950-07-14'")
                  .toDouble());
}

TEST_F(MeteoGraphDataTest, HourlyPointsTakeTheHourAsFractionOfTheDay)
{
    TMeteoQuery &query = FDM->qryMeteoHourly();
    query.Open(FDB.FDDatabase(), "DeBilt");
    // The points are collected while the query is open and are used after it has been closed.
    const TMeteoSeriesPoints points = HourlyMeteoPoints(query.Query());
    query.Close();

    ASSERT_EQ(points.size(), 7);
    EXPECT_EQ(points[1].size(), Count("METEODATA_HOURLY WHERE METEOSTATIONCODE='DeBilt'"));
    // The first row is hour 1 of 1 January 1901; hour 24 ends the day at the next midnight.
    EXPECT_EQ(points[1].first().x(), MeteoPointX(QDate(1901, 1, 1)) + 3600000.0);
    EXPECT_EQ(points[1].first().y(),
              Scalar("SELECT TEMAIR FROM METEODATA_HOURLY WHERE METEOSTATIONCODE='DeBilt' AND "
                     "MDATE='1901-01-01' AND MHOUR=1")
                  .toDouble());
    // Hour 24 of 31 December 1901 lies 24 * 3600000 = 86400000 ms after that day's midnight, which
    // is the start of 1 January 1902.
    EXPECT_EQ(points[1].last().x(), MeteoPointX(QDate(1902, 1, 1)));
}

TEST(PointsToDrawTest, FewPointsAreDrawnAllWithOneBeyondEachEndOfTheWindow)
{
    QList<QPointF> points;
    for (int x = 0; x < 100; ++x)
        points << QPointF(x, x % 7);
    const struct {
        double First;
        double Last;
        double DrawnFirst;
        double DrawnLast;
    } cases[] = {{0, 99, 0, 99}, {10.5, 20.5, 10, 21}, {-50, 500, 0, 99}, {20, 30, 19, 31}};
    for (const auto &c : cases) {
        // With 1000 columns for at most 100 points nothing is thinned out, so the size must be the
        // distance between the ends plus one.
        const QList<QPointF> drawn = PointsToDraw(points, c.First, c.Last, 1000);
        ASSERT_FALSE(drawn.isEmpty()) << c.First;
        EXPECT_EQ(drawn.first().x(), c.DrawnFirst) << c.First;
        EXPECT_EQ(drawn.last().x(), c.DrawnLast) << c.First;
        EXPECT_EQ(drawn.size(), int(c.DrawnLast - c.DrawnFirst) + 1) << "every point between";
    }
    EXPECT_TRUE(PointsToDraw({}, 0, 1, 10).isEmpty());
}

TEST(PointsToDrawTest, ManyPointsKeepEachColumnsLowestAndHighestInOrder)
{
    // 66 years of days with one storm day; 500 pixel columns.
    QList<QPointF> points;
    // 37 and 11 have no common factor, so any eleven days in a row take each remainder from 0 to
    // 10 once, giving values from 0 to 5. A column of about 48 days thus holds both extremes.
    for (int day = 0; day < 24106; ++day)
        points << QPointF(day, day == 12345 ? 120.0 : (day * 37 % 11) * 0.5);
    const QList<QPointF> drawn = PointsToDraw(points, 0, 24105, 500);

    // At most four points for each column and four more, so 24106 points shrink to 2004 or fewer.
    // The lower bound makes sure that the thinning doesn't go below about one point a column.
    EXPECT_LE(drawn.size(), 4 * 500 + 4);
    EXPECT_GT(drawn.size(), 500);
    for (int i = 1; i < drawn.size(); ++i)
        ASSERT_LT(drawn[i - 1].x(), drawn[i].x()) << i;
    EXPECT_TRUE(drawn.contains(QPointF(12345, 120.0))) << "the storm stays";
    EXPECT_EQ(drawn.first(), points.first());
    EXPECT_EQ(drawn.last(), points.last());
    // Every column of about 48 days still reaches its lowest (0) and highest (5) value.
    const double width = 24105.0 / 500;
    // Every fiftieth column is sampled. The storm falls in column 256, as 12345 / 48.21 is about
    // 256.07, so the sampled columns show only the ordinary values.
    for (int column = 0; column < 500; column += 50) {
        // The start values lie far outside the data, so a column left without points fails both
        // checks.
        double low = 1e9;
        double high = -1e9;
        for (const QPointF &point : drawn)
            if (point.x() >= column * width && point.x() < (column + 1) * width) {
                low = qMin(low, point.y());
                high = qMax(high, point.y());
            }
        EXPECT_EQ(low, 0) << column;
        EXPECT_GE(high, 5) << column;
    }
}
