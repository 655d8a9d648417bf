#pragma once
// Decides which database file is opened: the remembered one, another one the
// user picks, a new one copied from the template, or a copy of the open one.
// Every candidate is test-opened before it is accepted and remembered. All
// dialogs and messages go through the user-interaction interface and the
// choice dialog of DBForms.h.

#include "DACTypes.h"
#include "RememberedDBPath.h"

#include <QString>

class TDBPathProvider
{
public:
    static constexpr const char *ClassName = "TDBPathProvider";

    TDBPathProvider(const QString &aApplicationName, const QString &aDBDefaultNewName,
                    const QString &aRegSoftwareSubPath, const QString &aTemplateDBPath,
                    const QString &aHKCUVarNameDB, const QString &aUserName, const QString &aPassword,
                    TDACServerDBType aDBType, const QString &aRequiredDBName, const QString &aClientDir);

    // Each returns a path that passed OpenAndTestDB and is remembered, or an
    // empty text when the user gave up.
    QString GetLastOpened();
    QString OpenOther(const QString &aOpenFilePath);
    QString CreateNew(const QString &aDBPathToExclude);
    QString SaveAs(const QString &aDBSourcePath);
    void ClearLastOpened();

    // Test-opens a file; raises with a composed message when it is unusable.
    // A file without a valid system-info table is repaired when the user agrees.
    void OpenAndTestDB(const QString &aPath);

    QString RegSoftwareSubPath() const { return FRegSoftwareSubPath; }
    QString TemplateDBPath() const { return FTemplateDBPath; }

private:
    QString ChooseOpenFile(const QString &aCaption) const;
    // Copies aPath to a temporary file and test-opens the copy, so the
    // template itself is never changed by a repair.
    void TestTemplate(const QString &aPath);
    // Asks for a template until one passes its test; empty when the user gave up.
    QString NavigateToTemplate(const QString &aProblem);
    // The save dialog, the open-file check and the copy with its test, again
    // until it works or the user cancels.
    QString SaveCopy(const QString &aSource, const QString &aDBPathToExclude, const QString &aCaption,
                     const QString &aProposedName);
    void Remember(const QString &aPath);

    QString FApplicationName;
    QString FDBDefaultNewName;
    QString FRegSoftwareSubPath;
    QString FTemplateDBPath;
    QString FHKCUVarNameDB;
    TDACServerDBType FDBType;
    QString FRequiredDBName;
    QString FClientDir;
    QString FUserName;
    QString FPassword;
    TRememberedDBPath FRemembered;
};
