#include "TempFiles.h"

#include "Exceptions.h"
#include "SpecialPathUtils.h"
#include "TextFiles.h"
#include "TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>

namespace
{

// "?" until the folder has been chosen.
const QString KNotDetermined = QStringLiteral("?");
QString GTmpDir = KNotDetermined;

bool IsUsableTempDir(const QString &aDir)
{
    return !aDir.isEmpty() && QFileInfo(aDir).isDir() && CanCreateTempFile(aDir);
}

} // namespace

QString GetShellFolderPath(int aCSIDL)
{
    switch (aCSIDL) {
    case CSIDL_PERSONAL:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CSIDL_DESKTOPDIRECTORY:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case CSIDL_INTERNET_CACHE:
        return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    default:
        return QString();
    }
}

bool CanCreateTempFile(const QString &aDir)
{
    QTemporaryFile probe(IncludeTrailingPathDelimiter(aDir) + QStringLiteral("$$$XXXXXX"));
    if (!probe.open())
        return false;
    probe.remove();
    return true;
}

QString GetTmpDir()
{
    if (GTmpDir != KNotDetermined)
        return GTmpDir;
    QStringList candidates{QDir::tempPath()};
    for (int csidl : {CSIDL_PERSONAL, CSIDL_DESKTOPDIRECTORY, CSIDL_INTERNET_CACHE})
        candidates << GetShellFolderPath(csidl);
    for (const QString &candidate : candidates) {
        if (IsUsableTempDir(candidate)) {
            GTmpDir = IncludeTrailingPathDelimiter(candidate);
            return GTmpDir;
        }
    }
    throw ETraxoError(QStringLiteral("TEMP-folder cannot be determined"));
}

void ResetTmpDirCache()
{
    GTmpDir = KNotDetermined;
}

QString GetTmpFilePath(const QString &aExt)
{
    const QString base = RemoveExtension(QFileInfo(ApplicationExePath()).fileName());
    const quint32 number = QRandomGenerator::global()->bounded(1u, 2000000001u);
    QString extension;
    if (aExt.isEmpty())
        extension = QStringLiteral(".tmp");
    else if (aExt.startsWith(QLatin1Char('.')))
        extension = aExt;
    else
        extension = QLatin1Char('.') + aExt;
    return GetTmpDir() +
           QStringLiteral("%1_Tmp_%2%3")
               .arg(base, QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')), extension);
}

QString CreatePrivateTmpDir()
{
    for (;;) {
        QString path = GetTmpFilePath(QStringLiteral(".ttt"));
        path.chop(4);
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
            return path + QLatin1Char('/');
        const int error = errno;
        if (error != EEXIST)
            RaiseFileAccessError(path, QStringLiteral("TempFiles.CreatePrivateTmpDir"), error);
    }
}

QString GetEnvTempDir()
{
    // TMPDIR is where this platform names the folder that TMP and TEMP name elsewhere.
    for (const char *name : {"TMP", "TEMP", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return IncludeTrailingPathDelimiter(value);
    }
    return ApplicationDir();
}
