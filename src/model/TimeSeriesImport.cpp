/*
 * Describes each time-series import as one row of a constant table and derives from it the texts
 * and the SQL statement the import needs. The row names the tables and the positions of the words
 * on a line. TimeSeriesInsertSQL and the row reader both walk the row's ValueColumns, which keeps
 * the statement's columns and the file's words in the same order. TimeSeriesExplanation builds the
 * confirmation text per kind, apart from the table, so a change of layout has to be made in both.
 * Nothing here opens a file or the database.
 */
#include "TimeSeriesImport.h"

#include "Exceptions.h"

#include <QStringList>

namespace
{

// Shared by both weather imports. The argument goes into the middle of a sentence as it stands, so
// it has to be a lower-case word: "daily" gives "Importing daily meteo data will erase ...". An
// item of one space makes a blank line.
QStringList MeteoExplanation(const QString &aDailyOrHourly)
{
    return {
        "Important:",
        QStringLiteral("Importing %1 meteo data will erase any existing data for the").arg(aDailyOrHourly),
        "\"Meteo Station Code\" that is defined in the imported file.",
        " ",
        "Make sure the \"Meteo Station Code\" you will be importing",
        "has already been defined within the \"Meteo Stations\" form of VADOS.",
        " ",
        "Also make sure the import format is identical to the output format of VADOS.",
        "Check that the station name is enclosed in single quotes, and",
        "that columns are separated using one or more spaces.",
        " ",
        "Don't use tabs or commas, and remove all empty lines from the file.",
        " ",
        "Do you want to proceed importing data ?"};
}

// The numbered items have to agree with the irrigation row of the kinds table: the code is word 0,
// day, month and year are words 1 to 3 and the amount is word 4, so WordCount gives 1 + 3 + 1 = 5.
QStringList IrrigationExplanation()
{
    return {"Important:",
            "Importing irrigation data will erase any existing irrigation data for the",
            "\"Irrigation Scheme Code\" that is defined in the imported file.",
            " ",
            "Make sure the \"Irrigation Scheme Code\" you will be importing",
            "has already been defined within the \"Irrigations Schemes\" form of VADOS.",
            " ",
            "Also make sure each line of the input file contains: ",
            "1) The Irrigation Scheme Code enclosed in single quotes,",
            "2) one or more space characters,",
            "3) the day number within the month of irrigation,",
            "4) one or more space characters,",
            "5) the month number within the year of irrigation,",
            "6) one or more space characters,",
            "7) the year of irrigation,",
            "8) one or more space characters,",
            "9) the irrigation amount in mm.",
            " ",
            "An irrigation of 5.5 mm on the 5th of February 2002 for the EXAMPLE Irrigation Scheme Code",
            "would be given like:",
            "'EXAMPLE'    5    2    2002    5.5",
            "in the input file.",
            " ",
            "Don't use tabs or commas, and remove all empty lines from the file.",
            " ",
            "Do you want to proceed importing data ?"};
}

// The two location series differ in what they call the value.
struct TLocationTexts {
    // Ends without a full stop, because the next line of the message completes it with the
    // selected location.
    const char *Erase;
    const char *Of; // "the groundwater level" / "the pressure head value"
    // The whole item with its number, since the unit and the sign rule differ as well as the name.
    const char *Seventh;
    // Has to describe the value -100 on 5 February 2002, because the sample line that follows it
    // is the same for both series.
    const char *Example;
};

// The list of words starts with the day, not with a code: the location is chosen by the caller and
// does not occur in the file, which is DayWord 0 in the kinds table.
QStringList LocationExplanation(const TLocationTexts &aTexts, const QString &aLocationCode)
{
    // One operand of each + below must be a QString, as two C strings cannot be added.
    const QString of = QLatin1String(aTexts.Of);
    return {"Important:",
            aTexts.Erase,
            "selected location: " + aLocationCode,
            " ",
            "Also make sure each line of the input file contains: ",
            "1) the day number within the month of " + of + ",",
            "2) one or more space characters,",
            "3) the month number within the year of " + of + ",",
            "4) one or more space characters,",
            "5) the year of " + of + ",",
            "6) one or more space characters,",
            aTexts.Seventh,
            " ",
            aTexts.Example,
            "would be given like:",
            "5    2    2002    -100",
            "in the input file.",
            " ",
            "Don't use tabs or commas, and remove all empty lines from the file.",
            " ",
            "Do you want to proceed importing data ?"};
}

// A level of 1 m below the surface is -100 cm, which is the value on the shared sample line.
const TLocationTexts GroundWaterTexts = {
    "Importing Groundwater data will erase any existing groundwater data for the", "the groundwater level",
    "7) the groundwater level in cm (below soil surface is negative).",
    "A groundwater level of 1 m below the soil surface on the 5th of February 2002"};

const TLocationTexts PressureHeadTexts = {
    "Importing Pressure head at the lower boundary data will erase any existing pressure head data for the",
    "the pressure head value", "7) the pressure head value at the lower boundary in cm.",
    "A pressure head of -100 cm on the 5th of February 2002"};

// These texts serve the daily and the hourly row alike. The %1 stays in them until the code is
// known.
const char *const StationNotDefined = "Cannot import, the station \"%1\" is not defined.";
const char *const StationPredefined = "Cannot import, the station \"%1\" is a predefined station.";
const char *const StationChanged =
    "Change in MeteoStationCode while reading input file, using the first encountered";
const char *const LocationNotDefined = "Cannot import, the LocationCode \"%1\" is not defined.";
const char *const LocationPredefined = "Cannot import, the LocationCode \"%1\" is a predefined location.";

} // namespace

