// Opens that must not happen, and what they leave: files the engine cannot or
// must not work on are refused with a sentence naming the file and nothing of
// theirs written, and the busy file decides between processes: created by one
// of them only, taken over when its process is gone, never while it runs.

#include "BusyFile.h"
#include "ShmDir.h"
#include "TempFiles.h"
#include "TemplateCopy.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace
{

QString OpenHelper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/traxo_db_open_helper");
}

bool WriteBytes(const QString &aPath, const QByteArray &aBytes)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(aBytes) == aBytes.size();
}

QByteArray Digest(const QString &aPath)
{
    return QCryptographicHash::hash(ReadFileBytes(aPath), QCryptographicHash::Sha256);
}

// A second process that opens aPath and keeps it open until its input closes.
class THoldingProcess
{
public:
    explicit THoldingProcess(const QString &aPath)
    {
        FProcess.start(OpenHelper(), {QStringLiteral("--hold"), aPath});
    }
    // The helper's first line: "CONNECTED" or "REFUSED".
    QString FirstLine()
    {
        while (!FProcess.canReadLine() && FProcess.state() != QProcess::NotRunning)
            FProcess.waitForReadyRead(100);
        return QString::fromLocal8Bit(FProcess.readLine()).trimmed();
    }
    QString Rest()
    {
        FProcess.waitForFinished(60000);
        return QString::fromLocal8Bit(FProcess.readAll());
    }
    void Finish()
    {
        FProcess.closeWriteChannel();
        FProcess.waitForFinished(60000);
    }
    void Kill()
    {
        ::kill(pid_t(FProcess.processId()), SIGKILL);
        FProcess.waitForFinished(60000);
    }
    QProcess FProcess;
};

class SessionRefusal : public ::testing::Test
{
protected:
    TScriptedUserInteraction FUI;
    TTempDir FDir;
    TDACDatabase FDB;
    QString FPath = FDir.FilePath(QStringLiteral("runs.fdb"));
    QString FBusy = FDir.FilePath(QStringLiteral("runs.busy"));
};

} // namespace

