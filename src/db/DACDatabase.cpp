/*
 * Opens, uses and closes one embedded Firebird database file through Qt's SQL driver, guarding it
 * with a busy file beside the original. An open claims the busy file, on a drive that is not fixed
 * makes a working copy, and points the connection at whichever file is to be edited; a close
 * brings the copy back and gives up the claim. FDBPath and FDBPathOrig carry that state: they
 * differ exactly while a working copy is in use. Statements need an open connection, transactions
 * nest by a counter, and new row numbers come from a bookkeeping table that is created on first
 * need.
 */
#include "DACDatabase.h"

#include "BusyFile.h"
#include "BusyFileLock.h"
#include "DatabaseFileCheck.h"
#include "DriveUtils.h"
#include "EngineSettings.h"
#include "EngineSignals.h"
#include "FileUtils.h"
#include "Logging.h"
#include "SpecialEnvUtils.h"
#include "TempFiles.h"
#include "UserInteraction.h"
#include "WorkingCopyReturn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <unistd.h>

namespace
{

const QString SysTables = QStringLiteral("SYSTABLES");
const QString SysTablesName = QStringLiteral("TABLENAME");
const QString SysTablesHighest = QStringLiteral("HIGHESTID");
// Holds the name of the numbered table's ID column, not a number; ResetHighestIDInTransaction
// reads it to know which column to take the maximum of.
const QString SysTablesId = QStringLiteral("TABLEID");
// Serves both as the longest name CheckSQLName accepts and as the width of the two text columns of
// SYSTABLES, so an accepted name fits its column. Change both uses together, and remember that
// existing databases keep the width they were created with.
constexpr int SysNameLength = 31;

// A connection name no other connection of this process has.
QString NewConnectionName(const QString &aPrefix)
{
    // The loop matters because addDatabase with a name already in use replaces that connection,
    // which would pull it away from its owner.
    QString name;
    do {
        name = aPrefix + QString::number(QRandomGenerator::global()->bounded(2147483647));
    } while (QSqlDatabase::contains(name));
    return name;
}

// Table and column names come from code or from SYSTABLES; anything that is
// not a plain SQL name is refused instead of being pasted into a statement.
void CheckSQLName(const QString &aName, const QString &aWhere)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    // "IRRIGATIONS" and "A_1$" pass; "1AB", "A B" and a name of 32 characters do not. No quoting
    // is applied afterwards, so names go into statements exactly as checked here.
    TRAXO_ASSERT(aName.size() >= 1 && aName.size() <= SysNameLength && plain.match(aName).hasMatch(),
                 QStringLiteral("%1: illegal table or column name \"%2\"").arg(aWhere, aName));
}

void DeleteFileOrRaise(const QString &aPath)
{
    QFile file(aPath);
    if (!file.remove()) {
        // Qt may report a failure without a usable text; the fallback keeps the message from
        // ending in an empty reason.
        const QString reason = file.error() == QFileDevice::NoError || file.errorString().isEmpty()
                                   ? QStringLiteral("Unknown reason")
                                   : file.errorString();
        throw ETraxoError(
            QStringLiteral("Deleting \"%1\" failed.\r\r(SystemText=\"%2\")").arg(aPath, reason));
    }
}

// An error the engine itself raised carries its code; one of the driver or the client library does not.
bool FromEngine(const EDatabaseError &aError)
{
    // An empty code, "0" and "-1" count as no engine code. OpenConnection and the client folder
    // check use this to decide whether the message should speak about the database file or about
    // the installation.
    return !aError.nativeCode().isEmpty() && aError.nativeCode() != QLatin1String("0") &&
           aError.nativeCode() != QLatin1String("-1");
}

bool SamePath(const QString &aLeft, const QString &aRight)
{
    // Compares the text of the paths after tidying: "/data/./a.fdb" equals "/data/a.fdb". Links
    // are not resolved, and upper and lower case differ.
    return QDir::cleanPath(aLeft) == QDir::cleanPath(aRight);
}

} // namespace

// Both names are registered at once, so FDDatabase has a registered connection to ask about before
// the first Connect. The Firebird name lasts until the first open, which registers a new one.
TDACDatabase::TDACDatabase() : FBusyLock(std::make_unique<TBusyFileLock>())
{
    FConnectionName = NewConnectionName(QStringLiteral("FDFirebirdConnection_"));
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FConnectionName);
    // The DBX layer has no driver on this platform; its connection object is
    // an empty registration so the operations that name it keep working.
    FDBXConnectionName = NewConnectionName(QStringLiteral("DBXConnection_"));
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FDBXConnectionName);
}

TDACDatabase::~TDACDatabase()
{
    try {
        Disconnect();
    } catch (const std::exception &error) {
        // Destruction cannot report to anyone; the busy file stays so that the
        // next connect of this user resumes with the working copy.
        UserInteraction().Error(QString::fromUtf8(error.what()));
    }
    // Removed after Disconnect, because Qt expects a connection to be out of use when its
    // registration goes.
    QSqlDatabase::removeDatabase(FConnectionName);
    QSqlDatabase::removeDatabase(FDBXConnectionName);
}

QString TDACDatabase::Where(const char *aOperation)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(ClassName), QLatin1String(aOperation));
}

