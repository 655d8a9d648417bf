// The schema-update decision on real files: current, too new and old
// versions, the 105 to 106 step with its backup, update scripts, and the
// version texts.

#include "DBUpdate.h"
#include "BusyFile.h"
#include "DBFilesFixture.h"
#include "ExpectError.h"
#include "VersionInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{

// Numbers in the names of the checks on RUNS, from RUNS_12 to RUNS_23 with 20 and 22 left out.
// There are ten, and the counts of 10 and the bound of 11 further down rest on that.
const QList<int> KDroppedChecks = {12, 13, 14, 15, 16, 17, 18, 19, 21, 23};

// Gives a template copy the shape of a version-105 file: the ten check
// constraints the step to 106 drops.
QStringList MakeVersion105()
{
    QStringList statements;
    // arg fills both places of %1, so 12 gives constraint RUNS_12 with the condition RUNID > -12.
    // Run numbers from zero up satisfy each of the ten conditions.
    for (int number : KDroppedChecks)
        statements
            << QStringLiteral("ALTER TABLE RUNS ADD CONSTRAINT RUNS_%1 CHECK (RUNID > -%1)").arg(number);
    statements << QStringLiteral("UPDATE SYSDBINFO SET DBVERSION=105");
    return statements;
}

// Firebird keeps one row per constraint in RDB$RELATION_CONSTRAINTS. The name prefix limits the
// count to checks named like the ones made above, so checks on RUNS with names of another form do
// not disturb it.
int CheckCount(TDACDatabase &aDB)
{
    return aDB
        .SingleValueFetch(QStringLiteral("COUNT(*)"), QStringLiteral("RDB$RELATION_CONSTRAINTS"),
                          QStringLiteral("RDB$RELATION_NAME='RUNS' AND RDB$CONSTRAINT_TYPE='CHECK' AND "
                                         "RDB$CONSTRAINT_NAME STARTING WITH 'RUNS_'"))
        .toInt();
}

// CURRENT_CONNECTION is the number Firebird gave the session that runs the query, and RDB$DATABASE
// has a single row, so one value comes back. The numbers rise with each new attachment to a file,
// so the difference between two readings shows how often it was connected in between.
int AttachmentId(TDACDatabase &aDB)
{
    return aDB
        .SingleValueFetch(QStringLiteral("CURRENT_CONNECTION"), QStringLiteral("RDB$DATABASE"), QString())
        .toInt();
}

// Returns bare file names, not paths, so a caller that opens a backup must put the folder in
// front. The pattern takes backups of any database and any version in the folder.
QStringList Backups(const QString &aDir)
{
    return QDir(aDir).entryList({QStringLiteral("*_Backup_v*")}, QDir::Files);
}

} // namespace

// Shared steps for tests that follow an update from the open dialog to the log and the backup. An
// ASSERT in a helper leaves only that helper, so a test whose later lines depend on it must wrap
// the call in ASSERT_NO_FATAL_FAILURE.
class DBUpdate : public DBFilesTest
{
protected:
    // Opens aPath, a file of version aVersion, as "open other" does, the update agreed to; the one
    // question asked is the update's.
    void OpenAgreeingToUpdate(const QString &aPath, int aVersion)
    {
        // Both answers must be waiting before Run, because the dialog and the question come up
        // while it is running.
        FUI.QueueFile(aPath);
        FUI.QueueAnswer(mbOK);

        ASSERT_TRUE(Run(cmOpenOther));

        // Ends the helper when the number of messages is wrong, so that at(0) below is never read
        // from an empty list.
        ASSERT_EQ(FUI.Messages().size(), 1);
        // The path is filled in first and the version second, so aPath must not contain a place
        // marker such as %1, which the second arg would fill.
        EXPECT_EQ(
            FUI.Messages().at(0).Text,
            QStringLiteral("The TRAXOVADOS database (%1) with version %2 needs updating to version 109.\r\r"
                           "Do you want to continue updating this database ?")
                .arg(aPath)
                .arg(aVersion));
    }

