#pragma once
// Small rules shared by the choice of database files: the file types by kind,
// whether two paths are one file, and the class name shown in
// "(ErrorMessage = %s, ErrorClass = %s)" parts of messages.

#include "DACTypes.h"

#include <QString>

#include <exception>

// The open/save dialog filter of a kind, all files included
// ("Firebird files (*.fdb);;All files (*)"). Kinds without files raise an internal error.
QString DBFileFilter(TDACServerDBType aDBType);
// The default extension of a kind, without the dot ("fdb").
QString DBFileExtension(TDACServerDBType aDBType);

// Whether both paths lead to the same file. The file system tells letter case
// apart, so case counts; links and "." or ".." parts are resolved.
bool SameDatabaseFile(const QString &aLeft, const QString &aRight);

// The error's class as the user is shown it ("EDatabaseError", "EInOutError", ...).
QString ErrorClassName(const std::exception &aError);
// The error's message text.
QString ErrorMessageText(const std::exception &aError);
