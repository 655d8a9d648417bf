// The session's operations on the system-info table SYSDBINFO (which
// application a file belongs to and its schema version), the update-script
// runner and the backup copy made before an update.

#include "DACDatabase.h"

#include "EngineSignals.h"
#include "FileUtils.h"
#include "PendingMessages.h"
#include "UserInteraction.h"

#include <QFileInfo>
#include <QSqlError>
#include <QThread>

namespace
{

const QString SysDbInfo = QStringLiteral("SYSDBINFO");
const QString DBVersionColumn = QStringLiteral("DBVERSION");
const QString DBVersionDataColumn = QStringLiteral("DBVERSIONDATA");
const QString DBNameColumn = QStringLiteral("DBNAME");

} // namespace

// A failed fetch and a value that toInt cannot convert both end as nullopt, so callers see a
// single "no number" answer. EnsureSysDbInfoNumber has to fetch once more to tell the two apart.
std::optional<int> TDACDatabase::SysDbInfoNumber(const QString &aColumn)
{
    try {
        bool ok = false;
        const int value = SingleValueFetch(aColumn, SysDbInfo, QString()).toInt(&ok);
        if (ok)
            return value;
    } catch (const ETraxoError &) {
    }
    return std::nullopt;
}

// True only for exactly one record with two numeric versions and a name that is not blank. A
// failed count, as with a missing table, answers false instead of raising.
bool TDACDatabase::InquireSysDbInfo()
{
    try {
        if (SingleValueFetch(QStringLiteral("COUNT(*)"), SysDbInfo, QString()).toInt() != 1)
            return false;
    } catch (const ETraxoError &) {
        return false;
    }
    // The optionals are tested for presence, not for their value, so a stored version 0 still
    // counts as valid.
    return SysDbInfoNumber(DBVersionColumn) && SysDbInfoNumber(DBVersionDataColumn) &&
           !DBName().trimmed().isEmpty();
}

// -1 stands for a version that could not be read; it equals no FromVersion in DBUpdateSteps.
int TDACDatabase::DBVersion()
{
    return SysDbInfoNumber(DBVersionColumn).value_or(-1);
}

int TDACDatabase::DBVersionData()
{
    return SysDbInfoNumber(DBVersionDataColumn).value_or(-1);
}

// A failed fetch gives an empty name, which InquireSysDbInfo then counts as an invalid table.
QString TDACDatabase::DBName()
{
    try {
        return SingleValueFetch(DBNameColumn, SysDbInfo, QString()).toString();
    } catch (const ETraxoError &) {
        return QString();
    }
}

void TDACDatabase::EnsureSysDbInfoNumber(const QString &aColumn, int aValue)
{
    const std::optional<int> current = SysDbInfoNumber(aColumn);
    // Without a number, a second fetch decides whether the column must be added: if it succeeds,
    // the column exists and just holds no usable number.
    if (!current) {
        try {
            SingleValueFetch(aColumn, SysDbInfo, QString());
        } catch (const ETraxoError &) {
            // The column itself is missing (not merely empty).
            ExecuteDirect(QStringLiteral("ALTER TABLE %1 ADD %2 INTEGER").arg(SysDbInfo, aColumn));
        }
    }
    // An empty optional differs from every int, so a column just added or still empty is filled
    // here as well. The UPDATE has no WHERE because EnsureSysDbInfo has already made sure of a
    // single record.
    if (current != aValue)
        ExecuteDirect(QStringLiteral("UPDATE %1 SET %2=%3").arg(SysDbInfo, aColumn).arg(aValue));
}

// Leaves the table with one record holding the given values, creating what is missing in the order
// table, record, columns. Stored versions that differ from the arguments are overwritten, not
// kept.
void TDACDatabase::EnsureSysDbInfo(int aStartingVersion, int aStartingVersionData, const QString &aDBName)
{
    int count = 0;
    try {
        count = SingleValueFetch(QStringLiteral("COUNT(*)"), SysDbInfo, QString()).toInt();
    } catch (const ETraxoError &) {
        // A count that raises is taken as a missing table; the new table then goes through the
        // insert below like an existing empty one.
        ExecuteDirect(QStringLiteral("CREATE TABLE %1 (%2 INTEGER, %3 INTEGER, %4 VARCHAR(255))")
                          .arg(SysDbInfo, DBVersionColumn, DBVersionDataColumn, DBNameColumn));
        count = 0;
    }
    if (count == 0) {
        // The name is filled in last, because a later arg() would also replace a marker such as %6
        // inside the name.
        ExecuteDirect(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5, %6, %7)")
                          .arg(SysDbInfo, DBVersionColumn, DBVersionDataColumn, DBNameColumn)
                          .arg(aStartingVersion)
                          .arg(aStartingVersionData)
                          .arg(QuotedSQLStr(aDBName)));
        return;
    }
    // The updates below carry no WHERE and would change every record, so several records are
    // refused before anything is written.
    if (count > 1)
        throw ETraxoError(QStringLiteral("%1 : Expected exactly one record in table %2, found %3 records.")
                              .arg(Where("EnsureSysDbInfo"), SysDbInfo)
                              .arg(count));

    EnsureSysDbInfoNumber(DBVersionColumn, aStartingVersion);
    EnsureSysDbInfoNumber(DBVersionDataColumn, aStartingVersionData);

    bool nameReadable = true;
    QString name;
    try {
        name = SingleValueFetch(DBNameColumn, SysDbInfo, QString()).toString();
    } catch (const ETraxoError &) {
        nameReadable = false;
        ExecuteDirect(QStringLiteral("ALTER TABLE %1 ADD %2 VARCHAR(255)").arg(SysDbInfo, DBNameColumn));
    }
    // The comparison ignores case, so a stored name differing only in letter case stays as it is.
    // A column just added is written whatever the name, since nothing was read to compare.
    if (!nameReadable || name.compare(aDBName, Qt::CaseInsensitive) != 0)
        ExecuteDirect(
            QStringLiteral("UPDATE %1 SET %2=%3").arg(SysDbInfo, DBNameColumn, QuotedSQLStr(aDBName)));
}

