// What an import accepts of the file's contents: only values a weather, an
// irrigation or a lower boundary can have, only regular files, and messages
// that quote a bad line short and with its control characters escaped.

#include "ImportsFixture.h"

#include <QCoreApplication>

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

// A valid line of each kind; the bad cases follow it, so the refusal names line 2.
QString GoodLineOf(TTimeSeriesKind aKind)
{
    switch (aKind) {
    case tkMeteoDaily:
        return "'My Station' 1 1 2000 1 2 3 0.5 5 6 0.7";
    case tkMeteoHourly:
        return "'My Station' 1 1 1 2000 1 2 3 0.5 5 6 0.2";
    case tkIrrigation:
        return "'My Scheme' 1 1 2000 5";
    case tkGroundWater:
    case tkPressureHead:
        return "1 1 2000 -50";
    }
    return {};
}

QString CodeOf(TTimeSeriesKind aKind)
{
    if (aKind == tkIrrigation)
        return "My Scheme";
    return TimeSeriesImportKind(aKind).CodeInFile ? "My Station" : "My Location";
}

QString FileError(const QString &aPath, TTimeSeriesKind aKind, const QString &aMessage)
{
    return QStringLiteral("Cannot access file \"%1\" from TdmVados.%2.\r\r(ExceptionMessage=\"%3\")")
        .arg(aPath, QLatin1String(TimeSeriesImportKind(aKind).Operation), aMessage);
}

// Opens the named pipe as a writer (read-write, which never blocks) and closes it again when
// the import has not returned after a minute, so that an import blocked on the pipe fails its
// test instead of hanging it.
class TPipeUnblocker
{
public:
    explicit TPipeUnblocker(const QString &aPipe)
        : FThread([this, pipe = QFile::encodeName(aPipe)] {
              std::unique_lock lock(FMutex);
              if (FDone.wait_for(lock, std::chrono::minutes(1), [this] { return FReturned; }))
                  return;
              const int writer = ::open(pipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
              if (writer >= 0)
                  ::close(writer);
          })
    {
    }
    ~TPipeUnblocker()
    {
        {
            std::lock_guard lock(FMutex);
            FReturned = true;
        }
        FDone.notify_one();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FReturned = false;
    std::thread FThread;
};

} // namespace

// Every bad value refuses the whole file; the line before it is not stored either.
TEST_F(ImportsTest, ValuesNoWeatherHasAreRefusedWithTheirLineAndTheSeriesKept)
{
    struct TCase {
        TTimeSeriesKind Kind;
        QString Line;
        QString Message; // before " (Line 2: <the line>)"
    };
    const QString notANumber = "'%1' is not a valid floating point value";
    const QList<TCase> cases = {
        {tkMeteoDaily, "'My Station' 2 1 2000 nan 2 3 0.5 5 6 0.7", notANumber.arg("nan")},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 -inf 3 0.5 5 6 0.7", notANumber.arg("-inf")},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 2 inf 0.5 5 6 0.7", notANumber.arg("inf")},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 2 3 0.5 5 1e308 0.7",
         "RAIN '1e308' is outside the plausible range of rain, 0 to 2000 mm/d"},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 2 3 0.5 5 -0.1 0.7",
         "RAIN '-0.1' is outside the plausible range of rain, 0 to 2000 mm/d"},
        {tkMeteoDaily, "'My Station' 2 1 2000 50001 2 3 0.5 5 6 0.7",
         "RDD '50001' is outside the plausible range of radiation, 0 to 50000 kJ/m2/d"},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 -95 3 0.5 5 6 0.7",
         "TMMN '-95' is outside the plausible range of temperature, -90 to 70 C"},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 2 500 0.5 5 6 0.7",
         "TMMX '500' is outside the plausible range of temperature, -90 to 70 C"},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 2 3 12 5 6 0.7",
         "VP '12' is outside the plausible range of vapour pressure, 0 to 10 kPa"},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 2 3 0.5 -1 6 0.7",
         "WN '-1' is outside the plausible range of wind speed, 0 to 100 m/s"},
        {tkMeteoDaily, "'My Station' 2 1 2000 1 2 3 0.5 5 6 51",
         "ETREF '51' is outside the plausible range of reference evapotranspiration, 0 to 50 mm/d"},
        {tkMeteoHourly, "'My Station' 99 1 1 2000 1 2 3 0.5 5 6 0.2",
         "MHOUR '99' is outside the plausible range of hour, 0 to 24 h"},
        {tkMeteoHourly, "'My Station' -5 1 1 2000 1 2 3 0.5 5 6 0.2",
         "MHOUR '-5' is outside the plausible range of hour, 0 to 24 h"},
        {tkMeteoHourly, "'My Station' 24 1 1 2000 1 2 3 0.5 5 6 0.2", QString()}, // after an hour 0: below
        {tkMeteoHourly, "'My Station' 2 1 1 2000 1 2 3 0.5 5 NaN 0.2", notANumber.arg("NaN")},
        {tkMeteoHourly, "'My Station' 2 1 1 2000 1 2 3 0.5 5 1e308 0.2",
         "RAININT '1e308' is outside the plausible range of rain, 0 to 500 mm/h"},
        {tkMeteoHourly, "'My Station' 2 1 1 2000 5001 2 3 0.5 5 6 0.2",
         "RADINT '5001' is outside the plausible range of radiation, 0 to 5000 kJ/m2/h"},
        {tkMeteoHourly, "'My Station' 2 1 1 2000 1 2 71 0.5 5 6 0.2",
         "TEMAIRLOW '71' is outside the plausible range of temperature, -90 to 70 C"},
        {tkMeteoHourly, "'My Station' 2 1 1 2000 1 2 3 0.5 5 6 11",
         "EVPREF '11' is outside the plausible range of reference evapotranspiration, 0 to 10 mm/h"},
        {tkIrrigation, "'My Scheme' 2 1 2000 nan", notANumber.arg("nan")},
        {tkIrrigation, "'My Scheme' 2 1 2000 1e308",
         "AMOUNT '1e308' is outside the plausible range of irrigation amount, 0 to 1000 mm"},
        {tkIrrigation, "'My Scheme' 2 1 2000 -5",
         "AMOUNT '-5' is outside the plausible range of irrigation amount, 0 to 1000 mm"},
        {tkGroundWater, "2 1 2000 inf", notANumber.arg("inf")},
        {tkGroundWater, "2 1 2000 -1e308",
         "GRWLEV '-1e308' is outside the plausible range of groundwater level, -100000 to 1000 cm"},
        {tkGroundWater, "2 1 2000 1500",
         "GRWLEV '1500' is outside the plausible range of groundwater level, -100000 to 1000 cm"},
        {tkPressureHead, "2 1 2000 nan", notANumber.arg("nan")},
        {tkPressureHead, "2 1 2000 1e308",
         "MVALUE '1e308' is outside the plausible range of pressure head, -10000000 to 100000 cm"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        QString first = GoodLineOf(c.Kind);
        QString message = c.Message;
        if (message.isEmpty()) { // the hours of a file go 0 to 23 or 1 to 24
            first = "'My Station' 0 1 1 2000 1 2 3 0.5 5 6 0.2";
            message = "MHOUR 24 after hour 0 on line 1: a file numbers its hours 0 to 23 or 1 to 24";
        }
        const QString path = WriteLines("implausible.txt", {first, c.Line});
        const QString code = CodeOf(c.Kind);
        EXPECT_TRUE(
            ThrowsWithMessage<ETraxoError>([&] { FDM->ImportTimeSeriesFile(c.Kind, path, code); },
                                           FileError(path, c.Kind, message + " (Line 2: " + c.Line + ")")));
        EXPECT_EQ(Count(SeriesOf(c.Kind, code)), 2);
        EXPECT_EQ(Count(SeriesOf(c.Kind, code).section(" AND ", 0, 0)), 2) << "no new rows either";
    }
}

