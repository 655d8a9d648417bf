// Opening and closing database files: the busy file, the working copy for
// files off a fixed drive, leftovers of an earlier run, another owner, a
// second process, the engine's environment and the client folder.

#include "BusyFile.h"
#include "EngineSettings.h"
#include "ExpectError.h"
#include "ScopedEnv.h"
#include "ShmDir.h"
#include "SpecialPathUtils.h"
#include "TempFiles.h"
#include "TemplateCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Each test starts with its own scripted user answers, temporary folder and database session. A
// test usually copies the template into a folder, connects, and then compares the files on disk
// and the paths the session reports before and after Disconnect. The busy file beside the database
// holds an owner line and a working copy line; many tests read it, or plant one to play an earlier
// run or another owner. The members are destroyed in reverse order, so the session goes before the
// folder its files lie in.
class SessionConnect : public ::testing::Test
{
protected:
    TScriptedUserInteraction FUI;
    TTempDir FDir;
    TDACDatabase FDB;
};

} // namespace

TEST_F(SessionConnect, AFileOnAFixedDriveIsOpenedInPlace)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    ConnectSession(FDB, path);
    ASSERT_TRUE(FDB.Connected());
    // DBPath is the file being worked on and DBPathOrig the one that was chosen; they are equal
    // only because no copy was made.
    EXPECT_EQ(FDB.DBPath(), path);
    EXPECT_EQ(FDB.DBPathOrig(), path);
    const QString busy = FDir.FilePath(QStringLiteral("runs.busy"));
    const TBusyFileContent content = ReadBusyFile(busy);
    EXPECT_EQ(content.Owner, CurrentBusyOwner());
    EXPECT_TRUE(content.WorkingCopy.isEmpty());
    // The second line is ended even when there is no working copy, so an owner A gives exactly A,
    // CR LF, CR LF.
    EXPECT_EQ(ReadFileBytes(busy), (CurrentBusyOwner() + QStringLiteral("\r\n\r\n")).toLatin1());

    FDB.Disconnect();
    EXPECT_FALSE(FDB.Connected());
    EXPECT_FALSE(QFileInfo::exists(busy));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(FDB.DBType(), dtFDFirebirdEmbedded); // the kind stays after disconnecting
}

TEST_F(SessionConnect, AFileOffAFixedDriveIsWorkedOnAsACopy)
{
    // A database in this folder gets a working copy, while one in FDir is opened in place.
    TShmDir shm;
    const QString path = CopyTemplate(shm.FilePath(QStringLiteral("runs.fdb")));
    const QByteArray before = ReadFileBytes(path);
    ConnectSession(FDB, path);

    // Has to be read while connected: after the disconnect DBPath gives the chosen path again.
    const QString copy = FDB.DBPath();
    EXPECT_NE(copy, path);
    // In a kept folder beside the private one, which the program's exit does not take.
    const QString keptFolder = QFileInfo(copy).absolutePath();
    // The delimiter is cut off first because for a path ending in a slash absolutePath returns the
    // folder itself: "/tmp/x/" gives "/tmp/x", while "/tmp/x" gives "/tmp".
    EXPECT_EQ(QFileInfo(keptFolder).absolutePath(),
              QFileInfo(ExcludeTrailingPathDelimiter(GetTmpDir())).absolutePath());
    EXPECT_TRUE(QFileInfo(keptFolder).fileName().startsWith(QLatin1String("traxovados-kept-")))
        << copy.toStdString();
    EXPECT_TRUE(copy.endsWith(QLatin1String(".fdb")));
    EXPECT_TRUE(QFileInfo::exists(copy));
    // The busy file is what leads a later run to the copy if this one never gets to its
    // disconnect.
    EXPECT_EQ(ReadBusyFile(shm.FilePath(QStringLiteral("runs.busy"))).WorkingCopy, copy);

    AddProject(FDB, 31, QStringLiteral("made on the copy"));
    // The chosen file is untouched until the disconnect copies the work back.
    EXPECT_EQ(ReadFileBytes(path), before);
    FDB.Disconnect();

    // The disconnect takes the whole kept folder, not just the copy in it.
    EXPECT_FALSE(QFileInfo::exists(keptFolder));
    EXPECT_FALSE(QFileInfo::exists(shm.FilePath(QStringLiteral("runs.busy"))));
    EXPECT_EQ(FDB.DBPath(), path);
    // A separate session reads the chosen file, so row 31 must have reached the disk and cannot
    // come from state kept in FDB.
    TDACDatabase check;
    ConnectSession(check, path);
    EXPECT_EQ(ProjectDescription(check, 31), QStringLiteral("made on the copy"));
}

