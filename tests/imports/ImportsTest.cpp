// The five imports end to end: explanation, file choice, the rows written,
// the closing message; the station change warning, the empty file, the round
// trip through the weather writer, line ends, progress and its cancel.

#include "ImportsFixture.h"

#include "WeatherFiles.h"

#include <QFileInfo>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{

// The leading star makes this a line the import skips, so it adds nothing to the record count.
const QString DailyHeader = "*   Station   DD MM YYYY     RAD   Tmin   Tmax    HUM   WIND   RAIN   ETref";

} // namespace

// The basic case, on which the other tests build: a full replacement of one station's series, with
// the whole wording of the dialogs checked once.
TEST_F(ImportsTest, DailyFileWithHeaderAndQuotedCodeReplacesTheStationsSeries)
{
    QueueYesAndFile(WriteLines(
        "daily.txt", {DailyHeader, "'My Station'  5  2 2002  9000.5  -1.5  4.25  0.7  3.1  0.0  0.4",
                      "'My Station'  6  2 2002  8000    -2    5     0.8  2    1.5  0.5"}));
    FDM->ImportMeteoDataFileDaily();

    // ElementsAre demands exactly these rows, so the two seeded rows of 1990 have to be gone.
    // Numbers are compared as stored values, not as typed: 0.0 in the file comes back as 0.
    EXPECT_THAT(
        SeriesRows("METEODATA", "METEOSTATIONCODE", "My Station"),
        ElementsAre("2002-02-05|9000.5|-1.5|4.25|0.7|3.1|0|0.4", "2002-02-06|8000|-2|5|0.8|2|1.5|0.5"));
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'Locked Station'"), 2) << "other stations untouched";
    // One question before the import and one closing message after it. The size is asserted
    // because the checks below index into the list.
    ASSERT_EQ(FUI.Messages().size(), 2);
    EXPECT_EQ(FUI.Messages().at(0).Kind, TMessageKind::mkConfirmation);
    EXPECT_EQ(
        FUI.Messages().at(0).Text,
        "Important:\rImporting daily meteo data will erase any existing data for the\r\"Meteo Station "
        "Code\" that is defined in the imported file.\r \rMake sure the \"Meteo Station Code\" you will be "
        "importing\rhas already been defined within the \"Meteo Stations\" form of VADOS.\r \rAlso make "
        "sure the import format is identical to the output format of VADOS.\rCheck that the station name "
        "is enclosed in single quotes, and\rthat columns are separated using one or more spaces.\r \rDon't "
        "use tabs or commas, and remove all empty lines from the file.\r \rDo you want to proceed "
        "importing data ?");
    EXPECT_EQ(FUI.Messages().at(1).Kind, TMessageKind::mkInformation);
    EXPECT_EQ(FUI.Messages().at(1).Text, "Imported: 2 record(s)");
    ASSERT_EQ(FUI.FileRequests().size(), 1);
    EXPECT_FALSE(FUI.FileRequests().at(0).Save);
    EXPECT_EQ(FUI.FileRequests().at(0).Request.Caption, "Import daily meteo data");
    EXPECT_EQ(FUI.FileRequests().at(0).Request.Filter, "Text files (*.txt *.TXT);;All files (*)");
    // Depth 0 means the busy state was left as often as it was entered.
    EXPECT_EQ(FUI.BusyDepth(), 0);
}

// In the file the hour stands between the code and the day, while the table has it after the date:
// 13 1 3 2001 820 becomes 2001-03-01|13|820. Hour 0 is a valid hour and is stored as such.
TEST_F(ImportsTest, HourlyFileStoresTheHour)
{
    QueueYesAndFile(WriteLines(
        "hourly.txt", {"* Hourly meteo data", "'My Station'  0  1  3 2001  0  3.5  2.5  0.6  1.2  0  0.01",
                       "'My Station' 13  1  3 2001  820  9.5  8.5  0.7  3.2  0.2  0.3"}));
    FDM->ImportMeteoDataFileHourly();

    EXPECT_THAT(
        SeriesRows("METEODATA_HOURLY", "METEOSTATIONCODE", "My Station"),
        ElementsAre("2001-03-01|0|0|3.5|2.5|0.6|1.2|0|0.01", "2001-03-01|13|820|9.5|8.5|0.7|3.2|0.2|0.3"));
    EXPECT_TRUE(FUI.Messages().at(0).Text.contains("Importing hourly meteo data will erase"));
    EXPECT_EQ(FUI.FileRequests().at(0).Request.Caption, "Import hourly meteo data");
    EXPECT_EQ(FUI.MessageTexts().last(), "Imported: 2 record(s)");
}

