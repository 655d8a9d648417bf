/*
 * Works out where the kernel, the export shell and the graph program lie, and supplies a folder
 * with the graph program's colour set. The functions ending in "In" take the program's folder as a
 * parameter; their counterparts without it pass ProgramDir(), so both follow the same rule for
 * staged and installed files.
 */
#include "ExecutablePaths.h"

#include "FileUtils.h"
#include "ProgramParts.h"
#include "SpecialPathUtils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace
{

const QString KColorSetName = QStringLiteral("XYCOLOR.SET");

} // namespace

QString PathJoin(const QString &aDir, const QString &aName)
{
    return IncludeTrailingPathDelimiter(aDir) + aName;
}

QString ProgramDir()
{
    // Needs the QCoreApplication object to exist: Qt gives an empty path without it.
    return ExcludeTrailingPathDelimiter(QCoreApplication::applicationDirPath());
}

QString KernelExePathIn(const QString &aProgramDir)
{
    const QString name = QStringLiteral("vadosmodel");
    return StagedOrInstalledPath(aProgramDir, name, KInstalledPartsDir + name);
}

QString ViewerExePathIn(const QString &aProgramDir)
{
    const QString name = QStringLiteral("sdwin32");
    return StagedOrInstalledPath(aProgramDir, name, KInstalledPartsDir + name);
}

QString XYVadosDirIn(const QString &aProgramDir)
{
    const QString name = QStringLiteral("XYVados");
    return IncludeTrailingPathDelimiter(
        StagedOrInstalledPath(aProgramDir, QStringLiteral("../") + name, KInstalledPartsDir + name));
}

QString KernelExePath()
{
    return KernelExePathIn(ProgramDir());
}

QString ViewerExePath()
{
    return ViewerExePathIn(ProgramDir());
}

QString XYVadosDir()
{
    return XYVadosDirIn(ProgramDir());
}

void EnsureXYColorSet(const QString &aDir)
{
    EnsureXYColorSet(aDir, XYVadosDir());
}

void EnsureXYColorSet(const QString &aDir, const QString &aXYVadosDir)
{
    // A colour set already in the folder is kept, whatever its letter case, and never overwritten.
    if (!FileNamedInAnyCase(aDir, KColorSetName).isEmpty())
        return;
    // The source may be spelled in any letter case too; the copy always gets the upper-case name.
    const QString source = FileNamedInAnyCase(aXYVadosDir, KColorSetName);
    if (!source.isEmpty())
        FileCopy(source, PathJoin(aDir, KColorSetName));
}