    // The update's one log: the backup, each step by its version and caption, then the end.
    void ExpectUpdateLog(const QString &aBackup, const QList<std::pair<int, QString>> &aSteps)
    {
        // Builds the whole expected log, one line for the backup, two per step and one for the
        // end. An update from 107 with steps 108 and 109 therefore gives 1 + 2 * 2 + 1 = 6 lines.
        QStringList lines{QStringLiteral("Created backup file \"%1\"").arg(FDir.FilePath(aBackup))};
        for (const auto &[version, caption] : aSteps)
            lines
                << QStringLiteral("Starting database upgrade to version %1 (%2)...").arg(version).arg(caption)
                << QStringLiteral("Finished database upgrade to version %1").arg(version);
        lines << QStringLiteral("The database upgrade is complete");
        ASSERT_EQ(FForms.Logs().size(), 1);
        // Comparing the full lists also catches an extra line, a missing one or a changed order.
        EXPECT_EQ(FForms.Logs().at(0).Lines, lines);
    }

    // The backup is the file as it was: of aVersion, without the table the update added.
    void ExpectBackupAsItWas(const QString &aBackup, int aVersion, const QString &aAddedTable,
                             TDACDatabase &aOld)
    {
        // The session belongs to the caller and stays connected on return, so a test can go on to
        // read the user's rows from the backup.
        ConnectSession(aOld, FDir.FilePath(aBackup));
        EXPECT_EQ(aOld.DBVersion(), aVersion);
        // RDB$RELATIONS has one row per table or view, so a count of 0 means the table does not
        // exist. Names made without quotes are stored in capitals, so aAddedTable must be given in
        // capitals.
        EXPECT_EQ(aOld.SingleValueFetch(QStringLiteral("COUNT(*)"), QStringLiteral("RDB$RELATIONS"),
                                        QStringLiteral("RDB$RELATION_NAME = '%1'").arg(aAddedTable))
                      .toInt(),
                  0);
    }

    // The name of the one backup in the test's folder, "Study_Backup_v<aVersion>_<time>.fdb".
    void ExpectOneBackupOfStudy(int aVersion, QString &aName)
    {
        // The name goes out through aName because ASSERT_EQ needs a function that returns void. If
        // the count is not 1, aName is left as the caller passed it.
        const QStringList backups = Backups(FDir.Path());
        ASSERT_EQ(backups.size(), 1);
        aName = backups.at(0);
        // The anchors make the pattern cover the whole name: version 107 needs Study_Backup_v107_,
        // exactly 14 digits and .fdb, with nothing before or after.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Study_Backup_v%1_\\d{14}\\.fdb$").arg(aVersion))
                        .match(aName)
                        .hasMatch())
            << aName.toStdString();
    }
};

TEST_F(DBUpdate, TheCurrentVersionOpensSilentlyANewerOneIsRefusedUntouched)
{
    // This first opening also sets the stage for the second: it leaves a database open that the
    // refusal of the newer file must not replace.
    const QString current = Copy(QStringLiteral("Current.fdb"));
    FUI.QueueFile(current);
    ASSERT_TRUE(Run(cmOpenOther));
    EXPECT_TRUE(FUI.Messages().isEmpty());
    EXPECT_TRUE(FForms.Logs().isEmpty());

    // A "%1" in the path is shown as written, not filled with the version.
    const QString newer = Copy(QStringLiteral("Newer%1.fdb"));
    // 110 is one above the 109 that the program updates to, the smallest version that counts as
    // too high.
    Execute(newer, {QStringLiteral("UPDATE SYSDBINFO SET DBVERSION=110")});
    FUI.QueueFile(newer);
    // The refusal leads back to the open dialog, so a second answer is needed. The empty name
    // stands for a cancelled dialog and ends the attempt, which makes Run return false.
    FUI.QueueFile(QString());

    EXPECT_FALSE(Run(cmOpenOther));

    ASSERT_EQ(FUI.Messages().size(), 1);
    // A single arg does not look again at the text it has put in, so the %1 that belongs to the
    // file name survives in the expected message.
    EXPECT_EQ(FUI.Messages().at(0).Text,
              QStringLiteral(
                  "The TRAXOVADOS database (%1) with version 110 is too high for this application, try to "
                  "use a newer version of this application and try again.")
                  .arg(newer));
    // One request came from opening Current.fdb and two from the second Run: the newer file, then
    // the cancelled dialog.
    EXPECT_EQ(FUI.FileRequests().size(), 3) << "the open dialog is offered again";
    EXPECT_EQ(DB().DBPathOrig(), current) << "the open database stays";
    EXPECT_TRUE(DB().Connected());
    EXPECT_TRUE(Backups(FDir.Path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(newer)));
    // Read through a separate session, because the program's connection is still on Current.fdb.
    EXPECT_EQ(SysDbInfoValue(newer, QStringLiteral("DBVERSION")).toInt(), 110);
}

