#pragma once
// The temporary folder and temporary file names. The folder is chosen once
// per process: the system's temporary path (TMPDIR, else /tmp) when it exists
// and takes a new file, else the user's documents, desktop or cache folder.

#include <QString>

// The shell folders the temporary folder falls back to, by their historic numbers.
constexpr int CSIDL_PERSONAL = 5;          // the user's documents folder
constexpr int CSIDL_DESKTOPDIRECTORY = 16; // the user's desktop folder
constexpr int CSIDL_INTERNET_CACHE = 32;   // the user's cache folder

// The folder of that number, or an empty text when it is unknown.
QString GetShellFolderPath(int aCSIDL);
// Whether a uniquely named file (prefix "$$$") can be created in aDir; the file is removed again.
bool CanCreateTempFile(const QString &aDir);
// The temporary folder, ending in "/"; raises "TEMP-folder cannot be determined".
QString GetTmpDir();
// Forgets the folder chosen by GetTmpDir, so the next call chooses again.
// For tests that change the environment.
void ResetTmpDirCache();
// GetTmpDir + "<program>_Tmp_<ten digits>.<ext>"; the file is not created.
// aExt may be empty (".tmp"), "csv" or ".csv".
QString GetTmpFilePath(const QString &aExt = QString());
// A new folder in the temporary folder, made under a name nobody used before
// and open to its owner only; ending in "/". Raises EInOutError on failure.
QString CreatePrivateTmpDir();
// TMP, else TEMP, else TMPDIR, else the program's folder; ending in "/".
QString GetEnvTempDir();
