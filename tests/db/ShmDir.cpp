/*
 * Creates a folder under a random UUID name, so that simultaneous test runs stay apart; its
 * listing includes hidden files.
 */
#include "ShmDir.h"

#include <QDir>
#include <QUuid>

TShmDir::TShmDir()
    : FPath(QStringLiteral("/dev/shm/traxo-db-test-%1/").arg(QUuid::createUuid().toString(QUuid::Id128)))
{
    QDir().mkpath(FPath);
}

TShmDir::~TShmDir()
{
    QDir(FPath).removeRecursively();
}

QStringList TShmDir::FileNames() const
{
    return QDir(FPath).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