TEST_F(DBUpdate, Version105IsBackedUpLosesItsChecksOneConnectionEachAndStopsAt106)
{
    const QString path = Copy(QStringLiteral("Vados.fdb"));
    Execute(path, MakeVersion105());
    // This test hands its own session straight to the update form and does not go through the
    // connection singleton, so it can look at the constraints and attachment numbers before and
    // after.
    TDACDatabase db;
    ConnectSession(db, path);
    // The step connects anew for every dropped check, so a pause at each reconnection would add up
    // over ten of them.
    db.SetReconnectPauseMs(0);
    ASSERT_EQ(CheckCount(db), 10);
    const int attachmentBefore = AttachmentId(db);
    // The stamp in the backup's name has whole seconds only. A backup made at 12:00:05.7 is
    // stamped 12:00:05, which would lie before a start time of 12:00:05.6, so the lower bound is
    // moved back by one second. Both bounds use the server's clock.
    const QDateTime before = db.ServerDateTime().addSecs(-1);
    FUI.QueueAnswer(mbOK);

    TfrmDBUpdate update(KApplication, path);
    // False although the step itself succeeds: the file ends at 106 and not at 109, which the last
    // line of the log reports as an incomplete upgrade.
    EXPECT_FALSE(update.UpdateDB(db, 105, false));

    ASSERT_EQ(FUI.Messages().size(), 1);
    EXPECT_EQ(
        FUI.Messages().at(0).Text,
        QStringLiteral("The TRAXOVADOS database (%1) with version 105 needs updating to version 109.\r\r"
                       "Do you want to continue updating this database ?")
            .arg(path));
    EXPECT_EQ(FUI.Messages().at(0).Buttons, TMessageButtons(mbOK | mbCancel));

    const QStringList backups = Backups(FDir.Path());
    ASSERT_EQ(backups.size(), 1);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Vados_Backup_v105_(\\d{14})\\.fdb$")).match(backups.at(0));
    ASSERT_TRUE(match.hasMatch()) << backups.at(0).toStdString();
    // The captured 14 digits are year, month, day, hour, minute and second. Without an AM/PM
    // marker in the format, hh is read on the 24-hour clock.
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMddhhmmss"));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, db.ServerDateTime());

    EXPECT_EQ(db.DBVersion(), 106);
    EXPECT_EQ(CheckCount(db), 0);
    // One attachment for the backup's reopening and one per dropped check.
    EXPECT_GE(AttachmentId(db), attachmentBefore + 11);

    const QString backup = FDir.FilePath(backups.at(0));
    TDACDatabase old;
    ConnectSession(old, backup);
    EXPECT_EQ(old.DBVersion(), 105);
    // All ten checks are still in the backup, which proves that it was taken before the first one
    // was dropped.
    EXPECT_EQ(CheckCount(old), 10);

    ASSERT_EQ(FForms.Logs().size(), 1);
    const TRecordedUpdateLog &log = FForms.Logs().at(0);
    EXPECT_EQ(log.Title, KApplication);
    // The log has a finished line for 106 and still ends with the error line, so success of a step
    // and success of the whole update are reported separately.
    EXPECT_EQ(log.Lines,
              QStringList({QStringLiteral("Created backup file \"%1\"").arg(backup),
                           QStringLiteral("Starting database upgrade to version 106 (Drop some check "
                                          "constraints on table RUNS)..."),
                           QStringLiteral("Finished database upgrade to version 106"),
                           QStringLiteral("INTERNAL ERROR: the database upgrade is not complete")}));
    EXPECT_TRUE(log.ShownModally);
}

