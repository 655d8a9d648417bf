// Run folder names beside the database file and the emptying of a run folder.

#include "RunFolders.h"

#include "TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(RunFoldersTest, NamesFollowTheDatabaseFile)
{
    TTempDir dir;
    const QString db = dir.FilePath("project.fdb");
    const QString runDir = RunDir(db, 123);
    EXPECT_EQ(runDir, dir.FilePath("project/123/"));
    EXPECT_TRUE(QFileInfo(runDir).isDir());
    EXPECT_EQ(InputFilePath(db, 123, false), dir.FilePath("project/123/123.qvd"));
    EXPECT_EQ(InputFilePath(db, 123, true), dir.FilePath("project/Temp/123.qvd"));
    EXPECT_EQ(ErrFilePath(db, 123), dir.FilePath("project/123/123.ERR"));
    EXPECT_EQ(DatabaseBaseName(dir.FilePath("my.data.fdb")), "my.data");
    dir.WriteFile("project/123/123.err", "x");
    EXPECT_TRUE(ErrFileExists(db, 123)); // names match in any letter case
    EXPECT_FALSE(SumFileExists(db, 123));

    // A folder whose name holds "%1" is a name like any other.
    EXPECT_EQ(RunDirPath(dir.FilePath("100%1 sure/project.fdb"), 7), dir.FilePath("100%1 sure/project/7/"));
}

TEST(RunFoldersTest, ClearRunDirKeepsOnlyTheSweAndBfoFiles)
{
    TTempDir dir;
    const QString db = dir.FilePath("project.fdb");
    const QStringList deleted = {"123.qvd", "123.out", "123.sum", "123.ERR",
                                 "123.LOG", "run.bat", "123.met", ".hidden"};
    for (const QString &name : deleted + QStringList{"123.SWE", "x.bfo"})
        dir.WriteFile("project/123/" + name, "data");
    dir.WriteFile("project/123/sub/inner.qvd", "data");
    ClearRunDir(db, 123);
    EXPECT_EQ(QDir(RunDirPath(db, 123)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"123.SWE", "x.bfo"}));
    EXPECT_TRUE(QFileInfo::exists(dir.FilePath("project/123/sub/inner.qvd")));
    ClearRunDir(db, 456); // no folder: nothing happens, nothing is created
    EXPECT_FALSE(QFileInfo::exists(RunDirPath(db, 456)));
}