// The engine opens a short file as if its length were its page count, and only a later read of a lost
// page fails; a read-only file would get a busy file and then the engine's refusal.
TEST_F(SessionRefusal, FilesTheEngineMustNotWorkOnAreRefusedByNameWithNothingWritten)
{
    struct TCase {
        const char *Name;
        std::function<void(const QString &)> Make;
        QStringList Expected;
    };
    const std::vector<TCase> cases = {
        {"the first half of a template copy",
         [](const QString &aPath) {
             CopyTemplate(aPath);
             QFile file(aPath);
             ASSERT_TRUE(file.resize(file.size() / 2));
         },
         {"is truncated or damaged", "Restore it from a backup", "nothing was written to it"}},
        {"a text file",
         [](const QString &aPath) { ASSERT_TRUE(WriteBytes(aPath, "not a database\n")); },
         {"is not a database file, or it is damaged", "restore this one from a backup"}},
        {"a read-only template copy",
         [](const QString &aPath) {
             CopyTemplate(aPath);
             ASSERT_TRUE(
                 QFile::setPermissions(aPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
         },
         {"is read-only for you", "Make it writable"}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        QFile::remove(FPath);
        test.Make(FPath);
        const QByteArray before = Digest(FPath);
        const qint64 size = QFileInfo(FPath).size();
        try {
            ConnectSession(FDB, FPath);
            ADD_FAILURE() << "opened";
        } catch (const ETraxoError &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("\"%1\"").arg(FPath)))
                << error.message().toStdString();
            for (const QString &part : test.Expected)
                EXPECT_TRUE(error.message().contains(part)) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains("Check directory")) << error.message().toStdString();
        }
        EXPECT_FALSE(FDB.Connected());
        EXPECT_FALSE(QFileInfo::exists(FBusy)) << "a refused open leaves its busy file";
        EXPECT_EQ(QFileInfo(FPath).size(), size);
        EXPECT_EQ(Digest(FPath), before);
        QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Off a fixed drive the refusal comes after the working copy was made: that copy goes too.
TEST_F(SessionRefusal, ARefusedOpenOffAFixedDriveLeavesNoBusyFileAndNoWorkingCopy)
{
    TShmDir shm;
    const QString path = shm.FilePath(QStringLiteral("runs.fdb"));
    ASSERT_TRUE(WriteBytes(path, "not a database\n"));
    const QStringList copiesBefore = QDir(WorkingCopyDir()).entryList(QDir::Files);
    EXPECT_THROW(ConnectSession(FDB, path), ETraxoError);
    EXPECT_FALSE(QFileInfo::exists(shm.FilePath(QStringLiteral("runs.busy"))));
    EXPECT_EQ(QDir(WorkingCopyDir()).entryList(QDir::Files), copiesBefore);
}

TEST_F(SessionRefusal, ABusyFileWhoseProcessIsGoneIsTakenOverAndOneHeldIsRefusedAndKept)
{
    CopyTemplate(FPath);
    {
        THoldingProcess killed(FPath);
        ASSERT_EQ(killed.FirstLine(), QStringLiteral("CONNECTED"));
        killed.Kill();
    }
    ASSERT_TRUE(QFileInfo::exists(FBusy)) << "a kill leaves the busy file";
    ConnectSession(FDB, FPath);
    EXPECT_EQ(ReadBusyFile(FBusy).Owner, CurrentBusyOwner());
    FDB.Disconnect();
    EXPECT_FALSE(QFileInfo::exists(FBusy));

    THoldingProcess holder(FPath);
    ASSERT_EQ(holder.FirstLine(), QStringLiteral("CONNECTED"));
    const QByteArray held = ReadFileBytes(FBusy);
    try {
        ConnectSession(FDB, FPath);
        ADD_FAILURE() << "opened while another process holds it";
    } catch (const ETraxoError &error) {
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("The database file \"%1\" cannot be opened because it is used by another process")
                .arg(FPath)))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("its busy file \"%1\" is held").arg(FBusy)))
            << error.message().toStdString();
    }
    EXPECT_EQ(ReadFileBytes(FBusy), held) << "the holder's busy file is left alone";
    holder.Finish();
    EXPECT_FALSE(QFileInfo::exists(FBusy));
    ConnectSession(FDB, FPath);
    EXPECT_TRUE(FDB.Connected());
}

// Many processes at once on a file nobody has open: one gets in; the others are refused without
// touching its busy file, which goes only when the one that got in closes.
TEST_F(SessionRefusal, OfManyProcessesOpeningAtOnceExactlyOneGetsIn)
{
    CopyTemplate(FPath);
    std::vector<std::unique_ptr<THoldingProcess>> processes;
    for (int index = 0; index < 8; ++index)
        processes.push_back(std::make_unique<THoldingProcess>(FPath));
    int connected = -1;
    for (int index = 0; index < int(processes.size()); ++index) {
        const QString line = processes[index]->FirstLine();
        if (line == QStringLiteral("CONNECTED")) {
            EXPECT_EQ(connected, -1) << "a second process got in";
            connected = index;
        } else {
            EXPECT_EQ(line, QStringLiteral("REFUSED"));
            EXPECT_TRUE(processes[index]->Rest().contains("used by another process"));
        }
    }
    ASSERT_GE(connected, 0);
    EXPECT_EQ(ReadBusyFile(FBusy).Owner, CurrentBusyOwner())
        << "a refused process removed the holder's busy file";
    processes[connected]->Finish();
    EXPECT_FALSE(QFileInfo::exists(FBusy));
    EXPECT_TRUE(QDir(FDir.Path()).entryList({QStringLiteral("*.new")}, QDir::Files).isEmpty());
}
