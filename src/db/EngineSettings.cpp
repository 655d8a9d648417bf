#include "EngineSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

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
    const QString folder =
        QDir(QDir::tempPath()).filePath(QStringLiteral("traxovados-firebird-%1").arg(getuid()));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}
