/*
 * Gives a database test its own writable copy of the staged template and a session on it, leaving
 * the staged file as it is. SetUp copies first and then connects, and TearDown disconnects.
 * SqlFirstColumn opens a session of its own on a path, so a test can prepare a file or look into
 * it between other sessions.
 */
#include "TemplateCopy.h"

#include "EngineSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

QString TemplateDatabasePath()
{
    const QString stage = qEnvironmentVariable("TRAXO_STAGE_DIR");
    return QDir(stage).filePath(QStringLiteral("DatabaseTemplate/VadosDB.fdb"));
}

QString CopyTemplate(const QString &aTarget)
{
    const QString source = TemplateDatabasePath();
    if (!QFileInfo::exists(source))
        ADD_FAILURE() << "template database missing: " << source.toStdString() << " (build traxo_template)";
    QDir().mkpath(QFileInfo(aTarget).absolutePath());
    // QFile::copy does not overwrite, so an old file at the target must go first.
    QFile::remove(aTarget);
    if (!QFile::copy(source, aTarget))
        ADD_FAILURE() << "cannot copy the template to " << aTarget.toStdString();
    // The copy takes over the template's permissions, so writing by the owner is set explicitly.
    QFile::setPermissions(aTarget, QFile::ReadOwner | QFile::WriteOwner);
    return aTarget;
}

void ConnectSession(TDACDatabase &aDB, const QString &aPath)
{
    aDB.Connect(dtFDFirebirdEmbedded, QString(), aPath, DefaultEngineUserName(), DefaultEnginePassword(),
                false, QString());
}

void AddProject(TDACDatabase &aDB, int aProjectID, const QString &aDescription)
{
    aDB.ExecuteDirect(QStringLiteral("INSERT INTO PROJECTS (PROJECTID, DESCRIPTION) VALUES (%1, %2)")
                          .arg(QString::number(aProjectID), QuotedSQLStr(aDescription)));
}

QString ProjectDescription(TDACDatabase &aDB, int aProjectID)
{
    return aDB
        .SingleValueFetch(QStringLiteral("DESCRIPTION"), QStringLiteral("PROJECTS"),
                          QStringLiteral("PROJECTID=%1").arg(aProjectID))
        .toString();
}

void TemplateSessionTest::SetUp()
{
    FPath = CopyTemplate(FDir.FilePath(QStringLiteral("Vados.fdb")));
    ConnectSession(FDB, FPath);
}

void TemplateSessionTest::TearDown()
{
    FDB.Disconnect();
}

QStringList SqlFirstColumn(const QString &aPath, const QStringList &aStatements)
{
    QStringList values;
    TDACDatabase session;
    ConnectSession(session, aPath);
    {
        // The query must be gone before its connection closes, hence the inner scope.
        QSqlQuery query(session.FDDatabase());
        for (const QString &statement : aStatements) {
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            // Inserts and updates give no rows to read; isSelect() keeps them out.
            while (query.isSelect() && query.next())
                values << query.value(0).toString();
        }
    }
    session.Disconnect();
    return values;
}
