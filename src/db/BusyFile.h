#pragma once
// The busy file beside an open database file ("runs.fdb" -> "runs.busy"): the
// lock between processes and users. Two lines: the owner ("domain\user", in
// Latin-1) and the working copy in use (UTF-8, so a path in any script comes
// back whole), or an empty line when the file is used in place.

#include <QString>

struct TBusyFileContent {
    QString Owner;
    QString WorkingCopy;
};

QString BusyFilePath(const QString &aDatabasePath);

// "domain\user" of the running process (host name and login name here).
QString CurrentBusyOwner();

// A file that does not hold exactly two lines is a fatal internal error.
TBusyFileContent ReadBusyFile(const QString &aBusyFilePath);

// The file's bytes: the two lines with carriage return and line feed.
QByteArray BusyFileBytes(const TBusyFileContent &aContent);

// Raises EInOutError when the file cannot be written (tests plant busy files with it;
// a session creates its own exclusively, BusyFileLock.h).
void WriteBusyFile(const QString &aBusyFilePath, const TBusyFileContent &aContent);