// Goes through the three states a busy file of the current owner can be in: no working copy named,
// an existing one, and one that is gone. The same database path serves all three, so each part
// must leave no busy file before the next one writes its own.
TEST_F(SessionConnect, ALeftoverBusyFileOfTheSameUserIsTakenOver)
{
    // Without a working copy: the chosen file opens in place.
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    const QString busy = FDir.FilePath(QStringLiteral("runs.busy"));
    WriteBusyFile(busy, {CurrentBusyOwner(), QString()});
    ConnectSession(FDB, path);
    EXPECT_EQ(FDB.DBPath(), path);
    FDB.Disconnect();
    EXPECT_FALSE(QFileInfo::exists(busy));

    // With a working copy: that copy is opened unchanged and copied back at the end.
    const QString leftover = CopyTemplate(FDir.FilePath(QStringLiteral("leftover/work.fdb")));
    {
        // The inner scope destroys this session before FDB opens the same file further down.
        TDACDatabase earlier;
        ConnectSession(earlier, leftover);
        AddProject(earlier, 41, QStringLiteral("unsaved work of the last run"));
    }
    // At this point row 41 exists only in the leftover, so finding it after the connect proves
    // that the leftover was opened and not replaced by a fresh copy of the chosen file.
    WriteBusyFile(busy, {CurrentBusyOwner(), leftover});
    ConnectSession(FDB, path);
    EXPECT_EQ(FDB.DBPath(), leftover);
    EXPECT_EQ(ProjectDescription(FDB, 41), QStringLiteral("unsaved work of the last run"));
    FDB.Disconnect();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_FALSE(QFileInfo::exists(busy));
    // The leftover and the busy file are both gone, so this opens the chosen file itself, and row
    // 41 can only have got there by the copy back.
    ConnectSession(FDB, path);
    EXPECT_EQ(ProjectDescription(FDB, 41), QStringLiteral("unsaved work of the last run"));
    FDB.Disconnect();

    // A working copy that vanished (a cleaned temporary folder) is named, not asserted on.
    const QString vanished = FDir.FilePath(QStringLiteral("leftover/gone.fdb"));
    WriteBusyFile(busy, {CurrentBusyOwner(), vanished});
    // The arg call with three values fills all places in one pass, so a percent sign and digit
    // inside a path would not be replaced again.
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { ConnectSession(FDB, path); },
        QStringLiteral("The working copy \"%1\" named in busy file \"%2\" does not exist "
                       "anymore.\rChanges made in it since the last close cannot be "
                       "recovered.\rDelete the busy file to open \"%3\" as it was last closed.")
            .arg(vanished, busy, path)));
    // The refusal leaves the busy file standing, since the message leaves it to the user to delete
    // it and give up the lost changes.
    EXPECT_TRUE(QFileInfo::exists(busy));
}

TEST_F(SessionConnect, AWorkingCopyInAFolderOfAnyScriptIsTakenOver)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    const QString busy = FDir.FilePath(QStringLiteral("runs.busy"));
    // These letters do not exist in Latin-1, so a path stored in that encoding could not be read
    // back.
    const QString leftover = CopyTemplate(
        FDir.FilePath(QStringLiteral("\u0414\u043e\u043c/\u03a3\u03c0\u03af\u03c4\u03b9/work.fdb")));
    {
        TDACDatabase earlier;
        ConnectSession(earlier, leftover);
        AddProject(earlier, 42, QStringLiteral("work in a Cyrillic and Greek folder"));
    }
    WriteBusyFile(busy, {CurrentBusyOwner(), leftover});
    // The two lines differ in encoding: the owner is compared as Latin-1, the path as UTF-8.
    EXPECT_EQ(ReadFileBytes(busy), CurrentBusyOwner().toLatin1() + "\r\n" + leftover.toUtf8() + "\r\n");
    EXPECT_EQ(ReadBusyFile(busy).WorkingCopy, leftover);
    ConnectSession(FDB, path);
    EXPECT_EQ(FDB.DBPath(), leftover);
    EXPECT_EQ(ProjectDescription(FDB, 42), QStringLiteral("work in a Cyrillic and Greek folder"));
    FDB.Disconnect();
    EXPECT_FALSE(QFileInfo::exists(leftover));

    // A file of an earlier version holds the path in Latin-1.
    const QString latin = CopyTemplate(FDir.FilePath(QStringLiteral("Gr\u00fcn/work.fdb")));
    QFile old(busy);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(CurrentBusyOwner().toLatin1() + "\r\n" + latin.toLatin1() + "\r\n");
    old.close();
    EXPECT_EQ(ReadBusyFile(busy).WorkingCopy, latin);
    QFile::remove(busy);
}