// The reference points into a static table and stays valid until the program ends, so
// TTimeSeriesRowReader can keep it as a member.
const TTimeSeriesImportKind &TimeSeriesImportKind(TTimeSeriesKind aKind)
{
    // Indexed by the enumerator's value, so the rows must stand in the order of TTimeSeriesKind.
    // Word positions count from 0. An hourly line has the code at 0, the hour at 1, day, month and
    // year at 2 to 4 and seven values at 5 to 11, so its WordCount is 2 + 3 + 7 = 12.
    static const TTimeSeriesImportKind kinds[] = {
        {.Operation = "ImportMeteoDataFileDaily",
         .Title = "Import daily meteo data",
         .TargetTable = "METEODATA",
         .OwnerTable = "METEOSTATIONS",
         .CodeColumn = "METEOSTATIONCODE",
         .CodeInFile = true,
         .HourWord = -1,
         .DayWord = 1,
         .ValueColumns = PlausibleRanges::DailyWeather,
         .NotDefined = StationNotDefined,
         .Predefined = StationPredefined,
         .CodeChanged = StationChanged},
        {.Operation = "ImportMeteoDataFileHourly",
         .Title = "Import hourly meteo data",
         .TargetTable = "METEODATA_HOURLY",
         .OwnerTable = "METEOSTATIONS",
         .CodeColumn = "METEOSTATIONCODE",
         .CodeInFile = true,
         .HourWord = 1,
         .DayWord = 2,
         .ValueColumns = PlausibleRanges::HourlyWeather,
         .NotDefined = StationNotDefined,
         .Predefined = StationPredefined,
         .CodeChanged = StationChanged},
        {.Operation = "ImportIrrigationDataFile",
         .Title = "Import irrigation data",
         .TargetTable = "IRRIGATIONS",
         .OwnerTable = "IRRIGATIONSCHEMES",
         .CodeColumn = "IRRIGATIONSCHEMECODE",
         .CodeInFile = true,
         .HourWord = -1,
         .DayWord = 1,
         .ValueColumns = PlausibleRanges::Irrigations,
         .NotDefined = "Cannot import, the IrrigationSchemeCode \"%1\" is not defined.",
         .Predefined = "Cannot import, the IrrigationSchemeCode \"%1\" is a predefined IrrigationSchemeCode.",
         .CodeChanged =
             "Change in IrrigationSchemeCode while reading input file, using the first encountered"},
        {.Operation = "ImportGroundWaterTSDataFile",
         .Title = "Import groundwater level data",
         .TargetTable = "LOCATIONLBOGROUNDWATERTS",
         .OwnerTable = "LOCATIONLBOGROUNDWATERS",
         .CodeColumn = "LOCATIONCODE",
         .CodeInFile = false,
         .HourWord = -1,
         .DayWord = 0,
         .ValueColumns = PlausibleRanges::GroundwaterLevels,
         .NotDefined = LocationNotDefined,
         .Predefined = LocationPredefined,
         .CodeChanged = ""},
        {.Operation = "ImportPressureHeadTSDataFile",
         .Title = "Import pressure head data",
         .TargetTable = "LOCATIONLBODIRICHLETTS",
         .OwnerTable = "LOCATIONLBODIRICHLETS",
         .CodeColumn = "LOCATIONCODE",
         .CodeInFile = false,
         .HourWord = -1,
         .DayWord = 0,
         .ValueColumns = PlausibleRanges::PressureHeads,
         .NotDefined = LocationNotDefined,
         .Predefined = LocationPredefined,
         .CodeChanged = ""},
    };
    // An enum variable can hold a number that is no enumerator, and such an index would read
    // outside the table. A kind added after tkPressureHead has to become the upper bound here.
    TRAXO_ASSERT(aKind >= tkMeteoDaily && aKind <= tkPressureHead,
                 QStringLiteral("TimeSeriesImportKind : unknown kind %1").arg(int(aKind)));
    return kinds[aKind];
}

