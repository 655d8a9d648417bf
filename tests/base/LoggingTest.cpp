// TLogging: the five naming modes, the created-on line, retries and messages.
#include "Logging.h"
#include "DateTexts.h"
#include "ExpectError.h"
#include "SpecialPathUtils.h"
#include "TempDir.h"
#include "TextFiles.h"
#include "TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>

namespace
{

// Day, month, hour, minute and second are all different, and all but the hour have one digit, so
// the expected texts show both the day-first order and the leading zeros.
const QDateTime KNow(QDate(2024, 3, 5), QTime(14, 7, 9));

// Gives the log a clock and a wait function that live in the fixture: a test moves time by setting
// FNow, and retries are recorded in FWaits instead of costing real seconds.
class LoggingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FLog = &TLogging::CreateSingleton();
        FLog->SetFileDir(FDir.Path());
        FLog->SetClockFunction([this] { return FNow; });
        // The wait is recorded before FOnWait is called, so the number passed on counts from 1 and
        // includes the current wait.
        FLog->SetWaitFunction([this](int aMs) {
            FWaits << aMs;
            if (FOnWait)
                FOnWait(static_cast<int>(FWaits.size()));
        });
    }
    // The two functions hold a pointer to the fixture, so the log must be gone before the fixture
    // is.
    void TearDown() override { TLogging::DestroySingleton(); }

    QString ProgramName() const { return RemoveExtension(QFileInfo(ApplicationExePath()).fileName()); }
    // Lists only files directly in the folder, sorted by name; whatever a test puts into a
    // subfolder such as "input" does not show up.
    QStringList LogFiles() const { return QDir(FDir.Path()).entryList(QDir::Files, QDir::Name); }

    TTempDir FDir;
    TLogging *FLog = nullptr;
    QDateTime FNow = KNow;
    QList<int> FWaits;
    std::function<void(int)> FOnWait;
};

} // namespace

