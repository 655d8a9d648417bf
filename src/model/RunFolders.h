#pragma once
// Where a run's files live: a folder named by the RunID beside the database
// file (the database path without its extension, "/", the RunID, "/"), and
// the names of the kernel's files in it. Names in the run folder are matched
// without regard to letter case.

#include <QString>

// D + "/" + R + "/", created with its missing parents.
QString RunDir(const QString &aDBPath, int aRunID);
// The same path without creating anything.
QString RunDirPath(const QString &aDBPath, int aRunID);
// D + "/Temp", created when missing.
QString RunTempDir(const QString &aDBPath);
// The database file name without folder and extension.
QString DatabaseBaseName(const QString &aDBPath);

QString InputFileName(int aRunID);
QString InputFilePath(const QString &aDBPath, int aRunID, bool aInTempDir);
// The run folder's file named aName in any letter case, as the kernel wrote it
// ("7.sum", "7.SUM", "7.Sum"); the path with aName as given when there is none.
// Every reader of a run's output goes through it (the folder is created).
QString RunFilePath(const QString &aDBPath, int aRunID, const QString &aName);
// The same for any folder aDir (ending in "/"), such as a fit's scratch folder.
QString FolderFilePath(const QString &aDir, const QString &aName);
// RunFilePath of R.out, R.sum, R.ERR and R.LOG.
QString OutFilePath(const QString &aDBPath, int aRunID);
QString SumFilePath(const QString &aDBPath, int aRunID);
QString ErrFilePath(const QString &aDBPath, int aRunID);
QString LogFilePath(const QString &aDBPath, int aRunID);

// A file of the run folder whose name equals aName in any letter case.
bool RunFileExists(const QString &aDBPath, int aRunID, const QString &aName);
bool OutFileExists(const QString &aDBPath, int aRunID);
bool SumFileExists(const QString &aDBPath, int aRunID);
bool ErrFileExists(const QString &aDBPath, int aRunID);
bool LogFileExists(const QString &aDBPath, int aRunID);

// Deletes every file of the run folder except those whose names contain
// ".SWE" or ".BFO" (any case); subfolders stay. A missing folder is left
// missing. Raises EInOutError for a file that cannot be deleted.
void ClearRunDir(const QString &aDBPath, int aRunID);