// aLocationCode is used for the two location series alone; the other kinds ignore it. The lines
// are separated by a carriage return without a line feed, which the display has to accept as a
// line break.
QString TimeSeriesExplanation(TTimeSeriesKind aKind, const QString &aLocationCode)
{
    // Without a default label a compiler can warn about an enumerator that has no case.
    switch (aKind) {
    case tkMeteoDaily:
        return MeteoExplanation(QStringLiteral("daily")).join(QLatin1Char('\r'));
    case tkMeteoHourly:
        return MeteoExplanation(QStringLiteral("hourly")).join(QLatin1Char('\r'));
    case tkIrrigation:
        return IrrigationExplanation().join(QLatin1Char('\r'));
    case tkGroundWater:
        return LocationExplanation(GroundWaterTexts, aLocationCode).join(QLatin1Char('\r'));
    case tkPressureHead:
        return LocationExplanation(PressureHeadTexts, aLocationCode).join(QLatin1Char('\r'));
    }
    // Reached when aKind is no enumerator. There is no value to return at this point, so the call
    // must not come back.
    RaiseInternalError(QStringLiteral("{5B7E0C2A-41D9-4E8F-9A63-0F2C8D17B4E5}"));
}

// Table and column names come from the constant row, and the data is left to bound parameters, so
// no quoting is needed. Groundwater gives "INSERT INTO LOCATIONLBOGROUNDWATERTS (LOCATIONCODE,
// MDATE, GRWLEV) VALUES (?, ?, ?)".
QString TimeSeriesInsertSQL(const TTimeSeriesImportKind &aKind)
{
    // This order is the one in which the values must be bound: code, date, hour if there is one,
    // then the values. It is not the order of an hourly file, where the hour stands before the
    // date.
    QStringList columns{QLatin1String(aKind.CodeColumn), QStringLiteral("MDATE")};
    // The test is for a negative number because 0 is a valid word position.
    if (aKind.HourWord >= 0)
        columns << QStringLiteral("MHOUR");
    for (const TPlausibleColumn &value : aKind.ValueColumns)
        columns << QLatin1String(value.Column);
    // Counted from the finished column list, so names and marks cannot differ in number: hourly
    // weather has 3 + 7 = 10 of each.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // A single arg call fills all places in one pass, so inserted text is not searched for further
    // place marks.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(aKind.TargetTable), columns.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

// Two semicolons separate the filters in the form Qt's file dialogs read.
QString TimeSeriesFileFilter()
{
    // The text-file pattern in both letter cases: file names are case-sensitive here.
    return QStringLiteral("Text files (*.txt *.TXT);;All files (*)");
}
