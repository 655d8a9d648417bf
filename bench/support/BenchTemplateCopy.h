#pragma once
// A benchmark's own copy of the built template database, connected in place.
// Benchmarks run on a private copy so they never touch the staged template.

#include "DACDatabase.h"
#include "EngineSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Copies the staged template into aDir as "Bench.fdb", connects aDatabase to it
// and returns the copy's path. Ends the benchmark when the template is missing.
inline QString ConnectTemplateCopy(const QTemporaryDir &aDir, TDACDatabase &aDatabase)
{
    const QString path = aDir.filePath(QStringLiteral("Bench.fdb"));
    if (!QFile::copy(QDir(QStringLiteral(TRAXO_STAGE_DIR)).filePath(QStringLiteral("DatabaseTemplate/VadosDB.fdb")),
                     path))
        qFatal("cannot copy the template (build traxo_template first)");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    aDatabase.Connect(dtFDFirebirdEmbedded, QString(), path, DefaultEngineUserName(), DefaultEnginePassword(),
                      false, QString());
    return path;
}
