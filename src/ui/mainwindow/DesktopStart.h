#pragma once
// The desktop program's start once the application object and the user
// interaction exist, in its fixed order: version information, formats, the
// splash window, the substance library (found beside the program when nothing
// names it), then the main window on the last database. main() and the tests
// of a new user's first start go through this one path.

#include "MainWindow.h"

#include <memory>

// aProgramFolder holds the standard substance files and, unless a setting names
// another, the substance library.
// Returns the main window, not yet shown, or nullptr when the program must end
// (the reason has been shown).
std::unique_ptr<TfrmMain> StartDesktopProgram(const QString &aProgramFolder,
                                              const TMainWindowPaths &aPaths = TMainWindowPaths());
