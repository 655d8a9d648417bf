// Every command a user can reach, tried once: on a database with a calculated
// run, each enabled menu action and button of the main window, and each button
// of every window those open (editors, views, dialogs), with every further
// window and question answered by its default or Cancel. Nothing may end in
// "Internal error", and after each step the database and the screen must still
// agree: runs marked as calculated have their results on disk, and the grid
// and caption show the current project.

#include "NewUserFixture.h"

#include "DataModule.h"
#include "DatasetGrid.h"
#include "RunFolders.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace
{

// Buttons the crawl leaves alone, with the reason.
bool LeftAlone(const QString &aName)
{
    static const QStringList names = {
        // They start the graph program's own window, which stays open after the test.
        QStringLiteral("btnGraph"), QStringLiteral("btnGraphUsingTemplate"),
        QStringLiteral("mnuGraphsOpenXY"),
        // Leaving the program, closing the database and throwing results or runs away would leave little
        // for the rest of the crawl: they are tried last, on their own.
        QStringLiteral("mnuFileExit"), QStringLiteral("mnuFileClose"), QStringLiteral("navRunsDelete"),
        QStringLiteral("mnuRunsDeleteSelectedOutput"),
        // A window's own way out is taken after its other buttons.
        QStringLiteral("btnOK"), QStringLiteral("btnCancel"), QStringLiteral("btnClose")};
    return names.contains(aName);
}

bool IsWayOut(const QAbstractButton *aButton)
{
    const QString text = aButton->text().remove(QLatin1Char('&'));
    return text == QLatin1String("OK") || text == QLatin1String("Cancel") || text == QLatin1String("Close");
}

class CrawlTest : public NewUserTest
{
protected:
    // Windows being crawled, the main window first; any other modal window is closed.
    QList<QPointer<QWidget>> FStack;
    QStringList FSteps;
    QStringList FOpened;
    int FMaxDepth = 2;

    bool OnStack(QWidget *aWidget) const
    {
        for (const QPointer<QWidget> &entry : FStack)
            if (entry == aWidget)
                return true;
        return false;
    }

    // Watches for modal windows while aActive lives: the first one above the
    // main window is crawled, deeper ones are closed at once.
    void Watch(std::shared_ptr<bool> aActive)
    {
        if (!*aActive)
            return;
        QTimer::singleShot(20, [this, aActive] { Watch(aActive); });
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || OnStack(modal))
            return;
        FOpened << QString::fromLatin1(modal->metaObject()->className());
        if (FStack.size() < FMaxDepth) {
            FStack.append(modal);
            CrawlWindow(modal);
            FStack.removeLast();
        }
        Close(modal);
    }

    static void Close(QWidget *aWindow)
    {
        if (!aWindow || !aWindow->isVisible())
            return;
        if (auto *dialog = qobject_cast<QDialog *>(aWindow))
            dialog->reject();
        else
            aWindow->close();
    }

    // One step: aAction with the watch on, then the checks.
    void Step(const QString &aName, const std::function<void()> &aAction)
    {
        auto active = std::make_shared<bool>(true);
        Watch(active);
        aAction();
        QTest::qWait(120); // what follows a click a moment later (access of controls) happens too
        *active = false;
        FSteps << aName;
        CheckConsistency(aName, FStack.size() == 1);
    }

    void CrawlWindow(QWidget *aWindow)
    {
        const QString window = QString::fromLatin1(aWindow->metaObject()->className());
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : aWindow->findChildren<QAbstractButton *>())
            if (!LeftAlone(button->objectName()) && !IsWayOut(button))
                buttons << button;
        for (const QPointer<QAbstractButton> &button : buttons) {
            if (!button || !aWindow->isVisible() || !button->isVisible() || !button->isEnabled())
                continue;
            const QString name = window + QLatin1Char('.') +
                                 (button->objectName().isEmpty() ? button->text() : button->objectName());
            Step(name, [&] { button->click(); });
        }
    }

    // aInMainWindow: no other window is open, so the main window must show its current project
    // (while the project editor is open its grid may follow the editor's row before the caption does).
    // Every shown, enabled button of the main window not in aDone, once.
    void ClickEveryShownButton(QStringList &aDone)
    {
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : FWindow->findChildren<QAbstractButton *>())
            if (!LeftAlone(button->objectName()) && !aDone.contains(button->objectName()))
                buttons << button;
        // Commands before switches: a switch may disable the command beside it.
        std::stable_partition(buttons.begin(), buttons.end(), [](const QPointer<QAbstractButton> &aButton) {
            return !aButton->isCheckable();
        });
        for (const QPointer<QAbstractButton> &button : buttons) {
            if (!button || !button->isVisible() || !button->isEnabled())
                continue;
            aDone << button->objectName();
            Step(button->objectName(), [&] { button->click(); });
        }
    }

    void CheckConsistency(const QString &aStep, bool aInMainWindow)
    {
        for (const TRecordedMessage &message : FUi.Messages())
            EXPECT_FALSE(message.Text.contains(QLatin1String("Internal error")))
                << aStep.toStdString() << ": " << message.Text.toStdString();
        FUi.Clear();
        TdmVados *dm = FWindow->DataModule();
        if (!FWindow->State().DatabaseConnected())
            return;
        const QString db = dm->getdbDirFileNameExt();
        QSqlQuery runs(dm->GetFDConnection());
        runs.exec(QStringLiteral("SELECT RUNID, UPPER(RESULTSSUMMARY), UPPER(RESULTSREPORT) FROM RUNS"));
        while (runs.next()) {
            const int runID = runs.value(0).toInt();
            const bool calculated = runs.value(1).toString() == QLatin1String("AVAILABLE") ||
                                    runs.value(2).toString() == QLatin1String("YES");
            EXPECT_TRUE(!calculated || SumFileExists(db, runID))
                << aStep.toStdString() << ": run " << runID << " is marked calculated without its results";
        }
        TTableDataset &projects = dm->Table(QStringLiteral("PROJECTS"));
        if (!aInMainWindow || !projects.Active() || projects.IsEmpty())
            return;
        const QString description = projects.AsString(QStringLiteral("DESCRIPTION"));
        EXPECT_TRUE(FWindow->windowTitle().endsWith(QStringLiteral("Project: ") + description))
            << aStep.toStdString() << ": " << FWindow->windowTitle().toStdString() << " / "
            << description.toStdString();
        auto *grid = Find<TDatasetGrid>("grdRuns");
        EXPECT_EQ(
            grid->model()->rowCount(),
            RunCount(QStringLiteral("PROJECTID = %1").arg(projects.AsInteger(QStringLiteral("PROJECTID")))))
            << aStep.toStdString();
    }
};

} // namespace

