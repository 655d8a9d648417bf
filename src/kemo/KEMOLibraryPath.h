#pragma once
// Where the substance library is, found the way a Linux program finds its
// parts:
//  1. the setting: the machine-wide value wins over an earlier per-user choice
//     when it names an existing file; otherwise the user's value, then the
//     machine's, each when it names an existing file;
//  2. "libkemo.so" in the program's folder (the staging tree, a plain copy);
//  3. "libkemo.so" in the installed library folder "../lib/traxovados/"
//     relative to the program's folder (the layout of an installed package);
//  4. only when none of these exists the user is asked to locate the file, and
//     the choice (possibly empty) is kept for the user.
// A library found beside the program is not written into the settings: it is
// found again at the next start, also after the program moved.

#include "KEMORegistry.h"

// The library's file name on this platform.
inline const QString KEMOLibraryFileName = QStringLiteral("libkemo.so");

// The library beside the program or in its installed library folder; empty
// when neither holds it. aProgramFolder: the folder of the program's file.
QString KEMOLibraryOfProgram(const QString &aProgramFolder);

// The whole search above; aProgramFolder empty means the running program's folder.
QString FindKEMOLibraryPath(TKEMORegistry &aRegistry, const QString &aProgramFolder);

// dlopen of the path; raises "<class>.<operation> : ..." with the loader's text.
void *LoadKEMOLibrary(const QString &aPath, const QString &aClassName, const QString &aOperation);