// The version is read back after the write, so the result is what the table holds: 105 is written
// as 106 and 106 is returned. With aIncrement false it only reads.
int TDACDatabase::IncrementDBVersion(bool aIncrement)
{
    if (aIncrement)
        ExecuteDirect(
            QStringLiteral("UPDATE %1 SET %2=%3").arg(SysDbInfo, DBVersionColumn).arg(DBVersion() + 1));
    return DBVersion();
}

void TDACDatabase::Reconnect()
{
    QSqlDatabase db = FDDatabase();
    db.close();
    // No transaction outlives the closed connection, so the depth has to start again from zero.
    FTransactionDepth = 0;
    QThread::msleep(FReconnectPauseMs);
    if (!OpenOnEngine(db))
        throw EDatabaseError::fromSqlError(db.lastError());
}

// Script syntax: a line starting with "//" is a comment and an empty line is
// skipped; "<EXECUTE>" executes the statement collected so far; "<COMMIT>"
// reconnects (so the engine has committed everything before) and then
// executes it; other lines are collected, joined by one blank. A statement
// still collected at the end is treated as if "<COMMIT>" followed.
int TDACDatabase::SingleVersionUpdate(const QStringList &aSQLList, bool aIncVersion)
{
    QString statement;
    const auto execute = [&] {
        if (!statement.trimmed().isEmpty())
            ExecuteDirect(statement);
        // Cleared only after ExecuteDirect has returned, so when it raises, the handler below
        // still has the failing statement for its message.
        statement.clear();
    };
    try {
        for (const QString &raw : aSQLList) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1String("//")) || line.isEmpty()) {
                // nothing to collect
            } else if (line.compare(QLatin1String("<EXECUTE>"), Qt::CaseInsensitive) == 0) {
                execute();
            } else if (line.compare(QLatin1String("<COMMIT>"), Qt::CaseInsensitive) == 0) {
                Reconnect();
                execute();
            } else {
                statement = statement.isEmpty() ? line : statement + QLatin1Char(' ') + line;
            }
            ProcessPendingMessages();
        }
        if (!statement.trimmed().isEmpty()) {
            Reconnect();
            execute();
        }
    } catch (const ETraxoError &error) {
        UserInteraction().Error(
            QStringLiteral("Database update error !\rReport the following error message to "
                           "technical support:\r\rSQL= \"%1\", Message= \"%2\"")
                .arg(statement, error.message()));
        // Raised again after the message, so the version is not incremented and the caller's
        // remaining steps do not run.
        throw;
    }
    // Reached only when the whole script ran, so the stored version never counts a step that
    // failed.
    return IncrementDBVersion(aIncVersion);
}

// Returns an empty text for kinds without a backup, and UpdateDB then logs no backup line.
// Otherwise the connection is closed for the copy and opened again before returning.
QString TDACDatabase::CreateDBBackupFile(int aVersionNo)
{
    if (!IsFirebirdKind(FDBType) && FDBType != dtDBXInterBase)
        return QString();
    // Asked before closing, since the time comes from the server through the connection.
    const QDateTime now = ServerDateTime();
    FDDatabase().close();
    FTransactionDepth = 0;
    // The file the engine has open: the working copy when one is used.
    const QFileInfo info(FDBPath);
    // Version 105 of /data/runs.fdb becomes /data/runs_Backup_v105_, fourteen digits of server
    // time and .fdb. The arg() calls apply to the last literal only, so a percent sign in the path
    // stays untouched.
    const QString backup = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                           QStringLiteral("_Backup_v%1_%2.fdb")
                               .arg(aVersionNo)
                               .arg(now.toString(QStringLiteral("yyyyMMddhhmmss")));
    try {
        FileCopy(FDBPath, backup);
    } catch (...) {
        // A failed copy must not leave the session closed. The result of reopening is not checked
        // here, because the copy error is the one to report.
        OpenOnEngine(FDDatabase());
        throw;
    }
    QSqlDatabase db = FDDatabase();
    if (!OpenOnEngine(db))
        throw EDatabaseError::fromSqlError(db.lastError());
    return backup;
}
