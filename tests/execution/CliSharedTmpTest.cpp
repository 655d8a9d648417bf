// traxovados-cli in a shared, sticky temporary folder (TMPDIR, no XDG_RUNTIME_DIR) where someone else
// has planted links: every command that makes pages, copies or scratch files keeps them inside folders
// it made itself under names nobody could predict, so no link is ever followed; a killed run's folder
// goes at the next start while its working copy stays for the next open; a link at the engine's lock
// folder is refused.

#include "CliFixture.h"
#include "CliShortRuns.h"
#include "ScopedEnv.h"
#include "ShmDir.h"
#include "TempFiles.h"
#include "TervasExamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The names made directly in a folder while it is watched, read from inotify, so that even a file a
// child process creates and removes again is seen.
class TFolderCreations
{
public:
    explicit TFolderCreations(const QString &aFolder) : FHandle(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(
            ::inotify_add_watch(FHandle, QFile::encodeName(aFolder).constData(), IN_CREATE | IN_MOVED_TO), 0);
    }
    ~TFolderCreations() { ::close(FHandle); }
    TFolderCreations(const TFolderCreations &) = delete;
    TFolderCreations &operator=(const TFolderCreations &) = delete;

    // Every name made so far.
    QStringList Names()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t got; (got = ::read(FHandle, buffer, sizeof buffer)) > 0;)
            for (char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                FNames << (event->mask & IN_Q_OVERFLOW ? QStringLiteral("<events lost>")
                                                       : QFile::decodeName(event->name));
                at += sizeof(inotify_event) + event->len;
            }
        return FNames;
    }

private:
    int FHandle;
    QStringList FNames;
};

// A folder the program made itself with mkdtemp: its private one or a kept one for a working copy.
bool IsOwnUnpredictableFolder(const QString &aName)
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(QStringLiteral("traxovados-(\\d+|kept)-[A-Za-z0-9]{6}")));
    return name.match(aName).hasMatch();
}

} // namespace

class CliSharedTmpTest : public CliFixture
{
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        FShared = FDir.MakeDir("shared");
        ASSERT_EQ(::chmod(QFile::encodeName(FShared).constData(), 01777), 0);
        FDatabase = FShm.FilePath("study.fdb");
    }

    // The program with the shared folder as its temporary path, where it makes its engine lock folder too.
    TCliResult SharedCli(const QStringList &aArguments)
    {
        const TScopedEnv tmpdir("TMPDIR", QFile::encodeName(FShared));
        const TScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
        const TScopedEnv lock("FIREBIRD_LOCK", std::nullopt);
        return Cli(aArguments);
    }
    QString LockFolderName() const { return QStringLiteral("traxovados-firebird-%1").arg(::getuid()); }

    // A link in the shared folder at aName to a file of someone else's; returns the target.
    QString PlantLink(const QString &aName)
    {
        const QString target = FDir.WriteFile("victim/" + aName, "precious " + aName.toLatin1());
        EXPECT_TRUE(QFile::link(target, FShared + aName));
        return target;
    }

    // The names in the shared folder, sorted.
    QStringList SharedEntries() const
    {
        QStringList entries =
            QDir(FShared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        entries.sort();
        return entries;
    }

    // A database on tmpfs, which counts as not fixed: the program works on a copy in its temporary folder.
    TShmDir FShm;
    QString FShared;
};