TEST_F(ImportsTest, TheIrrigationExampleLineOfTheExplanationImportsAsItSays)
{
    // The example uses the code EXAMPLE, which the fixture does not create, so the scheme is added
    // here, unlocked.
    Exec("INSERT INTO IRRIGATIONSCHEMES (IRRIGATIONSCHEMECODE, DESCRIPTION, LOCKED) VALUES ('EXAMPLE', 'e', "
         "'No')");
    // The example is taken from the explanation itself, so text and behaviour cannot drift apart.
    const QStringList explanation = TimeSeriesExplanation(tkIrrigation, QString()).split('\r');
    // The example is the line after this sentence. When the sentence is not found, indexOf gives
    // -1 and the sum is 0, which the assertion below stops before a wrong line is imported.
    const qsizetype example = explanation.indexOf("would be given like:") + 1;
    ASSERT_GT(example, 0);
    QueueYesAndFile(WriteLines("irrigation.txt", {explanation.at(example)}));
    FDM->ImportIrrigationDataFile();

    EXPECT_THAT(SeriesRows("IRRIGATIONS", "IRRIGATIONSCHEMECODE", "EXAMPLE"), ElementsAre("2002-02-05|5.5"));
    EXPECT_EQ(FUI.FileRequests().at(0).Request.Caption, "Import irrigation data");
    EXPECT_EQ(FUI.MessageTexts(), QStringList({explanation.join('\r'), "Imported: 1 record(s)"}));
    // The literal pins the example itself. The other checks would also hold for another example
    // line with the same code, date and amount.
    EXPECT_EQ(explanation.at(example), "'EXAMPLE'    5    2    2002    5.5");
}

// These two series have no code in the file. Each line holds day, month, year and value, and the
// location arrives as the argument of the import.
TEST_F(ImportsTest, LocationSeriesImportUnderTheGivenLocation)
{
    // The imports are member functions with the same signature, so a pointer to member lets one
    // body test both.
    struct TCase {
        void (TdmVados::*Import)(const QString &);
        const char *Table;
        const char *Caption;
        const char *Erase;
    };
    for (const TCase &c :
         {TCase{&TdmVados::ImportGroundWaterTSDataFile, "LOCATIONLBOGROUNDWATERTS",
                "Import groundwater level data",
                "Importing Groundwater data will erase any existing groundwater data for the"},
          TCase{
              &TdmVados::ImportPressureHeadTSDataFile, "LOCATIONLBODIRICHLETTS", "Import pressure head data",
              "Importing Pressure head at the lower boundary data will erase any existing pressure head data "
              "for the"}}) {
        SCOPED_TRACE(c.Table);
        // Drops the messages and file requests of the previous case, because the checks below read
        // entry 0 and the last entry.
        FUI.Clear();
        QueueYesAndFile(WriteLines("series.txt", {"5    2    2002    -100", "6 2 2002 -95.5"}));
        (FDM.get()->*c.Import)("My Location");
        // The first line separates its words by four blanks and the second by one; both split into
        // the same four words.
        EXPECT_THAT(SeriesRows(c.Table, "LOCATIONCODE", "My Location"),
                    ElementsAre("2002-02-05|-100", "2002-02-06|-95.5"));
        const QStringList explanation = FUI.Messages().at(0).Text.split('\r');
        // Entry 0 is the line "Important:", so the sentence about erasing is entry 1 and the
        // location entry 2.
        EXPECT_EQ(explanation.at(1), c.Erase);
        EXPECT_EQ(explanation.at(2), "selected location: My Location");
        EXPECT_EQ(FUI.FileRequests().at(0).Request.Caption, c.Caption);
        EXPECT_EQ(FUI.MessageTexts().last(), "Imported: 2 record(s)");
    }
}