TEST_F(DBUpdate, AnOlderFileIsLeftAloneOnCancelAndRefusedAfterItsBackupOtherwise)
{
    const QString current = OpenRememberedCopy(QStringLiteral("Current.fdb"));
    ASSERT_TRUE(DB().Connected());

    const QString old = Copy(QStringLiteral("Old.fdb"));
    Execute(old, {QStringLiteral("UPDATE SYSDBINFO SET DBVERSION=106")});
    // The answers make three rounds of the open dialog: the old file with the update declined, the
    // same file with the update accepted, and a cancelled dialog that ends the attempt.
    FUI.QueueFile(old);
    FUI.QueueAnswer(mbCancel);
    FUI.QueueFile(old);
    FUI.QueueAnswer(mbOK);
    FUI.QueueFile(QString());

    EXPECT_FALSE(Run(cmOpenOther));

    const QStringList backups = Backups(FDir.Path());
    ASSERT_EQ(backups.size(), 1) << "only the accepted attempt makes a backup";
    EXPECT_TRUE(backups.at(0).startsWith(QStringLiteral("Old_Backup_v106_")));
    ASSERT_EQ(FForms.Logs().size(), 1);
    // The accepted update starts from 106 and does not reach 109, so the log ends with the error
    // line and the file is refused, as the version still read as 106 below confirms.
    EXPECT_EQ(FForms.Logs().at(0).Lines.last(),
              QStringLiteral("INTERNAL ERROR: the database upgrade is not complete"));
    EXPECT_EQ(DB().DBPathOrig(), current);
    // Neither the declined nor the accepted round may leave a busy file behind for the database
    // that was not opened.
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(old)));
    EXPECT_EQ(SysDbInfoValue(old, QStringLiteral("DBVERSION")).toInt(), 106);
}

TEST_F(DBUpdate, ARememberedFileRefusedByTheUpdateIsForgotten)
{
    const QString old = Copy(QStringLiteral("Old.fdb"));
    Execute(old, {QStringLiteral("UPDATE SYSDBINFO SET DBVERSION=110")});
    Remember(old);
    // After the refusal the program asks through the form how to go on. The queued cancel ends
    // that question, and so Run returns false.
    FForms.QueueOption(TDBPathOption::poCancel);

    EXPECT_FALSE(Run(cmLastOpened));

    // The value is still stored but empty. If it had been removed, Remembered would return no
    // value at all, and an empty optional does not equal an empty string.
    EXPECT_EQ(Remembered(), QString());
    ASSERT_EQ(FForms.Requests().size(), 1);
    // The form shows the text for a path that was never defined, since the remembered one has been
    // emptied by then.
    EXPECT_EQ(FForms.Requests().at(0).Message,
              QStringLiteral("A database file has not yet been defined for \"TRAXOVADOS\"."));
}

TEST_F(DBUpdate, ScriptLinesAreCommentsOrJoinedByOneBlank)
{
    // One script and the amounts expected afterwards in rows 1 and 2 of STEP. Both rows start with
    // an amount equal to their ID, so 1 and 2 mean that the script left them alone.
    struct TCase {
        const char *Name;
        QStringList Script;
        int Amount1;
        int Amount2;
    };
    // The marker is written in three casings on purpose. In the empty-line case the amounts 1 and
    // 5 show that the WHERE line still belonged to the statement; had the empty line ended it,
    // both rows would hold 5.
    const QList<TCase> cases = {
        {"a comment line is skipped even with SQL after the slashes",
         {QStringLiteral("// UPDATE STEP SET AMOUNT = 9"), QStringLiteral("<EXECUTE>")},
         1,
         2},
        {"an indented comment line is skipped too",
         {QStringLiteral("   // UPDATE STEP SET AMOUNT = 9"), QStringLiteral("<EXECUTE>")},
         1,
         2},
        {"two lines before <EXECUTE> run as one statement joined by a blank",
         {QStringLiteral("UPDATE STEP SET AMOUNT = 7 WHERE ID = 1 OR"), QStringLiteral("ID = 2"),
          QStringLiteral("<execute>")},
         7,
         7},
        {"an empty line inside a statement is skipped",
         {QStringLiteral("UPDATE STEP SET AMOUNT = 5"), QString(), QStringLiteral("WHERE ID = 2"),
          QStringLiteral("<Execute>")},
         1,
         5},
        {"a statement left at the end runs as if committed",
         {QStringLiteral("UPDATE STEP SET AMOUNT = 3 WHERE ID = 1")},
         3,
         2},
    };
    for (const TCase &item : cases) {
        // Adds the case's name to any failure in this round, as the checks below are the same
        // lines for all cases.
        SCOPED_TRACE(item.Name);
        // Each round starts from a fresh copy under the same name, so the table STEP made by the
        // round before is gone.
        const QString path = Copy(QStringLiteral("Script.fdb"));
        TDACDatabase db;
        ConnectSession(db, path);
        db.SetReconnectPauseMs(0);
        db.ExecuteDirect(QStringLiteral("CREATE TABLE STEP (ID INTEGER NOT NULL, AMOUNT INTEGER)"));
        db.ExecuteDirect(QStringLiteral("INSERT INTO STEP (ID, AMOUNT) VALUES (1, 1)"));
        db.ExecuteDirect(QStringLiteral("INSERT INTO STEP (ID, AMOUNT) VALUES (2, 2)"));

        // None of the scripts touches SYSDBINFO, so the version expected back is the current one
        // that the template copy already has.
        EXPECT_EQ(db.SingleVersionUpdate(item.Script, false), CurrentDBSchemaVersion);

        const auto amount = [&](int aID) {
            return db
                .SingleValueFetch(QStringLiteral("AMOUNT"), QStringLiteral("STEP"),
                                  QStringLiteral("ID=%1").arg(aID))
                .toInt();
        };
        EXPECT_EQ(amount(1), item.Amount1);
        EXPECT_EQ(amount(2), item.Amount2);
        // The next round copies the template to this same path, so the session must let go of the
        // file first.
        db.Disconnect();
    }
    EXPECT_TRUE(FUI.Messages().isEmpty());
}

