// The weather section with its ".met" and ".irr" files: a daily station, an
// hourly one (with a quote in its code), the irrigation types with and without
// dates, and a station without data. File lines are read back byte for byte.

#include "SectionWeather.h"
#include "InputFileFixture.h"
#include "WeatherFiles.h"

#include <QFile>
#include <QRegularExpression>

namespace
{

// The first line of a weather file has 74 stars, the one below the time stamp 75. The difference
// is part of the expected format, so the two constants must not be merged.
const QString Stars74(74, '*');
// The closing lines of every run of the fixture: factors 1, 1.05 and 0.1234, then the fixed switches.
const QStringList Factors = QString(R"(1.0               FacPrc (-)
1.05              FacEvp (-)
0.123             DifTem (C)
Laminar           OptTraRes
Daily             OptMetInp
No                OptRainfallEvents
No                OptSnow
 )")
                                .split('\n');
// Used for the star line that separates the time stamp from the column headers.
const QString Stars75(75, '*');

// "* dd/mm/yyyy hh:mm:ss": the moment of writing cannot be known in advance.
void ExpectTimeStamp(const QString &aLine)
{
    // Anchored at both ends, so additional text or a single-digit day or hour fails. Only the form
    // is checked, not whether the time is right.
    EXPECT_TRUE(QRegularExpression(R"(^\* \d\d/\d\d/\d{4} \d\d:\d\d:\d\d$)").match(aLine).hasMatch())
        << aLine.toStdString();
}

} // namespace

// Weather writes the section for a run and, as a side effect, its data files in the fixture's
// folder. The tests therefore check the returned lines as well as which files exist and what they
// contain.
class SectionWeatherTest : public InputFileTest
{
protected:
    QStringList Weather(int aRunID)
    {
        // The last argument is the folder for the data files; the tests look for them there
        // through FIO.FilePath.
        TSectionWeather section(*FDM, "3", "Weather and irrigation section", FIO.Path());
        return Lines(section, aRunID);
    }
    // Run 503 at location TLOC2 with station "H'ST", which has hourly data only, and the
    // automatic irrigation scheme TIRR2.
    void AddHourlyRun()
    {
        // The quote in the code tests three places at once: the queries, the file name and the
        // quoted code inside the file.
        Insert("METEOSTATIONS", {{"METEOSTATIONCODE", "H'ST"},
                                 {"NAME", "Hourly"},
                                 {"COUNTRY", "Nowhere"},
                                 {"LONGITUDE", 16},
                                 {"LATITUDE", 48.25},
                                 {"ALTITUDE", 350},
                                 {"EVAPORATIONOPTIONCODE", "penman"},
                                 {"LOCKED", "No"}});
        // Two hours that differ only in radiation, 0 and 150.5, so one row shows how a zero is
        // written and the other how a fraction is.
        for (int hour : {1, 2})
            Insert("METEODATA_HOURLY", {{"METEOSTATIONCODE", "H'ST"},
                                        {"MDATE", QDate(1994, 3, 1)},
                                        {"MHOUR", hour},
                                        {"RADINT", hour == 1 ? 0 : 150.5},
                                        {"TEMAIR", 5.5},
                                        {"TEMAIRLOW", -1},
                                        {"HUM", 0.9},
                                        {"RATWND", 2},
                                        {"RAININT", 0.2},
                                        {"EVPREF", 0.01}});
        Insert(
            "IRRIGATIONSCHEMES",
            {{"IRRIGATIONSCHEMECODE", "TIRR2"}, {"IRRIGATIONTYPECODE", "sprinkler_auto"}, {"LOCKED", "No"}});
        // Links station, soil profile and lower boundary. It follows the station and precedes the
        // run, so each row refers only to rows already inserted.
        Insert("LOCATIONS", {{"LOCATIONCODE", "TLOC2"},
                             {"SOILPROFILECODE", "TPROF"},
                             {"METEOSTATIONCODE", "H'ST"},
                             {"TEMLBOSTA", 12.5},
                             {"LBONAMECODE", "Flux"},
                             {"OPTDRA", "No"},
                             {"LOCKED", "No"}});
        // Takes the fixture's groundwater run and replaces just the location and the irrigation
        // scheme before it is stored.
        QVariantMap run = GroundwaterRun(503);
        run["LOCATIONCODE"] = "TLOC2";
        run["IRRIGATIONSCHEMECODE"] = "TIRR2";
        Insert("RUNS", run);
    }
};