// The limits themselves are plausible: the extremes observed somewhere must import.
TEST_F(ImportsTest, ValuesAtTheLimitsOfTheirRangesImport)
{
    struct TCase {
        TTimeSeriesKind Kind;
        QStringList Lines;
    };
    const QList<TCase> cases = {
        {tkMeteoDaily,
         {"'My Station' 1 1 2000 0 -90 -90 0 0 0 0", "'My Station' 2 1 2000 50000 70 70 10 100 2000 50"}},
        {tkMeteoHourly,
         {"'My Station' 1 1 1 2000 0 -90 -90 0 0 0 0", "'My Station' 24 1 1 2000 5000 70 70 10 100 500 10"}},
        {tkMeteoHourly,
         {"'My Station' 0 1 1 2000 0 -90 -90 0 0 0 0", "'My Station' 23 1 1 2000 1 2 3 4 5 6 7"}},
        {tkIrrigation, {"'My Scheme' 1 1 2000 0", "'My Scheme' 2 1 2000 1000"}},
        {tkGroundWater, {"1 1 2000 -100000", "2 1 2000 1000"}},
        {tkPressureHead, {"1 1 2000 -1e7", "2 1 2000 1e5"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Lines.join(" / ").toStdString());
        const QString code = CodeOf(c.Kind);
        EXPECT_EQ(FDM->ImportTimeSeriesFile(c.Kind, WriteLines("limits.txt", c.Lines), code), 2);
        EXPECT_EQ(Count(SeriesOf(c.Kind, code).section(" AND ", 0, 0)), 2);
        EXPECT_EQ(Count(SeriesOf(c.Kind, code)), 0) << "the old rows are replaced";
    }
}

TEST_F(ImportsTest, AByteOrderMarkIsSkippedAndSaysTheFileIsUtf8)
{
    Exec("INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
         "EVAPORATIONOPTIONCODE, LOCKED) VALUES ('Z\u00fcrich', 'n', 'c', 8, 47, 400, 'Input', 'No')");
    struct TCase {
        QByteArray Contents;
        const char *Code;
    };
    const QByteArray values = " 1 1 2000 1 2 3 0.5 5 6 0.7\r\n";
    for (const TCase &c : {TCase{"\xEF\xBB\xBF'My Station'" + values, "My Station"},
                           TCase{"\xEF\xBB\xBF* header\r\n'Z\xC3\xBCrich'" + values, "Z\u00fcrich"},
                           TCase{"'Z\xFCrich'" + values, "Z\u00fcrich"}}) { // Latin-1 without the mark
        SCOPED_TRACE(c.Contents.toHex().toStdString());
        EXPECT_EQ(FDM->ImportTimeSeriesFile(tkMeteoDaily, FDir.WriteFile("bom.txt", c.Contents)), 1);
        EXPECT_EQ(Count(QStringLiteral("METEODATA WHERE METEOSTATIONCODE = '%1' AND MDATE = '2000-01-01'")
                            .arg(QString::fromUtf8(c.Code))),
                  1);
    }
}

TEST_F(ImportsTest, ABinaryFileIsQuotedShortWithItsControlCharactersEscaped)
{
    // Escape sequences that would clear the terminal and retitle its window, then more than 80 characters.
    const QByteArray line =
        "\x1b[2J\x1b]0;title\x07" + QByteArray(100, 'B') + QByteArray(1, '\0') + "\x9b" + "1m";
    const QString path = FDir.WriteFile("binary.txt", line + "\n");
    FUI.Clear();
    EXPECT_THROW(FDM->ImportTimeSeriesFile(tkMeteoDaily, path), EAbort);
    ASSERT_EQ(FUI.MessageTexts().size(), 1);
    EXPECT_EQ(FUI.MessageTexts().first(),
              "Cannot import, the file does not have the required number of 11 columns.\r\r"
              "Line 1: \\x1b[2J\\x1b]0;title\\x07" +
                  QString(66, 'B') + "...");

    // A real program file: whatever its first line holds, the message is short and prints nothing raw.
    FUI.Clear();
    QString message;
    try {
        FDM->ImportTimeSeriesFile(tkMeteoDaily, QCoreApplication::applicationFilePath());
        ADD_FAILURE() << "a program file imported";
    } catch (const EAbort &) { // a refusal: its error box
        ASSERT_EQ(FUI.MessageTexts().size(), 1);
        message = FUI.MessageTexts().first();
    } catch (const ETraxoError &error) {
        message = error.message();
    }
    EXPECT_LT(message.size(), 400) << message.toStdString();
    for (QChar c : message)
        EXPECT_FALSE((c.unicode() < 0x20 && c != '\r') || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            << message.toStdString();
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 2);
}

TEST_F(ImportsTest, ALineLongerThanTheLimitIsRefusedWithoutReadingOn)
{
    const QString path =
        WriteLines("long.txt", {GoodLineOf(tkMeteoDaily), "'My Station' " + QString(5000, '1'),
                                GoodLineOf(tkMeteoDaily)});
    EXPECT_TRUE(ThrowsWithMessage<ETraxoError>(
        [&] { FDM->ImportTimeSeriesFile(tkMeteoDaily, path); },
        FileError(path, tkMeteoDaily,
                  "Line 2 is longer than 4096 characters; a time-series file holds short lines of words "
                  "(Line 2: 'My Station' " +
                      QString(67, '1') + "...)")));
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 2);
}

