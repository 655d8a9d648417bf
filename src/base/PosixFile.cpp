/*
 * Wraps one POSIX file descriptor and returns failures as errno values. FHandle is -1 while
 * nothing is open; each opening method closes the previous file first. Read and WriteAll repeat a
 * call interrupted by a signal, and CopyFileContents uses them to move data in chunks from the
 * current positions.
 */
#include "PosixFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// A destructor cannot report a failed close, so a writer that needs that result must call Close
// itself.
TPosixFile::~TPosixFile()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

int TPosixFile::OpenRead(const QString &aPath)
{
    Close();
    FHandle = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_CLOEXEC);
    return FHandle < 0 ? errno : 0;
}

int TPosixFile::OpenWrite(const QString &aPath, bool aAppend, int aMode)
{
    Close();
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (aAppend ? O_APPEND : O_TRUNC);
    FHandle = ::open(QFile::encodeName(aPath).constData(), flags, aMode);
    return FHandle < 0 ? errno : 0;
}

int TPosixFile::CreateNew(const QString &aPath, int aMode)
{
    Close();
    // O_EXCL makes the check for an existing name and the creation one step, so no other process
    // can create the file in between.
    FHandle = ::open(QFile::encodeName(aPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, aMode);
    return FHandle < 0 ? errno : 0;
}

int TPosixFile::Read(QByteArray &aBuffer, qsizetype aMax)
{
    aBuffer.resize(aMax);
    for (;;) {
        // May deliver fewer bytes than asked before the end of the file; only a count of 0 means
        // the end, so aMax must be above 0.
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
        // On an error aContents keeps the chunks read so far.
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
    while (done < aData.size()) {
        const ssize_t written =
            ::write(FHandle, aData.constData() + done, static_cast<size_t>(aData.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // The system may accept only part of the data: if it takes 6 of 10 bytes, the next call
        // starts at offset 6 with 4 left.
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
    // Reset even when the close fails, so the destructor does not close the same number again
    // after it may have been reused.
    FHandle = -1;
    return result < 0 ? errno : 0;
}

int CopyFileContents(TPosixFile &aSource, TPosixFile &aTarget, bool &aReadFailed)
{
    QByteArray chunk;
    for (;;) {
        // Set before the read and cleared before the write, so that either early return leaves the
        // flag naming the side that failed.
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
