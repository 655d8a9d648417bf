#pragma once
// Text files as the system writes and reads them: 8-bit Latin-1, lines ended
// by CR LF on writing; CR LF, LF or a lone CR accepted on reading. Failures
// raise EInOutError with the file, the system's text and the error code.

#include <QString>
#include <QStringList>

#include <functional>

// aWhere names the caller in the error message ("TLogging.AddFileToLog");
// empty names these routines themselves.

// Reads every line of the file.
QStringList ReadTextLines(const QString &aPath, const QString &aWhere = QString());
// Reads lines from the start until aLast takes one and returns them, that one last; the rest of the
// file is not read (a header line of a large output file). All lines when aLast takes none.
QStringList ReadTextLinesUntil(const QString &aPath, const std::function<bool(const QString &)> &aLast,
                               const QString &aWhere = QString());
// Creates (or empties) the file and writes the lines.
void WriteTextLines(const QString &aPath, const QStringList &aLines, const QString &aWhere = QString());
// Writes the lines to a file that must be new: created exclusively, never
// through a link, open to its owner only (the temporary folder's files).
// Raises EInOutError, with EEXIST when the name is taken.
void WriteNewTextLines(const QString &aPath, const QStringList &aLines, const QString &aWhere = QString());
// Appends the lines; the file is created when it does not exist.
void AppendTextLines(const QString &aPath, const QStringList &aLines, const QString &aWhere = QString());

// The message of every file error of this module:
// "Cannot access file \"<path>\" from <aWhere>.\r\r(SystemText=\"...\", ErrorCode=n)".
QString FileAccessMessage(const QString &aPath, const QString &aWhere, int aErrorCode);
// Raises EInOutError with FileAccessMessage.
[[noreturn]] void RaiseFileAccessError(const QString &aPath, const QString &aWhere, int aErrorCode);
