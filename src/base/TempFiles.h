#pragma once
// The program's private temporary folder and the temporary file names in it.
//
// Every page, copy and scratch file the program writes to "the temporary
// folder" goes into one folder of the process's own, made with mkdtemp (mode
// 0700, a name nobody can predict) as "traxovados-<pid>-XXXXXX" under
// $XDG_RUNTIME_DIR when it is set, else the system's temporary path ($TMPDIR,
// else /tmp), else the user's documents, desktop or cache folder. Fixed names
// are used only inside it, so a link planted in a shared /tmp cannot redirect
// a write. The folder is removed at normal exit; at start the user's own such
// folders of processes that no longer run are removed (TProgramTmpDirScope).
// A file that must outlive the process when its work is left unfinished (a
// working copy a busy file names) gets a kept folder of its own beside it.

#include <QString>
#include <QStringList>

// The shell folders the temporary folder falls back to, by their historic numbers.
constexpr int CSIDL_PERSONAL = 5;          // the user's documents folder
constexpr int CSIDL_DESKTOPDIRECTORY = 16; // the user's desktop folder
constexpr int CSIDL_INTERNET_CACHE = 32;   // the user's cache folder

// The folder of that number, or an empty text when it is unknown.
QString GetShellFolderPath(int aCSIDL);
// Whether a uniquely named file (prefix "$$$") can be created in aDir; the file is removed again.
bool CanCreateTempFile(const QString &aDir);

// The folders the private folder is made in, in the order they are tried (those that are set).
QStringList TmpDirParents();
// The private temporary folder, made on first use, ending in "/"; raises
// "TEMP-folder cannot be determined" when no parent folder takes it.
QString GetTmpDir();
// Removes the private folder with everything in it and forgets it: the next
// GetTmpDir makes a new one (for the program's exit, and tests that change the
// environment).
void RemoveTmpDir();
// Removes, in every folder of TmpDirParents, the private folders of the
// current user whose process no longer runs. Returns how many were removed.
int RemoveStaleTmpDirs();

// For a program's main(): stale folders removed when it starts, its own
// folder removed when it ends normally.
class TProgramTmpDirScope
{
public:
    TProgramTmpDirScope();
    ~TProgramTmpDirScope();
    TProgramTmpDirScope(const TProgramTmpDirScope &) = delete;
    TProgramTmpDirScope &operator=(const TProgramTmpDirScope &) = delete;
};

// For a program with windows, before its application object: without
// XDG_RUNTIME_DIR, Qt's window classes make "runtime-<user>" in the shared
// temporary path, a fixed name there. The private folder serves instead.
void UsePrivateRuntimeDirWhenUnset();

// GetTmpDir + GetTmpFileName(aExt); the file is not created.
QString GetTmpFilePath(const QString &aExt = QString());
// "<program>_Tmp_<ten digits>.<ext>"; aExt may be empty (".tmp"), "csv" or ".csv".
QString GetTmpFileName(const QString &aExt = QString());
// A new folder in the temporary folder, made under a name nobody used before
// and open to its owner only; ending in "/". Raises EInOutError on failure.
QString CreatePrivateTmpDir();
// A new folder "traxovados-kept-XXXXXX" (mkdtemp, mode 0700) in the folder that
// holds the private folder, ending in "/". Neither the removal at exit nor the
// sweep of stale folders takes it: a busy file may name a file in it that the
// next open takes over after a kill or a failed close. Raises EInOutError.
QString CreateKeptTmpDir();
// Deletes aPath, then its folder when that is a kept folder left empty.
// Returns 0, or the errno of deleting aPath.
int RemoveKeptTmpFile(const QString &aPath);

// TMP, else TEMP, else TMPDIR, else the program's folder; ending in "/".
QString GetEnvTempDir();
