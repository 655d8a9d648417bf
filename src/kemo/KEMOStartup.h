#pragma once
// The start-up step of the program: create the binding, declare the model
// version, import the standard substances and metabolites.

#include <QString>

// aProgramFolder holds the two standard files (the program's own folder).
// Returns false when the library refuses the model version: the message has
// been shown and the program must end without a main window. Any other
// failure raises.
bool InitializeKEMO(const QString &aProgramFolder);

// A program run from the staging tree has no installer that records where the
// library is. When neither the user's nor the machine's settings name an
// existing library file, the library beside the program (aProgramFolder) is
// recorded for the user, as the locate dialog would; nothing otherwise.
void RegisterProgramKEMOLibrary(const QString &aProgramFolder);