TEST_F(SectionWeatherTest, DailyStationWritesOneOptMetInpAndTheDailyFile)
{
    // No OptMetInp line follows the station here; the only one is the fixed "Daily" line in
    // Factors.
    const QStringList expected = QString(R"(TST               MeteoStation
Makkink           OptEvp
10.0              TemLboSta       (C)
No                OptIrr
TIRR              IrrigationScheme)")
                                     .split('\n') +
                                 Factors;
    EXPECT_EQ(Text(Weather(501)), Text(expected));

    const QStringList met = FileLines(FIO.FilePath("TST.met"));
    // Two star lines, contents, time stamp, two header lines and two days make eight. Stopping
    // here keeps the indexes below within the list.
    ASSERT_EQ(met.size(), 8);
    EXPECT_EQ(met[0], Stars74);
    EXPECT_EQ(met[1].toStdString(), "* Contents: Meteo data of 'TST' weather station");
    ExpectTimeStamp(met[2]);
    EXPECT_EQ(met[3], Stars75);
    EXPECT_EQ(met[4].toStdString(),
              "*   Station   DD MM YYYY     RAD   Tmin   Tmax    HUM   WIND   RAIN   ETref");
    EXPECT_EQ(met[5].toStdString(),
              "*             nr nr   nr   kJ/m2      C      C    kPa    m/s     mm      mm");
    EXPECT_EQ(met[6].toStdString(),
              "'TST'          1  3 1994   1234.5     -2   8.25    0.8      3      0    0.45");
    // A temperature of eight characters in its 7-wide column, and a wind written with four exponent digits.
    EXPECT_EQ(met[7].toStdString(),
              "'TST'          2  3 1994    20000-12.3456      12    1.11E-0005    12.5       1");
    // The scheme has type "No", so its code appears in the section but no irrigation file is
    // written.
    EXPECT_FALSE(QFile::exists(FIO.FilePath("TIRR.irr")));
}

// An hourly station adds its own "Hourly" line near the top, while the fixed "Daily" line at the
// end remains, so OptMetInp appears twice.
TEST_F(SectionWeatherTest, HourlyStationWritesHourlyAndDailyOptMetInpAndTheHourlyFile)
{
    AddHourlyRun();
    // With "penman" the latitude and altitude of the station are written too; the Makkink run
    // above has neither. The option keeps its stored lower case.
    const QStringList expected = QString(R"(H'ST              MeteoStation
Hourly            OptMetInp
penman            OptEvp
48.25             LatMet (degrees)
350.0             AltMet (m)
12.5              TemLboSta       (C)
sprinkler_auto    OptIrr
TIRR2             IrrigationScheme)")
                                     .split('\n') +
                                 Factors;
    EXPECT_EQ(Text(Weather(503)), Text(expected));

    // The file name carries the code with its single quote, exactly as stored.
    const QStringList met = FileLines(FIO.FilePath("H'ST.met"));
    ASSERT_EQ(met.size(), 8);
    EXPECT_EQ(met[0], Stars74);
    // Inside the file the code stands between quotes, so the quote it contains is doubled: H'ST
    // becomes 'H''ST'.
    EXPECT_EQ(met[1].toStdString(), "* Contents: Hourly meteo data of 'H''ST' weather station");
    ExpectTimeStamp(met[2]);
    EXPECT_EQ(met[3], Stars75);
    EXPECT_EQ(met[4].toStdString(),
              "* Statio     Hour    Day     Month  Year  radint   TemAir  TemAirLow  Hum   "
              "RatWnd    rainint  EvpRef");
    EXPECT_EQ(met[5].toStdString(),
              "*                                         kJ/m2/hr Celcius Celsius    kPa     "
              "m/s      mm      mm");
    // The hour comes before day, month and year, and the radiation of 0 is written as a plain 0
    // without decimals.
    EXPECT_EQ(
        met[6].toStdString(),
        "'H''ST'         1      1         3  1994        0     5.5     -1     0.9      2        0.2    0.01");
    EXPECT_EQ(
        met[7].toStdString(),
        "'H''ST'         2      1         3  1994    150.5     5.5     -1     0.9      2        0.2    0.01");
    // The automatic type needs no dates, so no irrigation file may appear.
    EXPECT_FALSE(QFile::exists(FIO.FilePath("TIRR2.irr")));
}

TEST_F(SectionWeatherTest, IrrigationDatesOnlyForTypesThatAreNotAutomatic)
{
    // The June date is inserted before the May date, while the file is expected to list May first.
    Insert("IRRIGATIONS", {{"IRRIGATIONSCHEMECODE", "TIRR"}, {"MDATE", QDate(1994, 6, 1)}, {"AMOUNT", 12.5}});
    Insert("IRRIGATIONS", {{"IRRIGATIONSCHEMECODE", "TIRR"}, {"MDATE", QDate(1994, 5, 5)}, {"AMOUNT", 25}});
    struct TCase {
        const char *Type;
        bool WritesData;
    };
    // Only the two plain types write dates. The automatic and weekly types and "NO" are given in
    // mixed case to show that case does not matter.
    for (const TCase c : {TCase{"Surface", true},
                          {"Sprinkler", true},
                          {"SPRINKLER_AUTO", false},
                          {"Surface_Auto", false},
                          {"sprinkler_weekly", false},
                          {"SURFACE_WEEKLY", false},
                          {"NO", false}}) {
        // A file left by the previous pass would make the check for existence succeed or fail for
        // the wrong reason.
        QFile::remove(FIO.FilePath("TIRR.irr"));
        Exec(QStringLiteral(
                 "UPDATE IRRIGATIONSCHEMES SET IRRIGATIONTYPECODE='%1' WHERE IRRIGATIONSCHEMECODE='TIRR'")
                 .arg(c.Type));
        const QStringList lines = Weather(501);
        // The line in the section and the file on disk must go together: a line without its file
        // would refer to nothing.
        EXPECT_EQ(lines.contains("TIRR              IrrigationData"), c.WritesData) << c.Type;
        EXPECT_EQ(QFile::exists(FIO.FilePath("TIRR.irr")), c.WritesData) << c.Type;
    }
    // The loop ends with type "NO", so a type that writes dates has to be set again.
    Exec("UPDATE IRRIGATIONSCHEMES SET IRRIGATIONTYPECODE='Surface' WHERE IRRIGATIONSCHEMECODE='TIRR'");
    const QStringList lines = Weather(501);
    const qsizetype scheme = lines.indexOf("TIRR              IrrigationScheme");
    // The data line must come directly after the scheme line. If the scheme were missing, the
    // index would be -1 and value would return the first line, which does not match.
    EXPECT_EQ(lines.value(scheme + 1).toStdString(), "TIRR              IrrigationData");
    EXPECT_EQ(Text(FileLines(FIO.FilePath("TIRR.irr"))),
              Text({"table IrrTab (mm)", "05-May-1994     25", "01-Jun-1994     12.5", "end_table"}));

    // Without dates the file is still written, with an empty table, and replaces the two dates of
    // the previous write.
    Exec("DELETE FROM IRRIGATIONS");
    Weather(501);
    EXPECT_EQ(Text(FileLines(FIO.FilePath("TIRR.irr"))), Text({"table IrrTab (mm)", "end_table"}));
}