// Guards both directions: with aMustBeConnected a missing connection raises, without it an
// existing one does. aOperation is the method name shown to the user in the message.
void TDACDatabase::CheckConnectStatus(const char *aOperation, bool aMustBeConnected) const
{
    if (aMustBeConnected && !Connected())
        throw ETraxoError(QStringLiteral("%1: Database connection does not exist.").arg(Where(aOperation)));
    if (!aMustBeConnected && Connected())
        throw ETraxoError(QStringLiteral("%1: Database connection already exists, disconnect first")
                              .arg(Where(aOperation)));
}

void TDACDatabase::LogSQL(const QString &aSQL) const
{
    // The logger is asked for only once it has been created, so statements run before that go
    // unlogged.
    if (FSQLLogging && TLogging::Created())
        TLogging::GetSingleton().LogTimeTaggedText(QStringLiteral("SQL=%1").arg(aSQL));
}

// ---------------------------------------------------------------- connecting

void TDACDatabase::Connect(TDACServerDBType aDBType, const QString &aHost, const QString &aPath,
                           const QString &aUserName, const QString &aPassword, bool aForceUpdates,
                           const QString &aClientDir)
{
    TRAXO_ASSERT(!aPath.trimmed().isEmpty(), QStringLiteral("%1: Path is empty").arg(Where("Connect")));
    // Has to run before the fields below are overwritten: closing the previous database still
    // needs its own kind, path and working copy.
    Disconnect();

    FDBType = aDBType;
    FDBHost = aHost;
    FDBPath = aPath;
    FDBPathOrig = aPath;
    FUserName = aUserName;
    FPassword = aPassword;

    {
        TBusyCursor busy;
        switch (aDBType) {
        case dtUnknown:
            throw ETraxoError(QStringLiteral("%1: DBType=Unknown is illegal").arg(Where("Connect")));
        case dtDBXInterBase:
        case dtDBXOracle:
        case dtDBXOpenODBCMSAccess:
        case dtDBXPostgreSQL:
        case dtDBXFirebirdEmbedded:
            throw ETraxoError(QStringLiteral("%1: the database kind %2 is not supported on this platform; "
                                             "use an embedded Firebird database file (*.fdb).")
                                  .arg(Where("Connect"), DACServerDBTypeName(aDBType)));
        case dtFDFirebirdEmbedded:
            // Made absolute so that a later change of the current folder cannot move the database
            // or the busy file, whose path is derived from this one.
            FDBPath = FDBPathOrig = QFileInfo(aPath).absoluteFilePath();
            OpenFirebirdEmbedded(aClientDir);
            break;
        default:
            throw ETraxoError(QStringLiteral("%1: Unknown DBType").arg(Where("Connect")));
        }
    }

    // An updater that returns false ends the connection without an exception, so a caller must ask
    // Connected() after Connect to know whether the database is open.
    if (FDBUpdater && !FDBUpdater(*this, DBVersion(), aForceUpdates))
        Disconnect();

    if (Connected()) {
        // A trial count tells whether SYSTABLES exists: an error is read as "not there", and
        // GetNewID then creates it. It comes after the updater, which may have changed the tables
        // or led to the disconnect above.
        try {
            SingleValueFetch(QStringLiteral("COUNT(*)"), SysTables, QString());
            FSysTablesThere = true;
        } catch (const ETraxoError &) {
            FSysTablesThere = false;
        }
    }
}

// Lets the user pick the file and then follows the same route as the Connect that takes a path.
// False means that no file was chosen, in which case a database already open stays open, since
// nothing is disconnected before the choice is made.
bool TDACDatabase::Connect(TDACServerDBType aDBType, const QString &aUserName, const QString &aPassword,
                           bool aForceUpdates, const QString &aClientDir)
{
    if (aDBType == dtUnknown)
        throw ETraxoError(QStringLiteral("%1: DBType=Unknown is illegal").arg(Where("Connect")));
    if (aDBType != dtDBXInterBase && aDBType != dtDBXFirebirdEmbedded && aDBType != dtFDFirebirdEmbedded)
        throw ETraxoError(QStringLiteral("%1: Unknown TDACServerDBType").arg(Where("Connect")));
    TFileDialogRequest request;
    request.Caption = QStringLiteral("Open %1 database").arg(QCoreApplication::applicationName());
    request.Filter = QStringLiteral("Firebird databases (*.fdb *.FDB);;All files (*)");
    // FDBPathOrig outlives a disconnect, so the dialog starts in the folder of the database opened
    // last.
    request.InitialDir = FDBPathOrig.isEmpty() ? QString() : QFileInfo(FDBPathOrig).absolutePath();
    const QString path = UserInteraction().ChooseOpenFile(request);
    if (path.isEmpty())
        return false;
    Connect(aDBType, QString(), path, aUserName, aPassword, aForceUpdates, aClientDir);
    return true;
}

