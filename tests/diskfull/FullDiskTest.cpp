// Full disks for real: a size-limited tmpfs mounted in the test's folder under
// a weather import, a kernel run and the copy back of a working copy, each
// done by the staged command-line program as a child process. Every case ends
// with the data as they were (or, after space is freed, with the work done),
// and never with a failure reported as success.

#include "BusyFile.h"
#include "CliFixture.h"
#include "CliShortRuns.h"
#include "DailyWeatherFile.h"
#include "RunFolders.h"
#include "ScopedEnv.h"
#include "SizedTmpfs.h"
#include "TemplateCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace
{

constexpr qint64 MiB = 1024 * 1024;

QByteArray FileHash(const QString &aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

const QString StationDates =
    QStringLiteral("SELECT MDATE FROM METEODATA WHERE METEOSTATIONCODE = 'Full Station' ORDER BY MDATE");

// aCount days of weather for the station from 1 January 1801 on, in the daily import's format.
QByteArray DailyWeather(int aCount)
{
    return DailyWeatherFile("Full Station", QDate(1801, 1, 1), aCount, "1 2 3 4 5 6 7");
}

} // namespace

class FullDiskTest : public CliFixture
{
protected:
    // A trial mount first, so that a machine that allows none skips before any work is done.
    void SetUp() override
    {
        CliFixture::SetUp();
        const QString reason = TSizedTmpfs(FDir.FilePath("trial"), 4096).SkipReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
    }

    // A template copy on the test's own (fixed) disk with a station of one day's weather.
    QString PreparedDatabase()
    {
        const QString path = CopyTemplate(FDir.FilePath("prepared/study.fdb"));
        SqlFirstColumn(
            path, {"INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, "
                   "ALTITUDE, EVAPORATIONOPTIONCODE, LOCKED) VALUES ('Full Station', 'n', 'c', 5, 52, 0, "
                   "'Input', 'No')",
                   "INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF) "
                   "VALUES ('Full Station', '1990-01-01', 1, 2, 3, 4, 5, 6, 7)"});
        return path;
    }

    // The program as a user runs it whose temporary files go to aTmpDir.
    TCliResult CliWithTmpDir(const QString &aTmpDir, const QStringList &aArguments)
    {
        QDir().mkpath(aTmpDir);
        const TScopedEnv tmpdir("TMPDIR", QFile::encodeName(aTmpDir));
        const TScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
        return Cli(aArguments);
    }
};

// The database, the program's temporary folder and the user's data folder on one small disk, so its
// working copy lies there too: an import that fills the disk is refused with the system's reason, and so is
// the copy back at the close. The original file is untouched; with space freed, the next open finds the old
// rows.
TEST_F(FullDiskTest, AnImportThatFillsTheDiskIsRefusedAndTheOldRowsKept)
{
    const QString prepared = PreparedDatabase();
    const qint64 size = QFileInfo(prepared).size();
    TSizedTmpfs disk(FDir.FilePath("disk"), 2 * size + 8 * MiB);
    ASSERT_TRUE(disk.SkipReason().isEmpty()) << disk.SkipReason().toStdString();
    const QString database = disk.Path() + "study.fdb";
    ASSERT_TRUE(QFile::copy(prepared, database));
    const QByteArray before = FileHash(database);
    // About 200,000 rows: more than the 8 MiB the working copy leaves free.
    const QString weather = FDir.WriteFile("weather.txt", DailyWeather(200000));

    // The user's data folder, which holds the working copies, on the small disk too.
    const TScopedEnv data("XDG_DATA_HOME", QFile::encodeName(disk.Path() + "data"));
    const TCliResult import =
        CliWithTmpDir(disk.Path() + "tmp", {"--database", database, "import", "daily", weather});
    EXPECT_EQ(import.Code, 2) << "a refused import (1), then a refused close";
    EXPECT_TRUE(import.Out.isEmpty()) << import.Out.toStdString();
    EXPECT_TRUE(import.Err.contains("No space left on device")) << import.Err.toStdString();
    EXPECT_TRUE(import.Err.contains("free disk space")) << import.Err.toStdString();
    EXPECT_EQ(FileHash(database), before) << "the original changed";
    const TBusyFileContent busy = ReadBusyFile(BusyFilePath(database));
    EXPECT_TRUE(QFileInfo::exists(busy.WorkingCopy)) << busy.WorkingCopy.toStdString();

    ASSERT_TRUE(disk.Resize(4 * size));
    EXPECT_EQ(SqlFirstColumn(database, {StationDates}), QStringList{"1990-01-01"});
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(database)));
    EXPECT_FALSE(QFileInfo::exists(busy.WorkingCopy)) << "the working copy, once home";
}