TEST(VersionInfo, TheBuildNumbersAndTheTextsMadeOfThem)
{
    // Constructing the class directly throws before any singleton exists; the instance used below
    // has to come from CreateSingleton.
    EXPECT_TRUE(ThrowsWithMessage(
        [] { TVersionInfo direct; },
        QStringLiteral("Error: Do not use TVersionInfo.Create, use TVersionInfo.CreateSingleton.")));
    TVersionInfo &info = TVersionInfo::CreateSingleton();
    EXPECT_EQ(
        QStringList({info.MajorVersion(), info.MinorVersion(), info.Release(), info.Build()}),
        QStringList({QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("0")}));
    EXPECT_EQ(info.MinimalVersion(), QStringLiteral("5.5.5"));
    EXPECT_EQ(ProgramVersionText(QStringLiteral("TRAXOVADOS")),
              QStringLiteral("TRAXOVADOS 5.5.5 (build : 5.5.5)"));
    EXPECT_EQ(ProgramVersionWithDateText(QStringLiteral("TRAXOVADOS")),
              QStringLiteral("TRAXOVADOS 5.5.5 (build : 5.5.5) (June 2020)"));
    // With no database given, the text says that the internal version is not connected in place of
    // a number.
    EXPECT_EQ(VersionWithInternalVersionText(DatabaseVersionText(nullptr)),
              QStringLiteral("5 (internal version not connected)"));
    // Ends the life of the instance that info refers to, so info must not be used below this line.
    // The remaining checks pass their parts in directly.
    TVersionInfo::DestroySingleton();

    const QList<std::pair<QStringList, QString>> minimal = {
        {{"5", "5", "5", "0"}, "5.5.5"},   {{"5", "0", "0", "0"}, "5"}, {{"5", "0", "1", "0"}, "5.0.1"},
        {{"5", "5", "5", "2"}, "5.5.5.2"}, {{"5", "1", "", ""}, "5.1"}, {{"0", "0", "0", "0"}, ""},
    };
    for (const auto &[parts, expected] : minimal)
        EXPECT_EQ(MinimalVersionText(parts), expected) << parts.join('.').toStdString();
}