TEST_F(SessionConnect, ABusyFileOfAnotherOwnerRefusesAndChangesNothing)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    const QString busy = FDir.FilePath(QStringLiteral("runs.busy"));
    WriteBusyFile(busy, {QStringLiteral("otherhost\\someone"), QString()});
    const QByteArray busyBefore = ReadFileBytes(busy);
    const QByteArray fileBefore = ReadFileBytes(path);
    // The list of names is compared as well as the bytes, so an extra file left beside the
    // database would also fail the test.
    const QStringList filesBefore = QDir(FDir.Path()).entryList(QDir::Files);

    EXPECT_TRUE(ThrowsWithMessage(
        [&] { ConnectSession(FDB, path); },
        QStringLiteral("Busy file:\r\r\"%1\"\r\rexists of which you are not the owner.\rProbably someone "
                       "else is editing "
                       "this database file.\rYou could manually delete it if this situation persists.")
            .arg(busy)));
    EXPECT_FALSE(FDB.Connected());
    EXPECT_EQ(ReadFileBytes(busy), busyBefore);
    EXPECT_EQ(ReadFileBytes(path), fileBefore);
    EXPECT_EQ(QDir(FDir.Path()).entryList(QDir::Files), filesBefore);
}

// Ownership counts at the close too, not just at the open: the busy file is overwritten under a
// connected session, and Disconnect must throw and leave the other owner's file in place.
TEST_F(SessionConnect, ABusyFileTakenOverByAnotherOwnerBlocksTheClose)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    ConnectSession(FDB, path);
    const QString busy = FDir.FilePath(QStringLiteral("runs.busy"));
    WriteBusyFile(busy, {QStringLiteral("otherhost\\someone"), QString()});
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { FDB.Disconnect(); },
        QStringLiteral("Busy file:\r\r\"%1\"\r\rexists but you are not the owner.\rProbably someone else is "
                       "editing this "
                       "database file.\rYou could manually delete it if this situation persists.")
            .arg(busy)));
    EXPECT_TRUE(QFileInfo::exists(busy));
}

TEST_F(SessionConnect, AVanishedBusyFileOfAWorkingCopyKeepsTheCopy)
{
    TShmDir shm;
    const QString path = CopyTemplate(shm.FilePath(QStringLiteral("runs.fdb")));
    ConnectSession(FDB, path);
    const QString copy = FDB.DBPath();
    const QString busy = shm.FilePath(QStringLiteral("runs.busy"));
    QFile::remove(busy);
    EXPECT_TRUE(
        ThrowsWithMessage([&] { FDB.Disconnect(); },
                          QStringLiteral("Busy file \"%1\" does nog exist anymore.\rPlease contact technical "
                                         "support to avoid loosing data.")
                              .arg(busy)));
    // The copy has to outlive the failed close, because it may hold work that never reached the
    // chosen file.
    EXPECT_TRUE(QFileInfo::exists(copy));
    // A kept folder is not removed at the program's exit, so the test has to clear it away itself.
    EXPECT_EQ(RemoveKeptTmpFile(copy), 0);
}

