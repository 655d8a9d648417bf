#pragma once
// The one object through which the application talks to its database file.
//
// It opens and closes the file, keeps other users out with a busy file beside
// it, works on a local copy when the file is not on a fixed drive, prepares
// the environment of the embedded engine, executes SQL (every error carries
// its statement), writes literals in the dialect of the kind, reads the
// server's clock, hands out identifiers from SYSTABLES and turns engine errors
// into sentences. Only dtFDFirebirdEmbedded can be connected here; the other
// kinds raise a "not supported on this platform" error when connected.

#include "DACErrors.h"
#include "DACLiterals.h"
#include "DACQuery.h"
#include "DACTypes.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class TDACDatabase;
class TBusyFileLock;

using TDBBeforeCloseEvent = std::function<void(TDACDatabase &aDB)>;
// Called right after connecting with the stored schema version; false means
// the new connection must not be kept.
using TDBUpdater = std::function<bool(TDACDatabase &aDB, int aCurrentDBVersion, bool aForceUpdates)>;

class TDACDatabase
{
public:
    static constexpr const char *ClassName = "TDACDatabase";

    TDACDatabase();
    ~TDACDatabase();
    TDACDatabase(const TDACDatabase &) = delete;
    TDACDatabase &operator=(const TDACDatabase &) = delete;

    // Opens a database. aHost is used by the server kinds only.
    void Connect(TDACServerDBType aDBType, const QString &aHost, const QString &aPath,
                 const QString &aUserName, const QString &aPassword, bool aForceUpdates,
                 const QString &aClientDir);
    // Lets the user pick a file first; false when the user cancelled.
    bool Connect(TDACServerDBType aDBType, const QString &aUserName, const QString &aPassword,
                 bool aForceUpdates, const QString &aClientDir);
    // Closes the connection with the full busy-file protocol; nothing when not connected.
    void Disconnect();
    bool Connected() const;

    QSqlDatabase FDDatabase() const;
    QSqlDatabase DBXDatabase() const;
    // The name the connection is registered under; datasets attach by it.
    QString ConnectionName() const { return FConnectionName; }

    int ExecuteDirect(const QString &aSQL);
    // "SELECT aFetchField AS MVALUE FROM aTable [WHERE aWhereClause]", first row.
    QVariant SingleValueFetch(const QString &aFetchField, const QString &aTable, const QString &aWhereClause);
    // Creates aQuery when it is empty (the caller owns it). A list replaces the
    // query's text, a string is added to it; then the query is opened.
    void OpenQuery(const QString &aSQL, std::unique_ptr<TDACQuery> &aQuery);
    void OpenQuery(const QStringList &aSQL, std::unique_ptr<TDACQuery> &aQuery);

    // Nested: only the outermost pair starts and ends a real transaction.
    void StartTransaction(TDACTransIsolationLevel aTransIsolationLevel = tilReadCommitted);
    void Commit();
    void Rollback();
    bool InTransaction() const { return FTransactionDepth > 0; }

    QDateTime ServerDateTime();

    QString ServerBooleanToStr(bool aBool, bool aQuotedResult) const;
    bool ServerStrToBoolean(const QString &aText) const;
    QString ServerDateTimeToStr(const QDateTime &aDate, bool aQuotedResult) const;
    QString ServerFloatToStr(double aFloat, bool aQuotedResult) const;
    QString ServerSQLUpperCase(const QString &aExpression) const;
    QString ServerDateTimeToDateStr(const QDateTime &aDate, TDACServerDBType aTargetServerDBType) const;
    QString ServerBoolTrue() const { return FLiterals.BoolTrue(); }
    QString ServerBoolFalse() const { return FLiterals.BoolFalse(); }
    int ServerBoolSize() const { return FLiterals.BoolSize(); }
    void SetServerBoolTrue(const QString &aText) { FLiterals.SetBoolTrue(aText); }
    void SetServerBoolFalse(const QString &aText) { FLiterals.SetBoolFalse(aText); }
    const TDACLiterals &Literals() const { return FLiterals; }

    bool StringIndexCaseSensitive() const;
    bool HasFreeSize(const QString &aTable, qint64 aSizeInBytes, bool aMustFind);

    // The next identifier of aTableName from SYSTABLES (0 for a table never seen).
    qint64 GetNewID(const QString &aTableName, const QString &aIDFieldName, int aIncrement = 1,
                    bool aResetFirst = false);
    void ResetHighestID(const QString &aTableName);

    // Executes a text file line by line, one statement per line.
    void RunSQLFile(const QString &aFilePath);

    // A sentence for the user about a database error.
    QString GetDBError(const EDatabaseError &aError);

