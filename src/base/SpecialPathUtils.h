#pragma once
// Where the program lies, and cutting and expanding paths. Paths use "/";
// folder results end in "/". Messages start with "SpecialPathUtils".

#include <QString>

// The full path of the program file.
QString ApplicationExePath();
// The folder of the program file, ending in "/".
QString ApplicationDir();

// Whether a text taken from data (a code) can be part of a file name: it holds
// no "/" and no "..", so the file stays in the folder it is placed in.
bool IsPlainFileNamePart(const QString &aText);

QString IncludeTrailingPathDelimiter(const QString &aPath);
QString ExcludeTrailingPathDelimiter(const QString &aPath);

// aPath without its last aCount folder levels, ending in "/". A path that does
// not end in "/" names a file and its folder is taken first:
// "/a/b/c/" with 1 gives "/a/b/", "/a/b/c/x.txt" with 2 gives "/a/", "/a/" with 1 gives "/".
QString RemoveDirs(const QString &aPath, int aCount);

// The absolute path that aRelativePath names relative to ApplicationDir.
QString ExpandRelativeToApplication(const QString &aRelativePath);
