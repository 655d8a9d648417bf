/*
 * Drives the connection singleton with a fixed set of program values while a journaling double
 * answers the dialogs. SetUp clears the remembered path before it creates the singleton, and
 * TearDown destroys the singleton before it checks that the script was used up. Tests go through
 * Run for the whole flow or through Provider for the opening alone. Files are prepared and
 * inspected in short sessions that disconnect again, which leaves the file free for the flow under
 * test.
 */
#include "DBFilesFixture.h"

#include "EngineSettings.h"
#include "RememberedDBPath.h"

#include <QDir>
#include <QSettings>

// The entry is written before the scripted base looks for an answer, so a question without one
// still appears in the journal.
TMessageButton TJournalUserInteraction::ShowMessage(TMessageKind aKind, const QString &aText,
                                                    TMessageButtons aButtons, TMessageButton aDefault)
{
    Journal << QStringLiteral("message: ") + aText;
    return TScriptedUserInteraction::ShowMessage(aKind, aText, aButtons, aDefault);
}

// Open and save dialogs draw on the same queue of files in the base class; only the prefix tells
// them apart in the journal.
QString TJournalUserInteraction::ChooseOpenFile(const TFileDialogRequest &aRequest)
{
    Journal << QStringLiteral("open: ") + aRequest.Caption;
    return TScriptedUserInteraction::ChooseOpenFile(aRequest);
}

QString TJournalUserInteraction::ChooseSaveFile(const TFileDialogRequest &aRequest)
{
    Journal << QStringLiteral("save: ") + aRequest.Caption;
    return TScriptedUserInteraction::ChooseSaveFile(aRequest);
}

namespace
{

// The client library comes from the staging folder named by the environment, not from beside the
// test program.
QString StagedClientDir()
{
    return QDir(qEnvironmentVariable("TRAXO_STAGE_DIR")).filePath(QStringLiteral("bin"));
}

} // namespace

void DBFilesTest::SetUp()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("Terrasim"), QStringLiteral("TRAXOVADOS555"));
    settings.remove(KValueName);
    // Writes the removal out at once, so that settings objects created later do not find an old
    // path.
    settings.sync();
    TDACDatabaseConnection::CreateSingleton();
}

void DBFilesTest::TearDown()
{
    // Goes first, so that anything asked while the connection closes still counts as asked.
    TDACDatabaseConnection::DestroySingleton();
    EXPECT_TRUE(FUI.AllAnswersUsed()) << "queued answers or files were never asked for";
}

// The last argument is the before-close event, which is left out here. A test that needs it calls
// GetDBConnection itself.
bool DBFilesTest::Run(TDBConnectionMode aMode, const QString &aTemplate)
{
    return TDACDatabaseConnection::GetDBConnection(
        aMode, KApplication, KApplication, KRegistryPath, aTemplate, KValueName, DefaultEngineUserName(),
        DefaultEnginePassword(), dtFDFirebirdEmbedded, KApplication, StagedClientDir(), nullptr);
}

// Takes the same values as Run, so both ways open files alike, but the singleton is not involved.
TDBPathProvider DBFilesTest::Provider(const QString &aTemplate) const
{
    return TDBPathProvider(KApplication, KApplication, KRegistryPath, aTemplate, KValueName,
                           DefaultEngineUserName(), DefaultEnginePassword(), dtFDFirebirdEmbedded,
                           KApplication, StagedClientDir());
}

QString DBFilesTest::OpenRememberedCopy(const QString &aName)
{
    const QString path = Copy(aName);
    Remember(path);
    // Not fatal, as the function must return a path; callers that rely on the connection check it
    // again.
    EXPECT_TRUE(Run(cmLastOpened));
    return path;
}

void DBFilesTest::Execute(const QString &aPath, const QStringList &aStatements)
{
    TDACDatabase db;
    ConnectSession(db, aPath);
    for (const QString &statement : aStatements)
        db.ExecuteDirect(statement);
    // Ends the session before returning, so that the caller can open the file at once.
    db.Disconnect();
}

QVariant DBFilesTest::SysDbInfoValue(const QString &aPath, const QString &aColumn)
{
    TDACDatabase db;
    ConnectSession(db, aPath);
    const QVariant value = db.SingleValueFetch(aColumn, QStringLiteral("SYSDBINFO"), QString());
    db.Disconnect();
    return value;
}

// Unset when no value is stored, an empty text when one is stored but blank. Tests depend on this
// difference.
std::optional<QString> DBFilesTest::Remembered() const
{
    return TRememberedDBPath(KRegistryPath, KValueName).Read();
}

void DBFilesTest::Remember(const QString &aPath) const
{
    TRememberedDBPath(KRegistryPath, KValueName).Write(aPath);
}