TEST_F(LoggingTest, SimpleFileStartsWithTheCreatedOnLine)
{
    FLog->LogText(QStringLiteral("  first line, kept untrimmed "));
    // A blank line needs its own call, because LogText ignores blank text.
    FLog->LogEmptyLine();
    FLog->LogTimeTaggedText(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    FLog->LogText(QStringLiteral("Gr\u00fcn"));
    const QString expected = FDir.Path() + ProgramName() + QStringLiteral(".log");
    EXPECT_EQ(FLog->FilePath(), expected);
    EXPECT_EQ(ReadFileBytes(expected), QByteArray("Log file created on: 05/03/2024 14:07:09\r\n"
                                                  "  first line, kept untrimmed \r\n"
                                                  "\r\n"
                                                  "05/03/2024 14:07:09 : SELECT 1 FROM RDB$DATABASE\r\n"
                                                  "Gr\xfcn\r\n"));
}

TEST_F(LoggingTest, BlankTextWritesNothing)
{
    FLog->LogText(QStringLiteral("   "));
    FLog->LogText(QString());
    // Ignored text does not even create the file with its created-on line.
    EXPECT_TRUE(LogFiles().isEmpty());
    // Unlike LogText, this call writes even for an empty text, so the file now appears.
    FLog->LogTimeTaggedText(QString());
    EXPECT_EQ(LogFiles().size(), 1);
}

TEST_F(LoggingTest, DailyFilesWithSeparateErrorFile)
{
    FLog->SetDailyLogFiles();
    FLog->SetFileRoot(QStringLiteral("sql_"));
    // The second argument picks the file by its sign: negative goes to the "_error" file, zero and
    // positive to the ordinary one. Its size does not matter in this mode, as the 5 below shows.
    FLog->LogText(QStringLiteral("statement"), 0);
    FLog->LogText(QStringLiteral("failure"), -1);
    FNow = KNow.addDays(1); // files roll over at midnight
    FLog->LogText(QStringLiteral("next day"), 5);
    EXPECT_EQ(LogFiles(), (QStringList{"sql_20240305.log", "sql_20240305_error.log", "sql_20240306.log"}));
    // The error file is created separately and so begins with a created-on line of its own.
    EXPECT_EQ(ReadTextLines(FDir.FilePath(QStringLiteral("sql_20240305_error.log"))),
              (QStringList{"Log file created on: 05/03/2024 14:07:09", "failure"}));
}

TEST_F(LoggingTest, TagForDateFiles)
{
    FLog->SetTagForDateLogFiles();
    const int day = DateToDayNumber(QDate(2024, 3, 5));
    // 45356 is the number of days from 30 December 1899 to 5 March 2024: 1 January 2024 is 45292,
    // and 64 days follow.
    EXPECT_EQ(day, 45356);
    FNow = KNow.addYears(1); // the tag, not the clock, names the file
    FLog->LogText(QStringLiteral("dated"), day);
    // The sign chooses the error file and the absolute value still gives the date.
    FLog->LogText(QStringLiteral("dated error"), -day);
    // Zero stands for no date, so the text goes to the file named after the program.
    FLog->LogText(QStringLiteral("untagged"), 0);
    EXPECT_EQ(LogFiles(), (QStringList{"20240305.log", "20240305_error.log", ProgramName() + ".log"}));
}

TEST_F(LoggingTest, TimeStampedSessionKeepsOneFile)
{
    FLog->SetTimeStampSingleSession();
    FLog->SetFileRoot(QStringLiteral("run_"));
    // The expected names are built from the stamp the log itself reports, so the test does not
    // depend on when that was taken.
    const QDateTime created = FLog->CreationTimeStamp();
    FLog->LogText(QStringLiteral("one"));
    // In daily mode this would start a new file; here the name stays fixed for the session.
    FNow = KNow.addDays(3);
    FLog->LogText(QStringLiteral("two"));
    FLog->LogText(QStringLiteral("bad"), -2);
    const QString stamp = created.toString(QStringLiteral("yyyyMMdd_hhmm"));
    EXPECT_EQ(LogFiles(), (QStringList{"run_" + stamp + ".log", "run_" + stamp + "_error.log"}));
    // Skips the created-on line at the top.
    EXPECT_EQ(ReadTextLines(FDir.FilePath("run_" + stamp + ".log")).mid(1), (QStringList{"one", "two"}));
}

TEST_F(LoggingTest, ForcedPathAndTheSetterAssertions)
{
    // The fixture leaves the log in simple mode, where the name comes from the program and a root
    // would have no effect.
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [this] { FLog->SetFileRoot(QStringLiteral("x")); },
        QStringLiteral("FileRoot cannot be set when in lfmSimpleLogFile mode")));
    const QString forced = FDir.FilePath(QStringLiteral("elsewhere/forced.txt"));
    // The log does not create folders, so this one must exist before anything is written.
    QDir().mkpath(QFileInfo(forced).absolutePath());
    FLog->SetForcedPathLogFile(forced);
    // A forced path replaces the folder setting, which reads as empty from now on.
    EXPECT_EQ(FLog->FileDir(), QString());
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [this] { FLog->SetFileDir(QStringLiteral("/tmp")); },
        QStringLiteral("FileDir cannot be set when in lfmForcedPathLogFile mode")));
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [this] { FLog->SetFileRoot(QStringLiteral("x")); },
        QStringLiteral("FileRoot cannot be set when in lfmForcedPathLogFile mode")));
    // With a forced path even a negative tag writes to that one file; there is no separate error
    // file.
    FLog->LogText(QStringLiteral("forced"), -3);
    EXPECT_EQ(ReadTextLines(forced).last(), QStringLiteral("forced"));
}

TEST_F(LoggingTest, AddFileGetContentsAndDelete)
{
    // The source lies in a subfolder so that LogFiles does not count it once the log is deleted.
    const QString source = FDir.WriteFile(QStringLiteral("input/R1.ERR"), "line 1\nline 2\n");
    FLog->AddFileToLog(source);
    QStringList contents{QStringLiteral("replaced")};
    FLog->GetLogFileContents(contents);
    // The old entry is gone, so the list is replaced, and the copied lines come after the
    // created-on line.
    EXPECT_EQ(contents, (QStringList{"Log file created on: 05/03/2024 14:07:09", "line 1", "line 2"}));

    EXPECT_TRUE(
        ThrowsWithMessage<EAssertionFailed>([this] { FLog->AddFileToLog(QStringLiteral(" ")); },
                                            QStringLiteral("TLogging.AddFileToLog: Empty file path")));
    const QString missing = FDir.FilePath(QStringLiteral("input/none.txt"));
    EXPECT_TRUE(ThrowsWithMessage<EInOutError>(
        [&] { FLog->AddFileToLog(missing); },
        FileAccessMessage(missing, QStringLiteral("TLogging.AddFileToLog"), ENOENT)));

    FLog->DeleteLogFile();
    EXPECT_TRUE(LogFiles().isEmpty());
    // Deleting a log that does not exist yet creates and deletes it: nothing remains.
    FLog->SetDailyLogFiles();
    FLog->DeleteLogFile(-1);
    EXPECT_TRUE(LogFiles().isEmpty());
    // FilePath still names the error file that the last call worked on, although that file no
    // longer exists.
    EXPECT_EQ(FLog->FilePath(), FDir.FilePath(QStringLiteral("20240305_error.log")));
}