TEST_F(CliSharedTmpTest, EveryCommandKeepsItsFilesInFoldersOfItsOwnAndNoLinkIsFollowed)
{
    const QStringList names{"TRAXOVADOS_TraxoReport.htm", "TRAXOVADOS_ProjectSummary.htm",
                            "traxovados-cli_Tmp_0000000001.fdb", "traxovados-cli_Tmp_0000000001.csv",
                            "traxovados-cli_Tmp_0000000001"};
    QStringList targets;
    for (const QString &name : names)
        targets << PlantLink(name);
    GetTmpDir(); // this process's own folder lies elsewhere, made before the watch starts
    TFolderCreations created(FShared);

    ASSERT_EQ(SharedCli({"create-database", FDatabase}).Code, 0);
    const QString run = QString::number(AddShortRuns(FDatabase, 1).value(0));
    const QString out = FDir.MakeDir("out");
    const QList<QStringList> commands{
        {"select", run},
        {"calculate"},
        {"report", run, "--html", out + "report.htm"},
        {"summary", "--project", "1", "--csv", out + "summary.csv", "--html", out + "summary.htm"},
        {"graph", run, "traxo_waterbal", "--png", out + "waterbal.png"},
        {"input-file", run},
        {"archive", run, out},
        {"wizard", "soil-exposure", TervasExamplePath(TervasParentExample), "--relative", "emergence", "0"},
    };
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const TCliResult result = SharedCli(OnDatabase(command));
        EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
    }

    const QStringList made = created.Names();
    EXPECT_TRUE(std::any_of(made.cbegin(), made.cend(),
                            [](const QString &aName) { return aName.startsWith("traxovados-kept-"); }))
        << "the working copies' folders: " << made.join(' ').toStdString();
    for (const QString &name : made)
        EXPECT_TRUE(IsOwnUnpredictableFolder(name) || name == LockFolderName()) << name.toStdString();
    // The one fixed name: the user's own folder, closed to others.
    struct stat lock {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(FShared + LockFolderName()).constData(), &lock), 0);
    EXPECT_TRUE(S_ISDIR(lock.st_mode));
    EXPECT_EQ(lock.st_mode & 0777, 0700u);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(ReadFileBytes(targets[i]), "precious " + names[i].toLatin1());
        EXPECT_TRUE(QFileInfo(FShared + names[i]).isSymLink());
    }
    QStringList expected = names + QStringList{LockFolderName()};
    expected.sort();
    EXPECT_EQ(SharedEntries().join(' ').toStdString(), expected.join(' ').toStdString())
        << "every other folder of the program went at its end";
}

// kill -9 while the kernel runs: the private folder (with the engine's folder in it) stays behind until
// the next start removes it; the working copy's kept folder is not swept but taken over and brought home.
TEST_F(CliSharedTmpTest, AKilledRunsFolderGoesAtTheNextStartAndItsWorkingCopyIsTakenOver)
{
    ASSERT_EQ(SharedCli({"create-database", FDatabase}).Code, 0);
    const int runID = AddShortRuns(FDatabase, 1).value(0);
    ASSERT_EQ(SharedCli(OnDatabase({"select", "--all"})).Code, 0);
    const QString started = FDir.FilePath("kernel.started");
    const QString kernel = FDir.WriteFile(
        "kernel.sh", QStringLiteral("#!/bin/sh\ntouch '%1'\nexec sleep 60\n").arg(started).toUtf8());
    QFile::setPermissions(kernel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess calculate;
    {
        const TScopedEnv tmpdir("TMPDIR", QFile::encodeName(FShared));
        const TScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
        const TScopedEnv lock("FIREBIRD_LOCK", std::nullopt);
        Start(calculate, OnDatabase({"calculate", "--kernel", kernel}));
    }
    for (int wait = 0; wait < 600 && !QFileInfo::exists(started); ++wait)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(started)) << "the kernel started";
    const qint64 pid = calculate.processId();
    ::kill(pid_t(pid), SIGKILL);
    calculate.waitForFinished();

    const QString dead = QStringLiteral("traxovados-%1-").arg(pid);
    // Sorted: the private folder's digits before the lock folder's and the kept folder's letters.
    const QStringList left = SharedEntries();
    ASSERT_EQ(left.size(), 3) << left.join(' ').toStdString();
    EXPECT_TRUE(left[0].startsWith(dead)) << left[0].toStdString();
    EXPECT_EQ(left[1], LockFolderName());
    EXPECT_TRUE(left[2].startsWith("traxovados-kept-")) << left[2].toStdString();
    EXPECT_FALSE(QDir(FShared + left[0]).entryList({"traxovados-cli_Tmp_*"}, QDir::Dirs).isEmpty())
        << "the engine's folder inside the private one";

    const TCliResult runs = SharedCli(OnDatabase({"runs"}));
    EXPECT_EQ(runs.Code, 0) << runs.Err.toStdString();
    EXPECT_TRUE(runs.Out.contains(QStringLiteral("\n%1\tYes\t").arg(runID))) << runs.Out.toStdString();
    EXPECT_EQ(SharedEntries(), QStringList{LockFolderName()}) << SharedEntries().join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(FShm.FilePath("study.busy")));
}

// The engine's lock folder has a fixed name, as every process of the user must find the same one; a link
// planted there by someone else is refused and the folder it points at is left alone.
TEST_F(CliSharedTmpTest, ALinkAtTheEnginesLockFolderIsRefused)
{
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QString theirs = FDir.MakeDir("theirs");
    ASSERT_TRUE(QFile::link(theirs, FShared + LockFolderName()));

    const TCliResult projects = SharedCli(OnDatabase({"projects"}));
    EXPECT_EQ(projects.Code, 2);
    EXPECT_TRUE(projects.Err.contains("is not a folder of yours")) << projects.Err.toStdString();
    EXPECT_TRUE(QDir(theirs).isEmpty());
}