TEST_F(SessionConnect, ASecondProcessIsRefusedWithASentence)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    ConnectSession(FDB, path);
    const QByteArray busyBefore = ReadFileBytes(FDir.FilePath(QStringLiteral("runs.busy")));

    QProcess helper;
    // The helper program must lie in the same folder as the test program.
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/traxo_db_open_helper"), {path});
    // False means the helper did not start or was still running after 60 seconds; the exit code
    // and output would say nothing then.
    ASSERT_TRUE(helper.waitForFinished(60000)) << helper.errorString().toStdString();
    const QString output = QString::fromLocal8Bit(helper.readAllStandardOutput());
    // The helper returns 3 when Connect throws, 2 for wrong arguments and 0 after a connect and
    // disconnect, so 3 sets a refusal apart from a wrong call.
    EXPECT_EQ(helper.exitCode(), 3) << output.toStdString();
    EXPECT_TRUE(output.startsWith(QLatin1String("REFUSED\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(
        QStringLiteral("The database file \"%1\" cannot be opened because it is used by another "
                       "process at the moment.")
            .arg(path)))
        << output.toStdString();

    // The refused process leaves the owner's busy file and data alone.
    EXPECT_EQ(ReadFileBytes(FDir.FilePath(QStringLiteral("runs.busy"))), busyBefore);
    EXPECT_TRUE(FDB.Connected());
    // A query after the refusal shows that the first session still works on its data, not merely
    // that it reports being connected.
    EXPECT_EQ(ProjectDescription(FDB, 1), QStringLiteral("Default project"));

    // Once closed, the other process gets in.
    FDB.Disconnect();
    // The same QProcess can be started again because its first run has finished.
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/traxo_db_open_helper"), {path});
    ASSERT_TRUE(helper.waitForFinished(60000));
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardOutput().toStdString();
}

TEST_F(SessionConnect, TheEnginesEnvironmentIsPreparedAndTMPRestored)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    const QByteArray tmpBefore = qgetenv("TMP");
    // Kept apart from the value, because an unset variable and one set to nothing compare equal as
    // byte arrays.
    const bool tmpWasSet = qEnvironmentVariableIsSet("TMP");
    ConnectSession(FDB, path);
    EXPECT_EQ(qEnvironmentVariableIsSet("TMP"), tmpWasSet);
    EXPECT_EQ(qgetenv("TMP"), tmpBefore);
    EXPECT_FALSE(qgetenv("FIREBIRD_TMP").isEmpty());
    EXPECT_FALSE(qgetenv("FIREBIRD_LOCK").isEmpty());
    // Taken before the disconnect, which removes the folder and also empties FirebirdTmpDir.
    const QString privateDir = FDB.FirebirdTmpDir();
    ASSERT_FALSE(privateDir.isEmpty());
    EXPECT_TRUE(QFileInfo(privateDir).isDir());
    FDB.Disconnect();
    EXPECT_FALSE(QFileInfo::exists(privateDir));
    EXPECT_TRUE(FDB.FirebirdTmpDir().isEmpty());
}

