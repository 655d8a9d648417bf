/*
 * Derives the paths of a run's files from nothing but the database path and the run's number, so
 * no state is kept between calls. DatabaseStem gives the common root. Getters that go through
 * RunDir or RunTempDir create their folder on the way, while the existence checks and ClearRunDir
 * start from RunDirPath and leave the disk as it is. File names are looked up with
 * FileNamedInAnyCase, whose empty answer counts as "no such file".
 */
#include "RunFolders.h"

#include "Exceptions.h"
#include "FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// The database path without its extension: everything from the last "." of the file name removed.
QString DatabaseStem(const QString &aDBPath)
{
    const QFileInfo info(aDBPath);
    const QString name = info.fileName();
    // Only the last dot of the file name counts: "/data/my.proj.db" gives "/data/my.proj". Dots in
    // folder names play no part, and a name without a dot is kept whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return QDir(info.absolutePath()).filePath(dot >= 0 ? name.left(dot) : name);
}

QString EnsureDir(const QString &aPath)
{
    // mkpath also succeeds when the folder is already there, so the getters can be called again
    // and again.
    if (!QDir().mkpath(aPath))
        throw EInOutError(QStringLiteral("Cannot create the folder \"%1\"").arg(aPath), QString(), 0);
    return aPath;
}

} // namespace

QString RunDirPath(const QString &aDBPath, int aRunID)
{
    // Both values go into one arg call, so a "%2" inside the database path is not taken for a
    // placeholder.
    return QStringLiteral("%1/%2/").arg(DatabaseStem(aDBPath), QString::number(aRunID));
}

QString RunDir(const QString &aDBPath, int aRunID)
{
    return EnsureDir(RunDirPath(aDBPath, aRunID));
}

QString RunTempDir(const QString &aDBPath)
{
    return EnsureDir(DatabaseStem(aDBPath) + QStringLiteral("/Temp"));
}

QString DatabaseBaseName(const QString &aDBPath)
{
    return QFileInfo(DatabaseStem(aDBPath)).fileName();
}

QString InputFileName(int aRunID)
{
    return QStringLiteral("%1.qvd").arg(aRunID);
}

QString InputFilePath(const QString &aDBPath, int aRunID, bool aInTempDir)
{
    // RunTempDir returns its path without a closing slash and RunDir with one, hence the slash
    // added here. Only the chosen folder is created.
    const QString dir = aInTempDir ? RunTempDir(aDBPath) + QLatin1Char('/') : RunDir(aDBPath, aRunID);
    return dir + InputFileName(aRunID);
}

QString FolderFilePath(const QString &aDir, const QString &aName)
{
    const QString existing = FileNamedInAnyCase(aDir, aName);
    return existing.isEmpty() ? aDir + aName : existing;
}

QString RunFilePath(const QString &aDBPath, int aRunID, const QString &aName)
{
    return FolderFilePath(RunDir(aDBPath, aRunID), aName);
}

QString OutFilePath(const QString &aDBPath, int aRunID)
{
    return RunFilePath(aDBPath, aRunID, QStringLiteral("%1.out").arg(aRunID));
}

QString SumFilePath(const QString &aDBPath, int aRunID)
{
    return RunFilePath(aDBPath, aRunID, QStringLiteral("%1.sum").arg(aRunID));
}

QString ErrFilePath(const QString &aDBPath, int aRunID)
{
    return RunFilePath(aDBPath, aRunID, QStringLiteral("%1.ERR").arg(aRunID));
}

QString LogFilePath(const QString &aDBPath, int aRunID)
{
    return RunFilePath(aDBPath, aRunID, QStringLiteral("%1.LOG").arg(aRunID));
}

bool RunFileExists(const QString &aDBPath, int aRunID, const QString &aName)
{
    // RunDirPath and not RunDir, so that asking for a file does not create the folder.
    return !FileNamedInAnyCase(RunDirPath(aDBPath, aRunID), aName).isEmpty();
}

bool OutFileExists(const QString &aDBPath, int aRunID)
{
    return RunFileExists(aDBPath, aRunID, QStringLiteral("%1.out").arg(aRunID));
}

bool SumFileExists(const QString &aDBPath, int aRunID)
{
    return RunFileExists(aDBPath, aRunID, QStringLiteral("%1.sum").arg(aRunID));
}

bool ErrFileExists(const QString &aDBPath, int aRunID)
{
    return RunFileExists(aDBPath, aRunID, QStringLiteral("%1.ERR").arg(aRunID));
}

bool LogFileExists(const QString &aDBPath, int aRunID)
{
    return RunFileExists(aDBPath, aRunID, QStringLiteral("%1.LOG").arg(aRunID));
}

void ClearRunDir(const QString &aDBPath, int aRunID)
{
    const QDir dir(RunDirPath(aDBPath, aRunID));
    if (!dir.exists())
        return;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &file : files) {
        const QString upper = file.toUpper();
        // The text may stand anywhere in the name, so "7.swe.bak" is kept as well as "7.swe".
        if (upper.contains(QLatin1String(".SWE")) || upper.contains(QLatin1String(".BFO")))
            continue;
        QFile target(dir.filePath(file));
        // The first failure ends the loop: files deleted before it stay deleted, and the rest are
        // left untouched.
        if (!target.remove())
            throw EInOutError(QStringLiteral("Cannot delete the file \"%1\" of run %2: %3")
                                  .arg(target.fileName(), QString::number(aRunID), target.errorString()),
                              target.errorString(), int(target.error()));
    }
}
