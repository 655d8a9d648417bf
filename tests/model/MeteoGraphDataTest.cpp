// What the weather data views and charts read, without a window: the
// station statistics (station code bound, never pasted), the drawing-time
// warning, the table of the seven series and their points, on template copies.

#include "ModelFixture.h"

#include "MeteoGraphEstimate.h"
#include "MeteoGraphSeries.h"
#include "MeteoStationStatistics.h"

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
        EXPECT_EQ(statistics.Count, Count(QStringLiteral("%1 WHERE METEOSTATIONCODE='DeBilt'").arg(c.Table)));
        EXPECT_GT(statistics.Count, 0);
        EXPECT_EQ(statistics.First, c.First);
        EXPECT_EQ(statistics.Last, c.Last);
    }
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
        EXPECT_FALSE(statistics.First.isValid());
        EXPECT_FALSE(statistics.Last.isValid());
    }
    EXPECT_EQ(ReadMeteoStationStatistics(*FDM, TMeteoResolution::mrDaily, "x' OR '1'='1").Count, 0);
}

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
    ASSERT_TRUE(stations.Locate("METEOSTATIONCODE", "DeBilt"));
    TTableDataset &data = T("METEODATA");
    FDM->OpenOrRefresh(data);

    const TMeteoSeriesPoints points = DailyMeteoPoints(data);
    ASSERT_EQ(points.size(), 7);
    for (const QList<QPointF> &series : points) {
        EXPECT_EQ(series.size(), 24106);
        for (int i = 1; i < series.size(); ++i)
            ASSERT_LT(series[i - 1].x(), series[i].x()) << i;
    }
    const QDate day(1950, 7, 14);
    const double x = MeteoPointX(day);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(x)), day.startOfDay());
    const auto at =
        std::find_if(points[5].cbegin(), points[5].cend(), [x](const QPointF &p) { return p.x() == x; });
    ASSERT_NE(at, points[5].cend());
    EXPECT_EQ(at->y(),
              Scalar("SELECT RAIN FROM METEODATA WHERE METEOSTATIONCODE='DeBilt' AND MDATE='1950-07-14'")
                  .toDouble());
}

TEST_F(MeteoGraphDataTest, HourlyPointsTakeTheHourAsFractionOfTheDay)
{
    TMeteoQuery &query = FDM->qryMeteoHourly();
    query.Open(FDB.FDDatabase(), "DeBilt");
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
    EXPECT_EQ(points[1].last().x(), MeteoPointX(QDate(1902, 1, 1)));
}