TEST_F(SessionConnect, WorkingCopiesAndTheEnginesFoldersAreTheUsersOwn)
{
    TShmDir shm;
    const QString path = CopyTemplate(shm.FilePath(QStringLiteral("runs.fdb")));
    // The chosen file is readable by everybody (0644), so the 0600 expected of the copy cannot
    // simply be the mode of its source.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    ConnectSession(FDB, path);
    const auto mode = [](const QString &aPath) {
        struct stat status {
        };
        EXPECT_EQ(::stat(QFile::encodeName(aPath).constData(), &status), 0) << aPath.toStdString();
        // The mask drops the file type and keeps the permission bits: a regular file with mode
        // 0100600 gives 0600.
        return status.st_mode & 07777;
    };
    // The temporary folder is shared: nobody else may read the copy of the user's data.
    EXPECT_EQ(mode(FDB.DBPath()), 0600u);
    EXPECT_EQ(mode(FDB.FirebirdTmpDir()), 0700u);
    FDB.Disconnect();

    // The lock folder: made when missing, refused when someone else made it (or a link stands there).
    TTempDir tmp;
    // Points the temporary folder at the test's own one, so the lock folder is made, replaced and
    // given away there and not in the shared place.
    TScopedEnv tmpDir("TMPDIR", QFile::encodeName(tmp.Path()));
    TScopedEnv noLock("FIREBIRD_LOCK", std::nullopt);
    // The user's id is part of the name, so each user gets a lock folder of their own: id 1000
    // gives traxovados-firebird-1000.
    const QString lock = tmp.FilePath(QStringLiteral("traxovados-firebird-%1").arg(getuid()));
    PrepareFirebirdLockFolder();
    EXPECT_EQ(qgetenv("FIREBIRD_LOCK"), QFile::encodeName(lock));
    EXPECT_EQ(mode(lock), 0700u);

    const QString refusal =
        QStringLiteral("The engine's lock folder \"%1\" is not a folder of yours.\rDelete it "
                       "(it may belong to another user, ask the system's administrator), or "
                       "set FIREBIRD_LOCK to a folder of your own.")
            .arg(lock);
    // The successful call above set the variable. It is cleared so that the check after the
    // refusal can show that a refused folder is not put into it.
    qunsetenv("FIREBIRD_LOCK");
    const QString ours = tmp.MakeDir(QStringLiteral("elsewhere"));
    // The link leads to a folder the user does own, so a check that followed it would find nothing
    // wrong; the link itself has to be noticed. rmdir succeeds only on an empty folder.
    ASSERT_TRUE(QDir().rmdir(lock) && QFile::link(ours, lock));
    EXPECT_TRUE(ThrowsWithMessage([] { PrepareFirebirdLockFolder(); }, refusal));
    EXPECT_FALSE(qEnvironmentVariableIsSet("FIREBIRD_LOCK"));

    // Removes the link and not the folder it leads to, which frees the name for a real folder.
    QFile::remove(lock);
    ASSERT_EQ(::mkdir(QFile::encodeName(lock).constData(), 0700), 0);
    // The folder has the right mode, 0700, so the owner is the one thing left to refuse it for.
    // Without the right to change owners the test ends here as skipped, after the checks above
    // have run.
    if (::chown(QFile::encodeName(lock).constData(), getuid() + 1, getgid()) != 0)
        GTEST_SKIP() << "giving a folder to another user needs root; the foreign owner is not checked";
    EXPECT_TRUE(ThrowsWithMessage([] { PrepareFirebirdLockFolder(); }, refusal));
    EXPECT_FALSE(qEnvironmentVariableIsSet("FIREBIRD_LOCK"));
}

TEST_F(SessionConnect, TheClientFolderMustHoldTheClientLibrary)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    const QString emptyFolder = FDir.MakeDir(QStringLiteral("client"));
    EXPECT_TRUE(ThrowsWithMessage(
        [&] {
            FDB.Connect(dtFDFirebirdEmbedded, QString(), path, DefaultEngineUserName(),
                        DefaultEnginePassword(), false, emptyFolder);
        },
        QStringLiteral("File \"%1\" does not exist")
            .arg(QDir(emptyFolder).absoluteFilePath(FirebirdClientLibraryName()))));

    // The program's folder of the staging tree carries the link.
    const QString stageBin = qEnvironmentVariable("TRAXO_STAGE_DIR") + QStringLiteral("/bin");
    // Needs TRAXO_STAGE_DIR in the environment; unset, the path would be just "/bin". The session
    // is the one refused above, so this also shows that a failed connect does not spoil it for the
    // next.
    FDB.Connect(dtFDFirebirdEmbedded, QString(), path, DefaultEngineUserName(), DefaultEnginePassword(),
                false, stageBin);
    EXPECT_TRUE(FDB.Connected());
}