TEST_F(LoggingTest, HeldFileIsRetriedTenTimesThenReported)
{
    // A folder where the log file should be refuses every append, like a file held open elsewhere.
    const QString held = FDir.MakeDir(QStringLiteral("held.log"));
    const QString path = QDir::cleanPath(held);
    FLog->SetForcedPathLogFile(path);
    for (const char *routine : {"LogText", "LogEmptyLine"}) {
        FWaits.clear();
        // Opening a folder for writing fails with EISDIR, so that is the code the final error must
        // carry, along with the routine that was called.
        const QString expected =
            QStringLiteral("Cannot access file \"%1\" from TLogging.%2.\r\r(SystemText=\"%3\", "
                           "ErrorCode=%4)")
                .arg(path, QLatin1String(routine), SystemErrorText(EISDIR))
                .arg(EISDIR);
        EXPECT_TRUE(ThrowsWithMessage<EInOutError>(
            [&] {
                if (QLatin1String(routine) == QLatin1String("LogText"))
                    FLog->LogText(QStringLiteral("x"));
                else
                    FLog->LogEmptyLine();
            },
            expected));
        // Ten attempts have nine pauses between them, each of 2000 ms; there is no pause after the
        // last failure.
        EXPECT_EQ(FWaits, QList<int>(9, 2000)) << routine;
    }

    // The instance stays usable, and a file freed during the waits is written.
    FWaits.clear();
    // Removes the folder during the third wait, so that the fourth attempt succeeds and no further
    // wait follows.
    FOnWait = [&](int aWaitCount) {
        if (aWaitCount == 3)
            QDir(held).removeRecursively();
    };
    FLog->LogText(QStringLiteral("after release"));
    EXPECT_EQ(FWaits.size(), 3);
    // There is no created-on line, because the path was already taken when the call began and the
    // file came into being through the repeated append.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("after release\r\n"));
}

TEST_F(LoggingTest, UncreatableFileIsReportedWithoutRetries)
{
    // The slash at the end matters: the log joins folder and file name as they are.
    const QString folder = FDir.FilePath(QStringLiteral("missing/"));
    FLog->SetFileDir(folder);
    const QString path = folder + ProgramName() + QStringLiteral(".log");
    EXPECT_TRUE(ThrowsWithMessage<EInOutError>(
        [this] { FLog->LogText(QStringLiteral("x")); },
        FileAccessMessage(path, QStringLiteral("TLogging.CreateEmptyLogFile"), ENOENT)));
    // A file that cannot be created is reported at once; waiting and retrying is kept for
    // appending.
    EXPECT_TRUE(FWaits.isEmpty());
}

// Does without the fixture because it has to start with no instance; it therefore creates and
// destroys the log itself.
TEST(LoggingSingleton, Messages)
{
    EXPECT_FALSE(TLogging::Created());
    EXPECT_TRUE(
        ThrowsWithMessage([] { TLogging::GetSingleton(); },
                          QStringLiteral("Error: Object not created, use TLogging.CreateSingleton.")));
    EXPECT_TRUE(ThrowsWithMessage(
        [] { TLogging direct; },
        QStringLiteral("Error: Do not use TLogging.Create, use TLogging.CreateSingleton.")));
    TLogging &log = TLogging::CreateSingleton();
    // Checks the state before any setter is called: files go to the program's own folder, in
    // simple mode. Nothing is logged here, so no file is left there.
    EXPECT_EQ(log.FileDir(), ApplicationDir());
    EXPECT_EQ(log.LogFileMode(), lfmSimpleLogFile);
    EXPECT_TRUE(
        ThrowsWithMessage([] { TLogging::CreateSingleton(); },
                          QStringLiteral("Error: Object already created, use TLogging.GetSingleton.")));
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { delete &log; },
        QStringLiteral("Error: Do not use TLogging.Destroy, this would destroy the singleton "
                       "object, use TLogging.DestroySingleton !")));
    TLogging::DestroySingleton();
    EXPECT_FALSE(TLogging::Created());
}
