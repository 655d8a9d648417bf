#pragma once
// A folder on tmpfs, which counts as a drive that is not fixed: a database
// file there is worked on as a copy. Removed with its contents afterwards.

#include <QString>

class TShmDir
{
public:
    TShmDir();
    ~TShmDir();
    TShmDir(const TShmDir &) = delete;
    TShmDir &operator=(const TShmDir &) = delete;

    QString FilePath(const QString &aName) const { return FPath + aName; }
    // The names of the files in the folder, sorted.
    QStringList FileNames() const;

private:
    QString FPath;
};