TEST_F(DBUpdate, AFailingUpdateScriptEndsTheOpeningWithTheCouldNotConnectMessage)
{
    const QString current = OpenRememberedCopy(QStringLiteral("Current.fdb"));
    ASSERT_TRUE(DB().Connected());
    // Claims version 105 without the checks the step drops, so its first statement fails.
    const QString broken = Copy(QStringLiteral("Broken.fdb"));
    Execute(broken, {QStringLiteral("UPDATE SYSDBINFO SET DBVERSION=105")});
    FUI.QueueFile(broken);
    FUI.QueueAnswer(mbOK);

    QString message;
    // If Run does not throw, message stays empty and the checks on its beginning and end fail, so
    // a missing exception is noticed too.
    try {
        Run(cmOpenOther);
    } catch (const EDatabaseError &error) {
        message = error.message();
    }

    // The beginning and the end are checked apart because the error text between them comes from
    // the failed statement.
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Could not connect to database file\r\n\r\n\"%1\"\r\n\r\n(ErrorMessage = ")
            .arg(broken)))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(", ErrorClass = EDatabaseError)"))) << message.toStdString();
    // The first message is the question whether to update, the second the report of the failed
    // statement.
    ASSERT_EQ(FUI.Messages().size(), 2);
    // RUNS_12 is the first of the dropped checks, so the update stopped at its first statement.
    EXPECT_TRUE(FUI.Messages().at(1).Text.startsWith(
        QStringLiteral("Database update error !\rReport the following error message to technical support:\r\r"
                       "SQL= \"ALTER TABLE RUNS DROP CONSTRAINT RUNS_12\", Message= \"")));
    EXPECT_EQ(DB().DBPathOrig(), current) << "the open database stays";
    EXPECT_TRUE(DB().Connected());
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(broken)));
    EXPECT_EQ(Backups(FDir.Path()).size(), 1) << "the backup holds the state before the update";
}

TEST_F(DBUpdate, AVersion107FileIsBackedUpGetsTheOverrideTablesAndKeepsItsRuns)
{
    // A file as version 107 left it: no override tables, a run of the user's.
    const QString path = Copy(QStringLiteral("Study.fdb"));
    // The template is already at version 109, so the tables of both later steps, 108 and 109, are
    // dropped and the version is set back. Run 7 stands for the user's data that must survive.
    Execute(path,
            {QStringLiteral("DROP TABLE ENSEMBLEMEMBERS"), QStringLiteral("DROP TABLE ENSEMBLECORRELATIONS"),
             QStringLiteral("DROP TABLE ENSEMBLEATTRIBUTES"), QStringLiteral("DROP TABLE ENSEMBLES"),
             QStringLiteral("DROP TABLE RUNAPPLICATIONOVERRIDES"),
             QStringLiteral("DROP TABLE RUNSUBSTANCEOVERRIDES"),
             QStringLiteral("INSERT INTO RUNS (RUNID, PROJECTID, NAME) VALUES (7, 1, 'Kept run')"),
             QStringLiteral("UPDATE SYSDBINFO SET DBVERSION=107")});
    ASSERT_NO_FATAL_FAILURE(OpenAgreeingToUpdate(path, 107));
    // The singleton's database, which the opening above has left connected to the updated file.
    TDACDatabase &db = DB();
    EXPECT_EQ(db.DBVersion(), 109);
    EXPECT_EQ(db.SingleValueFetch(QStringLiteral("NAME"), QStringLiteral("RUNS"), QStringLiteral("RUNID=7"))
                  .toString(),
              QStringLiteral("Kept run"));
    // The new tables take overrides of the kept run and go with it.
    db.ExecuteDirect(QStringLiteral("INSERT INTO RUNSUBSTANCEOVERRIDES (RUNID, SUBSTANCEGUID, ATTRIBUTENAME, "
                                    "OVERRIDEVALUE) VALUES (7, '{G}', 'DT50Ref', 40)"));
    db.ExecuteDirect(QStringLiteral(
        "INSERT INTO RUNAPPLICATIONOVERRIDES (RUNID, APPLICATIONNO, DOSAGE) VALUES (7, 1, 0.5)"));
    db.ExecuteDirect(QStringLiteral("DELETE FROM RUNS WHERE RUNID=7"));
    // The empty condition counts the whole table, so 0 shows that deleting run 7 took its override
    // rows along.
    for (const QString &table :
         {QStringLiteral("RUNSUBSTANCEOVERRIDES"), QStringLiteral("RUNAPPLICATIONOVERRIDES")})
        EXPECT_EQ(db.SingleValueFetch(QStringLiteral("COUNT(*)"), table, QString()).toInt(), 0)
            << table.toStdString();

    QString backup;
    ASSERT_NO_FATAL_FAILURE(ExpectOneBackupOfStudy(107, backup));
    // Coming from 107 the file passes through both steps in order, and both are written to the
    // same log.
    ExpectUpdateLog(backup, {{108, QStringLiteral("Add the tables of run overrides")},
                             {109, QStringLiteral("Add the tables of ensembles")}});

    TDACDatabase old;
    ExpectBackupAsItWas(backup, 107, QStringLiteral("RUNSUBSTANCEOVERRIDES"), old);
    // The run was added before the update, so the backup must hold it as well as the updated file.
    EXPECT_EQ(old.SingleValueFetch(QStringLiteral("NAME"), QStringLiteral("RUNS"), QStringLiteral("RUNID=7"))
                  .toString(),
              QStringLiteral("Kept run"));
}