void TDACDatabase::OpenFirebirdEmbedded(const QString &aClientDir)
{
    // Checked before the busy file is written, so a wrong path leaves nothing behind.
    TRAXO_ASSERT(
        QFileInfo::exists(FDBPathOrig),
        QStringLiteral("%1 : File \"%2\" does not exist").arg(Where("SetFDFirebirdEmbeddedDB"), FDBPathOrig));
    // The engine would refuse it only after the busy file is written; the working copy could never go back.
    if (::access(QFile::encodeName(FDBPathOrig).constData(), W_OK) != 0)
        throw ETraxoError(ReadOnlyDatabaseMessage(FDBPathOrig));
    // Derived from the original path, never from the working copy, so that everyone opening the
    // same database looks at the same busy file.
    const QString busyPath = BusyFilePath(FDBPathOrig);
    // Stands outside the try block: when the claim fails it has cleaned up after itself, and the
    // busy file may belong to someone else, so ReleaseRefusedBusyFile must not touch it.
    ClaimBusyFile(busyPath);
    try {
        // FDBPath is by now the file that will really be opened, which may be a working copy left
        // by an earlier run, so it is that file which gets checked.
        CheckDatabaseFileComplete(FDBPath);
        SetFDFirebirdEmbeddedDB();
        FLiterals.SetDBType(FDBType);
        OpenWithPreparedEnvironment(aClientDir);
    } catch (...) {
        ReleaseRefusedBusyFile(busyPath);
        throw;
    }
}

// Ends in one of three ways: a new busy file made and locked, a leftover one of this user taken
// over, or an exception. On success FDBPath names the file to edit. Each round of the loop looks
// afresh, because the answer to "does it exist" can be outdated by the next line; after 100 rounds
// the database is reported as in use.
void TDACDatabase::ClaimBusyFile(const QString &aBusyPath)
{
    const QString owner = CurrentBusyOwner();
    // Another process may create or delete the busy file between our looks at it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!QFileInfo::exists(aBusyPath)) {
            // The working copy is complete before the busy file names it, so a busy
            // file never sends the next open to a partial copy.
            if (!IsFixedDrive(FDBPathOrig))
                FDBPath = CopyToNewFileIn(FDBPathOrig, WorkingCopyDir(), QStringLiteral(".fdb"));
            // The second part is empty when the original is edited in place; TakeOverBusyFile
            // reads an empty path in that sense.
            const int error =
                FBusyLock->Create(aBusyPath, BusyFileBytes({owner, UsesWorkingCopy() ? FDBPath : QString()}));
            if (error == 0) {
                FBusyFileFresh = true;
                return;
            }
            // Another process was first, or the file could not be made. The copy just taken is of
            // no use then, and FDBPath must return to the original so that UsesWorkingCopy is
            // right in the next round.
            if (UsesWorkingCopy()) {
                QFile::remove(FDBPath);
                FDBPath = FDBPathOrig;
            }
            // EEXIST is the one failure that is not final: the file appeared after the check, so
            // it is treated below like any busy file found there.
            if (error != EEXIST)
                throw ETraxoError(QStringLiteral("Could not create \"%1\".\r\r(SystemText=\"%2\")")
                                      .arg(aBusyPath, SystemErrorText(error)));
        }
        switch (FBusyLock->LockExisting(aBusyPath)) {
        case TBusyFileState::bsGone:
            // The holder removed it in the meantime, so the next round may create a new one, with
            // a new copy where one is needed.
            continue;
        case TBusyFileState::bsHeld:
            throw ETraxoError(BusyFileOfOtherMessage(aBusyPath, owner));
        case TBusyFileState::bsLocked:
            try {
                TakeOverBusyFile(aBusyPath, owner);
            } catch (...) {
                // Just the lock is given up; the busy file stays, as it belongs to another user or
                // names a copy that needs attention.
                FBusyLock->Release();
                throw;
            }
            return;
        }
    }
    throw ETraxoError(BusyFileOfOtherMessage(aBusyPath, owner));
}

// Picks between two messages: a busy file with another owner name is reported as someone else's,
// while one with this user's name, or one that cannot be read, is reported as held by a running
// program.
QString TDACDatabase::BusyFileOfOtherMessage(const QString &aBusyPath, const QString &aOwner) const
{
    std::optional<TBusyFileContent> busy;
    try {
        busy = ReadBusyFile(aBusyPath);
    } catch (const std::exception &) {
        // Being written by its holder at this moment: it is held, whoever holds it.
    }
    if (busy && busy->Owner != aOwner)
        return QStringLiteral("Busy file:\r\r\"%1\"\r\rexists of which you are not the owner.\r"
                              "Probably someone else is editing this database file.\r"
                              "You could manually delete it if this situation persists.")
            .arg(aBusyPath);
    return FileInUseMessage(
        FDBPathOrig, QStringLiteral("its busy file \"%1\" is held by a running program").arg(aBusyPath));
}

// Needs the lock on the busy file, which ClaimBusyFile has just obtained and releases if this
// raises. The owner is compared first, so another user's working copy is neither looked for nor
// opened.
void TDACDatabase::TakeOverBusyFile(const QString &aBusyPath, const QString &aOwner)
{
    const TBusyFileContent busy = ReadBusyFile(aBusyPath);
    if (busy.Owner != aOwner)
        throw ETraxoError(BusyFileOfOtherMessage(aBusyPath, aOwner));
    // Left over from an earlier run of this user whose process is gone: take over its working copy unchanged.
    if (!busy.WorkingCopy.isEmpty() && !QFileInfo::exists(busy.WorkingCopy))
        throw ETraxoError(
            QStringLiteral("The working copy \"%1\" named in busy file \"%2\" does not exist "
                           "anymore.\rChanges made in it since the last close cannot be recovered.\r"
                           "Delete the busy file to open \"%3\" as it was last closed.")
                .arg(busy.WorkingCopy, aBusyPath, FDBPathOrig));
    FDBPath = busy.WorkingCopy.isEmpty() ? FDBPathOrig : busy.WorkingCopy;
}

