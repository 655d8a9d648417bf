#pragma once
// The desktop's "open" action: start a program, or open a document or web
// address with the program the desktop has for it. Result codes follow the
// convention the callers test: above 32 means success.

#include <QString>

// Show commands; a started program here has no window of its own to show,
// so they are accepted and passed on without effect.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;

constexpr int SHELL_SUCCESS = 33;        // started
constexpr int SHELL_FILE_NOT_FOUND = 2;  // no such file
constexpr int SHELL_NO_ASSOCIATION = 31; // nothing could open it

// Starts aFile with the blank-separated aParameters (quotes group words) in
// aDir when it is an executable file; otherwise opens it (file or web
// address) through xdg-open. Returns a code above 32 when started.
int ShellExecuteFile(const QString &aFile, const QString &aParameters, const QString &aDir, int aShowCmd);

// ShellExecuteFile with a normal window; an empty aDir means the folder of aFile.
bool ShellOpenFile(const QString &aFile, const QString &aParameters = QString(),
                   const QString &aDir = QString());
