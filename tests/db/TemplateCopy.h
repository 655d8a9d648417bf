#pragma once
// Tests work on their own copy of the built template database, never on the
// staged file itself.

#include "DACDatabase.h"
#include "ScriptedUserInteraction.h"
#include "TempDir.h"

#include <gtest/gtest.h>

// The staged template (<stage>/DatabaseTemplate/VadosDB.fdb).
QString TemplateDatabasePath();

// Copies the template to aTarget (folders created); returns aTarget.
QString CopyTemplate(const QString &aTarget);

// Connects aDB to aPath in the way the program does (embedded kind, engine
// account, no client folder).
void ConnectSession(TDACDatabase &aDB, const QString &aPath);

// Runs aStatements on aPath in a session of this process, opened as the program opens a file (a
// working copy named by a busy file is taken over and brought home); returns the first column of the
// rows its selects give. A statement that fails fails the test.
QStringList SqlFirstColumn(const QString &aPath, const QStringList &aStatements);

// A row of PROJECTS, and the description of one, as marks of work done in a file.
void AddProject(TDACDatabase &aDB, int aProjectID, const QString &aDescription);
QString ProjectDescription(TDACDatabase &aDB, int aProjectID);

// A fixture with a fresh template copy in a temporary folder and a session
// connected to it; messages go to the scripted double.
class TemplateSessionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TScriptedUserInteraction FUI;
    TTempDir FDir;
    QString FPath;
    TDACDatabase FDB;
};
