// Every way an import refuses or fails, as tables of small files: the message
// (exact), and that the series it would have replaced is still complete.

#include "ImportsFixture.h"

namespace
{

// With the quoted code counted as one word this makes the 11 columns of a daily line: code, day,
// month, year and seven values. Only the day varies, so lines with different days never clash on
// their date.
const QString Good = "'My Station' %1 1 2000 1 2 3 4 5 6 7";

QString GoodLine(int aDay)
{
    return Good.arg(aDay);
}

void RunImport(TdmVados &aDM, TTimeSeriesKind aKind, const QString &aLocationCode)
{
    // Only the two location kinds use aLocationCode; the other files name their owner in the first
    // column. A kind without a case here would import nothing and raise nothing, which the
    // EXPECT_THROW of the callers would report.
    switch (aKind) {
    case tkMeteoDaily:
        return aDM.ImportMeteoDataFileDaily();
    case tkMeteoHourly:
        return aDM.ImportMeteoDataFileHourly();
    case tkIrrigation:
        return aDM.ImportIrrigationDataFile();
    case tkGroundWater:
        return aDM.ImportGroundWaterTSDataFile(aLocationCode);
    case tkPressureHead:
        return aDM.ImportPressureHeadTSDataFile(aLocationCode);
    }
}

} // namespace

