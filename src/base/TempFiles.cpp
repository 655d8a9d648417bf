/*
 * Gives the process one folder of its own for temporary files and clears up what ended processes
 * left. The folder's path is held in one variable shared by the functions: GetTmpDir fills it at
 * the first request, RemoveTmpDir empties it. Making a folder and sweeping for stale ones go
 * through the same list of parents, and the process id in the folder's name links the two, since
 * the sweep reads it back to see whether its maker still runs. Kept folders carry no process id
 * and so fall outside the sweep.
 */
#include "TempFiles.h"

#include "Exceptions.h"
#include "SpecialPathUtils.h"
#include "TextFiles.h"
#include "TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Empty until the folder has been made.
QString GPrivateDir;

const QString KPrefix = QStringLiteral("traxovados-");
// Begins with KPrefix as well, so the sweep's wildcard lists these folders too; having "kept"
// where the digits belong, they fail the PrivateDirName match.
const QString KKeptPrefix = QStringLiteral("traxovados-kept-");

// "traxovados-<pid>-XXXXXX" as mkdtemp completes it.
const QRegularExpression &PrivateDirName()
{
    static const QRegularExpression name(
        QRegularExpression::anchoredPattern(KPrefix + QStringLiteral("(\\d+)-[A-Za-z0-9]{6}")));
    return name;
}

bool ProcessRuns(qint64 aPid)
{
    // For 0 and negative ids kill asks about process groups, not one process, and a larger number
    // would change in the cast. Digits too long for toLongLong arrive here as 0. False makes the
    // caller treat the folder as stale.
    if (aPid <= 0 || aPid > std::numeric_limits<pid_t>::max())
        return false;
    // EPERM: it runs, under another user.
    return ::kill(static_cast<pid_t>(aPid), 0) == 0 || errno != ESRCH;
}

// mkdtemp of aParent + aName + "XXXXXX"; empty when the folder cannot be made there.
QString MakeUniqueDir(const QString &aParent, const QString &aName)
{
    if (aParent.isEmpty() || !QFileInfo(aParent).isDir())
        return QString();
    // mkdtemp writes the final name over the X's, so it needs this writable buffer, which
    // afterwards holds the real path.
    QByteArray pattern =
        QFile::encodeName(IncludeTrailingPathDelimiter(aParent) + aName + QStringLiteral("XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr)
        return QString();
    return IncludeTrailingPathDelimiter(QFile::decodeName(pattern));
}

QString MakePrivateDir(const QString &aParent)
{
    return MakeUniqueDir(aParent, KPrefix + QString::number(::getpid()) + QLatin1Char('-'));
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

QStringList TmpDirParents()
{
    QStringList parents;
    // The user's own runtime folder is private already and cleared at logout.
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        parents << runtime;
    parents << QDir::tempPath();
    for (int csidl : {CSIDL_PERSONAL, CSIDL_DESKTOPDIRECTORY, CSIDL_INTERNET_CACHE})
        if (const QString folder = GetShellFolderPath(csidl); !folder.isEmpty())
            parents << folder;
    return parents;
}

QString GetTmpDir()
{
    if (!GPrivateDir.isEmpty())
        return GPrivateDir;
    for (const QString &parent : TmpDirParents()) {
        GPrivateDir = MakePrivateDir(parent);
        if (!GPrivateDir.isEmpty())
            return GPrivateDir;
    }
    throw ETraxoError(QStringLiteral("TEMP-folder cannot be determined"));
}

void RemoveTmpDir()
{
    if (GPrivateDir.isEmpty())
        return;
    // Links inside are removed, never followed.
    QDir(GPrivateDir).removeRecursively();
    // Forgotten even when something could not be deleted, so a later GetTmpDir does not return a
    // half-removed folder.
    GPrivateDir.clear();
}

int RemoveStaleTmpDirs()
{
    int removed = 0;
    for (const QString &parent : TmpDirParents()) {
        const QDir dir(parent);
        const QStringList names = dir.entryList(
            {KPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        for (const QString &name : names) {
            const QRegularExpressionMatch match = PrivateDirName().match(name);
            if (!match.hasMatch() || ProcessRuns(match.captured(1).toLongLong()))
                continue;
            const QString path = dir.filePath(name);
            // Only a real folder of the user's own: never a link, never another user's.
            struct stat status {
            };
            if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
                status.st_uid != ::getuid())
                continue;
            if (QDir(path).removeRecursively())
                ++removed;
        }
    }
    return removed;
}

TProgramTmpDirScope::TProgramTmpDirScope()
{
    RemoveStaleTmpDirs();
}

TProgramTmpDirScope::~TProgramTmpDirScope()
{
    RemoveTmpDir();
}

void UsePrivateRuntimeDirWhenUnset()
{
    // GetTmpDir runs only when the variable is unset or empty. From then on TmpDirParents names
    // the private folder itself first; once that is removed, MakeUniqueDir finds no folder there
    // and the next parent is tried.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ExcludeTrailingPathDelimiter(GetTmpDir())));
}

QString GetTmpFilePath(const QString &aExt)
{
    return GetTmpDir() + GetTmpFileName(aExt);
}

QString GetTmpFileName(const QString &aExt)
{
    const QString base = RemoveExtension(QFileInfo(ApplicationExePath()).fileName());
    // The upper bound is exclusive, so numbers run from 1 to 2000000000 and fit ten digits: 42
    // becomes "0000000042".
    const quint32 number = QRandomGenerator::global()->bounded(1u, 2000000001u);
    QString extension;
    if (aExt.isEmpty())
        extension = QStringLiteral(".tmp");
    else if (aExt.startsWith(QLatin1Char('.')))
        extension = aExt;
    else
        extension = QLatin1Char('.') + aExt;
    // All three texts go in at one pass, so a "%2" inside the program name is not taken for a
    // place marker.
    return QStringLiteral("%1_Tmp_%2%3")
        .arg(base, QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')), extension);
}

QString CreatePrivateTmpDir()
{
    // mkdir fails on a name that exists, so success means the folder is new; EEXIST draws another
    // number, and any other error raises.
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

QString CreateKeptTmpDir()
{
    // Without the final "/" cut, absolutePath would give the private folder itself; with it cut,
    // "/tmp/traxovados-812-aB3xY9" gives "/tmp".
    const QString parent = QFileInfo(ExcludeTrailingPathDelimiter(GetTmpDir())).absolutePath();
    const QString dir = MakeUniqueDir(parent, KKeptPrefix);
    if (dir.isEmpty())
        RaiseFileAccessError(IncludeTrailingPathDelimiter(parent) + KKeptPrefix + QStringLiteral("XXXXXX"),
                             QStringLiteral("TempFiles.CreateKeptTmpDir"), errno);
    return dir;
}

int RemoveKeptTmpFile(const QString &aPath)
{
    if (::unlink(QFile::encodeName(aPath).constData()) != 0)
        return errno;
    const QFileInfo folder(QFileInfo(aPath).absolutePath());
    // The name test spares other folders. A failing rmdir is not reported, as the file itself is
    // already gone.
    if (folder.fileName().startsWith(KKeptPrefix))
        ::rmdir(QFile::encodeName(folder.filePath()).constData()); // only when empty
    return 0;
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
