#pragma once
// A size-limited tmpfs mounted on a folder of the test's own: a disk that
// fills up for real (ENOSPC), not a simulated refusal. Mounting needs root;
// where it is refused, SkipReason says why and the test skips. The file
// system is unmounted when the object goes, also when the test failed.

#include <QString>

class TSizedTmpfs
{
public:
    // Mounts a tmpfs of aBytes (rounded up to pages) on aFolder, made when missing.
    TSizedTmpfs(const QString &aFolder, qint64 aBytes);
    ~TSizedTmpfs();
    TSizedTmpfs(const TSizedTmpfs &) = delete;
    TSizedTmpfs &operator=(const TSizedTmpfs &) = delete;

    // Empty when mounted; otherwise why not (not root, mount refused).
    QString SkipReason() const { return FSkipReason; }
    // The mount point, ending in "/".
    QString Path() const { return FPath; }
    // The bytes still free for an ordinary user of the file system.
    qint64 FreeBytes() const;
    // Gives the file system aBytes in all (a user freeing disk space); false when refused.
    bool Resize(qint64 aBytes);
    // A file "filler" that takes all free space but about aLeftBytes; false when it cannot be written.
    bool FillLeaving(qint64 aLeftBytes);

private:
    QString FPath;
    QString FSkipReason;
    bool FMounted = false;
};
