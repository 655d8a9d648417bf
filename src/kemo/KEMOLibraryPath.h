#pragma once
// Where the substance library is: the machine-wide setting wins over an
// earlier per-user choice when it names an existing file; otherwise the
// user's, then the machine's; failing both, the user is asked to locate the
// file and the choice (possibly empty) is kept for the user.

#include "KEMORegistry.h"

QString FindKEMOLibraryPath(TKEMORegistry &aRegistry);

// dlopen of the path; raises "<class>.<operation> : ..." with the loader's text.
void *LoadKEMOLibrary(const QString &aPath, const QString &aClassName, const QString &aOperation);
