// Weather of the standard stations: it covers every simulation period without
// gaps, its values are physically possible, its climate is that of the normals
// that drove the generator, and reference evapotranspiration is the FAO-56
// Penman-Monteith value of the stored day.

#include "ClimateNormals.h"
#include "TemplateCopy.h"

#include <QDate>
#include <QMap>
#include <cmath>

namespace
{

class WeatherTest : public ScenarioTest
{
protected:
    // Every simulation period a repeat interval defines, for leaching and soil exposure.
    QVector<QPair<QDate, QDate>> Periods() const
    {
        // UNION without ALL drops duplicates, so a period used for both leaching and soil exposure
        // is checked once.
        QVector<QPair<QDate, QDate>> periods;
        for (const TRow &r : Db().Rows(QStringLiteral(
                 "SELECT TIMSTART_LEACHING, TIMEND_LEACHING FROM OPTDELTIMEVTS WHERE TIMSTART_LEACHING IS "
                 "NOT NULL "
                 "UNION SELECT TIMSTART_SOIL_EXPOSURE, TIMEND_SOIL_EXPOSURE FROM OPTDELTIMEVTS "
                 "WHERE TIMSTART_SOIL_EXPOSURE IS NOT NULL")))
            periods.append({r[0].toDate(), r[1].toDate()});
        return periods;
    }
};

TEST_F(WeatherTest, EveryStationInUseCoversEverySimulationPeriodWithoutGaps)
{
    const auto periods = Periods();
    ASSERT_FALSE(periods.isEmpty());
    // Only stations that a location refers to have to cover the periods.
    const auto stations = Db().Rows(QStringLiteral("SELECT DISTINCT METEOSTATIONCODE FROM LOCATIONS"));
    ASSERT_FALSE(stations.isEmpty());
    for (const TRow &station : stations) {
        for (const auto &[start, end] : periods) {
            // Dates are the key, so as many rows as days means no day is missing.
            const int rows =
                Db().Value(QStringLiteral("SELECT COUNT(*) FROM METEODATA WHERE METEOSTATIONCODE = '%1' "
                                          "AND MDATE BETWEEN '%2' AND '%3'")
                               .arg(station[0].toString(), start.toString(Qt::ISODate),
                                    end.toString(Qt::ISODate)))
                    .toInt();
            // BETWEEN includes both end dates while daysTo leaves out the first day, hence the 1:
            // from 1 to 31 January daysTo gives 30 and the table must hold 31 rows.
            EXPECT_EQ(rows, start.daysTo(end) + 1)
                << station[0].toString().toStdString() << " " << start.toString(Qt::ISODate).toStdString()
                << " to " << end.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST_F(WeatherTest, GroundwaterLevelSeriesCoverEverySimulationPeriod)
{
    const auto periods = Periods();
    // One row per location with its first and last date and its lowest and highest level. Checking
    // the extremes against the bounds checks every level in the series.
    const auto rows = Db().Rows(
        QStringLiteral("SELECT S.LOCATIONCODE, MIN(S.MDATE), MAX(S.MDATE), MIN(S.GRWLEV), MAX(S.GRWLEV) "
                       "FROM LOCATIONLBOGROUNDWATERTS S JOIN LOCATIONS L ON L.LOCATIONCODE = S.LOCATIONCODE "
                       "WHERE L.LBONAMECODE = 'GrwLev' GROUP BY S.LOCATIONCODE"));
    ASSERT_FALSE(rows.isEmpty());
    for (const TRow &r : rows) {
        for (const auto &[start, end] : periods) {
            EXPECT_LE(r[1].toDate(), start) << r[0].toString().toStdString();
            EXPECT_GE(r[2].toDate(), end) << r[0].toString().toStdString();
        }
        // Levels are negative below the surface, so the highest must stay under 0 and the lowest
        // may not go under -1000.
        EXPECT_GE(r[3].toDouble(), -1000.0) << r[0].toString().toStdString();
        EXPECT_LT(r[4].toDouble(), 0.0) << r[0].toString().toStdString();
    }
}

TEST_F(WeatherTest, DailyValuesArePhysicallyPossible)
{
    // The query selects the offending days, so an empty result is the pass. The IS NULL tests are
    // needed because a missing value makes its comparisons unknown, which would not select the
    // row.
    const auto rows = Db().Rows(QStringLiteral(
        "SELECT METEOSTATIONCODE, MDATE FROM METEODATA WHERE TMMX < TMMN OR TMMN < -45 OR TMMX > 48 "
        "OR RAIN < 0 OR RAIN > 300 OR VP <= 0 OR VP > 5 OR WN < 0 OR WN > 30 OR RDD <= 0 OR RDD > 40000 "
        "OR ETREF < 0 OR ETREF > 15 OR RDD IS NULL OR TMMN IS NULL OR TMMX IS NULL OR VP IS NULL OR WN IS "
        "NULL "
        "OR RAIN IS NULL OR ETREF IS NULL"));
    EXPECT_TRUE(rows.isEmpty()) << rows.value(0).value(0).toString().toStdString() << " "
                                << rows.value(0).value(1).toDate().toString(Qt::ISODate).toStdString();
}

// The stated range: the long-term means of the shipped series lie within 1 C
// and 15 % of the station's climate normals; the station's annual figures,
// which the soil-exposure wizard scales with, are the series' own means.
TEST_F(WeatherTest, ClimateMatchesTheNormalsAndTheStationFigures)
{
    // The normals are read from the source tree, so TRAXO_SOURCE_DIR must be set for this test.
    const auto normals = ReadAnnualNormals(
        SourceDir() + QStringLiteral("/data/template/scenarios/generate/climate_normals.csv"));
    ASSERT_FALSE(normals.isEmpty()) << "cannot read the climate normals";
    // The rain is summed over the whole series and divided below by the number of calendar years,
    // first and last included. A series from January 1991 to December 2010 counts 2010 - 1991 + 1
    // = 20 years, so 16000 mm gives 800 mm a year. A partial year at either end would count as a
    // full one.
    const auto rows = Db().Rows(QStringLiteral(
        "SELECT M.METEOSTATIONCODE, AVG((D.TMMN + D.TMMX) / 2), SUM(D.RAIN), "
        "EXTRACT(YEAR FROM MAX(D.MDATE)) - EXTRACT(YEAR FROM MIN(D.MDATE)) + 1, M.TRAXO_ANNUALTEM, "
        "M.TRAXO_ANNUALPRC FROM METEOSTATIONS M JOIN METEODATA D ON D.METEOSTATIONCODE = M.METEOSTATIONCODE "
        "GROUP BY M.METEOSTATIONCODE, M.TRAXO_ANNUALTEM, M.TRAXO_ANNUALPRC"));
    // The join drops a station without weather, so equal sizes together with the lookup below show
    // that stations and normals match in both directions.
    ASSERT_EQ(rows.size(), normals.size());
    for (const TRow &r : rows) {
        const QString code = r[0].toString();
        ASSERT_TRUE(normals.contains(code)) << code.toStdString() << " has no climate normals";
        const double temperature = r[1].toDouble();
        const double precipitation = r[2].toDouble() / r[3].toDouble();
        EXPECT_NEAR(temperature, normals[code].MeanTemperature, 1.0) << code.toStdString();
        // The tolerance is relative: a normal of 800 mm accepts 680 to 920 mm.
        EXPECT_NEAR(precipitation, normals[code].Precipitation, 0.15 * normals[code].Precipitation)
            << code.toStdString();
        // The margins leave room for rounded station figures: rounding to 0.1 C shifts a value by
        // at most 0.05, rounding to whole millimetres by at most 0.5.
        EXPECT_NEAR(r[4].toDouble(), temperature, 0.06) << code.toStdString() << " TRAXO_ANNUALTEM";
        EXPECT_NEAR(r[5].toDouble(), precipitation, 0.6) << code.toStdString() << " TRAXO_ANNUALPRC";
    }
}

double SaturationVapourPressure(double aT)
{
    return 0.6108 * std::exp(17.27 * aT / (aT + 237.3));
}

// FAO-56 (Allen et al. 1998) daily reference evapotranspiration, mm d-1.
double PenmanMonteith(const QDate &aDate, double aLatitude, double aAltitude, double aTmin, double aTmax,
                      double aVp, double aWind, double aRadiationKJ)
{
    const int day = aDate.dayOfYear();
    const double phi = aLatitude * M_PI / 180;
    const double dr = 1 + 0.033 * std::cos(2 * M_PI * day / 365);
    const double delta = 0.409 * std::sin(2 * M_PI * day / 365 - 1.39);
    // Beyond the polar circles the product can leave the range of acos, which would return NaN. At
    // 70 degrees north in midsummer it is about -1.19; clamped to -1 it gives a sunset angle of
    // pi, a day without night. The other limit gives 0, a day without sun.
    const double ws = std::acos(std::clamp(-std::tan(phi) * std::tan(delta), -1.0, 1.0));
    const double ra = 24 * 60 / M_PI * 0.0820 * dr *
                      (ws * std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::sin(ws));
    // The stored radiation is in kJ and the equations need MJ, so 20000 becomes 20.
    const double rs = aRadiationKJ / 1000;
    const double t = (aTmax + aTmin) / 2;
    const double slope = 4098 * SaturationVapourPressure(t) / std::pow(t + 237.3, 2);
    // The psychrometric constant follows air pressure, which falls with altitude; at 0 m the power
    // term is 1 and the result about 0.067 kPa per degree.
    const double gamma = 0.000665 * 101.3 * std::pow((293 - 0.0065 * aAltitude) / 293, 5.26);
    // The mean of the two saturation pressures, not the pressure at the mean temperature, because
    // the curve is convex. For 10 and 30 C this gives about 2.74 kPa, against 2.34 kPa at 20 C.
    const double es = (SaturationVapourPressure(aTmax) + SaturationVapourPressure(aTmin)) / 2;
    const double rso = (0.75 + 2e-5 * aAltitude) * ra;
    // Radiation above the computed clear-sky value counts as a clear sky; without the cap the
    // long-wave loss would keep growing. The cap also absorbs the infinite ratio of positive
    // radiation on a day whose clear-sky value is 0.
    const double rnl = 4.903e-9 * (std::pow(aTmax + 273.16, 4) + std::pow(aTmin + 273.16, 4)) / 2 *
                       (0.34 - 0.14 * std::sqrt(aVp)) * (1.35 * std::min(1.0, rs / rso) - 0.35);
    // A reference crop reflects 23 % of the short-wave radiation, and the soil heat flux is taken
    // as 0 for a daily step.
    const double rn = 0.77 * rs - rnl;
    const double et0 = (0.408 * slope * rn + gamma * 900 / (t + 273) * aWind * std::max(es - aVp, 0.0)) /
                       (slope + gamma * (1 + 0.34 * aWind));
    // Cold, dark days can lose more radiation than they gain, which makes the formula negative;
    // such days count as 0.
    return std::max(et0, 0.0);
}

TEST_F(WeatherTest, ReferenceEvapotranspirationIsPenmanMonteithOfTheStoredDay)
{
    const auto stations =
        Db().Rows(QStringLiteral("SELECT METEOSTATIONCODE, LATITUDE, ALTITUDE FROM METEOSTATIONS"));
    ASSERT_FALSE(stations.isEmpty());
    for (const TRow &s : stations) {
        int checked = 0, wrong = 0;
        QString firstWrong;
        for (const TRow &r :
             Db().Rows(QStringLiteral("SELECT MDATE, TMMN, TMMX, VP, WN, RDD, ETREF FROM METEODATA "
                                      "WHERE METEOSTATIONCODE = '%1'")
                           .arg(s[0].toString()))) {
            const double expected =
                PenmanMonteith(r[0].toDate(), s[1].toDouble(), s[2].toDouble(), r[1].toDouble(),
                               r[2].toDouble(), r[3].toDouble(), r[4].toDouble(), r[5].toDouble());
            ++checked;
            // The counter rises only for days outside the tolerance, because the second operand is
            // skipped otherwise. The text therefore keeps the first deviating day, and a station
            // fails once with a count instead of once per day.
            if (std::abs(expected - r[6].toDouble()) > 0.011 && wrong++ == 0)
                firstWrong = QStringLiteral("%1: stored %2, computed %3")
                                 .arg(r[0].toDate().toString(Qt::ISODate))
                                 .arg(r[6].toDouble())
                                 .arg(expected);
        }
        EXPECT_GT(checked, 0) << s[0].toString().toStdString();
        EXPECT_EQ(wrong, 0) << s[0].toString().toStdString() << ", first " << firstWrong.toStdString();
    }
}

// Hourly series add up to the daily weather they were derived from.
TEST_F(WeatherTest, HourlyWeatherAddsUpToTheDailyWeather)
{
    // Columns 5 to 9 are the hourly sums and extremes, columns 10 to 14 the daily values they are
    // compared with, so a change in this list moves the indexes below.
    const auto days = Db().Rows(
        QStringLiteral("SELECT H.METEOSTATIONCODE, H.MDATE, COUNT(*), MIN(H.MHOUR), MAX(H.MHOUR), "
                       "SUM(H.RAININT), SUM(H.RADINT), "
                       "SUM(H.EVPREF), MIN(H.TEMAIR), MAX(H.TEMAIR), D.RAIN, D.RDD, D.ETREF, D.TMMN, D.TMMX "
                       "FROM METEODATA_HOURLY H JOIN METEODATA D ON D.METEOSTATIONCODE = H.METEOSTATIONCODE "
                       "AND D.MDATE = H.MDATE "
                       "GROUP BY H.METEOSTATIONCODE, H.MDATE, D.RAIN, D.RDD, D.ETREF, D.TMMN, D.TMMX"));
    ASSERT_GE(days.size(), 365) << "no station ships a year of hourly weather";
    // The join above leaves out hourly rows that have no daily row, so the total is counted
    // separately: 365 joined days require exactly 8760 hourly rows.
    EXPECT_EQ(Db().Value(QStringLiteral("SELECT COUNT(*) FROM METEODATA_HOURLY")).toInt(), 24 * days.size())
        << "hourly rows without a daily row";
    for (const TRow &r : days) {
        const std::string day =
            (r[0].toString() + QStringLiteral(" ") + r[1].toDate().toString(Qt::ISODate)).toStdString();
        EXPECT_EQ(r[2].toInt(), 24) << day;
        // Hours are numbered 1 to 24, not 0 to 23.
        EXPECT_EQ(r[3].toInt(), 1) << day;
        EXPECT_EQ(r[4].toInt(), 24) << day;
        EXPECT_NEAR(r[5].toDouble(), r[10].toDouble(), 0.05) << day << " rain";
        EXPECT_NEAR(r[6].toDouble(), r[11].toDouble(), 2.0) << day << " radiation";
        EXPECT_NEAR(r[7].toDouble(), r[12].toDouble(), 0.02) << day << " evapotranspiration";
        // The hourly temperatures must stay within the daily extremes, but need not reach them.
        EXPECT_GE(r[8].toDouble(), r[13].toDouble() - 0.01) << day;
        EXPECT_LE(r[9].toDouble(), r[14].toDouble() + 0.01) << day;
    }
}

} // namespace
