#pragma once
// File routines: counting lines, copying, finding, deleting and loading files.
// Messages start with the unit name "FileUtils_18".

#include <QString>
#include <QStringList>

// The number of lines of a text file; an empty file gives 0 and a last line
// without a line end counts. CR LF, LF and a lone CR each end a line.
// Safe to call from several threads at once.
qint64 FileRecordCount(const QString &aPath);

// Copies aSource over aTarget. A copy the system refuses raises EInOutError
// naming the files, the system's text and the error code; no partial target
// is left behind then.
void FileCopy(const QString &aSource, const QString &aTarget);

// Copies aSource to a new file in the temporary folder (GetTmpFilePath with
// aExt), created under a name nobody used before and open to its owner only;
// returns its path. Raises EInOutError naming the file and the system's text.
QString CopyToNewTempFile(const QString &aSource, const QString &aExt);
// The same in a kept folder of its own (CreateKeptTmpDir), for a copy that must
// survive the process when its work is unfinished; RemoveKeptTmpFile deletes it.
QString CopyToNewKeptTmpFile(const QString &aSource, const QString &aExt);

// Fills aList with the full paths of the files in aDir (blank: the current
// folder) whose names match aFilter ("*.*", "*.txt", "R?.out"; letter case is
// ignored). Only that folder; hidden files and folders are left out. Sorted by name, ignoring case.
void FindFiles(const QString &aDir, const QString &aFilter, QStringList &aList);

// The full path of the file of aDir whose name equals aName in any letter
// case (hidden files included); empty when there is none.
QString FileNamedInAnyCase(const QString &aDir, const QString &aName);

// Deletes the files of aDir matching aMask (hidden files and folders excluded);
// returns the number of files found.
int DeleteFiles(const QString &aDir, const QString &aMask);

// The file's lines, each followed by CR LF, without characters above 127.
QString LoadTextAscii(const QString &aPath);
