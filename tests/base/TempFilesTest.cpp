// The temporary folder with its fallbacks, temporary file names and the
// environment's temporary folder. Each test points TMPDIR and HOME at folders
// of its own and forgets the chosen folder before and after.
#include "TempFiles.h"
#include "ExpectError.h"
#include "ScopedEnv.h"
#include "SpecialPathUtils.h"
#include "TempDir.h"
#include "TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

class TempFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetTmpDirCache(); }
    void TearDown() override { ResetTmpDirCache(); }

    TTempDir FRoot;
    TScopedEnv FHome{"HOME", FRoot.FilePath(QStringLiteral("home")).toLocal8Bit()};
    TScopedEnv FCache{"XDG_CACHE_HOME", std::nullopt};
};

} // namespace

TEST_F(TempFilesTest, SystemTemporaryPathComesFirst)
{
    const QString system = FRoot.MakeDir(QStringLiteral("systmp"));
    FRoot.MakeDir(QStringLiteral("home/Documents"));
    TScopedEnv tmpdir("TMPDIR", system.toLocal8Bit());
    EXPECT_EQ(GetTmpDir(), QDir(system).canonicalPath() + QLatin1Char('/'));
    // The probe file is gone again.
    EXPECT_TRUE(QDir(system).isEmpty());
}

TEST_F(TempFilesTest, MissingTemporaryPathFallsBackInOrder)
{
    // As root every folder accepts files, so a missing folder stands for an unusable one.
    TScopedEnv tmpdir("TMPDIR", FRoot.FilePath(QStringLiteral("missing")).toLocal8Bit());
    const QString cache = FRoot.MakeDir(QStringLiteral("home/.cache"));
    EXPECT_EQ(GetTmpDir(), cache);

    ResetTmpDirCache();
    const QString desktop = FRoot.MakeDir(QStringLiteral("home/Desktop"));
    EXPECT_EQ(GetTmpDir(), desktop);

    ResetTmpDirCache();
    const QString documents = FRoot.MakeDir(QStringLiteral("home/Documents"));
    EXPECT_EQ(GetTmpDir(), documents);

    // Chosen once: a better folder appearing later changes nothing until reset.
    const QString system = FRoot.MakeDir(QStringLiteral("missing"));
    EXPECT_EQ(GetTmpDir(), documents);
    ResetTmpDirCache();
    EXPECT_EQ(GetTmpDir(), QDir(system).canonicalPath() + QLatin1Char('/'));
}

TEST_F(TempFilesTest, NoUsableFolderIsAnErrorAndIsNotRemembered)
{
    TScopedEnv tmpdir("TMPDIR", FRoot.FilePath(QStringLiteral("missing")).toLocal8Bit());
    EXPECT_TRUE(ThrowsWithMessage([] { GetTmpDir(); }, QStringLiteral("TEMP-folder cannot be determined")));
    const QString documents = FRoot.MakeDir(QStringLiteral("home/Documents"));
    EXPECT_EQ(GetTmpDir(), documents);
}

TEST_F(TempFilesTest, TemporaryFileNames)
{
    const QString system = FRoot.MakeDir(QStringLiteral("systmp"));
    TScopedEnv tmpdir("TMPDIR", system.toLocal8Bit());
    const QString program = RemoveExtension(QFileInfo(ApplicationExePath()).fileName());
    const struct {
        QString Ext;
        QString Ending;
    } cases[] = {{QString(), QStringLiteral(".tmp")},
                 {QStringLiteral("csv"), QStringLiteral(".csv")},
                 {QStringLiteral(".csv"), QStringLiteral(".csv")},
                 {QStringLiteral(".fdb"), QStringLiteral(".fdb")}};
    for (const auto &c : cases) {
        const QString path = GetTmpFilePath(c.Ext);
        const QRegularExpression form(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(GetTmpDir() + program + QStringLiteral("_Tmp_")) +
            QStringLiteral("(\\d{10})") + QRegularExpression::escape(c.Ending)));
        const QRegularExpressionMatch match = form.match(path);
        ASSERT_TRUE(match.hasMatch()) << path.toStdString();
        const qlonglong number = match.captured(1).toLongLong();
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 2000000000);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_NE(GetTmpFilePath(), GetTmpFilePath());
}

TEST_F(TempFilesTest, ShellFoldersAndTheProbe)
{
    EXPECT_EQ(GetShellFolderPath(CSIDL_PERSONAL), FRoot.FilePath(QStringLiteral("home/Documents")));
    EXPECT_EQ(GetShellFolderPath(CSIDL_DESKTOPDIRECTORY), FRoot.FilePath(QStringLiteral("home/Desktop")));
    EXPECT_EQ(GetShellFolderPath(CSIDL_INTERNET_CACHE), FRoot.FilePath(QStringLiteral("home/.cache")));
    EXPECT_EQ(GetShellFolderPath(99), QString());
    EXPECT_TRUE(CanCreateTempFile(FRoot.Path()));
    EXPECT_TRUE(QDir(FRoot.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(CanCreateTempFile(FRoot.FilePath(QStringLiteral("missing"))));
}

TEST_F(TempFilesTest, EnvironmentTemporaryFolder)
{
    TScopedEnv tmp("TMP", QByteArray("/data/tmp"));
    TScopedEnv temp("TEMP", QByteArray("/data/temp/"));
    TScopedEnv tmpdir("TMPDIR", QByteArray("/data/tmpdir"));
    EXPECT_EQ(GetEnvTempDir(), QStringLiteral("/data/tmp/"));
    {
        TScopedEnv noTmp("TMP", std::nullopt);
        EXPECT_EQ(GetEnvTempDir(), QStringLiteral("/data/temp/"));
        TScopedEnv noTemp("TEMP", std::nullopt);
        EXPECT_EQ(GetEnvTempDir(), QStringLiteral("/data/tmpdir/"));
        TScopedEnv noTmpdir("TMPDIR", std::nullopt);
        EXPECT_EQ(GetEnvTempDir(), ApplicationDir());
    }
}
