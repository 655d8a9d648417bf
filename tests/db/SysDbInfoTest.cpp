// The system-info table, update scripts and the backup before an update.

#include "DBUpdate.h"
#include "ExpectError.h"
#include "TemplateCopy.h"

#include <QFileInfo>
#include <QRegularExpression>

using SysDbInfo = TemplateSessionTest;

TEST_F(SysDbInfo, TwoRowsAreInvalidAndCannotBeRepaired)
{
    // The template already holds one row, so this insert makes the two that the error message
    // counts.
    FDB.ExecuteDirect(QStringLiteral(
        "INSERT INTO SYSDBINFO (DBVERSION, DBVERSIONDATA, DBNAME) VALUES (106, 1, 'TRAXOVADOS')"));
    EXPECT_FALSE(FDB.InquireSysDbInfo());
    // The call raises instead of settling on one of the two rows, so a caller must be ready for
    // the exception.
    EXPECT_TRUE(ThrowsWithMessage([&] { FDB.EnsureSysDbInfo(1, 1, QStringLiteral("TRAXOVADOS")); },
                                  QStringLiteral("TDACDatabase.EnsureSysDbInfo : Expected exactly one record "
                                                 "in table SYSDBINFO, found 2 records.")));
}

TEST_F(SysDbInfo, MissingColumnsAndTablesAreMadeValid)
{
    FDB.ExecuteDirect(QStringLiteral("ALTER TABLE SYSDBINFO DROP DBNAME"));
    EXPECT_FALSE(FDB.InquireSysDbInfo());
    // A lost column reads as an empty name and does not raise.
    EXPECT_EQ(FDB.DBName(), QString());
    FDB.EnsureSysDbInfo(1, 1, QStringLiteral("TRAXOVADOS"));
    EXPECT_TRUE(FDB.InquireSysDbInfo());
    EXPECT_EQ(FDB.DBName(), QStringLiteral("TRAXOVADOS"));
    EXPECT_EQ(FDB.DBVersion(), 1);
    EXPECT_EQ(FDB.DBVersionData(), 1);

    FDB.ExecuteDirect(QStringLiteral("DROP TABLE SYSDBINFO"));
    // -1 stands for a version that cannot be read, here because the table is gone.
    EXPECT_EQ(FDB.DBVersion(), -1);
    // The apostrophe would end an unescaped SQL literal, and 3 and 4 differ so that swapped
    // versions would show.
    FDB.EnsureSysDbInfo(3, 4, QStringLiteral("O'Neill"));
    EXPECT_TRUE(FDB.InquireSysDbInfo());
    EXPECT_EQ(FDB.DBVersion(), 3);
    EXPECT_EQ(FDB.DBVersionData(), 4);
    EXPECT_EQ(FDB.DBName(), QStringLiteral("O'Neill"));

    // A name differing only in case is kept.
    FDB.EnsureSysDbInfo(3, 4, QStringLiteral("o'neill"));
    EXPECT_EQ(FDB.DBName(), QStringLiteral("O'Neill"));
    // True raises the stored 3 to 4; false gives 4 again, so it adds nothing.
    EXPECT_EQ(FDB.IncrementDBVersion(true), 4);
    EXPECT_EQ(FDB.IncrementDBVersion(false), 4);
}

TEST_F(SysDbInfo, UpdateScriptsCollectExecuteAndReconnect)
{
    FDB.SetReconnectPauseMs(0);
    FDB.ExecuteDirect(
        QStringLiteral("CREATE TABLE STEP (ID INTEGER NOT NULL, AMOUNT INTEGER, CONSTRAINT STEP_POSITIVE "
                       "CHECK (AMOUNT > 0))"));
    // The // line and the blank one are skipped, the INSERT is joined from two lines and executed
    // at the marker, whose case does not matter, then the check is dropped, and the last statement
    // needs no marker after it. Its -1 would break AMOUNT > 0, so the order of the steps counts.
    const QStringList script = {
        QStringLiteral("// INSERT INTO STEP (ID, AMOUNT) VALUES (99, 99)"),
        QStringLiteral(""),
        QStringLiteral("INSERT INTO STEP (ID, AMOUNT)"),
        QStringLiteral("  VALUES (1, 5)"),
        QStringLiteral("<execute>"),
        QStringLiteral("ALTER TABLE STEP DROP CONSTRAINT STEP_POSITIVE"),
        QStringLiteral("<COMMIT>"),
        QStringLiteral("INSERT INTO STEP (ID, AMOUNT) VALUES (2, -1)"),
    };
    // The copy starts at the current version, and true counts it up once for the whole script: 109
    // gives 110.
    EXPECT_EQ(FDB.SingleVersionUpdate(script, true), CurrentDBSchemaVersion + 1);
    EXPECT_EQ(
        FDB.SingleValueFetch(QStringLiteral("COUNT(*)"), QStringLiteral("STEP"), QStringLiteral("ID=99"))
            .toInt(),
        0);
    EXPECT_EQ(FDB.SingleValueFetch(QStringLiteral("AMOUNT"), QStringLiteral("STEP"), QStringLiteral("ID=1"))
                  .toInt(),
              5);
    // Only possible once the check was dropped.
    EXPECT_EQ(FDB.SingleValueFetch(QStringLiteral("AMOUNT"), QStringLiteral("STEP"), QStringLiteral("ID=2"))
                  .toInt(),
              -1);
    EXPECT_TRUE(FDB.Connected());
    EXPECT_GT(FUI.ProcessEventsCount(), 0);
}

TEST_F(SysDbInfo, AFailingScriptShowsTheStatementAndRaises)
{
    FDB.SetReconnectPauseMs(0);
    EXPECT_THROW(
        FDB.SingleVersionUpdate(
            {QStringLiteral("ALTER TABLE RUNS DROP CONSTRAINT RUNS_12"), QStringLiteral("<EXECUTE>")}, true),
        EDatabaseError);
    // ASSERT, because the lines below read the first message and must not do so on an empty list.
    ASSERT_EQ(FUI.Messages().size(), 1);
    EXPECT_EQ(FUI.Messages().at(0).Kind, TMessageKind::mkError);
    EXPECT_TRUE(FUI.Messages().at(0).Text.startsWith(
        QStringLiteral("Database update error !\rReport the following error message to technical support:\r\r"
                       "SQL= \"ALTER TABLE RUNS DROP CONSTRAINT RUNS_12\", Message= \"")))
        << FUI.Messages().at(0).Text.toStdString();
    // The version was to go up too, but a script that fails does not get that far.
    EXPECT_EQ(FDB.DBVersion(), CurrentDBSchemaVersion);
}

TEST_F(SysDbInfo, TheBackupIsACopyNamedByVersionAndServerTime)
{
    // 105 goes only into the file name; the session still reports the current version below.
    const QString backup = FDB.CreateDBBackupFile(105);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("/Vados_Backup_v105_\\d{14}\\.fdb$")).match(backup).hasMatch())
        << backup.toStdString();
    EXPECT_EQ(QFileInfo(backup).absolutePath(), QFileInfo(FPath).absolutePath());
    EXPECT_EQ(QFileInfo(backup).size(), QFileInfo(FPath).size());
    EXPECT_TRUE(FDB.Connected());
    EXPECT_EQ(FDB.DBVersion(), CurrentDBSchemaVersion);

    // A second session on the backup proves that it opens as a database, which equal size alone
    // does not.
    TDACDatabase copy;
    ConnectSession(copy, backup);
    EXPECT_EQ(copy.DBName(), QStringLiteral("TRAXOVADOS"));
}
