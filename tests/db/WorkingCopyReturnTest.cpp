// Closing a database worked on as a copy: a copy back that fails part-way and
// a kill between the steps of the close both leave every change recoverable.

#include "WorkingCopyReturn.h"
#include "BusyFile.h"
#include "ShmDir.h"
#include "TemplateCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace
{

// Writes beyond aBytes fail (EFBIG) until the limit goes out of scope: a disk
// that fills up part-way through a copy.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t aBytes)
    {
        getrlimit(RLIMIT_FSIZE, &FBefore);
        FSignalBefore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = FBefore;
        limited.rlim_cur = aBytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FBefore);
        std::signal(SIGXFSZ, FSignalBefore);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit FBefore{};
    void (*FSignalBefore)(int) = nullptr;
};

class WorkingCopyReturn : public ::testing::Test
{
protected:
    TScriptedUserInteraction FUI;
    TTempDir FDir;
    TShmDir FShm;
};

} // namespace

TEST_F(WorkingCopyReturn, ACopyFailingPartWayKeepsTheOriginalAndTheBusyFile)
{
    const QString path = CopyTemplate(FShm.FilePath(QStringLiteral("runs.fdb")));
    const QString busy = FShm.FilePath(QStringLiteral("runs.busy"));
    const QByteArray before = ReadFileBytes(path);
    TDACDatabase db;
    ConnectSession(db, path);
    const QString copy = db.DBPath();
    ASSERT_NE(copy, path);
    AddProject(db, 31, QStringLiteral("made on the copy"));
    try {
        TFileSizeLimit diskFull(static_cast<rlim_t>(before.size() / 2));
        db.Disconnect();
        ADD_FAILURE() << "a copy back onto a full disk was reported as done";
    } catch (const ETraxoError &error) {
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Copying the working copy \"%1\" back to \"%2\" failed at \"").arg(copy, path)))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("File too large")))
            << error.message().toStdString();
    }

    EXPECT_TRUE(ReadFileBytes(path) == before) << "the original changed";
    EXPECT_EQ(ReadBusyFile(busy).WorkingCopy, copy);
    EXPECT_TRUE(QFileInfo::exists(copy));
    // No partial file is left beside the original.
    EXPECT_EQ(FShm.FileNames(), QStringList({QStringLiteral("runs.busy"), QStringLiteral("runs.fdb")}));

    // The next open resumes with the working copy, and its close brings the work home.
    TDACDatabase again;
    ConnectSession(again, path);
    EXPECT_EQ(again.DBPath(), copy);
    again.Disconnect();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(busy));
    TDACDatabase check;
    ConnectSession(check, path);
    EXPECT_EQ(ProjectDescription(check, 31), QStringLiteral("made on the copy"));
}

TEST_F(WorkingCopyReturn, AKillBetweenTheStepsLosesNothing)
{
    const QString path = FShm.FilePath(QStringLiteral("runs.fdb"));
    const QString busy = FShm.FilePath(QStringLiteral("runs.busy"));
    for (const TWorkingCopyReturnStep step :
         {TWorkingCopyReturnStep::wrsCopyFlushed, TWorkingCopyReturnStep::wrsRenamed,
          TWorkingCopyReturnStep::wrsBusyFileDeleted, TWorkingCopyReturnStep::wrsWorkingCopyDeleted}) {
        const int stepNumber = static_cast<int>(step);
        SCOPED_TRACE(stepNumber);
        CopyTemplate(path);
        const QString copy = CopyTemplate(FDir.FilePath(QStringLiteral("work%1.fdb").arg(stepNumber)));
        {
            TDACDatabase work;
            ConnectSession(work, copy);
            AddProject(work, 31, QStringLiteral("made before the kill"));
        }
        WriteBusyFile(busy, {CurrentBusyOwner(), copy});

        QProcess helper;
        helper.start(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/traxo_working_copy_return_helper"),
                     {QString::number(stepNumber), copy, path, busy});
        ASSERT_TRUE(helper.waitForFinished(60000)) << helper.errorString().toStdString();
        ASSERT_EQ(helper.exitStatus(), QProcess::CrashExit) << helper.readAllStandardError().toStdString();

        TDACDatabase reopened;
        ConnectSession(reopened, path);
        EXPECT_EQ(ProjectDescription(reopened, 31), QStringLiteral("made before the kill"));
        reopened.Disconnect();
        EXPECT_FALSE(QFileInfo::exists(busy));
        QFile::remove(copy); // left over (disk space only) by a kill after the busy file went
    }
}