TEST_F(DBUpdate, AVersion108FileIsBackedUpGetsTheEnsembleTablesAndKeepsItsRunsAndOverrides)
{
    // A file as version 108 left it: no ensemble tables, a run of the user's with an override.
    const QString path = Copy(QStringLiteral("Study.fdb"));
    // Only the four ensemble tables are dropped here. The override tables belong to version 108
    // and stay, with one row whose value is read again after the update.
    Execute(path,
            {QStringLiteral("DROP TABLE ENSEMBLEMEMBERS"), QStringLiteral("DROP TABLE ENSEMBLECORRELATIONS"),
             QStringLiteral("DROP TABLE ENSEMBLEATTRIBUTES"), QStringLiteral("DROP TABLE ENSEMBLES"),
             QStringLiteral("INSERT INTO RUNS (RUNID, PROJECTID, NAME) VALUES (7, 1, 'Kept run')"),
             QStringLiteral("INSERT INTO RUNSUBSTANCEOVERRIDES (RUNID, SUBSTANCEGUID, ATTRIBUTENAME, "
                            "OVERRIDEVALUE) VALUES (7, '{G}', 'DT50Ref', 40)"),
             QStringLiteral("UPDATE SYSDBINFO SET DBVERSION=108")});
    ASSERT_NO_FATAL_FAILURE(OpenAgreeingToUpdate(path, 108));
    TDACDatabase &db = DB();
    EXPECT_EQ(db.DBVersion(), 109);
    EXPECT_EQ(db.SingleValueFetch(QStringLiteral("NAME"), QStringLiteral("RUNS"), QStringLiteral("RUNID=7"))
                  .toString(),
              QStringLiteral("Kept run"));
    // The step to 109 must leave the override tables as they are, so the 40 stored before the
    // update comes back.
    EXPECT_EQ(db.SingleValueFetch(QStringLiteral("OVERRIDEVALUE"), QStringLiteral("RUNSUBSTANCEOVERRIDES"),
                                  QStringLiteral("RUNID=7"))
                  .toDouble(),
              40);
    // The new tables take an ensemble of the kept run; its member row goes with the run.
    db.ExecuteDirect(
        QStringLiteral("INSERT INTO ENSEMBLES (ENSEMBLEID, PROJECTID, BASERUNID, MEMBERCOUNT, SEED, "
                       "SAMPLINGMETHOD) VALUES (1, 1, 7, 1, '42', 'SimpleRandom')"));
    db.ExecuteDirect(QStringLiteral(
        "INSERT INTO ENSEMBLEATTRIBUTES (ENSEMBLEID, ATTRIBUTENO, SUBSTANCEGUID, SUBSTANCECODE, "
        "ATTRIBUTENAME, DISTRIBUTION) VALUES (1, 0, '{G}', 'S', 'DT50Ref', 'uniform(min=1,max=2)')"));
    db.ExecuteDirect(
        QStringLiteral("INSERT INTO ENSEMBLEMEMBERS (ENSEMBLEID, MEMBERNO, RUNID) VALUES (1, 1, 7)"));
    db.ExecuteDirect(QStringLiteral("DELETE FROM RUNS WHERE RUNID=7"));
    EXPECT_EQ(
        db.SingleValueFetch(QStringLiteral("COUNT(*)"), QStringLiteral("ENSEMBLEMEMBERS"), QString()).toInt(),
        0);

    QString backup;
    ASSERT_NO_FATAL_FAILURE(ExpectOneBackupOfStudy(108, backup));
    // From 108 a single step remains, so the log has four lines: the backup, the start, the finish
    // and the end.
    ExpectUpdateLog(backup, {{109, QStringLiteral("Add the tables of ensembles")}});

    TDACDatabase old;
    // ENSEMBLES is one of the tables the step to 109 adds, so its absence shows that the backup
    // was taken before that step.
    ExpectBackupAsItWas(backup, 108, QStringLiteral("ENSEMBLES"), old);
}
