/*
 * Gives a test its own folder and helpers to fill it and read files back. Failures are reported
 * without stopping the test, so the helpers still return a path or bytes.
 */
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TTempDir::TTempDir()
{
    if (!FDir.isValid())
        ADD_FAILURE() << "Cannot create a temporary folder: " << FDir.errorString().toStdString();
}

QString TTempDir::Path() const
{
    return FDir.path() + QLatin1Char('/');
}

QString TTempDir::FilePath(const QString &aName) const
{
    return Path() + aName;
}

QString TTempDir::WriteFile(const QString &aName, const QByteArray &aContents) const
{
    const QString path = FilePath(aName);
    // QFile does not create missing folders, so the parents of a name like "sub/a.txt" have to
    // exist before the open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(aContents) != aContents.size())
        ADD_FAILURE() << "Cannot write test file " << path.toStdString();
    return path;
}

QString TTempDir::MakeDir(const QString &aName) const
{
    const QString path = FilePath(aName);
    if (!QDir().mkpath(path))
        ADD_FAILURE() << "Cannot create test folder " << path.toStdString();
    // A name given with a trailing slash must not end up with two.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QByteArray ReadFileBytes(const QString &aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << aPath.toStdString();
        // An empty file gives the same result; the recorded failure tells the two apart.
        return QByteArray();
    }
    return file.readAll();
}
