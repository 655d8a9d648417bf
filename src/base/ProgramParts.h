#pragma once
// Where a program finds its parts. The programs run either from the staging tree (build/stage/bin/,
// parts beside or next to the program's folder) or from an installation (PREFIX/bin/, parts in
// PREFIX/lib/traxovados/ and PREFIX/share/traxovados/). Each part names its place in both layouts.

#include <QString>

// The first of aStaged and aInstalled, both relative to aProgramDir, that exists, as a clean absolute
// path; the staged place when neither exists, so that a message names the place of a built tree.
QString StagedOrInstalledPath(const QString &aProgramDir, const QString &aStaged, const QString &aInstalled);

// The folder of the parts an installation keeps apart from its programs, relative to the program's folder.
inline const QString KInstalledPartsDir = QStringLiteral("../lib/traxovados/");