TEST_F(CrawlTest, EveryCommandOfTheMainWindowAndItsWindowsOnce)
{
    StartWithNewDatabase(FHome.FilePath(QStringLiteral("Crawl.fdb")));
    GenerateRuns({QStringLiteral("Maize")}, {QStringLiteral("Cork")}, QStringLiteral("Crawled"));
    Find<QTabWidget>("pcRunEditor")->setCurrentWidget(Find<QWidget>("tsOutputControl"));
    Find<QAbstractButton>("dbcbxDETAILEDOUTPUT")->click(); // the run prints its detailed output too
    Click("navRunsPost");
    Click("btnCalculate");
    ASSERT_EQ(RunCount("RESULTSSUMMARY = 'Available' AND RESULTSDETAILED = 'Available'"), 1)
        << TakeProblems().toStdString();
    FUi.AnswerUnqueuedByDefault();
    FStack = {FWindow.get()};

    // The run editor's pages one after the other, each page's buttons while it is shown; then the
    // buttons around the grid; then the menus.
    auto *pages = Find<QTabWidget>("pcRunEditor");
    QStringList done;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QTest::qWait(20);
        ClickEveryShownButton(done);
    }
    QList<QPointer<QAction>> actions;
    for (QAction *action : FWindow->menuBar()->findChildren<QAction *>())
        if (!action->menu() && !action->isSeparator() && !LeftAlone(action->objectName()))
            actions << action;
    for (const QPointer<QAction> &action : actions)
        if (action && action->isEnabled())
            Step(action->objectName(), [&] { action->trigger(); });

    for (const char *last : {"navRunsDelete", "mnuRunsDeleteSelectedOutput"}) {
        if (auto *action = FWindow->findChild<QAction *>(QLatin1String(last)); action && action->isEnabled())
            Step(QLatin1String(last), [&] { action->trigger(); });
        if (auto *button = FWindow->findChild<QAbstractButton *>(QLatin1String(last));
            button && button->isEnabled())
            Step(QLatin1String(last), [&] { button->click(); });
    }
    Step(QStringLiteral("mnuFileClose"), [&] { Find<QAction>("mnuFileClose")->trigger(); });

    for (const char *window :
         {"TfrmScenarioEditor", "TfrmProjects", "TfrmReportOptions", "TfrmDetailedOutputOptions2",
          "TfrmDetailedOutputGraphs2", "TfrmMoveRunToOtherProject", "TfrmArchiveDirectory"})
        EXPECT_TRUE(FOpened.contains(QLatin1String(window)))
            << window << " was not reached; steps: " << FSteps.join(QStringLiteral(", ")).toStdString();
}
