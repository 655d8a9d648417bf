/*
 * Picks between two candidate places of a program part by looking at the disk; the staged place
 * wins when both exist.
 */
#include "ProgramParts.h"

#include <QDir>
#include <QFileInfo>

QString StagedOrInstalledPath(const QString &aProgramDir, const QString &aStaged, const QString &aInstalled)
{
    const QDir folder(aProgramDir);
    const QString staged = QDir::cleanPath(folder.absoluteFilePath(aStaged));
    const QString installed = QDir::cleanPath(folder.absoluteFilePath(aInstalled));
    if (!QFileInfo::exists(staged) && QFileInfo::exists(installed))
        return installed;
    return staged;
}
