#include "ExecutablePaths.h"

#include "FileUtils.h"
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
    return ExcludeTrailingPathDelimiter(QCoreApplication::applicationDirPath());
}

QString KernelExePath()
{
    return PathJoin(ProgramDir(), QStringLiteral("vadosmodel"));
}

QString ViewerExePath()
{
    return PathJoin(ProgramDir(), QStringLiteral("sdwin32"));
}

QString XYVadosDir()
{
    return PathJoin(QFileInfo(ProgramDir()).absolutePath(), QStringLiteral("XYVados/"));
}

void EnsureXYColorSet(const QString &aDir)
{
    EnsureXYColorSet(aDir, XYVadosDir());
}

void EnsureXYColorSet(const QString &aDir, const QString &aXYVadosDir)
{
    if (!FileNamedInAnyCase(aDir, KColorSetName).isEmpty())
        return;
    const QString source = FileNamedInAnyCase(aXYVadosDir, KColorSetName);
    if (!source.isEmpty())
        FileCopy(source, PathJoin(aDir, KColorSetName));
}
