#pragma once
// A substance library of its own for each test: a fresh database file in a
// temporary folder, the settings pointing at it and at the built library in
// the staging tree, and the scripted user interaction installed.

#include "KEMOInterface.h"
#include "ScriptedUserInteraction.h"
#include "TempDir.h"

#include <functional>
#include <gtest/gtest.h>

// The built library and the program's folder in the staging tree.
QString StagedLibraryPath();
QString StagedProgramFolder();
// The library built without one export, beside the test programs.
QString LibraryMissingExportPath();
// The library built for another interface version, beside the test programs.
QString LibraryOtherInterfacePath();

// The message of the ETraxoError aAction raises; "<no error>" when it raises none.
QString ErrorMessageOf(const std::function<void()> &aAction);

// Removes every user and machine value of the library's settings.
void ClearKEMOSettings();
void SetUserSetting(const QString &aName, const QString &aValue);
void SetMachineSetting(const QString &aName, const QString &aValue);

class KemoFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The binding on the staged library with an empty database.
    TKEMOInterface &CreateKEMO();
    // Writes a comma-separated file into the temporary folder; returns its path.
    QString WriteCsv(const QString &aName, const QStringList &aLines);
    // Imports substances (lock and ensure as given) from lines of a comma-separated file.
    int ImportSubstanceLines(const QStringList &aLines, bool aLock = false, bool aEnsure = true);
    int ImportRelationLines(const QStringList &aLines, bool aEnsure = true);
    QString GuidOf(const QString &aCode);

    TTempDir FTemp;
    TScriptedUserInteraction FUi;
    QString FDatabasePath;
};

// Lines of a substance file with every attribute a run needs, one line per code.
QStringList CompleteSubstanceLines(const QStringList &aCodes);
