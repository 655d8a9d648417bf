#include "WorkingCopyReturn.h"

#include "Exceptions.h"
#include "PosixFile.h"
#include "TempFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Only for failures before the busy file is deleted, because the text promises that it still names
// the working copy; DeleteOrRaise has its own text.
[[noreturn]] void RaiseCopyBack(const QString &aWorkingCopy, const QString &aTarget, const QString &aFailed,
                                int aError)
{
    throw ETraxoError(
        QStringLiteral("Copying the working copy \"%1\" back to \"%2\" failed at \"%3\".\r"
                       "The busy file keeps naming the working copy: free disk space or fix the access "
                       "rights, then open the database again to resume with it.\r\r(SystemText=\"%4\")")
            .arg(aWorkingCopy, aTarget, aFailed, SystemErrorText(aError)));
}

int TargetMode(const QString &aTarget)
{
    struct stat status {
    };
    // The mask keeps the permission bits only: a mode of 0100640 gives 0640. A target that cannot
    // be examined gives 0600, the owner alone.
    return ::stat(QFile::encodeName(aTarget).constData(), &status) == 0 ? (status.st_mode & 0777) : 0600;
}

// A new file beside aTarget, so the rename stays within one file system.
QString CreateSibling(const QString &aTarget, TPosixFile &aFile, int &aError)
{
    const int mode = TargetMode(aTarget);
    // Only a name already taken leads to another random one. Any other error ends the loop too,
    // and the name is returned with it for the message.
    for (;;) {
        const QString name = QStringLiteral("%1.%2.returning")
                                 .arg(aTarget, QString::number(QRandomGenerator::global()->generate(), 16));
        aError = aFile.CreateNew(name, mode);
        if (aError != EEXIST)
            return name;
    }
}

// A rename changes the folder, not the file, so the folder needs its own fsync to make the new
// name last.
int SyncFolderOf(const QString &aPath)
{
    const int handle = ::open(QFile::encodeName(QFileInfo(aPath).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    // errno is read before close(), which could overwrite it.
    const int result = ::fsync(handle) < 0 ? errno : 0;
    ::close(handle);
    return result;
}

// Deletes the file; a working copy's kept folder goes with it.
void DeleteOrRaise(const QString &aPath)
{
    if (const int error = RemoveKeptTmpFile(aPath)) {
        throw ETraxoError(QStringLiteral("Deleting \"%1\" failed.\r\r(SystemText=\"%2\")")
                              .arg(aPath, SystemErrorText(error)));
    }
}

} // namespace

void ReturnWorkingCopy(const QString &aWorkingCopy, const QString &aTarget, const QString &aBusyPath,
                       const std::function<void(TWorkingCopyReturnStep)> &aAfterStep)
{
    const auto after = [&](TWorkingCopyReturnStep aStep) {
        if (aAfterStep)
            aAfterStep(aStep);
    };
    TPosixFile source;
    if (const int error = source.OpenRead(aWorkingCopy))
        RaiseCopyBack(aWorkingCopy, aTarget, aWorkingCopy, error);
    TPosixFile sibling;
    int error = 0;
    const QString siblingPath = CreateSibling(aTarget, sibling, error);
    if (error)
        RaiseCopyBack(aWorkingCopy, aTarget, siblingPath, error);

    bool readFailed = false;
    error = CopyFileContents(source, sibling, readFailed);
    // Without this flush a power loss after the rename could leave the target's name on incomplete
    // data.
    if (!error)
        error = sibling.Sync();
    // Closing can still report a write error, so it has to succeed before the rename.
    if (!error)
        error = sibling.Close();
    if (error) {
        sibling.Close();
        QFile::remove(siblingPath);
        RaiseCopyBack(aWorkingCopy, aTarget, readFailed ? aWorkingCopy : siblingPath, error);
    }
    after(TWorkingCopyReturnStep::wrsCopyFlushed);

    // rename() swaps the file in one step: whoever opens the target finds the old content or the
    // new, never a mixture.
    if (std::rename(QFile::encodeName(siblingPath).constData(), QFile::encodeName(aTarget).constData()) !=
        0) {
        error = errno;
        QFile::remove(siblingPath);
        RaiseCopyBack(aWorkingCopy, aTarget, aTarget, error);
    }
    // The rename itself must be on the disk before the busy file stops naming the working copy.
    if ((error = SyncFolderOf(aTarget)))
        RaiseCopyBack(aWorkingCopy, aTarget, QFileInfo(aTarget).absolutePath(), error);
    after(TWorkingCopyReturnStep::wrsRenamed);

    // The busy file goes first: once the target holds the data, a leftover working
    // copy costs disk space only, while a busy file naming a deleted copy would
    // tell the next open that changes were lost.
    DeleteOrRaise(aBusyPath);
    after(TWorkingCopyReturnStep::wrsBusyFileDeleted);
    DeleteOrRaise(aWorkingCopy);
    after(TWorkingCopyReturnStep::wrsWorkingCopyDeleted);
}