// Refusals after the explanation: an error box, a silent abort, nothing changed.
TEST_F(ImportsTest, RefusalsShowTheirMessageAndChangeNothing)
{
    struct TCase {
        const char *Name;
        TTimeSeriesKind Kind;
        QString Code; // the series that must stay whole (the location for the location imports)
        QStringList Lines;
        QString Message;
    };
    const QList<TCase> cases = {
        {"unknown station",
         tkMeteoDaily,
         "My Station",
         {"'Nowhere' 1 1 2000 1 2 3 4 5 6 7"},
         "Cannot import, the station \"Nowhere\" is not defined."},
        {"unknown station, hourly",
         tkMeteoHourly,
         "My Station",
         {"'Nowhere' 1 1 1 2000 1 2 3 4 5 6 7"},
         "Cannot import, the station \"Nowhere\" is not defined."},
        {"locked station",
         tkMeteoDaily,
         "Locked Station",
         {"'Locked Station' 1 1 2000 1 2 3 4 5 6 7"},
         "Cannot import, the station \"Locked Station\" is a predefined station."},
        {"locked station, hourly",
         tkMeteoHourly,
         "Locked Station",
         {"'Locked Station' 1 1 1 2000 1 2 3 4 5 6 7"},
         "Cannot import, the station \"Locked Station\" is a predefined station."},
        {"unknown scheme",
         tkIrrigation,
         "My Scheme",
         {"'Nowhere' 1 1 2000 5"},
         "Cannot import, the IrrigationSchemeCode \"Nowhere\" is not defined."},
        {"locked scheme",
         tkIrrigation,
         "Locked Scheme",
         {"'Locked Scheme' 1 1 2000 5"},
         "Cannot import, the IrrigationSchemeCode \"Locked Scheme\" is a predefined IrrigationSchemeCode."},
        {"locked location, groundwater",
         tkGroundWater,
         "Locked Location",
         {"1 1 2000 -50"},
         "Cannot import, the LocationCode \"Locked Location\" is a predefined location."},
        {"locked location, pressure head",
         tkPressureHead,
         "Locked Location",
         {"1 1 2000 -50"},
         "Cannot import, the LocationCode \"Locked Location\" is a predefined location."},
        {"10 words on the first line",
         tkMeteoDaily,
         "My Station",
         {"* header", "'My Station' 1 1 2000 1 2 3 4 5 6"},
         "Cannot import, the file does not have the required number of 11 columns.\r\r"
         "Line 2: 'My Station' 1 1 2000 1 2 3 4 5 6"},
        {"10 words on a late line",
         tkMeteoDaily,
         "My Station",
         {GoodLine(1), GoodLine(2), GoodLine(3), "'My Station' 4 1 2000 1 2 3 4 5 6"},
         "Cannot import, the file does not have the required number of 11 columns.\r\r"
         "Line 4: 'My Station' 4 1 2000 1 2 3 4 5 6"},
        {"11 words hourly",
         tkMeteoHourly,
         "My Station",
         {"'My Station' 1 1 1 2000 1 2 3 4 5 6"},
         "Cannot import, the file does not have the required number of 12 columns.\r\r"
         "Line 1: 'My Station' 1 1 1 2000 1 2 3 4 5 6"},
        {"blank-split code",
         tkIrrigation,
         "My Scheme",
         {"My Scheme 1 1 2000 5"},
         "Cannot import, the file does not have the required number of 5 columns.\r\r"
         "Line 1: My Scheme 1 1 2000 5"},
        {"5 words groundwater",
         tkGroundWater,
         "My Location",
         {"1 1 2000 -50", "2 1 2000 -50 x"},
         "Cannot import, the file does not have the required number of 4 columns.\r\r"
         "Line 2: 2 1 2000 -50 x"},
        {"3 words pressure head",
         tkPressureHead,
         "My Location",
         {"1 1 2000"},
         "Cannot import, the file does not have the required number of 4 columns.\r\rLine 1: 1 1 2000"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // One scripted interaction serves all cases; without clearing it, the messages of the
        // previous case would shift the indexes used below.
        FUI.Clear();
        QueueYesAndFile(WriteLines("refused.txt", c.Lines));
        // EAbort is the silent exception: the user has already seen the reason in the error box,
        // so nothing further is to be shown.
        EXPECT_THROW(RunImport(*FDM, c.Kind, c.Code), EAbort);
        // Message 0 is the explanation answered with Yes, message 1 the refusal. An assertion is
        // needed here because at(1) must not be reached with a shorter list.
        ASSERT_EQ(FUI.Messages().size(), 2);
        EXPECT_EQ(FUI.Messages().at(1).Kind, TMessageKind::mkError);
        EXPECT_EQ(FUI.Messages().at(1).Buttons, TMessageButtons(mbOK));
        EXPECT_EQ(FUI.Messages().at(1).Text, c.Message);
        EXPECT_EQ(Count(SeriesOf(c.Kind, c.Code)), 2);
        // section() keeps what stands before the first " AND ", which drops the date limit and
        // counts the whole series. Two old rows and two rows in total together mean that nothing
        // was deleted and nothing added.
        EXPECT_EQ(Count(SeriesOf(c.Kind, c.Code).section(" AND ", 0, 0)), 2) << "no new rows either";
        // The busy state entered during the import has to be left on the way out of an exception
        // too.
        EXPECT_EQ(FUI.BusyDepth(), 0);
    }
}

TEST_F(ImportsTest, ALocationWithoutItsOwnerRowIsRefusedBeforeAnyQuestion)
{
    // "Half Location" has its groundwater row but no pressure-head row.
    Exec("INSERT INTO LOCATIONS (LOCATIONCODE, NAME, LOCKED) VALUES ('Half Location', 'h', 'No')");
    Exec("INSERT INTO LOCATIONLBOGROUNDWATERS (LOCATIONCODE, LOCKED) VALUES ('Half Location', 'No')");
    struct TCase {
        TTimeSeriesKind Kind;
        const char *Location;
    };
    // "Half Location" is known in LOCATIONS and has its groundwater row, and is still refused for
    // pressure heads: what counts is the owner row of the kind being imported.
    for (const TCase &c : {TCase{tkGroundWater, "Nowhere"}, TCase{tkPressureHead, "Nowhere"},
                           TCase{tkPressureHead, "Half Location"}}) {
        SCOPED_TRACE(c.Location);
        FUI.Clear();
        EXPECT_THROW(RunImport(*FDM, c.Kind, c.Location), EAbort);
        // The complete list is compared, so an explanation shown before the refusal would fail the
        // test.
        EXPECT_EQ(
            FUI.MessageTexts(),
            QStringList{
                QStringLiteral("Cannot import, the LocationCode \"%1\" is not defined.").arg(c.Location)});
        EXPECT_TRUE(FUI.FileRequests().isEmpty());
    }
    // Without questions the check stands as well.
    FUI.Clear();
    // The line itself is a correct groundwater line, which leaves the undefined location as the
    // only reason to refuse.
    const QString file = WriteLines("gw.txt", {"1 1 2000 -50"});
    EXPECT_THROW(FDM->ImportTimeSeriesFile(tkGroundWater, file, "Nowhere"), EAbort);
    EXPECT_EQ(Count("LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE = 'Nowhere'"), 0);
}

// Failures inside the file are raised with the file, the operation and the line, and roll everything back.
TEST_F(ImportsTest, AFailingLineRollsBackAndNamesTheLine)
{
    struct TCase {
        const char *Name;
        QStringList Lines;
        QString ExceptionMessage; // empty: only its start is fixed (the engine's own words follow)
        QString Contains;
    };
    const QString duplicate = GoodLine(2);
    // Each of these lines has the right number of words, so it passes the column check and fails
    // only when its values are converted or stored. Good lines before the bad one give the
    // rollback something to undo.
    const QList<TCase> cases = {
        {"bad number",
         {GoodLine(1), "'My Station' 2 1 2000 1 2 x 4 5 6 7"},
         "'x' is not a valid floating point value (Line 2: 'My Station' 2 1 2000 1 2 x 4 5 6 7)",
         {}},
        {"bad date",
         {GoodLine(1), GoodLine(2), "'My Station' 30 2 2001 1 2 3 4 5 6 7"},
         "Invalid date: day 30, month 2, year 2001 (Line 3: 'My Station' 30 2 2001 1 2 3 4 5 6 7)",
         {}},
        {"bad day number",
         {"'My Station' 1.5 1 2000 1 2 3 4 5 6 7"},
         "'1.5' is not a valid integer value (Line 1: 'My Station' 1.5 1 2000 1 2 3 4 5 6 7)",
         {}},
        {"duplicate date", {GoodLine(1), duplicate, "* between", duplicate}, {}, "PRIMARY or UNIQUE KEY"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FUI.Clear();
        const QString path = WriteLines("failing.txt", c.Lines);
        QueueYesAndFile(path);
        const QString start =
            QStringLiteral(
                "Cannot access file \"%1\" from TdmVados.ImportMeteoDataFileDaily.\r\r(ExceptionMessage=\"")
                .arg(path);
        // Handlers are tried in order, so an EAbort is reported as such whatever its base class
        // is. An exception of another type leaves the test and fails it.
        try {
            FDM->ImportMeteoDataFileDaily();
            ADD_FAILURE() << "nothing raised";
        } catch (const EAbort &) {
            ADD_FAILURE() << "silent abort instead of the file error";
        } catch (const ETraxoError &error) {
            if (c.ExceptionMessage.isEmpty()) {
                EXPECT_TRUE(error.message().startsWith(start)) << error.message().toStdString();
                EXPECT_TRUE(error.message().contains(c.Contains)) << error.message().toStdString();
                // The engine's words in the middle are open, but the end is fixed: the failing
                // line with its number, then the closing quote and bracket of the wrapper text.
                EXPECT_TRUE(error.message().endsWith("(Line 4: " + duplicate + ")\")"))
                    << error.message().toStdString();
            } else {
                EXPECT_EQ(error.message(), start + c.ExceptionMessage + "\")");
            }
        }
        EXPECT_EQ(FUI.MessageTexts().size(), 1) << "the explanation only; the caller shows the error";
        EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 2);
        // The total alone could also be 2 if the old rows had gone and two good lines had stayed,
        // as in the "bad date" case; this count rules that out.
        EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station' AND MDATE < '2000-01-01'"), 2);
        EXPECT_EQ(FUI.BusyDepth(), 0);
    }
}

TEST_F(ImportsTest, AFileThatCannotBeReadIsReportedWithTheSystemsWords)
{
    struct TCase {
        QString Path;
        QString What;
        int Code;
    };
    // A folder, a named pipe or a device is refused before it is opened (ImportPlausibilityTest.cpp).
    const QString missing = FDir.FilePath("missing.txt");
    for (const TCase &c : {TCase{missing, QStringLiteral("Cannot open file \"%1\"").arg(missing), ENOENT}}) {
        SCOPED_TRACE(c.Path.toStdString());
        FUI.Clear();
        QueueYesAndFile(c.Path);
        const QString expected =
            QStringLiteral("Cannot access file \"%1\" from "
                           "TdmVados.ImportMeteoDataFileDaily.\r\r(ExceptionMessage=\"%2\", "
                           "SysErrorMessage=\"%3\", ErrorCode=%4)")
                .arg(c.Path, c.What, SystemErrorText(c.Code))
                .arg(c.Code);
        EXPECT_TRUE(ThrowsWithMessage<EInOutError>([&] { FDM->ImportMeteoDataFileDaily(); }, expected));
        EXPECT_EQ(FUI.BusyDepth(), 0);
    }
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 2);
}
