#pragma once
// The start-up step of the program: create the binding, declare the model
// version, import the standard substances and metabolites.

#include <QString>

// aProgramFolder is the program's own folder: it or its installed library folder
// holds the two standard files (StandardSubstancesFolder), and the library is looked for there (and in its installed library folder)
// when no setting names it (FindKEMOLibraryPath). Both programs start the
// library through this function.
// Returns false when the library refuses the model version: the message has
// been shown and the program must end without a main window. Any other
// failure raises.
bool InitializeKEMO(const QString &aProgramFolder);

// The folder of the two standard substance files: aProgramFolder (the staging
// tree), else its installed library folder "../lib/traxovados".
QString StandardSubstancesFolder(const QString &aProgramFolder);