void TDACDatabase::ReleaseRefusedBusyFile(const QString &aBusyPath)
{
    // A refused open leaves nothing behind that it made. A busy file taken over that names a working
    // copy stays: that copy may hold the only changes of an earlier session.
    if (FBusyFileFresh || !UsesWorkingCopy()) {
        QFile::remove(aBusyPath);
        if (UsesWorkingCopy())
            QFile::remove(FDBPath);
    }
    // Released after the removal: in the other order another process could lock the file in
    // between and then lose it.
    FBusyLock->Release();
    FBusyFileFresh = false;
    // Comes last because UsesWorkingCopy above still compares the two paths.
    FDBPath = FDBPathOrig;
}

bool TDACDatabase::UsesWorkingCopy() const
{
    return !SamePath(FDBPath, FDBPathOrig);
}

// Registers the connection for FDBPath without opening it; OpenWithPreparedEnvironment does that
// afterwards. ClaimBusyFile must have run, since it decides which file FDBPath names.
void TDACDatabase::SetFDFirebirdEmbeddedDB()
{
    TRAXO_ASSERT(
        QFileInfo::exists(FDBPath),
        QStringLiteral("%1 : File \"%2\" does not exist").arg(Where("SetFDFirebirdEmbeddedDB"), FDBPath));
    TRAXO_ASSERT(
        !FUserName.trimmed().isEmpty(),
        QStringLiteral("%1 : An empty %2 will give problems when the user does not have admin rights")
            .arg(Where("SetFDFirebirdEmbeddedDB"), QStringLiteral("UserName")));
    TRAXO_ASSERT(
        !FPassword.trimmed().isEmpty(),
        QStringLiteral("%1 : An empty %2 will give problems when the user does not have admin rights")
            .arg(Where("SetFDFirebirdEmbeddedDB"), QStringLiteral("Password")));
    FSessionSettings.clear();

    // A fresh name per connection, so two sessions never share one.
    QSqlDatabase::removeDatabase(FConnectionName);
    FConnectionName = NewConnectionName(QStringLiteral("FDFirebirdConnection_"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FConnectionName);
    // A path with no host: the engine runs inside this process.
    db.setDatabaseName(FDBPath);
    db.setUserName(FUserName);
    db.setPassword(FPassword);
}

// The TMP variable is changed just for the time of the open and put back on success and on
// failure, since the whole process shares it. FIREBIRD_TMP stays set. With aClientDir given, the
// library must exist in that folder, and the folder is named in the error if the open fails
// without an answer from the engine.
void TDACDatabase::OpenWithPreparedEnvironment(const QString &aClientDir)
{
    PrepareFirebirdLockFolder();

    const bool tmpWasSet = qEnvironmentVariableIsSet("TMP");
    const QString oldTmp = GetEnvVariable(QStringLiteral("TMP"));
    // The engine's sort files go to the user's temporary folder; without TMP
    // that is the program's temporary folder, never a folder named "TMP".
    SetEnvVariable(QStringLiteral("FIREBIRD_TMP"), tmpWasSet ? oldTmp : GetTmpDir());
    // Created before TMP is changed, so a failure here leaves TMP as it was. The folder lives as
    // long as the connection and is removed by CloseFirebirdEmbedded.
    FFirebirdTmpDir = CreatePrivateTmpDir();
    const QString privateDir = FFirebirdTmpDir;
    SetEnvVariable(QStringLiteral("TMP"), privateDir);

    // A variable that was not set is cleared again and not set to an empty text, because programs
    // may treat the two differently.
    auto restoreTmp = [&]() {
        if (tmpWasSet)
            SetEnvVariable(QStringLiteral("TMP"), oldTmp);
        else
            ClearEnvVariable(QStringLiteral("TMP"));
    };
    try {
        if (aClientDir.trimmed().isEmpty()) {
            OpenConnection();
        } else {
            const QString client = QDir(aClientDir).absoluteFilePath(FirebirdClientLibraryName());
            if (!QFileInfo::exists(client))
                throw ETraxoError(QStringLiteral("File \"%1\" does not exist").arg(client));
            try {
                OpenConnection();
            } catch (const EDatabaseError &error) {
                // The engine answered: its reason is about the file, not about the client folder.
                if (FromEngine(error))
                    throw;
                throw error.withMessage(
                    QStringLiteral("Cannot connect with the database.\rCheck directory \"%1\".\r"
                                   "(ErrorMessage = %2, ErrorClass = %3)")
                        .arg(aClientDir, error.message(), error.errorClass()));
            }
        }
    } catch (...) {
        restoreTmp();
        // Removes the folder if it is empty; files left in it keep it in place.
        QDir().rmdir(FFirebirdTmpDir);
        FFirebirdTmpDir.clear();
        throw;
    }
    restoreTmp();
}

// Translates a failed open, most specific case first: a file in use, then any other refusal by the
// engine, then an error of the driver or client library, which passes unchanged. The in-use test
// must precede the engine test, or an in-use error that carries an engine code would get the
// general text.
void TDACDatabase::OpenConnection()
{
    QSqlDatabase db = FDDatabase();
    if (OpenOnEngine(db))
        return;
    const EDatabaseError error = EDatabaseError::fromSqlError(db.lastError());
    if (IsFileInUseError(error.message()))
        throw error.withMessage(FileInUseMessage(FDBPath, error.message()));
    if (FromEngine(error))
        throw error.withMessage(OpenRefusalMessage(FDBPath, error.message()));
    throw error;
}

// -------------------------------------------------------------- disconnecting

void TDACDatabase::Disconnect()
{
    // Makes a second call harmless, and lets Connect and the destructor call this without asking
    // first.
    if (!Connected())
        return;
    // Runs while the connection is still open, so the handler can still execute statements.
    if (FDBBeforeCloseEvent)
        FDBBeforeCloseEvent(*this);

    TBusyCursor busy;
    // The file must be closed before CloseFirebirdEmbedded returns a working copy, or the copy
    // could miss what the engine still has to write.
    FDDatabase().close();
    FTransactionDepth = 0;
    // The list holds for one database; kept for the next one, it would make GetNewID skip a row of
    // SYSTABLES that is not there.
    FNewIDTables.clear();
    if (IsFirebirdKind(FDBType))
        CloseFirebirdEmbedded();
}

void TDACDatabase::CloseFirebirdEmbedded()
{
    // The lock goes on every path out; a busy file left by a failure is taken over by the next open.
    const std::unique_ptr<TBusyFileLock, void (*)(TBusyFileLock *)> release(
        FBusyLock.get(), [](TBusyFileLock *aLock) { aLock->Release(); });
    FBusyFileFresh = false;
    if (!FFirebirdTmpDir.isEmpty()) {
        QDir().rmdir(FFirebirdTmpDir); // only when empty
        FFirebirdTmpDir.clear();
    }
    const QString busyPath = BusyFilePath(FDBPathOrig);
    if (!QFileInfo::exists(busyPath)) {
        // Without the busy file the claim on the original is lost, and another user may have
        // changed it since. Raising leaves both the working copy and the original untouched.
        if (UsesWorkingCopy())
            throw ETraxoError(QStringLiteral("Busy file \"%1\" does nog exist anymore.\r"
                                             "Please contact technical support to avoid loosing data.")
                                  .arg(busyPath));
        // Used in place and the busy file is gone already: nothing is left to release.
        return;
    }
    // The file may have been replaced while the database was open, so ownership is checked again
    // before anything is written back or deleted.
    if (ReadBusyFile(busyPath).Owner != CurrentBusyOwner())
        throw ETraxoError(QStringLiteral("Busy file:\r\r\"%1\"\r\rexists but you are not the owner.\r"
                                         "Probably someone else is editing this database file.\r"
                                         "You could manually delete it if this situation persists.")
                              .arg(busyPath));
    if (UsesWorkingCopy())
        ReturnWorkingCopy(FDBPath, FDBPathOrig, busyPath);
    else
        DeleteFileOrRaise(busyPath);
    // Reached when everything above succeeded; after a failure FDBPath goes on naming the working
    // copy until the next Connect.
    FDBPath = FDBPathOrig;
}

// Asks the Qt connection itself and keeps no flag of its own. A kind without a connection type
// counts as not connected.
bool TDACDatabase::Connected() const
{
    switch (DACConnectionType(FDBType)) {
    case ctFireDAC:
        return FDDatabase().isOpen();
    case ctDBX:
        return DBXDatabase().isOpen();
    case ctNone:
        break;
    }
    return false;
}

QSqlDatabase TDACDatabase::FDDatabase() const
{
    if (DACConnectionType(FDBType) == ctDBX)
        throw ETraxoError(QStringLiteral("%1 : Unknown TDACConnectionType").arg(Where("FDDatabase")));
    // The false stops Qt from opening the connection as a side effect, which would bypass the busy
    // file and make Connected() unreliable.
    return QSqlDatabase::database(FConnectionName, false);
}

QSqlDatabase TDACDatabase::DBXDatabase() const
{
    if (DACConnectionType(FDBType) != ctDBX)
        throw ETraxoError(QStringLiteral("%1 : Unknown TDACConnectionType").arg(Where("DBXDatabase")));
    return QSqlDatabase::database(FDBXConnectionName, false);
}

// -------------------------------------------------------------- executing SQL

int TDACDatabase::ExecuteDirect(const QString &aSQL)
{
    CheckConnectStatus("ExecuteDirect", true);
    LogSQL(aSQL);
    QSqlQuery query(FDDatabase());
    if (!query.exec(aSQL)) {
        const EDatabaseError error = EDatabaseError::fromSqlError(query.lastError());
        throw error.withMessage(MessageWithSQL(error.message(), aSQL));
    }
    // The driver only counts rows of data statements and warns on any other.
    static const QRegularExpression definition(
        QStringLiteral("^\\s*(CREATE|ALTER|DROP|RECREATE|DECLARE|GRANT|REVOKE|COMMENT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return definition.match(aSQL).hasMatch() ? 0 : query.numRowsAffected();
}

// Returns the first column of the first row and ignores further rows. No row at all is an error,
// so callers that expect nothing ask for COUNT(*), which gives a row even then. The arguments go
// into the statement as they are; quoting is up to the caller.
QVariant TDACDatabase::SingleValueFetch(const QString &aFetchField, const QString &aTable,
                                        const QString &aWhereClause)
{
    CheckConnectStatus("SingleValueFetch", true);
    QString sql = QStringLiteral("SELECT %1 AS MVALUE FROM %2").arg(aFetchField, aTable);
    if (!aWhereClause.trimmed().isEmpty())
        sql = QStringLiteral("%1 WHERE %2").arg(sql, aWhereClause);
    LogSQL(sql);
    QSqlQuery query(FDDatabase());
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        const EDatabaseError error = EDatabaseError::fromSqlError(query.lastError());
        throw error.withMessage(MessageWithSQL(error.message(), sql));
    }
    if (!query.next()) {
        query.finish();
        throw ETraxoError(
            QStringLiteral("%1: Empty recordset for query \"%2\".").arg(Where("SingleValueFetch"), sql));
    }
    // Read before finish(), which ends the result set and frees the statement for what follows on
    // the connection.
    const QVariant value = query.value(0);
    query.finish();
    return value;
}

// Creates the query when the caller passes an empty pointer and otherwise reuses it. On reuse the
// text is added to the lines the query already holds, whereas the overload taking a list replaces
// them.
void TDACDatabase::OpenQuery(const QString &aSQL, std::unique_ptr<TDACQuery> &aQuery)
{
    TRAXO_ASSERT(!aSQL.trimmed().isEmpty(), QStringLiteral("%1: SQLString empty").arg(Where("OpenQuery")));
    CheckConnectStatus("OpenQuery", true);
    if (!aQuery)
        aQuery = std::make_unique<TDACQuery>(FDDatabase());
    aQuery->SQL << aSQL;
    RunQuery(*aQuery);
}

void TDACDatabase::OpenQuery(const QStringList &aSQL, std::unique_ptr<TDACQuery> &aQuery)
{
    TRAXO_ASSERT(!aSQL.isEmpty(), QStringLiteral("%1: empty SQLList").arg(Where("OpenQuery")));
    CheckConnectStatus("OpenQuery", true);
    if (!aQuery)
        aQuery = std::make_unique<TDACQuery>(FDDatabase());
    aQuery->SQL = aSQL;
    RunQuery(*aQuery);
}

// Shared end of both OpenQuery overloads. On success the query stands before its first row, so the
// caller has to call next() before reading a value.
void TDACDatabase::RunQuery(TDACQuery &aQuery)
{
    const QString sql = aQuery.Text();
    LogSQL(sql);
    if (!aQuery.Query().exec(sql)) {
        const EDatabaseError error = EDatabaseError::fromSqlError(aQuery.Query().lastError());
        QString oneLine = sql;
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        throw error.withMessage(MessageWithSQL(error.message(), oneLine));
    }
}

// ---------------------------------------------------------------- transactions

void TDACDatabase::StartTransaction(TDACTransIsolationLevel aTransIsolationLevel)
{
    // The engine's transactions through this driver are snapshots, which is
    // at least as strict as either level asked for.
    Q_UNUSED(aTransIsolationLevel);
    // Nested calls share one engine transaction: the first call starts it, later ones raise the
    // counter. The counter goes up after the engine has agreed, so a failed start leaves it at 0.
    CheckConnectStatus("StartTransaction", true);
    if (FTransactionDepth == 0) {
        QSqlDatabase db = FDDatabase();
        if (!db.transaction())
            throw EDatabaseError::fromSqlError(db.lastError());
    }
    ++FTransactionDepth;
}

void TDACDatabase::Commit()
{
    EndTransaction(true);
}

void TDACDatabase::Rollback()
{
    EndTransaction(false);
}

// With a depth of 2, the first call lowers it to 1 and leaves the engine alone whichever way it
// was asked to end; the second call really commits or rolls back. With no transaction open it does
// nothing.
void TDACDatabase::EndTransaction(bool aCommit)
{
    if (FTransactionDepth > 1) {
        --FTransactionDepth;
        return;
    }
    if (FTransactionDepth == 0)
        return;
    // Set before the engine is called, so that after a failed commit the next StartTransaction
    // begins a new transaction and does not count on this one.
    FTransactionDepth = 0;
    QSqlDatabase db = FDDatabase();
    if (!(aCommit ? db.commit() : db.rollback()))
        throw EDatabaseError::fromSqlError(db.lastError());
}

// Ties a transaction level to a scope: leaving it without Commit rolls back. If the start raises,
// the destructor does not run, so the depth counter is not lowered for a level that never began.
TDACTransaction::TDACTransaction(TDACDatabase &aDB, TDACTransIsolationLevel aLevel) : FDB(aDB)
{
    FDB.StartTransaction(aLevel);
}

TDACTransaction::~TDACTransaction()
{
    if (!FOpen)
        return;
    try {
        FDB.Rollback();
    } catch (...) {
        // The error that brought us here is the one worth reporting.
    }
}

void TDACTransaction::Commit()
{
    // Cleared first: the level is used up even when the commit raises, and a rollback from the
    // destructor could then end a level that belongs to an outer transaction.
    FOpen = false;
    FDB.Commit();
}

// --------------------------------------------------------- clock and literals

QDateTime TDACDatabase::ServerDateTime()
{
    CheckConnectStatus("ServerDateTime", true);
    // RDB$DATABASE is Firebird's system table with exactly one row, which makes it suitable for
    // selecting an expression. The engine is embedded, so the clock is that of this computer.
    const QString sql = QStringLiteral("SELECT CAST('NOW' AS TIMESTAMP) AS DATENOW FROM RDB$DATABASE");
    LogSQL(sql);
    QSqlQuery query(FDDatabase());
    if (!query.exec(sql) || !query.next()) {
        const EDatabaseError error = EDatabaseError::fromSqlError(query.lastError());
        throw error.withMessage(MessageWithSQL(error.message(), sql));
    }
    return query.value(0).toDateTime();
}

// This and the other literal methods pass the work to FLiterals, which learns the database kind
// during the open; before that the result does not follow the kind passed to Connect.
QString TDACDatabase::ServerBooleanToStr(bool aBool, bool aQuotedResult) const
{
    return FLiterals.ServerBooleanToStr(aBool, aQuotedResult);
}

bool TDACDatabase::ServerStrToBoolean(const QString &aText) const
{
    return FLiterals.ServerStrToBoolean(aText);
}

QString TDACDatabase::ServerDateTimeToStr(const QDateTime &aDate, bool aQuotedResult) const
{
    return FLiterals.ServerDateTimeToStr(aDate, aQuotedResult);
}

QString TDACDatabase::ServerFloatToStr(double aFloat, bool aQuotedResult) const
{
    return FLiterals.ServerFloatToStr(aFloat, aQuotedResult);
}

QString TDACDatabase::ServerSQLUpperCase(const QString &aExpression) const
{
    return FLiterals.ServerSQLUpperCase(aExpression);
}

QString TDACDatabase::ServerDateTimeToDateStr(const QDateTime &aDate,
                                              TDACServerDBType aTargetServerDBType) const
{
    return FLiterals.ServerDateTimeToDateStr(aDate, aTargetServerDBType);
}

bool TDACDatabase::StringIndexCaseSensitive() const
{
    switch (FDBType) {
    case dtUnknown:
        throw ETraxoError(
            QStringLiteral("%1: DBType=Unknown is illegal").arg(Where("StringIndexCaseSensitive")));
    case dtDBXInterBase:
    case dtDBXFirebirdEmbedded:
    case dtFDFirebirdEmbedded:
    case dtDBXOracle:
        return true;
    case dtDBXOpenODBCMSAccess:
        return false;
    case dtDBXPostgreSQL:
        break;
    }
    throw ETraxoError(QStringLiteral("%1: Unknown DBType").arg(Where("StringIndexCaseSensitive")));
}

bool TDACDatabase::HasFreeSize(const QString &aTable, qint64 aSizeInBytes, bool aMustFind)
{
    TRAXO_ASSERT(aSizeInBytes > 0,
                 QStringLiteral("%1: SizeInBytes must be positive").arg(Where("HasFreeSize")));
    bool result = false;
    switch (FDBType) {
    case dtDBXFirebirdEmbedded:
    case dtFDFirebirdEmbedded:
    case dtDBXOpenODBCMSAccess:
        result = true;
        break;
    case dtDBXOracle: {
        const QString sql = QStringLiteral("select sum(bytes) as free_bytes from user_free_space where "
                                           "tablespace_name=(select tablespace_name from user_tables where "
                                           "table_name=%1)")
                                .arg(QuotedSQLStr(aTable));
        std::unique_ptr<TDACQuery> query;
        OpenQuery(sql, query);
        if (!query->Query().next())
            throw ETraxoError(QStringLiteral("%1: Could not determine free space for table %2")
                                  .arg(Where("HasFreeSize"), aTable));
        // Free space must exceed the request: with 1000 bytes free, a request for 1000 fails and
        // one for 999 succeeds. A sum over no rows is null and reads as 0.
        result = query->Query().value(0).toLongLong() > aSizeInBytes;
        break;
    }
    default:
        throw ETraxoError(QStringLiteral("%1: Unknown DBType").arg(Where("HasFreeSize")));
    }
    if (!result && aMustFind)
        throw ETraxoError(
            QStringLiteral("The database in which table %1 is stored does not have the required "
                           "amount of free bytes (%2)")
                .arg(aTable, QString::number(aSizeInBytes)));
    return result;
}

// ---------------------------------------------------------------- identifiers

qint64 TDACDatabase::GetNewID(const QString &aTableName, const QString &aIDFieldName, int aIncrement,
                              bool aResetFirst)
{
    const QString where = Where("GetNewID");
    const QString table = aTableName.trimmed().toUpper();
    CheckSQLName(table, where);
    CheckSQLName(aIDFieldName.trimmed(), where);
    TRAXO_ASSERT(aIncrement > 0, QStringLiteral("%1: Increment must be positive").arg(where));
    CheckConnectStatus("GetNewID", true);
    const QString quotedTable = QuotedSQLStr(table);

    if (!FSysTablesThere) {
        ExecuteDirect(QStringLiteral("CREATE TABLE %1 (%2 VARCHAR(%3) NOT NULL, %4 BIGINT, %5 VARCHAR(%6))")
                          .arg(SysTables, SysTablesName)
                          .arg(SysNameLength)
                          .arg(SysTablesHighest, SysTablesId)
                          .arg(SysNameLength));
        ExecuteDirect(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %1_PK PRIMARY KEY (%2)")
                          .arg(SysTables, SysTablesName));
        // Set after both statements, so a failure in either is not taken for a finished table.
        FSysTablesThere = true;
    }
    // Remembers the tables whose row is known to exist, which saves the count on later calls for
    // the same table.
    if (!FNewIDTables.contains(table)) {
        const int rows = SingleValueFetch(QStringLiteral("COUNT(*)"), SysTables,
                                          QStringLiteral("%1=%2").arg(SysTablesName, quotedTable))
                             .toInt();
        // The row starts at -1, so the first number handed out with an increment of 1 is 0; with
        // an increment of 5 the first block is 0 to 4.
        if (rows == 0)
            ExecuteDirect(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES(%5, %6, %7)")
                              .arg(SysTables, SysTablesName, SysTablesHighest, SysTablesId, quotedTable,
                                   QStringLiteral("-1"), QuotedSQLStr(aIDFieldName.trimmed().toUpper())));
        FNewIDTables << table;
    }

    TDACTransaction transaction(*this, tilRepeatableRead);
    if (aResetFirst)
        ResetHighestIDInTransaction(table);
    // The update comes before the read on purpose: it claims the row for this transaction, so two
    // callers cannot both read the old value and hand out the same numbers.
    ExecuteDirect(QStringLiteral("UPDATE %1 SET %2=%2+%3 WHERE %4=%5")
                      .arg(SysTables, SysTablesHighest)
                      .arg(aIncrement)
                      .arg(SysTablesName, quotedTable));
    const qint64 highest =
        SingleValueFetch(SysTablesHighest, SysTables, QStringLiteral("%1=%2").arg(SysTablesName, quotedTable))
            .toLongLong();
    transaction.Commit();
    return highest;
}

// Brings the stored number in line with the rows really in the table, for instance after rows were
// added without GetNewID. Unlike GetNewID it does not create SYSTABLES, and a table without a row
// there raises in SingleValueFetch.
void TDACDatabase::ResetHighestID(const QString &aTableName)
{
    const QString table = aTableName.trimmed().toUpper();
    CheckSQLName(table, Where("ResetHighestID"));
    TRAXO_ASSERT(FSysTablesThere,
                 QStringLiteral("%1: table %2 does not exist").arg(Where("ResetHighestID"), SysTables));
    TDACTransaction transaction(*this, tilRepeatableRead);
    ResetHighestIDInTransaction(table);
    transaction.Commit();
}

// The caller must have a transaction open, so that the two updates count as one. IDs 3, 7 and 12
// give 12; an empty table gives null, which the second update turns into 0, since adding an
// increment to null would stay null.
void TDACDatabase::ResetHighestIDInTransaction(const QString &aTableName)
{
    const QString quotedTable = QuotedSQLStr(aTableName);
    const QString idColumn =
        SingleValueFetch(SysTablesId, SysTables, QStringLiteral("%1=%2").arg(SysTablesName, quotedTable))
            .toString()
            .trimmed();
    // The column name comes from the database and is pasted into the next statement, so it is
    // checked like a name passed in by a caller.
    CheckSQLName(idColumn, Where("ResetHighestID"));
    ExecuteDirect(QStringLiteral("UPDATE %1 SET %2=(select max(%3) from %4) WHERE %5=%6")
                      .arg(SysTables, SysTablesHighest, idColumn, aTableName, SysTablesName, quotedTable));
    ExecuteDirect(QStringLiteral("UPDATE %1 SET %2=0 WHERE %3=%4 and %2 is null")
                      .arg(SysTables, SysTablesHighest, SysTablesName, quotedTable));
}

// ------------------------------------------------------------ files and errors

void TDACDatabase::RunSQLFile(const QString &aFilePath)
{
    QFile file(aFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Saved at once, because later calls may overwrite errno before the exception is built.
        const int code = errno;
        throw EInOutError(QStringLiteral("Cannot read \"%1\"").arg(aFilePath), file.errorString(), code);
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // No statement or comment mark fits in one character, so a lone ";" is reported with its
        // file and not sent to the engine.
        if (line.size() < 2)
            throw ETraxoError(
                QStringLiteral("Syntax error in file \"%1\" while reading line \"%2\"").arg(aFilePath, line));
        if (line.startsWith(QLatin1String("--")))
            continue;
        ExecuteDirect(line);
    }
}

QString TDACDatabase::GetDBError(const EDatabaseError &aError)
{
    if (FDBType != dtFDFirebirdEmbedded)
        throw ETraxoError(QStringLiteral("%1: Unknown DBType").arg(Where("GetDBError")));
    // Handed over as a function, so the trigger's source can be looked up when the message needs
    // it. The lookup runs a query and thus needs the connection to be open still.
    const auto triggerSource = [this](const QString &aTrigger) {
        return SingleValueFetch(QStringLiteral("RDB$TRIGGER_SOURCE"), QStringLiteral("RDB$TRIGGERS"),
                                QStringLiteral("RDB$TRIGGER_NAME=%1").arg(QuotedSQLStr(aTrigger)))
            .toString();
    };
    return UserMessageForDBError(aError.engineText(), aError.message(), aError.errorClass(), triggerSource);
}
