#pragma once
// The busy file as this process holds it. It is created whole and exclusively
// (written under a new name, then linked to the busy name, which fails when the
// name is taken), and an advisory lock (flock) is kept on it for as long as the
// session lasts. The system drops that lock when the process ends, however it
// ends, so a busy file whose lock is free was left by a process that is gone.

#include <QByteArray>
#include <QString>

enum class TBusyFileState {
    bsLocked, // the busy file is ours now: it was left by a process that is gone
    bsHeld,   // a running process holds it
    bsGone    // it vanished meanwhile (its holder closed the database)
};

class TBusyFileLock
{
public:
    TBusyFileLock() = default;
    ~TBusyFileLock();
    TBusyFileLock(const TBusyFileLock &) = delete;
    TBusyFileLock &operator=(const TBusyFileLock &) = delete;

    // Creates aPath holding aContent and locks it. 0 on success, EEXIST when the
    // name is taken, else the system's error code; nothing is left on failure.
    int Create(const QString &aPath, const QByteArray &aContent);
    // Locks the existing busy file aPath when no running process holds it.
    // Raises EInOutError when it cannot be opened.
    TBusyFileState LockExisting(const QString &aPath);
    // Gives the lock up; the file stays.
    void Release();
    bool Held() const { return FHandle >= 0; }

private:
    int CreateInPlace(const QString &aPath, const QByteArray &aContent);
    int FHandle = -1;
};
