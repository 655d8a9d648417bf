#pragma once
// The programs the system starts and where their helper files live. "The
// program's folder" is the folder of the running executable: the staging
// tree's bin/, where the kernel and export shell lie beside the program and the
// graph program has a folder of its own next to it, or an installation's bin/,
// whose parts lie in ../lib/traxovados/ (ProgramParts.h).

#include <QString>

// aDir with a trailing "/" added when missing, followed by aName.
QString PathJoin(const QString &aDir, const QString &aName);

// The program's folder without a trailing delimiter.
QString ProgramDir();
// The model kernel "vadosmodel" of the program in aProgramDir: beside it, else installed.
QString KernelExePathIn(const QString &aProgramDir);
// The export shell "sdwin32" of the detailed-output graphs: beside the program, else installed.
QString ViewerExePathIn(const QString &aProgramDir);
// The graph program's folder, with a trailing "/", holding "xyvados" and "XYCOLOR.SET":
// "../XYVados/" from the program's folder, else installed.
QString XYVadosDirIn(const QString &aProgramDir);
// The same for the running program.
QString KernelExePath();
QString ViewerExePath();
QString XYVadosDir();

// Copies "XYCOLOR.SET" from XYVadosDir() into aDir unless aDir holds one (any letter case).
// Nothing happens when the graph program's folder has none either: the graph program then uses its
// built-in styles.
void EnsureXYColorSet(const QString &aDir);
// The same from the graph program folder aXYVadosDir.
void EnsureXYColorSet(const QString &aDir, const QString &aXYVadosDir);
