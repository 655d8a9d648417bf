#pragma once
// The start-up step of the program: create the binding, declare the model
// version, import the standard substances and metabolites.

#include <QString>

// aProgramFolder is the program's own folder: it holds the two standard files,
// and the library is looked for there (and in its installed library folder)
// when no setting names it (FindKEMOLibraryPath). Both programs start the
// library through this function.
// Returns false when the library refuses the model version: the message has
// been shown and the program must end without a main window. Any other
// failure raises.
bool InitializeKEMO(const QString &aProgramFolder);
