/*
 * Supplies the connection defaults for the Firebird engine and gives it a lock folder of the
 * user's own. PrepareFirebirdLockFolder sets a process-wide environment variable, so it has to run
 * before the engine reads it; a second call finds the variable set and returns.
 */
#include "EngineSettings.h"

#include "Exceptions.h"
#include "TextFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString DefaultEngineUserName()
{
    return QStringLiteral("SYSDBA");
}

QString DefaultEnginePassword()
{
    const QSettings settings(QSettings::UserScope, QStringLiteral("Terrasim"),
                             QStringLiteral("TRAXOVADOS555"));
    return settings.value(QStringLiteral("EnginePassword"), QStringLiteral("plumtrice")).toString();
}

QString FirebirdClientLibraryName()
{
    return QStringLiteral("libfbclient.so.2");
}

void PrepareFirebirdLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    // User id 1000 gives "traxovados-firebird-1000", so users do not share one folder.
    const QString folder =
        QDir(QDir::tempPath()).filePath(QStringLiteral("traxovados-firebird-%1").arg(getuid()));
    const QByteArray name = QFile::encodeName(folder);
    // An existing entry of that name passes here; the checks below decide about it.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        RaiseFileAccessError(folder, QStringLiteral("PrepareFirebirdLockFolder"), errno);
    // The temporary folder is shared: a folder (or link) of that name made by
    // someone else would hand them the engine's lock files.
    struct stat status {
    };
    // lstat does not follow links, so a link to a folder fails the S_ISDIR test below.
    if (::lstat(name.constData(), &status) != 0)
        RaiseFileAccessError(folder, QStringLiteral("PrepareFirebirdLockFolder"), errno);
    if (!S_ISDIR(status.st_mode) || status.st_uid != getuid())
        throw ETraxoError(QStringLiteral("The engine's lock folder \"%1\" is not a folder of yours.\r"
                                         "Delete it (it may belong to another user, ask the system's "
                                         "administrator), or set FIREBIRD_LOCK to a folder of your own.")
                              .arg(folder));
    // A folder from an earlier run may have wider rights, as mkdir's mode applies only to a new
    // one.
    if (::chmod(name.constData(), 0700) != 0)
        RaiseFileAccessError(folder, QStringLiteral("PrepareFirebirdLockFolder"), errno);
    // Set last, so a failed check leaves the variable unset.
    qputenv("FIREBIRD_LOCK", name);
}
