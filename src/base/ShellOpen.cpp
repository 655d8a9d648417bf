/*
 * Turns an open request into a detached process. An executable file is started itself, any other
 * existing path or a web address goes to xdg-open, and the rest is refused before a process is
 * started. ShellOpenFile settles the working folder first and reduces the result code to a yes or
 * no.
 */
#include "ShellOpen.h"

#include "SpecialPathUtils.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace
{

bool IsWebAddress(const QString &aFile)
{
    const QUrl url(aFile, QUrl::StrictMode);
    // A scheme of one letter is not taken as an address, so "c:/x" is refused; "mailto" is named
    // because such addresses have no "://".
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile() &&
           (aFile.contains(QStringLiteral("://")) || url.scheme() == QStringLiteral("mailto"));
}

} // namespace

int ShellExecuteFile(const QString &aFile, const QString &aParameters, const QString &aDir, int aShowCmd)
{
    Q_UNUSED(aShowCmd);
    const QFileInfo info(aFile);
    QString program;
    QStringList arguments;
    // Folders usually carry the execute permission too; isFile sends them on to xdg-open.
    if (info.isFile() && info.isExecutable()) {
        program = info.absoluteFilePath();
        arguments = QProcess::splitCommand(aParameters);
    } else if (info.exists() || IsWebAddress(aFile)) {
        program = QStringLiteral("xdg-open");
        arguments << aFile;
    } else {
        return SHELL_FILE_NOT_FOUND;
    }
    // No shell in between: the parameters cannot turn into other commands.
    if (!QProcess::startDetached(program, arguments, aDir))
        return program == QStringLiteral("xdg-open") ? SHELL_NO_ASSOCIATION : SHELL_FILE_NOT_FOUND;
    return SHELL_SUCCESS;
}

bool ShellOpenFile(const QString &aFile, const QString &aParameters, const QString &aDir)
{
    QString dir = aDir.isEmpty() ? QFileInfo(aFile).absolutePath() : aDir;
    dir = ExcludeTrailingPathDelimiter(dir);
    return ShellExecuteFile(aFile, aParameters, dir, SW_SHOWNORMAL) > 32;
}