TEST_F(SessionConnect, OtherKindsAndBadArgumentsAreRefused)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    for (TDACServerDBType kind :
         {dtDBXInterBase, dtDBXFirebirdEmbedded, dtDBXOracle, dtDBXOpenODBCMSAccess, dtDBXPostgreSQL}) {
        // Caught by hand because just a part of the message is compared, the same for all five
        // kinds.
        try {
            FDB.Connect(kind, QString(), path, DefaultEngineUserName(), DefaultEnginePassword(), false,
                        QString());
            ADD_FAILURE() << "connected kind " << int(kind);
        } catch (const ETraxoError &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String("not supported on this platform")))
                << error.message().toStdString();
        }
        EXPECT_FALSE(FDB.Connected());
    }
    EXPECT_TRUE(ThrowsWithMessage(
        [&] {
            FDB.Connect(dtUnknown, QString(), path, DefaultEngineUserName(), DefaultEnginePassword(), false,
                        QString());
        },
        QStringLiteral("TDACDatabase.Connect: DBType=Unknown is illegal")));
    // Two blanks count as an empty path. This and the next two refusals are of type
    // EAssertionFailed, unlike those for the database kind.
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [&] {
            FDB.Connect(dtFDFirebirdEmbedded, QString(), QStringLiteral("  "), QStringLiteral("SYSDBA"),
                        QStringLiteral("x"), false, QString());
        },
        QStringLiteral("TDACDatabase.Connect: Path is empty")));
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [&] {
            FDB.Connect(dtFDFirebirdEmbedded, QString(), path, QStringLiteral("SYSDBA"), QString(), false,
                        QString());
        },
        QStringLiteral(
            "TDACDatabase.SetFDFirebirdEmbeddedDB : An empty Password will give problems when the user does "
            "not have admin rights")));
    QFile::remove(FDir.FilePath(QStringLiteral("runs.busy")));
    const QString missing = FDir.FilePath(QStringLiteral("missing.fdb"));
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [&] { ConnectSession(FDB, missing); },
        QStringLiteral("TDACDatabase.SetFDFirebirdEmbeddedDB : File \"%1\" does not exist").arg(missing)));
    // A missing database must not leave a busy file behind under its name.
    EXPECT_FALSE(QFileInfo::exists(FDir.FilePath(QStringLiteral("missing.busy"))));
    EXPECT_TRUE(
        ThrowsWithMessage([&] { FDB.ExecuteDirect(QStringLiteral("SELECT 1 FROM RDB$DATABASE")); },
                          QStringLiteral("TDACDatabase.ExecuteDirect: Database connection does not exist.")));
}

TEST_F(SessionConnect, TheUpdateHookSeesTheVersionAndMayRefuseTheFile)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("runs.fdb")));
    int seenVersion = 0;
    // The hook returns false to refuse the file. Connect then throws nothing: it comes back
    // unconnected with the busy file removed, so callers have to ask Connected.
    FDB.SetDBUpdater([&](TDACDatabase &, int aVersion, bool) {
        seenVersion = aVersion;
        return false;
    });
    ConnectSession(FDB, path);
    EXPECT_EQ(seenVersion, 107);
    EXPECT_FALSE(FDB.Connected());
    EXPECT_FALSE(QFileInfo::exists(FDir.FilePath(QStringLiteral("runs.busy"))));

    int closes = 0;
    // Without this the refusing hook would still be in place and the next connect would end closed
    // again.
    FDB.SetDBUpdater(nullptr);
    FDB.SetDBBeforeCloseEvent([&](TDACDatabase &aDB) {
        // The event runs before the connection goes, so a handler can still use the database.
        EXPECT_TRUE(aDB.Connected());
        ++closes;
    });
    ConnectSession(FDB, path);
    FDB.Disconnect();
    // The second call finds nothing open and must not raise the event again, hence one close
    // counted for two calls.
    FDB.Disconnect();
    EXPECT_EQ(closes, 1);
}

TEST_F(SessionConnect, TheUserMayPickTheFileToOpen)
{
    const QString path = CopyTemplate(FDir.FilePath(QStringLiteral("picked.fdb")));
    // An empty name plays a dialog the user cancelled. This form of Connect reports that by
    // returning false, not by throwing.
    FUI.QueueFile(QString());
    EXPECT_FALSE(FDB.Connect(dtFDFirebirdEmbedded, DefaultEngineUserName(), DefaultEnginePassword(), false,
                             QString()));
    EXPECT_FALSE(FDB.Connected());
    FUI.QueueFile(path);
    EXPECT_TRUE(FDB.Connect(dtFDFirebirdEmbedded, DefaultEngineUserName(), DefaultEnginePassword(), false,
                            QString()));
    EXPECT_EQ(FDB.DBPathOrig(), path);
    // One question per Connect, the cancelled one included. The assertion stops the test before
    // at(0) could reach into an empty list.
    ASSERT_EQ(FUI.FileRequests().size(), 2);
    EXPECT_FALSE(FUI.FileRequests().at(0).Save);
    EXPECT_TRUE(FUI.FileRequests().at(0).Request.Caption.startsWith(QLatin1String("Open ")));
    // No file is queued for this call. The message differs from the one that the form of Connect
    // with a path gives for the same kind.
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { FDB.Connect(dtDBXOracle, DefaultEngineUserName(), DefaultEnginePassword(), false, QString()); },
        QStringLiteral("TDACDatabase.Connect: Unknown TDACServerDBType")));
}
