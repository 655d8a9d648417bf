#pragma once
// A file descriptor that closes itself, for the routines that must report the
// system's own error code (Qt's file classes do not keep errno).

#include <QByteArray>
#include <QString>

// What a path names, for refusing everything but regular files with a clear word.
enum class TFileType { Regular, Directory, NamedPipe, CharacterDevice, BlockDevice, Socket, Other };

// "a named pipe (FIFO)", "a character device", ...: the words after "is".
QString FileTypeText(TFileType aType);

class TPosixFile
{
public:
    TPosixFile() = default;
    ~TPosixFile();
    TPosixFile(const TPosixFile &) = delete;
    TPosixFile &operator=(const TPosixFile &) = delete;

    // Each returns 0 on success, else the errno value.
    int OpenRead(const QString &aPath);
    // Opens aPath for reading only when it is a regular file (a link to one counts).
    // The type is checked before the open, and again on the descriptor, which is
    // opened without blocking: a named pipe never blocks and a device is never read,
    // even when the name is swapped in between. Returns 0 or the errno value; 0 with
    // aType other than Regular means the file was refused and is not open.
    int OpenRegularRead(const QString &aPath, TFileType &aType);
    // The size of the open file in bytes (0 when unknown).
    qint64 Size() const;
    int OpenWrite(const QString &aPath, bool aAppend, int aMode = 0644);
    // Creates the file; EEXIST when the name is taken already, by a link too
    // (nothing is reused, no link is followed).
    int CreateNew(const QString &aPath, int aMode);
    // Reads up to aMax bytes into aBuffer (empty at the end of the file).
    int Read(QByteArray &aBuffer, qsizetype aMax);
    int ReadAll(QByteArray &aContents);
    int WriteAll(const QByteArray &aData);
    // Flushes the written data to the disk.
    int Sync();
    int Close();

private:
    int FHandle = -1;
};

// Copies the rest of aSource to aTarget. Returns 0 or the errno of the first
// refusal; aReadFailed then tells whether reading (else writing) failed.
int CopyFileContents(TPosixFile &aSource, TPosixFile &aTarget, bool &aReadFailed);
