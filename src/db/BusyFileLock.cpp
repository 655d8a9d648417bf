#include "BusyFileLock.h"

#include "Exceptions.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QByteArray Native(const QString &aPath)
{
    return QFile::encodeName(aPath);
}

int WriteWhole(int aHandle, const QByteArray &aContent)
{
    qsizetype written = 0;
    while (written < aContent.size()) {
        const ssize_t step =
            ::write(aHandle, aContent.constData() + written, size_t(aContent.size() - written));
        if (step < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        written += step;
    }
    return ::fsync(aHandle) < 0 ? errno : 0;
}

// Opened, locked and written; -1 with errno set on failure (the file is then removed).
int NewLockedFile(const QByteArray &aPath, const QByteArray &aContent, int &aError)
{
    const int handle = ::open(aPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (handle < 0) {
        aError = errno;
        return -1;
    }
    // Nobody else can know the file yet, so the lock is free.
    aError = ::flock(handle, LOCK_EX | LOCK_NB) < 0 ? errno : WriteWhole(handle, aContent);
    if (aError) {
        ::close(handle);
        ::unlink(aPath.constData());
        return -1;
    }
    return handle;
}

bool SameFile(int aHandle, const QByteArray &aPath)
{
    struct stat opened {
    }, named{};
    return ::fstat(aHandle, &opened) == 0 && ::lstat(aPath.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

TBusyFileLock::~TBusyFileLock()
{
    Release();
}

int TBusyFileLock::Create(const QString &aPath, const QByteArray &aContent)
{
    Release();
    const QByteArray target = Native(aPath);
    const QByteArray staged =
        target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".new";
    int error = 0;
    const int handle = NewLockedFile(staged, aContent, error);
    if (handle < 0)
        return error;
    // The link appears whole and locked, or not at all when the name is taken.
    const int linked = ::link(staged.constData(), target.constData()) < 0 ? errno : 0;
    ::unlink(staged.constData());
    if (linked == 0) {
        FHandle = handle;
        return 0;
    }
    ::close(handle);
    if (linked == EPERM || linked == ENOTSUP || linked == EOPNOTSUPP || linked == ENOSYS)
        return CreateInPlace(aPath, aContent); // a file system without links (FAT on removable media)
    return linked;
}

int TBusyFileLock::CreateInPlace(const QString &aPath, const QByteArray &aContent)
{
    int error = 0;
    const int handle = NewLockedFile(Native(aPath), aContent, error);
    if (handle < 0)
        return error;
    FHandle = handle;
    return 0;
}

TBusyFileState TBusyFileLock::LockExisting(const QString &aPath)
{
    Release();
    const QByteArray path = Native(aPath);
    const int handle = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) {
        const int error = errno;
        if (error == ENOENT)
            return TBusyFileState::bsGone;
        throw EInOutError(QStringLiteral("Cannot read the busy file \"%1\"").arg(aPath),
                          SystemErrorText(error), error);
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) < 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
        ::close(handle);
        return TBusyFileState::bsHeld;
    }
    // (A file system without locks cannot tell; the file is then taken as left over, as it always was.)
    // Its holder may have deleted it between our open and our lock: the name then is free or someone else's.
    if (!SameFile(handle, path)) {
        ::close(handle);
        return TBusyFileState::bsGone;
    }
    FHandle = handle;
    return TBusyFileState::bsLocked;
}

void TBusyFileLock::Release()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}
