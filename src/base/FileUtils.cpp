/*
 * Counts the lines of files, copies, finds, deletes and loads them, keeping no state between
 * calls. Copies go through TPosixFile, so a refusal carries the system's errno. Both copy routes
 * check and open the source before they touch the target, stream it with CopyFileContents, and
 * close the target before they report success; a failure on the way removes the partial file.
 * Finding and deleting share MatchingFiles, which turns the filter into regular expressions and
 * lists a single folder.
 */
#include "FileUtils.h"

#include "Exceptions.h"
#include "PosixFile.h"
#include "SpecialPathUtils.h"
#include "SpecialStrUtils.h"
#include "TempFiles.h"
#include "TextFiles.h"
#include "TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>

namespace
{

const QString KUnit = QStringLiteral("FileUtils_18");

// Gives texts such as "FileUtils_18.FileCopy : Targetpath is empty". The three parts go into one
// arg call, so a "%1" inside a file name is not taken for a placeholder.
QString Message(const char *aRoutine, const QString &aText)
{
    return QStringLiteral("%1.%2 : %3").arg(KUnit, QLatin1String(aRoutine), aText);
}

void CheckExistingSource(const QString &aPath, const char *aRoutine)
{
    TRAXO_ASSERT(IsNotBlankStr(aPath), Message(aRoutine, QStringLiteral("SourcePath is empty")));
    // isFile follows links and is false for folders, pipes and devices, so those are refused here
    // before an open could block on them.
    TRAXO_ASSERT(QFileInfo(aPath).isFile(),
                 Message(aRoutine, QStringLiteral("File \"%1\" does not exist").arg(aPath)));
}

// A file-name pattern as the file search understands it: "*" and "?", letter
// case ignored, and a trailing ".*" also matching names without an extension.
QList<QRegularExpression> PatternsFor(const QString &aFilter)
{
    QStringList patterns{aFilter};
    // "*.*" yields "*.*" and "*", so "README" matches as well as "a.txt"; "report.*" also yields
    // plain "report".
    if (aFilter.endsWith(QStringLiteral(".*")))
        patterns << aFilter.left(aFilter.size() - 2);
    QList<QRegularExpression> expressions;
    // The converted expressions are anchored: a pattern has to cover the whole name, not just a
    // part of it.
    for (const QString &pattern : patterns)
        expressions << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                          QRegularExpression::CaseInsensitiveOption);
    return expressions;
}

// The non-hidden files of the folder that match the filter, sorted by name.
QStringList MatchingFiles(const QString &aDir, const QString &aFilter, const char *aRoutine)
{
    TRAXO_ASSERT(IsNotBlankStr(aFilter),
                 QStringLiteral("%1.%2 : Filter empty").arg(KUnit, QLatin1String(aRoutine)));
    // The path ends in a delimiter because the file names are appended to it directly below.
    const QString dir =
        IncludeTrailingPathDelimiter(QDir(IsBlankStr(aDir) ? QDir::currentPath() : aDir).absolutePath());
    if (!QFileInfo(dir).isDir())
        throw ETraxoError(
            QStringLiteral("%1.FindFilesWithinTree : Directory \"%2\" does not exist").arg(KUnit, dir));
    const QList<QRegularExpression> patterns = PatternsFor(aFilter);
    QStringList files;
    for (const QString &name : QDir(dir).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        for (const QRegularExpression &pattern : patterns) {
            if (pattern.match(name).hasMatch()) {
                files << dir + name;
                // One hit is enough. With "*.*" both patterns match "a.txt", and without the break
                // it would be listed twice.
                break;
            }
        }
    }
    return files;
}

} // namespace

qint64 FileRecordCount(const QString &aPath)
{
    CheckExistingSource(aPath, "FileRecordCount");
    TPosixFile file;
    if (const int error = file.OpenRead(aPath))
        RaiseFileAccessError(aPath, KUnit + QStringLiteral(".FileRecordCount"), error);
    qint64 lines = 0;
    // Kept outside the read loop, so a CR LF pair split between two chunks still counts as one
    // line end.
    bool previousWasCR = false;
    bool openLine = false; // characters read since the last line end
    QByteArray chunk;
    for (;;) {
        if (const int error = file.Read(chunk, 1 << 16))
            RaiseFileAccessError(aPath, KUnit + QStringLiteral(".FileRecordCount"), error);
        if (chunk.isEmpty())
            break;
        // The CR counts the line and an LF right after it adds nothing. "a\r\nb" goes to 1 at the
        // CR, stays 1 at the LF, and the open "b" makes the result 2.
        for (const char c : std::as_const(chunk)) {
            if (c == '\n') {
                if (!previousWasCR)
                    ++lines;
                openLine = false;
            } else if (c == '\r') {
                ++lines;
                openLine = false;
            } else {
                openLine = true;
            }
            previousWasCR = c == '\r';
        }
    }
    return openLine ? lines + 1 : lines;
}

