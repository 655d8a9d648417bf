#pragma once
// The main window on a fresh template copy remembered as the last database,
// with the real substance library (its own database in the temporary folder,
// the standard substances imported as at program start) and the scripted
// user interaction answering every message.

#include "DACDatabase.h"
#include "MainWindow.h"
#include "ScopedEnv.h"
#include "ScriptedDBForms.h"
#include "ScriptedUserInteraction.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QVariantMap>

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
    static QString InsertProjectSql(int aProjectID, const QString &aDescription);
    // A run row valid for posting; aResults "Available" marks it calculated (report "Yes").
    static QVariantMap RunRow(int aRunID, int aProjectID, const QString &aResults,
                              const QString &aSubstanceGUID = QString(),
                              const QString &aChecksum = QString());
    // Inserts the rows into RUNS of the template copy.
    void InsertRuns(const QList<QVariantMap> &aRows);
    // A one-year maize run at Cork with aSubstanceGUID, selected, short enough for the real kernel.
    void InsertShortRun(int aRunID, int aProjectID, const QString &aSubstanceGUID);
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

// One value read through aWindow's own connection; fails the test when the statement gives none.
QVariant WindowValue(const TfrmMain &aWindow, const QString &aSql);

// The GUID of the first standard substance of the library.
QString FirstStandardSubstanceGUID();

// A new user's start: no settings at all (no last database, neither library value), the library's own
// database in a data folder of the test's own, and the substance library started as the program starts
// it, from the staged program folder.
class MainWindowNewUserTest : public MainWindowTest
{
protected:
    void SetUp() override;

    std::unique_ptr<TScopedEnv> FDataHome;
};

// A summary file with the report blocks the kernel ends it with.
QByteArray SummaryWithReport();
