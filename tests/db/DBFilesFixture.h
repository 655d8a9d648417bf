#pragma once
// A fixture for choosing, creating and updating database files: the
// connection singleton, scripted messages, dialogs and forms whose order is
// journaled, the remembered path reset, and template copies in a temporary folder.

#include "DACDatabaseConnection.h"
#include "DBPathProvider.h"
#include "ScriptedDBForms.h"
#include "TemplateCopy.h"

#include <optional>

// Records messages and file dialogs in the order they appear.
class TJournalUserInteraction : public TScriptedUserInteraction
{
public:
    TMessageButton ShowMessage(TMessageKind aKind, const QString &aText, TMessageButtons aButtons,
                               TMessageButton aDefault) override;
    QString ChooseOpenFile(const TFileDialogRequest &aRequest) override;
    QString ChooseSaveFile(const TFileDialogRequest &aRequest) override;

    // "message: <text>", "open: <caption>", "save: <caption>".
    QStringList Journal;
};

// The values the program passes for the user's settings.
inline const QString KApplication = QStringLiteral("TRAXOVADOS");
inline const QString KRegistryPath = QStringLiteral("Terrasim\\TRAXOVADOS555");
inline const QString KValueName = QStringLiteral("theDatabase");

class DBFilesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // GetDBConnection with the program's values, the staged client folder and aTemplate.
    bool Run(TDBConnectionMode aMode, const QString &aTemplate = TemplateDatabasePath());
    TDBPathProvider Provider(const QString &aTemplate = TemplateDatabasePath()) const;
    TDACDatabase &DB() const { return TDACDatabaseConnection::GetSingleton().DACDatabase(); }

    // A fresh template copy named aName in the temporary folder.
    QString Copy(const QString &aName) const { return CopyTemplate(FDir.FilePath(aName)); }
    // A fresh template copy, remembered and opened as the program opens it at start.
    QString OpenRememberedCopy(const QString &aName);
    // Runs statements on a file through a session of its own.
    static void Execute(const QString &aPath, const QStringList &aStatements);
    // A value of SYSDBINFO read through a session of its own.
    static QVariant SysDbInfoValue(const QString &aPath, const QString &aColumn);

    std::optional<QString> Remembered() const;
    void Remember(const QString &aPath) const;

    TJournalUserInteraction FUI;
    TScriptedDBForms FForms;
    TTempDir FDir;
};
