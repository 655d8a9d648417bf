#pragma once
// The main window on a fresh template copy remembered as the last database,
// with the real substance library (its own database in the temporary folder,
// the standard substances imported as at program start) and the scripted
// user interaction answering every message.

#include "DACDatabase.h"
#include "MainWindow.h"
#include "ScriptedDBForms.h"
#include "ScriptedUserInteraction.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Remembers aPath as the last opened database.
    static void RememberDatabase(const QString &aPath);
    // Creates the window on the remembered database.
    TfrmMain &CreateWindow();
    // Shows the window and lets the first activation run.
    TfrmMain &StartWindow();

    // SQL on the template copy through a session of its own, closed afterwards
    // (the window must not hold the file then).
    void ExecOnCopy(const QStringList &aStatements);
    // A project with runs inserted by SQL; aResults "Available" marks them calculated.
    static QString InsertProjectSql(int aProjectID, const QString &aDescription);
    static QString InsertRunSql(int aRunID, int aProjectID, const QString &aResults,
                                const QString &aSubstanceGUID = QString(), const QString &aChecksum = QString());
    // Reads one value through the window's own connection.
    QVariant Value(const QString &aSql);
    // Writes the run's folder file aName (R.sum, R.out, ...).
    QString WriteRunFile(int aRunID, const QString &aName, const QByteArray &aText = "x\r\n");

    TTempDir FDir;
    QString FPath;
    TScriptedUserInteraction FUi;
    TScriptedDBForms FForms;
    std::unique_ptr<TfrmMain> FWindow;
};

// A summary file with the report blocks the kernel ends it with.
QByteArray SummaryWithReport();