TEST_F(SectionWeatherTest, StationWithoutDataStopsTheWriteAndLeavesNoFile)
{
    Exec("DELETE FROM METEODATA WHERE METEOSTATIONCODE='TST'");
    // A file from an earlier write is put in place first. It must be gone after the failure, so
    // that old weather data cannot pass for that of this run.
    FIO.WriteFile("TST.met", "an old file\r\n");
    EXPECT_TRUE(ThrowsWithMessage([&] { Weather(501); }, "MeteoStation=TST has no data"));
    EXPECT_FALSE(QFile::exists(FIO.FilePath("TST.met")));
}

TEST_F(SectionWeatherTest, CodesThatWouldLeaveTheRunFolderNameNoFile)
{
    // A copy of the fixture's station under a code that never passed the check on saving, as an import
    // or an older file may hold one.
    Exec("INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
         "EVAPORATIONOPTIONCODE, LOCKED) SELECT '../Out', NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
         "EVAPORATIONOPTIONCODE, LOCKED FROM METEOSTATIONS WHERE METEOSTATIONCODE='TST'");
    // The copied station gets data as well, so that the error for a station without data cannot be
    // the reason for the throw.
    Exec("INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF) SELECT "
         "'../Out', "
         "MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF FROM METEODATA WHERE METEOSTATIONCODE='TST'");
    // The run folder lies one level below the fixture's folder. A file created for "../Out" would
    // therefore land in the fixture's folder, where the checks below look for it.
    const QString runDir = FIO.MakeDir(QStringLiteral("run"));
    // Builds the full expected message, with the code as it was passed and the folder; a carriage
    // return separates its two sentences.
    const auto refusal = [&](const QString &aCode) {
        return QStringLiteral("The code \"%1\" cannot name a file in \"%2\": it holds \"/\" or \"..\".\r"
                              "Change the code in the scenario data and write the run again.")
            .arg(aCode, runDir);
    };
    QString path;
    EXPECT_TRUE(ThrowsWithMessage([&] { CreateMeteoDataFileDaily(*FDM, runDir, 501, path, "../Out"); },
                                  refusal("../Out")));
    EXPECT_FALSE(QFile::exists(FIO.FilePath("Out.met")));
    // The three codes cover a slash together with dots, a slash alone and dots alone, so each part
    // of the rule is tested separately.
    for (const QString code : {"../Out", "sub/Out", ".."}) {
        EXPECT_TRUE(ThrowsWithMessage([&] { CreateIrrigationDataFile(*FDM, runDir, 501, path, code); },
                                      refusal(code)));
    }
    EXPECT_FALSE(QFile::exists(FIO.FilePath("Out.irr")));
    // The code ".." with the extension ".irr" would give the name "...irr", which must not exist
    // either.
    EXPECT_FALSE(QFile::exists(runDir + "...irr"));
}

TEST_F(SectionWeatherTest, FactorThatIsNoNumberStopsTheWrite)
{
    // A missing factor must raise an error and not be written as blank or zero.
    Exec("UPDATE RUNS SET FACPRC=NULL WHERE RUNID=501");
    EXPECT_THROW(Weather(501), EConvertError);
}

TEST_F(SectionWeatherTest, WithoutAListNothingIsWritten)
{
    // The section is built here and not through Weather, because the test has to pass a null list
    // itself. The call must return quietly and must not create the weather file either.
    TSectionWeather section(*FDM, "3", "Weather and irrigation section", FIO.Path());
    EXPECT_NO_THROW(section.AddSectionLines(nullptr, 501));
    EXPECT_FALSE(QFile::exists(FIO.FilePath("TST.met")));
}