void FileCopy(const QString &aSource, const QString &aTarget)
{
    const char *routine = "FileCopy";
    CheckExistingSource(aSource, routine);
    TRAXO_ASSERT(IsNotBlankStr(aTarget), Message(routine, QStringLiteral("Targetpath is empty")));

    // Throws in every case, so the code after a call to it runs only when there was no error.
    auto fail = [&](const QString &aFailedPath, int aError) {
        throw EInOutError(QStringLiteral("%1.%2 : Cannot copy \"%3\" to \"%4\": file \"%5\" refused.\r\r"
                                         "(SystemText=\"%6\", ErrorCode=%7)")
                              .arg(KUnit, QLatin1String(routine), aSource, aTarget, aFailedPath,
                                   SystemErrorText(aError), QString::number(aError)),
                          SystemErrorText(aError), aError);
    };
    // Truncating the target would wipe the source itself.
    const QString canonicalTarget = QFileInfo(aTarget).canonicalFilePath();
    // The canonical path resolves links and "..", so the same file under another spelling is
    // caught. It is empty for a target that does not exist yet, which cannot be the source.
    if (!canonicalTarget.isEmpty() && canonicalTarget == QFileInfo(aSource).canonicalFilePath())
        throw ETraxoError(Message(routine, QStringLiteral("Cannot copy \"%1\" onto itself").arg(aSource)));
    TPosixFile source;
    if (const int error = source.OpenRead(aSource))
        fail(aSource, error);
    struct stat status {
    };
    // The copy takes over the source's permission bits, or 0644 when they cannot be read. They
    // matter only when the target is created; an existing target keeps its own.
    const int mode =
        ::stat(QFile::encodeName(aSource).constData(), &status) == 0 ? (status.st_mode & 0777) : 0644;
    TPosixFile target;
    // This open empties an existing target. When it fails nothing has been written, so the target
    // is not removed.
    if (const int error = target.OpenWrite(aTarget, false, mode))
        fail(aTarget, error);
    bool readFailed = false;
    int error = CopyFileContents(source, target, readFailed);
    // Some file systems report a failed write only at close, so the copy counts as done only after
    // this succeeds.
    if (!error)
        error = target.Close();
    if (error) {
        // Needed after a failed copy, where the target is still open; after a failed Close it does
        // nothing, since the handle is already given up.
        target.Close();
        QFile::remove(aTarget); // a partial copy is worse than none
        fail(readFailed ? aSource : aTarget, error);
    }
}

namespace
{

// Copies aSource to a new file of a GetTmpFileName name in aDir; returns its path.
QString CopyToNewFileIn(const QString &aSource, const QString &aDir, const QString &aExt,
                        const char *aRoutine)
{
    const QString where = KUnit + QLatin1Char('.') + QLatin1String(aRoutine);
    CheckExistingSource(aSource, aRoutine);
    TPosixFile source;
    if (const int error = source.OpenRead(aSource))
        RaiseFileAccessError(aSource, where, error);
    TPosixFile target;
    QString path;
    // Starts as EEXIST to enter the loop. A taken name brings another try with a new one; success
    // or any other error ends the loop.
    int error = EEXIST;
    // A name someone else made first is never reused: it could be theirs.
    while (error == EEXIST) {
        path = aDir + GetTmpFileName(aExt);
        // 0600 applies whatever the source's permissions are, so a copy of a file open to others
        // is still private.
        error = target.CreateNew(path, 0600);
    }
    if (error)
        RaiseFileAccessError(path, where, error);
    bool readFailed = false;
    error = CopyFileContents(source, target, readFailed);
    if (!error)
        error = target.Close();
    if (error) {
        target.Close();
        QFile::remove(path);
        RaiseFileAccessError(readFailed ? aSource : path, where, error);
    }
    return path;
}

} // namespace

QString CopyToNewTempFile(const QString &aSource, const QString &aExt)
{
    return CopyToNewFileIn(aSource, GetTmpDir(), aExt, "CopyToNewTempFile");
}

QString CopyToNewKeptTmpFile(const QString &aSource, const QString &aExt)
{
    const QString dir = CreateKeptTmpDir();
    try {
        return CopyToNewFileIn(aSource, dir, aExt, "CopyToNewKeptTmpFile");
    } catch (...) {
        // rmdir removes only an empty folder. CopyToNewFileIn has deleted its partial file by now,
        // so the folder made for this copy does not stay behind.
        QDir().rmdir(dir);
        throw;
    }
}

void FindFiles(const QString &aDir, const QString &aFilter, QStringList &aList)
{
    aList = MatchingFiles(aDir, aFilter, "FindFiles");
}

QString FileNamedInAnyCase(const QString &aDir, const QString &aName)
{
    const QDir dir(aDir);
    // On Unix, System adds broken links, pipes and sockets, so a name taken by one of these is
    // found too. A folder that does not exist gives an empty list and so an empty result.
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (file.compare(aName, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    return QString();
}

int DeleteFiles(const QString &aDir, const QString &aMask)
{
    // The list is complete before the first removal. A blank aDir means the current folder here
    // too, so callers must not pass one by accident.
    const QStringList files = MatchingFiles(aDir, aMask, "DeleteFiles");
    for (const QString &file : files)
        QFile::remove(file);
    // Counts the matches, including files that could not be removed.
    return static_cast<int>(files.size());
}

QString LoadTextAscii(const QString &aPath)
{
    QString text;
    for (const QString &line : ReadTextLines(aPath, KUnit + QStringLiteral(".LoadTextAscii")))
        text += StripNonAscii(line) + QStringLiteral("\r\n");
    return text;
}
