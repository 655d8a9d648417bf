// The programs' paths beside the running program and the graph program's colour set.

#include "ExecutablePaths.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ExecutablePathsTest, PathJoinAddsOneDelimiter)
{
    EXPECT_EQ(PathJoin("/a/b", "c.txt"), "/a/b/c.txt");
    EXPECT_EQ(PathJoin("/a/b/", "c.txt"), "/a/b/c.txt");
}

TEST(ExecutablePathsTest, ProgramsLieInTheProgramsFolder)
{
    const QString dir = QCoreApplication::applicationDirPath();
    EXPECT_EQ(ProgramDir(), dir);
    EXPECT_EQ(KernelExePath(), dir + "/vadosmodel");
    EXPECT_EQ(ViewerExePath(), dir + "/sdwin32");
    // The graph folder is a sibling of the program folder and ends in a slash: for /s/bin it is
    // /s/XYVados/.
    EXPECT_EQ(XYVadosDir(), QFileInfo(dir).absolutePath() + "/XYVados/");
}

TEST(ExecutablePathsTest, EnsureXYColorSetCopiesOnlyWhenMissing)
{
    // The test program's own XYVados folder beside its folder may hold no colour set; make one.
    const QString source = XYVadosDir() + "XYCOLOR.SET";
    // Both flags are taken before anything is made, because the cleanup at the end removes only
    // what this test added.
    const bool created = !QFileInfo::exists(source);
    const bool dirCreated = !QFileInfo::exists(XYVadosDir());
    if (created) {
        TTempDir empty;
        EnsureXYColorSet(empty.Path()); // nothing to copy from: nothing happens
        EXPECT_TRUE(QDir(empty.Path()).entryList(QDir::Files).isEmpty());
        ASSERT_TRUE(QDir().mkpath(XYVadosDir()));
        // The file closes at the end of this block, so its bytes are on disk before
        // EnsureXYColorSet copies them below.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("colours");
    }
    TTempDir dir;
    EnsureXYColorSet(dir.Path());
    EXPECT_EQ(ReadFileBytes(dir.FilePath("XYCOLOR.SET")), ReadFileBytes(source));

    TTempDir own;
    own.WriteFile("xycolor.set", "mine");
    EnsureXYColorSet(own.Path()); // any letter case counts
    // Exactly one entry shows that no XYCOLOR.SET was added beside the lower-case file, which a
    // case-sensitive file system would allow.
    EXPECT_EQ(QDir(own.Path()).entryList(QDir::Files), QStringList{"xycolor.set"});
    EXPECT_EQ(ReadFileBytes(own.FilePath("xycolor.set")), "mine");
    if (created)
        QFile::remove(source);
    // QDir::rmdir removes only an empty folder, so the file has to go first.
    if (dirCreated)
        QDir().rmdir(XYVadosDir());
}

TEST(ExecutablePathsTest, EnsureXYColorSetTakesTheGraphProgramFolderGiven)
{
    TTempDir dir;
    const QString program = dir.MakeDir("XYVados");
    dir.WriteFile("XYVados/XYCOLOR.SET", "series 1 #000000 solid 1\n");
    const QString fresh = dir.MakeDir("run1");
    // The second argument replaces the default source folder, so this test never touches the one
    // beside the test program.
    EnsureXYColorSet(fresh, program);
    EXPECT_EQ(ReadFileBytes(fresh + "XYCOLOR.SET"), "series 1 #000000 solid 1\n");

    const QString own = dir.MakeDir("run2");
    dir.WriteFile("run2/xycolor.set", "mine");
    EnsureXYColorSet(own, program); // the user's own settings stay, whatever their letter case
    EXPECT_EQ(QDir(own).entryList(QDir::Files), QStringList{"xycolor.set"});
    EXPECT_EQ(ReadFileBytes(own + "xycolor.set"), "mine");

    const QString none = dir.MakeDir("run3");
    // The source folder exists but holds no colour set, so the run folder stays empty and no error
    // is raised.
    EnsureXYColorSet(none, dir.MakeDir("empty"));
    EXPECT_TRUE(QDir(none).entryList(QDir::Files).isEmpty());
}