// Builds the texts directly, without running an import, so no answer or file has to be queued.
TEST_F(ImportsTest, TheGroundwaterExplanationNamesTheLocationAndTheExample)
{
    EXPECT_EQ(
        TimeSeriesExplanation(tkGroundWater, "Loc 1"),
        "Important:\rImporting Groundwater data will erase any existing groundwater data for the\rselected "
        "location: Loc 1\r \rAlso make sure each line of the input file contains: \r1) the day number within "
        "the month of the groundwater level,\r2) one or more space characters,\r3) the month number within "
        "the year of the groundwater level,\r4) one or more space characters,\r5) the year of the "
        "groundwater level,\r6) one or more space characters,\r7) the groundwater level in cm (below soil "
        "surface is negative).\r \rA groundwater level of 1 m below the soil surface on the 5th of February "
        "2002\rwould be given like:\r5    2    2002    -100\rin the input file.\r \rDon't use tabs or "
        "commas, and remove all empty lines from the file.\r \rDo you want to proceed importing data ?");
    // The pressure head text has the same layout as the groundwater text, so only the lines that
    // name the quantity are compared. The even entries 6, 8 and 10 are the ones about space
    // characters.
    const QStringList pressure = TimeSeriesExplanation(tkPressureHead, "Loc 1").split('\r');
    EXPECT_EQ(pressure.at(5), "1) the day number within the month of the pressure head value,");
    EXPECT_EQ(pressure.at(7), "3) the month number within the year of the pressure head value,");
    EXPECT_EQ(pressure.at(9), "5) the year of the pressure head value,");
    EXPECT_EQ(pressure.at(11), "7) the pressure head value at the lower boundary in cm.");
    EXPECT_EQ(pressure.at(13), "A pressure head of -100 cm on the 5th of February 2002");
    EXPECT_EQ(pressure.at(15), "5    2    2002    -100");
}

TEST_F(ImportsTest, ASecondStationCodeWarnsOnEachOfItsLinesAndStoresUnderTheFirst)
{
    QueueYesAndFile(WriteLines(
        "two.txt", {"'My Station' 1 1 2000 1 2 3 4 5 6 7", "'Other'      2 1 2000 1 2 3 4 5 6 7",
                    "'My Station' 3 1 2000 1 2 3 4 5 6 7", "'Other'      4 1 2000 1 2 3 4 5 6 7"}));
    FDM->ImportMeteoDataFileDaily();

    const QString warning =
        "Change in MeteoStationCode while reading input file, using the first encountered";
    // mid(1) leaves out the explanation. The warnings do not end the import, and all four lines
    // count as records.
    EXPECT_EQ(FUI.MessageTexts().mid(1), QStringList({warning, warning, "Imported: 4 record(s)"}));
    EXPECT_EQ(FUI.Messages().at(1).Kind, TMessageKind::mkWarning);
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 4);
    // No station with the code Other is created by the fixture; the import gets through because it
    // never writes under that code.
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'Other'"), 0);
}

// The station whose rows are to be erased is named by the data lines. Without one there is nothing
// to erase, and the two seeded rows stay.
TEST_F(ImportsTest, AFileWithoutDataLinesReportsZeroAndDeletesNothing)
{
    // First a file of zero bytes, then one that has only lines the reader skips: the header, an
    // empty line and a star line.
    for (const QStringList &lines : {QStringList{}, QStringList{DailyHeader, "", "* nothing"}}) {
        FUI.Clear();
        QueueYesAndFile(WriteLines("empty.txt", lines));
        FDM->ImportMeteoDataFileDaily();
        EXPECT_EQ(FUI.MessageTexts().last(), "Imported: 0 record(s)");
        EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 2);
    }
}

TEST_F(ImportsTest, NoToTheExplanationOrCancelOfTheFileChoiceChangesNothing)
{
    // After No the import has to stop before it asks for a file, so none is queued.
    FUI.QueueAnswer(mbNo);
    FDM->ImportMeteoDataFileDaily();
    EXPECT_TRUE(FUI.FileRequests().isEmpty());

    FUI.QueueAnswer(mbYes);
    // An empty path is how the script expresses a cancelled file choice.
    FUI.QueueFile(QString());
    FDM->ImportIrrigationDataFile();

    // The messages are not cleared between the two imports, so this counts one explanation from
    // each and rules out a closing message.
    EXPECT_EQ(FUI.Messages().size(), 2) << "the two explanations only";
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 2);
    EXPECT_EQ(Count("IRRIGATIONS WHERE IRRIGATIONSCHEMECODE = 'My Scheme'"), 2);
}

