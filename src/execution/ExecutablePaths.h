#pragma once
// The programs the system starts and where their helper files live. "The
// program's folder" is the folder of the running executable (the staging
// tree's bin/); the graph program has a folder of its own beside it.

#include <QString>

// aDir with a trailing "/" added when missing, followed by aName.
QString PathJoin(const QString &aDir, const QString &aName);

// The program's folder without a trailing delimiter.
QString ProgramDir();
// PathJoin(ProgramDir(), "vadosmodel"): the model kernel.
QString KernelExePath();
// PathJoin(ProgramDir(), "sdwin32"): the export shell of the detailed-output graphs.
QString ViewerExePath();
// The parent of the program's folder, then "XYVados/": holds the graph program and "XYCOLOR.SET".
QString XYVadosDir();

// Copies "XYCOLOR.SET" from XYVadosDir() into aDir unless aDir holds one (any letter case).
// Nothing happens when the graph program's folder has none either: the graph program then uses its
// built-in styles.
void EnsureXYColorSet(const QString &aDir);
// The same from the graph program folder aXYVadosDir.
void EnsureXYColorSet(const QString &aDir, const QString &aXYVadosDir);
