// The private temporary folder with its fallbacks and the removal of stale
// ones, temporary file names and the environment's temporary folder. Each test
// points TMPDIR and HOME at folders of its own, unsets XDG_RUNTIME_DIR, and
// removes the private folder before and after.
#include "TempFiles.h"
#include "ExpectError.h"
#include "FileUtils.h"
#include "ScopedEnv.h"
#include "SpecialPathUtils.h"
#include "TempDir.h"
#include "TextUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

class TempFilesTest : public ::testing::Test
{
protected:
    // The private folder is remembered for the whole process, so without this a test would get the
    // folder an earlier test made under another TMPDIR.
    void SetUp() override { RemoveTmpDir(); }
    void TearDown() override { RemoveTmpDir(); }

    // The folder GetTmpDir made its private folder in, ending in "/".
    static QString ParentOfTmpDir()
    {
        // GetTmpDir makes the folder if there is none yet. Its closing "/" must go first: for
        // "/a/b/" QFileInfo takes "/a/b" as the parent, for "/a/b" it takes "/a".
        return QFileInfo(ExcludeTrailingPathDelimiter(GetTmpDir())).absolutePath() + QLatin1Char('/');
    }
    // Resolves symbolic links, for comparison with a parent that came from an environment
    // variable. The folder must exist, as canonicalPath is empty for a missing one.
    static QString Canonical(const QString &aDir) { return QDir(aDir).canonicalPath() + QLatin1Char('/'); }

    // Declared before FHome, whose initializer uses it; members are destroyed in reverse order, so
    // the folder outlives the variables that point into it.
    TTempDir FRoot;
    TScopedEnv FHome{"HOME", FRoot.FilePath(QStringLiteral("home")).toLocal8Bit()};
    // Unset so that the cache folder is looked for as .cache under the test's HOME, not in the
    // real user's cache.
    TScopedEnv FCache{"XDG_CACHE_HOME", std::nullopt};
    TScopedEnv FRuntime{"XDG_RUNTIME_DIR", std::nullopt};
};

} // namespace

