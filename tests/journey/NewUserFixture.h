#pragma once
// A new user's first start of the desktop program: empty home, configuration
// and data folders, no setting that names the substance library or a last
// database, and the program started the way main() starts it, from a folder
// laid out like the staged program's (the test program sits in it). Message
// boxes and file dialogs go to the scripted interaction; the program's own
// windows, the database choice included, are the real ones and are operated
// with clicks and keys.

#include "DBForms.h"
#include "MainWindow.h"
#include "QtPrinters.h"
#include "ScopedEnv.h"
#include "ScriptedUserInteraction.h"
#include "TempDir.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QDialog;

class NewUserTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program as main() does; the window is shown and activated.
    // Fails the test when it does not start.
    TfrmMain &StartProgram();
    // The first start: "First time use..." answered with a new database at aPath.
    TfrmMain &StartWithNewDatabase(const QString &aPath);
    // The groundwater wizard, from the "Wizard" button: the crops and locations
    // (by code) into a new project named aProject, the other pages as offered.
    void GenerateRuns(const QStringList &aCropCodes, const QStringList &aLocationCodes,
                      const QString &aProject);
    // Closes the window as the user does and ends the program's singletons.
    void EndProgram();

    // The window's controls by object name; a missing one fails the test.
    template <class TWidget> TWidget *Find(const char *aName) const
    {
        auto *widget = FWindow->findChild<TWidget *>(QLatin1String(aName));
        EXPECT_NE(widget, nullptr) << aName;
        return widget;
    }
    // aAction on the modal window named aObjectName as soon as it is active (ModalDriver.h).
    static void WhenWindow(const QString &aObjectName, const std::function<void(QDialog *)> &aAction);
    // Clicks an enabled button of the main window; triggers an enabled menu action.
    void Click(const char *aButton);
    void Trigger(const char *aAction);
    static void ClickIn(QWidget *aParent, const char *aButton);
    template <class TWidget> static TWidget *Child(QWidget *aParent, const char *aName)
    {
        auto *widget = aParent->findChild<TWidget *>(QLatin1String(aName));
        EXPECT_NE(widget, nullptr) << aName;
        return widget;
    }

    // One value read through the program's own connection.
    QVariant Value(const QString &aSql) const;
    int RunCount(const QString &aWhere = QString()) const;
    int CurrentRunID() const;
    // Error and warning boxes shown since the last call, as one text; empty when none.
    QString TakeProblems();
    // Saves a picture of aWidget for the user guide when TRAXO_GUIDE_PICTURES names a folder.
    static void Picture(QWidget *aWidget, const QString &aName);

    TTempDir FHome;
    std::vector<std::unique_ptr<TScopedEnv>> FEnvironment;
    // The program's private temporary folder, made in the new user's runtime folder as main() makes it.
    std::unique_ptr<TProgramTmpDirScope> FTemporaryFolder;
    TScriptedUserInteraction FUi;
    std::unique_ptr<TScopedDBForms> FForms;
    std::unique_ptr<TfrmMain> FWindow;
    int FProblemsSeen = 0;
};