// A run folder on a disk that fills, while the input files are written or while the kernel writes its
// outputs: the Calculate is refused with the system's reason, or the run is recorded as failed with
// it; either way its results are not available and it stays selected for the next Calculate.
TEST_F(FullDiskTest, ARunFolderThatFillsUpLeavesTheRunFailedOrNotAvailable)
{
    CopyTemplate(FDatabase);
    const int runID = AddShortRuns(FDatabase, 1).value(0);
    const QString run = QString::number(runID);
    ASSERT_EQ(Cli(OnDatabase({"select", run})).Code, 0);
    // A first calculation on the ordinary disk tells what the run folder needs.
    const TCliResult roomy = Cli(OnDatabase({"calculate"}));
    ASSERT_EQ(roomy.Code, 0) << roomy.Err.toStdString();
    const QString runDir = RunDirPath(FDatabase, runID);
    const QStringList outputs{run + ".out", run + ".sum", run + ".LOG"};
    qint64 inputBytes = 0, outputBytes = 0;
    constexpr qint64 Page = 4096;
    for (const QFileInfo &file : QDir(runDir).entryInfoList(QDir::Files)) {
        const qint64 pages = (file.size() + Page - 1) / Page * Page;
        (outputs.contains(file.fileName()) ? outputBytes : inputBytes) += pages;
    }
    ASSERT_GE(inputBytes, 2 * Page);
    ASSERT_GE(outputBytes, 2 * Page);

    const struct {
        const char *Stage;
        qint64 Room;
        int Code;
        const char *Results;
        bool ReasonInRow;
    } stages[] = {
        {"input files", Page, 2, "NotAvailable", false},
        {"kernel outputs", inputBytes + Page, 1, "Error", true},
    };
    for (const auto &stage : stages) {
        SCOPED_TRACE(stage.Stage);
        ASSERT_TRUE(QDir(runDir).removeRecursively());
        ASSERT_EQ(Cli(OnDatabase({"select", run})).Code, 0);
        TSizedTmpfs disk(runDir, stage.Room);
        ASSERT_TRUE(disk.SkipReason().isEmpty()) << disk.SkipReason().toStdString();

        const TCliResult full = Cli(OnDatabase({"calculate"}));
        EXPECT_EQ(full.Code, stage.Code) << full.Err.toStdString();
        const QStringList row = Runs().value(runID);
        EXPECT_EQ(row.mid(3), (QStringList{stage.Results, stage.Results, "No"}))
            << row.join(' ').toStdString();
        EXPECT_EQ(row.value(1), "Yes") << "selected for the next Calculate";
        const QString error =
            SqlFirstColumn(FDatabase, {"SELECT MODELERRORTEXT FROM RUNS WHERE RUNID = " + run}).value(0);
        const QString reason = stage.ReasonInRow ? error : full.Err;
        EXPECT_TRUE(reason.contains("No space left on device")) << reason.toStdString();
        if (stage.ReasonInRow) {
            EXPECT_EQ(full.OutLines().value(full.OutLines().size() - 1), "0 passed, 1 failed")
                << full.Out.toStdString();
        }
        const TCliResult report = Cli(OnDatabase({"report", run, "--html", FDir.FilePath("report.htm")}));
        EXPECT_NE(report.Code, 0);
    }
}

// A working copy whose copy back finds the database's disk full: the program says so and does not
// end as done, the original file is untouched and nothing partial lies beside it, and the working
// copy outlives the program, so that the next open, with space freed, brings the work home.
TEST_F(FullDiskTest, ACopyBackThatCannotCompleteLeavesTheOriginalAndKeepsTheWork)
{
    const QString prepared = PreparedDatabase();
    // Room for the original and the new file beside it, but filled.
    TSizedTmpfs disk(FDir.FilePath("disk"), 2 * QFileInfo(prepared).size() + 16 * MiB);
    ASSERT_TRUE(disk.SkipReason().isEmpty()) << disk.SkipReason().toStdString();
    const QString database = disk.Path() + "study.fdb";
    ASSERT_TRUE(QFile::copy(prepared, database));
    ASSERT_TRUE(disk.FillLeaving(MiB));
    const QByteArray before = FileHash(database);
    const QString weather = FDir.WriteFile("weather.txt", "'Full Station' 5 2 2002 1 2 3 4 5 6 7\r\n"
                                                          "'Full Station' 6 2 2002 1 2 3 4 5 6 7\r\n");

    const QString tmpDir = FDir.FilePath("tmp");
    const TCliResult import = CliWithTmpDir(tmpDir, {"--database", database, "import", "daily", weather});
    EXPECT_EQ(import.Code, 2) << "the import's work is not in the database file";
    EXPECT_EQ(import.Out, "Imported: 2 record(s)\n");
    EXPECT_TRUE(import.Err.contains("No space left on device")) << import.Err.toStdString();
    EXPECT_TRUE(import.Err.contains("open the database again to resume")) << import.Err.toStdString();
    EXPECT_EQ(FileHash(database), before) << "the original changed";
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files, QDir::Name),
              QStringList({"filler", "study.busy", "study.fdb"}));
    const TBusyFileContent busy = ReadBusyFile(BusyFilePath(database));
    EXPECT_TRUE(busy.WorkingCopy.contains("/traxovados/working-copies/")) << busy.WorkingCopy.toStdString();
    EXPECT_TRUE(QFileInfo::exists(busy.WorkingCopy)) << "the program's exit took the working copy";

    ASSERT_TRUE(QFile::remove(disk.Path() + "filler"));
    EXPECT_EQ(SqlFirstColumn(database, {StationDates}), QStringList({"2002-02-05", "2002-02-06"}));
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(database)));
    EXPECT_FALSE(QFileInfo::exists(busy.WorkingCopy)) << "the working copy, once home";
    // Now in the database file itself, opened anew.
    EXPECT_EQ(SqlFirstColumn(database, {StationDates}), QStringList({"2002-02-05", "2002-02-06"}));
}