// The private folder: in the system's temporary path, named by the process, open to its owner only,
// made once and removed with its contents.
TEST_F(TempFilesTest, PrivateFolderInTheSystemTemporaryPath)
{
    const QString system = FRoot.MakeDir(QStringLiteral("systmp"));
    // A usable fallback, so the result shows that the system's temporary path is preferred and not
    // just the one folder left.
    FRoot.MakeDir(QStringLiteral("home/Documents"));
    TScopedEnv tmpdir("TMPDIR", system.toLocal8Bit());
    const QString dir = GetTmpDir();
    EXPECT_EQ(ParentOfTmpDir(), Canonical(system));
    EXPECT_TRUE(QFileInfo(ExcludeTrailingPathDelimiter(dir))
                    .fileName()
                    .startsWith(QStringLiteral("traxovados-%1-").arg(QCoreApplication::applicationPid())))
        << dir.toStdString();
    struct stat status {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(dir).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask drops the file type bits and leaves the permissions; 0700 gives the owner full
    // access and group and others none.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(GetTmpDir(), dir) << "made once";

    // A file two levels down makes the removal prove that it is recursive, since a plain rmdir
    // fails on a folder with contents.
    FRoot.WriteFile(QStringLiteral("systmp/") + QFileInfo(ExcludeTrailingPathDelimiter(dir)).fileName() +
                        QStringLiteral("/sub/page.htm"),
                    "x");
    RemoveTmpDir();
    EXPECT_FALSE(QFileInfo::exists(dir));
    EXPECT_NE(GetTmpDir(), dir) << "a new one after removal";
}

// Both the runtime folder and TMPDIR are usable here, so the parent found shows which of them
// wins.
TEST_F(TempFilesTest, TheUsersRuntimeFolderComesFirst)
{
    const QString runtime = FRoot.MakeDir(QStringLiteral("run/user"));
    TScopedEnv xdg("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    TScopedEnv tmpdir("TMPDIR", FRoot.MakeDir(QStringLiteral("systmp")).toLocal8Bit());
    EXPECT_EQ(ParentOfTmpDir(), Canonical(runtime));
}

// The fallbacks are created from the least to the most preferred and earlier ones stay in place,
// so each new result proves precedence: .cache alone, then Desktop over .cache, then Documents
// over both.
TEST_F(TempFilesTest, MissingTemporaryPathFallsBackInOrder)
{
    // As root every folder accepts files, so a missing folder stands for an unusable one.
    TScopedEnv tmpdir("TMPDIR", FRoot.FilePath(QStringLiteral("missing")).toLocal8Bit());
    const QString cache = FRoot.MakeDir(QStringLiteral("home/.cache"));
    EXPECT_EQ(ParentOfTmpDir(), cache);

    // Forgets the folder made under .cache; otherwise the next call would return it again and
    // Desktop would not be tried.
    RemoveTmpDir();
    const QString desktop = FRoot.MakeDir(QStringLiteral("home/Desktop"));
    EXPECT_EQ(ParentOfTmpDir(), desktop);

    RemoveTmpDir();
    const QString documents = FRoot.MakeDir(QStringLiteral("home/Documents"));
    EXPECT_EQ(ParentOfTmpDir(), documents);

    // Made once: a better folder appearing later changes nothing until the folder is removed.
    const QString system = FRoot.MakeDir(QStringLiteral("missing"));
    EXPECT_EQ(ParentOfTmpDir(), documents);
    RemoveTmpDir();
    // TMPDIR now names an existing folder and wins although all three fallbacks are still there.
    EXPECT_EQ(ParentOfTmpDir(), Canonical(system));
}

// Neither TMPDIR nor a folder under HOME exists at first. Once Documents appears, the next call
// succeeds without a RemoveTmpDir in between, so the failure left no state behind.
TEST_F(TempFilesTest, NoUsableFolderIsAnErrorAndIsNotRemembered)
{
    TScopedEnv tmpdir("TMPDIR", FRoot.FilePath(QStringLiteral("missing")).toLocal8Bit());
    EXPECT_TRUE(ThrowsWithMessage([] { GetTmpDir(); }, QStringLiteral("TEMP-folder cannot be determined")));
    const QString documents = FRoot.MakeDir(QStringLiteral("home/Documents"));
    EXPECT_EQ(ParentOfTmpDir(), documents);
}

// At start the folders of processes that ended (killed, say) go; those of running processes, other
// names and links stay.
TEST_F(TempFilesTest, StaleFoldersOfEndedProcessesAreRemovedAtStart)
{
    const QString system = FRoot.MakeDir(QStringLiteral("systmp"));
    TScopedEnv tmpdir("TMPDIR", system.toLocal8Bit());
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    QProcess running;
    // Its id must belong to a running process while the sweep looks at the folders; the 60 seconds
    // are just an upper bound, as the test kills it at the end.
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    const QString dead = QStringLiteral("traxovados-%1-Ab12Cd").arg(ended.processId());
    const QString live = QStringLiteral("traxovados-%1-Ef34Gh").arg(running.processId());
    FRoot.WriteFile(QStringLiteral("systmp/") + dead + QStringLiteral("/traxovados-cli_Tmp_0000000001/x"),
                    "x");
    FRoot.MakeDir(QStringLiteral("systmp/") + live);
    // Shares the prefix but has a word where the process id would stand, so the sweep must leave
    // it.
    FRoot.MakeDir(QStringLiteral("systmp/traxovados-firebird-0"));
    // The link's target lies outside the swept folder, and its file shows afterwards whether the
    // sweep followed the link and deleted what it points to.
    const QString target = FRoot.MakeDir(QStringLiteral("elsewhere"));
    FRoot.WriteFile(QStringLiteral("elsewhere/keep"), "keep");
    const QString link = QStringLiteral("traxovados-%1-Ij56Kl").arg(ended.processId());
    ASSERT_TRUE(QFile::link(ExcludeTrailingPathDelimiter(target), system + link));

    {
        // The constructor does the sweep, so the folders must be in place before this line; the
        // destructor removes the program's own folder.
        const TProgramTmpDirScope start;
        EXPECT_FALSE(QFileInfo::exists(system + dead));
        EXPECT_TRUE(QFileInfo(system + live).isDir());
        EXPECT_TRUE(QFileInfo(system + QStringLiteral("traxovados-firebird-0")).isDir());
        EXPECT_TRUE(QFileInfo(system + link).isSymLink());
        EXPECT_EQ(ReadFileBytes(target + QStringLiteral("keep")), QByteArray("keep"));
        // Makes the program's own folder, so that the end of the scope has something to remove.
        GetTmpDir();
    }
    // The three left are the running process's folder, the firebird one and the link; a fourth
    // would be the program's own.
    EXPECT_EQ(QDir(system).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 3)
        << "the program's own folder went at its end";
    // Ended and waited for here because QProcess warns when it is destroyed while its process
    // still runs.
    running.kill();
    running.waitForFinished();
}

// A kept folder lies beside the private one and outlives both the program's end and the sweep of a
// later start; deleting its file takes the folder along.
TEST_F(TempFilesTest, AKeptFolderOutlivesTheProgramUntilItsFileIsDeleted)
{
    const QString system = FRoot.MakeDir(QStringLiteral("systmp"));
    TScopedEnv tmpdir("TMPDIR", system.toLocal8Bit());
    // Declared outside the scopes because both paths are checked after the first program scope has
    // ended.
    QString kept, file;
    {
        const TProgramTmpDirScope program;
        kept = CreateKeptTmpDir();
        EXPECT_EQ(QFileInfo(ExcludeTrailingPathDelimiter(kept)).absolutePath() + QLatin1Char('/'),
                  ParentOfTmpDir());
        EXPECT_TRUE(QFileInfo(ExcludeTrailingPathDelimiter(kept))
                        .fileName()
                        .startsWith(QStringLiteral("traxovados-kept-")))
            << kept.toStdString();
        struct stat status {
        };
        ASSERT_EQ(::lstat(QFile::encodeName(kept).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        // Unlike CreateKeptTmpDir, which hands out an empty folder, this call makes a kept folder
        // and puts a copy of the given file into it under the wanted extension.
        file =
            CopyToNewKeptTmpFile(FRoot.WriteFile(QStringLiteral("work.fdb"), "work"), QStringLiteral(".fdb"));
        EXPECT_TRUE(file.endsWith(QStringLiteral(".fdb"))) << file.toStdString();
        EXPECT_NE(QFileInfo(file).absolutePath() + QLatin1Char('/'), kept) << "a folder of its own";
    }
    {
        // A second scope stands for the next start and runs the sweep again with the kept folders
        // in its way.
        const TProgramTmpDirScope nextStart;
        EXPECT_EQ(ReadFileBytes(file), QByteArray("work"));
    }
    EXPECT_EQ(RemoveKeptTmpFile(file), 0);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath()));
    EXPECT_TRUE(QFileInfo(kept).isDir()) << "another kept folder, with its own file to come, stays";
    // The result is an errno value, 0 for success; the file is already gone, so a second removal
    // reports ENOENT.
    EXPECT_EQ(RemoveKeptTmpFile(file), ENOENT);
}

TEST_F(TempFilesTest, TemporaryFileNames)
{
    const QString system = FRoot.MakeDir(QStringLiteral("systmp"));
    TScopedEnv tmpdir("TMPDIR", system.toLocal8Bit());
    // Taken from the running executable, since the file names start with the program's name and
    // here that is the test binary.
    const QString program = RemoveExtension(QFileInfo(ApplicationExePath()).fileName());
    // No extension gives ".tmp", and "csv" and ".csv" end alike: the dot is added when missing and
    // not doubled.
    const struct {
        QString Ext;
        QString Ending;
    } cases[] = {{QString(), QStringLiteral(".tmp")},
                 {QStringLiteral("csv"), QStringLiteral(".csv")},
                 {QStringLiteral(".csv"), QStringLiteral(".csv")},
                 {QStringLiteral(".fdb"), QStringLiteral(".fdb")}};
    for (const auto &c : cases) {
        const QString path = GetTmpFilePath(c.Ext);
        // The folder and program name are escaped because a "." in them would match any character;
        // anchoring makes the pattern cover the whole path.
        const QRegularExpression form(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(GetTmpDir() + program + QStringLiteral("_Tmp_")) +
            QStringLiteral("(\\d{10})") + QRegularExpression::escape(c.Ending)));
        const QRegularExpressionMatch match = form.match(path);
        ASSERT_TRUE(match.hasMatch()) << path.toStdString();
        // Ten digits can exceed a 32-bit int, so a number out of range is still read correctly and
        // fails the bounds below. Number 1 appears as 0000000001.
        const qlonglong number = match.captured(1).toLongLong();
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 2000000000);
        // Just a name is handed out; creating the file is left to the caller.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_NE(GetTmpFilePath(), GetTmpFilePath());
}

TEST_F(TempFilesTest, ShellFoldersAndTheProbe)
{
    // Documents and Desktop are not created in this test, so the paths come back whether or not
    // the folders exist. An unknown id, 99 below, gives an empty string.
    EXPECT_EQ(GetShellFolderPath(CSIDL_PERSONAL), FRoot.FilePath(QStringLiteral("home/Documents")));
    EXPECT_EQ(GetShellFolderPath(CSIDL_DESKTOPDIRECTORY), FRoot.FilePath(QStringLiteral("home/Desktop")));
    EXPECT_EQ(GetShellFolderPath(CSIDL_INTERNET_CACHE), FRoot.FilePath(QStringLiteral("home/.cache")));
    EXPECT_EQ(GetShellFolderPath(99), QString());
    EXPECT_TRUE(CanCreateTempFile(FRoot.Path()));
    // The probe must clean up after itself; Hidden is included so that a leftover dot file would
    // be seen too.
    EXPECT_TRUE(QDir(FRoot.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(CanCreateTempFile(FRoot.FilePath(QStringLiteral("missing"))));
}

// Checks the order TMP, TEMP, TMPDIR, then the application's folder. The paths need not exist, and
// the result ends in one "/" whether the variable had it or not.
TEST_F(TempFilesTest, EnvironmentTemporaryFolder)
{
    TScopedEnv tmp("TMP", QByteArray("/data/tmp"));
    TScopedEnv temp("TEMP", QByteArray("/data/temp/"));
    TScopedEnv tmpdir("TMPDIR", QByteArray("/data/tmpdir"));
    EXPECT_EQ(GetEnvTempDir(), QStringLiteral("/data/tmp/"));
    {
        // The unset variables pile up until the block ends, so each check sees one fewer than the
        // check before it.
        TScopedEnv noTmp("TMP", std::nullopt);
        EXPECT_EQ(GetEnvTempDir(), QStringLiteral("/data/temp/"));
        TScopedEnv noTemp("TEMP", std::nullopt);
        EXPECT_EQ(GetEnvTempDir(), QStringLiteral("/data/tmpdir/"));
        TScopedEnv noTmpdir("TMPDIR", std::nullopt);
        EXPECT_EQ(GetEnvTempDir(), ApplicationDir());
    }
}