// Checks writer and reader against each other: what the weather writers put in a file has to give
// the same rows after an import. The quote in the code also tests that the writer doubles it and
// the reader undoes that.
TEST_F(ImportsTest, FilesWrittenByTheWeatherWritersImportBackUnchanged)
{
    // A series of its own with fractions the writer has to round-trip, then written, cleared and read back.
    Exec("INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
         "EVAPORATIONOPTIONCODE, LOCKED) VALUES ('Round''s trip', 'n', 'c', 5, 52, 0, 'Input', 'No')");
    // Each pass adds one daily and one hourly row, so both tables end with 28. Radiation runs from
    // 10017 to 10476, and rain is 12.75 on days divisible by 3. The first 24 passes fill hours 0
    // to 23 of 1 February, the last four hours 0 to 3 of 2 February.
    for (int day = 1; day <= 28; ++day) {
        Exec(QStringLiteral(
                 "INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF) "
                 "VALUES ('Round''s trip', '2003-02-%1', %2, -3.25, 12.5, 0.875, 2.5, %3, 0.0625)")
                 .arg(day)
                 .arg(10000 + day * 17)
                 .arg(day % 3 ? 0.0 : 12.75));
        // Hours 0 to 23 of the first day, then of the second.
        Exec(QStringLiteral(
                 "INSERT INTO METEODATA_HOURLY (METEOSTATIONCODE, MDATE, MHOUR, RADINT, TEMAIR, "
                 "TEMAIRLOW, HUM, RATWND, RAININT, EVPREF) VALUES ('Round''s trip', '2003-02-0%1', %2, "
                 "%3, 4.5, 3.5, 0.75, 1.25, 0.5, 0.125)")
                 .arg(day <= 24 ? 1 : 2)
                 .arg((day - 1) % 24)
                 .arg(day * 10));
    }
    // Pairs a writer, which is a free function, with the import that reads its format, a member of
    // the data module.
    struct TCase {
        void (*Write)(TdmVados &, const QString &, int, QString &, const QString &);
        void (TdmVados::*Import)();
        const char *Table;
    };
    for (const TCase &c :
         {TCase{&CreateMeteoDataFileDaily, &TdmVados::ImportMeteoDataFileDaily, "METEODATA"},
          TCase{&CreateMeteoDataFileHourly, &TdmVados::ImportMeteoDataFileHourly, "METEODATA_HOURLY"}}) {
        SCOPED_TRACE(c.Table);
        // SeriesRows puts the code into SQL text, so the quote is doubled here; the writer below
        // takes the code as it is.
        const QStringList before = SeriesRows(c.Table, "METEOSTATIONCODE", "Round''s trip");
        // Guards the comparison at the end, which two empty lists would pass too.
        ASSERT_EQ(before.size(), 28);
        QString written;
        c.Write(*FDM, FDir.MakeDir(c.Table), 1, written, "Round's trip");
        ASSERT_FALSE(written.isEmpty());
        // With the rows deleted, whatever is found afterwards can only come from the file.
        Exec(QStringLiteral("DELETE FROM %1 WHERE METEOSTATIONCODE = 'Round''s trip'").arg(c.Table));

        FUI.Clear();
        QueueYesAndFile(written);
        (FDM.get()->*c.Import)();
        EXPECT_EQ(SeriesRows(c.Table, "METEOSTATIONCODE", "Round''s trip"), before);
        EXPECT_EQ(FUI.MessageTexts().last(), "Imported: 28 record(s)");
    }
}

TEST_F(ImportsTest, LineEndsOfEveryKindReadTheSame)
{
    for (const char *end : {"\r\n", "\n", "\r"}) {
        // Traced as hex, since the characters themselves would not be visible in a failure
        // message; CR LF shows as 0d0a.
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        FUI.Clear();
        // The empty third line is there on purpose: two line ends in a row must read as an empty
        // line that is skipped, whatever the kind of end.
        QueueYesAndFile(WriteLines(
            "ends.txt", {"* header", "'My Scheme' 1 5 2010 12.5", "", "'My Scheme' 2 5 2010 3"}, end));
        FDM->ImportIrrigationDataFile();
        EXPECT_THAT(SeriesRows("IRRIGATIONS", "IRRIGATIONSCHEMECODE", "My Scheme"),
                    ElementsAre("2010-05-01|12.5", "2010-05-02|3"));
    }
    // The last line without any end is read as well.
    FUI.Clear();
    // Written with WriteFile because WriteLines puts an end after every line.
    QueueYesAndFile(FDir.WriteFile("noend.txt", "'My Scheme' 7 5 2010 1\r\n'My Scheme' 8 5 2010 2"));
    FDM->ImportIrrigationDataFile();
    EXPECT_EQ(FUI.MessageTexts().last(), "Imported: 2 record(s)");
}

