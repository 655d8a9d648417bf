/*
 * Wraps one POSIX file descriptor and hands the system's errno back as a return value, with 0 for
 * success. An open call first closes whatever the object still holds, and reads and writes then
 * work on that descriptor until Close or the destructor gives it up. CopyFileContents joins two
 * such objects and leaves both open, so the caller still has to close the target to learn of a
 * late write error.
 */
#include "PosixFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Both callers pass a mode from stat or fstat, which follow links, so a link is classed by what it
// points to.
TFileType FileTypeOfMode(mode_t aMode)
{
    if (S_ISREG(aMode))
        return TFileType::Regular;
    if (S_ISDIR(aMode))
        return TFileType::Directory;
    if (S_ISFIFO(aMode))
        return TFileType::NamedPipe;
    if (S_ISCHR(aMode))
        return TFileType::CharacterDevice;
    if (S_ISBLK(aMode))
        return TFileType::BlockDevice;
    if (S_ISSOCK(aMode))
        return TFileType::Socket;
    return TFileType::Other;
}

} // namespace

QString FileTypeText(TFileType aType)
{
    switch (aType) {
    case TFileType::Regular:
        return QStringLiteral("a regular file");
    case TFileType::Directory:
        return QStringLiteral("a folder");
    case TFileType::NamedPipe:
        return QStringLiteral("a named pipe (FIFO)");
    case TFileType::CharacterDevice:
        return QStringLiteral("a character device");
    case TFileType::BlockDevice:
        return QStringLiteral("a block device");
    case TFileType::Socket:
        return QStringLiteral("a socket");
    case TFileType::Other:
        // Listed without a default label, so compilers that check enum switches can warn when a
        // new type is not handled.
        break;
    }
    return QStringLiteral("not a regular file");
}

TPosixFile::~TPosixFile()
{
    // A close error is lost here; code that writes must call Close itself to see it.
    if (FHandle >= 0)
        ::close(FHandle);
}

int TPosixFile::OpenRead(const QString &aPath)
{
    Close();
    // O_CLOEXEC keeps the descriptor from leaking into programs this process starts.
    FHandle = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_CLOEXEC);
    return FHandle < 0 ? errno : 0;
}

int TPosixFile::OpenRegularRead(const QString &aPath, TFileType &aType)
{
    Close();
    const QByteArray path = QFile::encodeName(aPath);
    struct stat status = {};
    // Looking before opening matters because merely opening a device can have effects. On this
    // error aType is left unchanged, so callers must test the return value first.
    if (::stat(path.constData(), &status) < 0)
        return errno;
    aType = FileTypeOfMode(status.st_mode);
    if (aType != TFileType::Regular)
        return 0;
    // O_NONBLOCK keeps the open from waiting for a writer if a pipe has taken the name since the
    // check; O_NOCTTY keeps a terminal from becoming the controlling one.
    FHandle = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (FHandle < 0)
        return errno;
    if (::fstat(FHandle, &status) < 0) {
        // Saved first, because the close inside Close may overwrite errno.
        const int error = errno;
        Close();
        return error;
    }
    // This answer is about the file actually opened, so a later change of the name cannot alter
    // it.
    aType = FileTypeOfMode(status.st_mode);
    if (aType != TFileType::Regular) {
        Close();
        return 0;
    }
    // Reads of a regular file never wait anyway; the flag goes so that nothing depends on it.
    ::fcntl(FHandle, F_SETFL, ::fcntl(FHandle, F_GETFL) & ~O_NONBLOCK);
    return 0;
}

qint64 TPosixFile::Size() const
{
    struct stat status = {};
    if (FHandle < 0 || ::fstat(FHandle, &status) < 0)
        return 0;
    return status.st_size;
}

int TPosixFile::OpenWrite(const QString &aPath, bool aAppend, int aMode)
{
    Close();
    // O_TRUNC empties the file at the open itself, before any write.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (aAppend ? O_APPEND : O_TRUNC);
    FHandle = ::open(QFile::encodeName(aPath).constData(), flags, aMode);
    return FHandle < 0 ? errno : 0;
}

int TPosixFile::CreateNew(const QString &aPath, int aMode)
{
    Close();
    // O_EXCL makes the check for the name and the creation one step, so two processes cannot both
    // get the same name.
    FHandle = ::open(QFile::encodeName(aPath).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, aMode);
    return FHandle < 0 ? errno : 0;
}

// A read may return fewer than aMax bytes before the end; only an empty buffer marks the end, so
// aMax must be above 0. A read interrupted by a signal is repeated.
int TPosixFile::Read(QByteArray &aBuffer, qsizetype aMax)
{
    aBuffer.resize(aMax);
    for (;;) {
        const ssize_t got = ::read(FHandle, aBuffer.data(), static_cast<size_t>(aMax));
        if (got >= 0) {
            aBuffer.resize(got);
            return 0;
        }
        if (errno != EINTR) {
            aBuffer.clear();
            return errno;
        }
    }
}

int TPosixFile::ReadAll(QByteArray &aContents)
{
    aContents.clear();
    QByteArray chunk;
    for (;;) {
        // On an error, aContents keeps the chunks read so far.
        if (const int error = Read(chunk, 1 << 16))
            return error;
        if (chunk.isEmpty())
            return 0;
        aContents += chunk;
    }
}

int TPosixFile::WriteAll(const QByteArray &aData)
{
    qsizetype done = 0;
    // write may accept only part of the data: if 60 of 100 bytes go out, the next round sends the
    // remaining 40 from offset 60.
    while (done < aData.size()) {
        const ssize_t written =
            ::write(FHandle, aData.constData() + done, static_cast<size_t>(aData.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += written;
    }
    return 0;
}

int TPosixFile::Sync()
{
    return ::fsync(FHandle) < 0 ? errno : 0;
}

int TPosixFile::Close()
{
    if (FHandle < 0)
        return 0;
    const int result = ::close(FHandle);
    // Cleared even when close fails: the number may already belong to another file, so closing it
    // again could hit that one. A second Close returns 0.
    FHandle = -1;
    return result < 0 ? errno : 0;
}

int CopyFileContents(TPosixFile &aSource, TPosixFile &aTarget, bool &aReadFailed)
{
    QByteArray chunk;
    for (;;) {
        // Set before each read and cleared after it, so whichever return is taken leaves the flag
        // naming the side that failed.
        aReadFailed = true;
        if (const int error = aSource.Read(chunk, 1 << 20))
            return error;
        aReadFailed = false;
        if (chunk.isEmpty())
            return 0;
        if (const int error = aTarget.WriteAll(chunk))
            return error;
    }
}
