/*
 * Locates the program file and does path arithmetic with "/" as the delimiter. The program's
 * folder is derived from the program file, and relative paths are expanded against that folder,
 * not the current directory. RemoveDirs works on the text alone and does not look at the disk.
 */
#include "SpecialPathUtils.h"

#include "Exceptions.h"
#include "SpecialStrUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

const QString KUnit = QStringLiteral("SpecialPathUtils");
constexpr QChar KDelimiter = QLatin1Char('/');

} // namespace

QString ApplicationExePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before (or without) an application object the kernel still knows.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ApplicationDir()
{
    return IncludeTrailingPathDelimiter(QFileInfo(ApplicationExePath()).absolutePath());
}

bool IsPlainFileNamePart(const QString &aText)
{
    // The ".." test looks for the two dots anywhere, so "a..b" is refused too. A zero character
    // would end the name early in system calls that take C strings. An empty text passes.
    return !aText.contains(QLatin1Char('/')) && !aText.contains(QLatin1String("..")) &&
           !aText.contains(QChar(0));
}

QString IncludeTrailingPathDelimiter(const QString &aPath)
{
    return aPath.endsWith(KDelimiter) ? aPath : aPath + KDelimiter;
}

QString ExcludeTrailingPathDelimiter(const QString &aPath)
{
    // The size test keeps the root "/" whole.
    if (aPath.size() > 1 && aPath.endsWith(KDelimiter))
        return aPath.left(aPath.size() - 1);
    return aPath;
}

QString RemoveDirs(const QString &aPath, int aCount)
{
    const QString routine = QStringLiteral("RemoveDirs");
    TRAXO_ASSERT(IsNotBlankStr(aPath), QStringLiteral("%1.%2: Empty path").arg(KUnit, routine));
    TRAXO_ASSERT(aCount > 0,
                 QStringLiteral("%1.%2: Cannot remove %3 directories").arg(KUnit, routine).arg(aCount));

    QString folder = aPath;
    // Without any "/" lastIndexOf gives -1, the folder becomes empty, and the check of removable
    // below raises.
    if (!folder.endsWith(KDelimiter))
        folder = folder.left(folder.lastIndexOf(KDelimiter) + 1);
    // Skipping empty parts makes a doubled delimiter count once: "/a//b/" has two levels.
    const QStringList words = folder.split(KDelimiter, Qt::SkipEmptyParts);
    // An absolute path may lose every word down to the root; a relative path
    // keeps its first word, as a drive would.
    const bool absolute = folder.startsWith(KDelimiter);
    // "/a/b/" can lose two levels and gives "/"; "a/b/" can lose one and gives "a/".
    const qsizetype removable = absolute ? words.size() : words.size() - 1;
    if (removable < aCount)
        throw ETraxoError(QStringLiteral("%1.%2: Cannot remove %3 directories from \"%4\"")
                              .arg(KUnit, routine)
                              .arg(aCount)
                              .arg(aPath));
    const QString kept = QStringList(words.mid(0, words.size() - aCount)).join(KDelimiter);
    // With no word left, the general form would give "//".
    if (absolute)
        return kept.isEmpty() ? QString(KDelimiter) : KDelimiter + kept + KDelimiter;
    return kept + KDelimiter;
}

QString ExpandRelativeToApplication(const QString &aRelativePath)
{
    TRAXO_ASSERT(IsNotBlankStr(aRelativePath),
                 QStringLiteral("%1.%2: Empty relative path")
                     .arg(KUnit, QStringLiteral("ExpandRelativeToApplication")));
    QString expanded = QDir::cleanPath(QDir(ApplicationDir()).absoluteFilePath(aRelativePath));
    // cleanPath drops a trailing "/", so it is put back when the caller's text had one.
    if (aRelativePath.endsWith(KDelimiter))
        expanded = IncludeTrailingPathDelimiter(expanded);
    return expanded;
}