// Needs a file long enough for several progress reports. The days run from 1 January 1950 to 5
// June 1966.
TEST_F(ImportsTest, ALongFileShowsItsProgressAndACancelKeepsTheOldSeries)
{
    QStringList lines;
    const QDate first(1950, 1, 1);
    for (int day = 0; day < 6000; ++day) {
        const QDate date = first.addDays(day);
        lines << QStringLiteral("'My Station' %1 %2 %3 10000.5 -1.25 8.5 0.75 2.5 0 0.5")
                     .arg(date.day())
                     .arg(date.month())
                     .arg(date.year());
    }
    const QString path = WriteLines("long.txt", lines);
    QueueYesAndFile(path);
    FDM->ImportMeteoDataFileDaily();
    // 6000 and not 6002, as the two seeded rows are replaced.
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 6000);
    ASSERT_EQ(FUI.Progress().size(), 1);
    EXPECT_EQ(FUI.Progress().at(0).Caption, "Import daily meteo data");
    // The total is the file's size in bytes, so progress measures how far the file has been read,
    // not how many records it holds.
    EXPECT_EQ(FUI.Progress().at(0).Total, QFileInfo(path).size());
    // Six reports for 6000 lines: the progress is not updated on each line.
    EXPECT_EQ(FUI.Progress().at(0).Positions.size(), 6);
    EXPECT_TRUE(FUI.Progress().at(0).Finished);

    // Leaves the days up to and including 1 January 1960, which is 3653 rows. The old series now
    // differs from the file's 6000, so the count below tells a kept series from a replaced one.
    Exec("DELETE FROM METEODATA WHERE METEOSTATIONCODE = 'My Station' AND MDATE > '1960-01-01'");
    const int before = Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'");
    FUI.Clear();
    FUI.CancelProgressAt(0);
    QueueYesAndFile(path);
    // The cancel reaches the caller as EAbort, so code after the import call does not run.
    EXPECT_THROW(FDM->ImportMeteoDataFileDaily(), EAbort);
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), before);
    // A cancelled import shows neither a count nor an error message of its own.
    EXPECT_EQ(FUI.MessageTexts().size(), 1) << "the explanation only";
}

TEST_F(ImportsTest, TheFileImportWithoutQuestionsReturnsTheCount)
{
    const QString path = WriteLines("gw.txt", {"1 1 2001 -150", "1 7 2001 -90"});
    // Takes the path directly and returns the count that the dialog version shows in its closing
    // message. Nothing is queued, as no question may be asked.
    EXPECT_EQ(FDM->ImportTimeSeriesFile(tkGroundWater, path, "My Location"), 2);
    EXPECT_TRUE(FUI.Messages().isEmpty());
    EXPECT_THAT(SeriesRows("LOCATIONLBOGROUNDWATERTS", "LOCATIONCODE", "My Location"),
                ElementsAre("2001-01-01|-150", "2001-07-01|-90"));
}

// The datasets are opened before the import and not refreshed by the test, so the import itself
// has to bring them up to date.
TEST_F(ImportsTest, AnOpenOwnerDatasetShowsTheImportedSeries)
{
    TTableDataset &stations = FDM->Table("METEOSTATIONS");
    FDM->OpenOrRefresh(stations);
    TTableDataset &daily = FDM->Table("METEODATA");
    FDM->OpenOrRefresh(daily);
    QueueYesAndFile(WriteLines("daily.txt", {"'My Station' 9 9 2009 1 2 3 4 5 6 7"}));
    FDM->ImportMeteoDataFileDaily();
    // The owner dataset must still stand on the station after the refresh.
    EXPECT_EQ(stations.AsString("METEOSTATIONCODE"), "My Station");
    // The table also holds the two rows of Locked Station, so a count of 1 shows that the dataset
    // is limited to the current station.
    ASSERT_EQ(daily.RecordCount(), 1);
    EXPECT_EQ(daily.Value("MDATE").toDate(), QDate(2009, 9, 9));
}