    // The system-info table (SYSDBINFO). The four inquiries never raise.
    bool InquireSysDbInfo();
    int DBVersion();
    int DBVersionData();
    QString DBName();
    // Makes the table valid: created, one row, the three columns with these values.
    void EnsureSysDbInfo(int aStartingVersion, int aStartingVersionData, const QString &aDBName);
    // Raises the schema version by one when asked; returns the version.
    int IncrementDBVersion(bool aIncrement);
    // Runs one update script (see DACSysDbInfo.cpp for its syntax); returns the
    // schema version afterwards.
    int SingleVersionUpdate(const QStringList &aSQLList, bool aIncVersion);
    // Copies the open file beside itself as "<name>_Backup_v<version>_<server time>.fdb".
    QString CreateDBBackupFile(int aVersionNo);
    // The pause between closing and reopening at a "<COMMIT>" of an update script.
    void SetReconnectPauseMs(int aMilliseconds) { FReconnectPauseMs = aMilliseconds; }

    TDACServerDBType DBType() const { return FDBType; }
    QString DBHost() const { return FDBHost; }
    // The file the engine has open: the working copy when one is used.
    QString DBPath() const { return FDBPath; }
    // The file the user chose.
    QString DBPathOrig() const { return FDBPathOrig; }
    QString UserName() const { return FUserName; }
    QString Password() const { return FPassword; }
    bool SQLLogging() const { return FSQLLogging; }
    void SetSQLLogging(bool aOn) { FSQLLogging = aOn; }
    TDBUpdater DBUpdater() const { return FDBUpdater; }
    void SetDBUpdater(TDBUpdater aUpdater) { FDBUpdater = std::move(aUpdater); }
    TDBBeforeCloseEvent DBBeforeCloseEvent() const { return FDBBeforeCloseEvent; }
    void SetDBBeforeCloseEvent(TDBBeforeCloseEvent aEvent) { FDBBeforeCloseEvent = std::move(aEvent); }
    QStringList &SessionSettings() { return FSessionSettings; }
    bool SysTablesThere() const { return FSysTablesThere; }
    // The engine's private temporary folder while connected.
    QString FirebirdTmpDir() const { return FFirebirdTmpDir; }

private:
    // "TDACDatabase.<operation>"
    static QString Where(const char *aOperation);
    void CheckConnectStatus(const char *aOperation, bool aMustBeConnected) const;
    void LogSQL(const QString &aSQL) const;

    void OpenFirebirdEmbedded(const QString &aClientDir);
    // Creates the busy file, or takes over one whose process is gone; refuses one a running process holds.
    void ClaimBusyFile(const QString &aBusyPath);
    void TakeOverBusyFile(const QString &aBusyPath, const QString &aOwner);
    QString BusyFileOfOtherMessage(const QString &aBusyPath, const QString &aOwner) const;
    void ReleaseRefusedBusyFile(const QString &aBusyPath);
    void SetFDFirebirdEmbeddedDB();
    void OpenWithPreparedEnvironment(const QString &aClientDir);
    void OpenConnection();
    void CloseFirebirdEmbedded();
    bool UsesWorkingCopy() const;

    // Commits or rolls back at the outermost level only.
    void EndTransaction(bool aCommit);
    void RunQuery(TDACQuery &aQuery);
    void ResetHighestIDInTransaction(const QString &aTableName);

    QString FConnectionName;
    QString FDBXConnectionName;
    TDACServerDBType FDBType = dtUnknown;
    bool FSQLLogging = false;
    QString FDBHost;
    QString FDBPath;
    QString FDBPathOrig;
    QString FUserName;
    QString FPassword;
    int FTransactionDepth = 0;
    TDACLiterals FLiterals;
    TDBUpdater FDBUpdater;
    bool FSysTablesThere = false;
    QStringList FNewIDTables;
    QStringList FSessionSettings;
    QString FFirebirdTmpDir;
    std::unique_ptr<TBusyFileLock> FBusyLock;
    bool FBusyFileFresh = false; // this connect created the busy file
    TDBBeforeCloseEvent FDBBeforeCloseEvent;
    int FReconnectPauseMs = 3000;

    void Reconnect();
    // The number of a SYSDBINFO column, or nothing when it cannot be read.
    std::optional<int> SysDbInfoNumber(const QString &aColumn);
    void EnsureSysDbInfoNumber(const QString &aColumn, int aValue);
};

// A session transaction that is rolled back on every path out of its scope
// unless it was committed.
class TDACTransaction
{
public:
    explicit TDACTransaction(TDACDatabase &aDB, TDACTransIsolationLevel aLevel = tilReadCommitted);
    ~TDACTransaction();
    void Commit();
    TDACTransaction(const TDACTransaction &) = delete;
    TDACTransaction &operator=(const TDACTransaction &) = delete;

private:
    TDACDatabase &FDB;
    bool FOpen = true;
};