// Named pipes, devices and folders are refused before they are read: a pipe without a writer
// would block the import for good, a device like /dev/zero never ends.
TEST_F(ImportsTest, AnythingButARegularFileIsRefusedUnread)
{
    const QString pipe = FDir.FilePath("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = FDir.MakeDir("folder.txt");
    struct TCase {
        QString Path;
        const char *Kind;
    };
    for (const TCase &c : {TCase{pipe, "a named pipe (FIFO)"}, TCase{"/dev/zero", "a character device"},
                           TCase{folder, "a folder"}}) {
        SCOPED_TRACE(c.Path.toStdString());
        const TPipeUnblocker unblocker(pipe);
        EXPECT_TRUE(ThrowsWithMessage<ETraxoError>(
            [&] { FDM->ImportTimeSeriesFile(tkMeteoDaily, c.Path); },
            FileError(
                c.Path, tkMeteoDaily,
                QStringLiteral("\"%1\" is %2, not a regular file; choose a text file").arg(c.Path, c.Kind))));
    }
    EXPECT_EQ(Count("METEODATA WHERE METEOSTATIONCODE = 'My Station'"), 2);

    // A link to a regular file is that file.
    const QString link = FDir.FilePath("link.txt");
    ASSERT_TRUE(QFile::link(WriteLines("target.txt", {GoodLineOf(tkMeteoDaily)}), link));
    EXPECT_EQ(FDM->ImportTimeSeriesFile(tkMeteoDaily, link), 1);
}
