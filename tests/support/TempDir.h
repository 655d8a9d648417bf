#pragma once
// A temporary folder for one test, removed with everything in it afterwards.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TTempDir
{
public:
    TTempDir();

    // The folder, ending in "/".
    QString Path() const;
    // aName inside the folder (subfolders allowed, not created).
    QString FilePath(const QString &aName) const;
    // Writes the bytes to aName, creating subfolders; returns the full path.
    QString WriteFile(const QString &aName, const QByteArray &aContents) const;
    // Creates the subfolder aName; returns its path ending in "/".
    QString MakeDir(const QString &aName) const;

private:
    QTemporaryDir FDir;
};

// The whole contents of a file; fails the test when it cannot be read.
QByteArray ReadFileBytes(const QString &aPath);
