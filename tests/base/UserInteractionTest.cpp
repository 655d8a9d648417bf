// The user-interaction interface: current instance, guards, the headless
// answers, and the scripted double that every later test relies on.
#include "UserInteraction.h"
#include "PendingMessages.h"
#include "QtPrinters.h"
#include "ScriptedUserInteraction.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The second argument is returned only when it is among the offered buttons. Otherwise one of the
// offered buttons is taken in its place: Yes|No with mbCancel gives mbYes, and Abort|Retry|Ignore
// with mbNone gives mbAbort.
TEST(UserInteraction, DefaultAnswer)
{
    EXPECT_EQ(DefaultAnswer(mbYes | mbNo, mbNo), mbNo);
    EXPECT_EQ(DefaultAnswer(mbYes | mbNo, mbNone), mbYes);
    EXPECT_EQ(DefaultAnswer(mbYes | mbNo, mbCancel), mbYes); // a default that is not offered is ignored
    EXPECT_EQ(DefaultAnswer(mbOK | mbCancel, mbNone), mbOK);
    EXPECT_EQ(DefaultAnswer(mbAbort | mbRetry | mbIgnore, mbNone), mbAbort);
}

// Without a user, each question gets its default answer. The first Confirm names mbNo and so
// yields false, while the second names no default and yields true.
TEST(UserInteraction, HeadlessAnswersTheDefaultAndCancelsFileChoice)
{
    THeadlessUserInteraction headless;
    // Declared after the object it installs, so it is destroyed first and the current instance
    // never points to a destroyed object.
    TScopedUserInteraction scope(headless);
    EXPECT_EQ(&UserInteraction(), &headless);
    EXPECT_FALSE(UserInteraction().Confirm(QStringLiteral("Delete?\rReally?"), mbNo));
    EXPECT_TRUE(UserInteraction().Confirm(QStringLiteral("Go on?")));
    // An empty path is how a cancelled file dialog is reported, so callers need no separate cancel
    // flag.
    EXPECT_EQ(UserInteraction().ChooseOpenFile({QStringLiteral("Open"), {}, {}, {}, {}}), QString());
    TProgressScope progress(QStringLiteral("Copying"), 3);
    // True from Step means that the work may go on; a loop over Step would stop at false.
    EXPECT_TRUE(progress.Step(1));
}

// Instances nest like a stack. The scripted double becomes current through its own construction,
// whereas the headless one needs a TScopedUserInteraction.
TEST(UserInteraction, ScopesRestoreThePreviousInstance)
{
    // The address is kept because the test compares identity: the very same object must be current
    // again at the end.
    TUserInteraction *before = &UserInteraction();
    {
        TScriptedUserInteraction outer;
        EXPECT_EQ(&UserInteraction(), &outer);
        {
            THeadlessUserInteraction inner;
            TScopedUserInteraction scope(inner);
            EXPECT_EQ(&UserInteraction(), &inner);
        }
        // Leaving the inner block must bring back the outer double, not the instance that was
        // current at the start.
        EXPECT_EQ(&UserInteraction(), &outer);
    }
    EXPECT_EQ(&UserInteraction(), before);
}

// Queued answers are used first in, first out: mbNo goes to Confirm and mbCancel to ShowMessage.
// Information takes nothing from the queue and is recorded with mbOK.
TEST(ScriptedUserInteraction, RecordsMessagesAndAnswersQuestionsInOrder)
{
    TScriptedUserInteraction ui;
    ui.QueueAnswer(mbNo);
    ui.QueueAnswer(mbCancel);
    UserInteraction().Information(QStringLiteral("Run 3 done.\rSee the report."));
    EXPECT_FALSE(UserInteraction().Confirm(QStringLiteral("Delete run 3 ?")));
    // The queued mbCancel takes precedence over the default mbYes given in the call.
    EXPECT_EQ(UserInteraction().ShowMessage(TMessageKind::mkWarning, QStringLiteral("Save?"),
                                            mbYes | mbNo | mbCancel, mbYes),
              mbCancel);

    // Fatal on purpose, since the lines below index the list and would read past its end if a
    // message were missing.
    ASSERT_EQ(ui.Messages().size(), 3);
    EXPECT_EQ(ui.MessageTexts(), (QStringList{"Run 3 done.\rSee the report.", "Delete run 3 ?", "Save?"}));
    EXPECT_EQ(ui.Messages()[0].Kind, TMessageKind::mkInformation);
    EXPECT_EQ(ui.Messages()[0].Answer, mbOK);
    EXPECT_EQ(ui.Messages()[1].Kind, TMessageKind::mkConfirmation);
    EXPECT_EQ(ui.Messages()[1].Buttons, mbYes | mbNo);
    EXPECT_EQ(ui.Messages()[2].Answer, mbCancel);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST(ScriptedUserInteraction, FileDialogsBusyCursorAndProgress)
{
    TScriptedUserInteraction ui;
    ui.QueueFile(QStringLiteral("/data/new.fdb"));
    // An empty entry plays the user who cancels the dialog. It still counts as a queued answer and
    // is used up by the second dialog.
    ui.QueueFile(QString());
    EXPECT_EQ(UserInteraction().ChooseSaveFile({QStringLiteral("Save as"),
                                                QStringLiteral("Databases (*.fdb)"), QStringLiteral("/data/"),
                                                QStringLiteral("old.fdb"), QStringLiteral("fdb")}),
              QStringLiteral("/data/new.fdb"));
    EXPECT_EQ(UserInteraction().ChooseOpenFile({QStringLiteral("Open"), {}, {}, {}, {}}), QString());
    // Save and open dialogs share one list in the order of the calls; the Save flag tells them
    // apart.
    ASSERT_EQ(ui.FileRequests().size(), 2);
    EXPECT_TRUE(ui.FileRequests()[0].Save);
    EXPECT_EQ(ui.FileRequests()[0].Request.InitialFile, QStringLiteral("old.fdb"));
    EXPECT_FALSE(ui.FileRequests()[1].Save);

    {
        // Two live cursors make a depth of 2. After the block the depth is back at 0, while
        // BusyCount keeps the total of 2.
        TBusyCursor busy;
        TBusyCursor nested;
        EXPECT_EQ(ui.BusyDepth(), 2);
    }
    EXPECT_EQ(ui.BusyDepth(), 0);
    EXPECT_EQ(ui.BusyCount(), 2);

    // Step(1) and Step(2) return true and raise steps to 2, then Step(3) returns false and ends
    // the loop. The refused position is still recorded, hence the list 1, 2, 3.
    ui.CancelProgressAt(3);
    int steps = 0;
    {
        TProgressScope progress(QStringLiteral("Importing"), 10);
        for (int i = 1; i <= 10 && progress.Step(i); ++i)
            ++steps;
    }
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(ui.Progress().size(), 1);
    EXPECT_EQ(ui.Progress()[0].Total, 10);
    EXPECT_EQ(ui.Progress()[0].Positions, (QList<int>{1, 2, 3}));
    // Read after the block has destroyed the TProgressScope; a cancelled run must be closed as
    // well.
    EXPECT_TRUE(ui.Progress()[0].Finished);
}

// EXPECT_NONFATAL_FAILURE passes when its statement causes exactly one nonfatal failure holding
// the given text. Each double lives inside the statement, so failures raised by its destructor are
// caught too.
TEST(ScriptedUserInteraction, FailsTheTestOnUnscriptedQuestionsAndUnusedAnswers)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedUserInteraction ui;
            UserInteraction().Confirm(QStringLiteral("Overwrite the file?"));
        },
        "Unexpected question without a queued answer: \"Overwrite the file?\"");
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedUserInteraction ui;
            UserInteraction().ChooseOpenFile({QStringLiteral("Choose the weather file"), {}, {}, {}, {}});
        },
        "Unexpected open dialog without a queued file: \"Choose the weather file\"");
    // Nothing asks a question here, so the failure can come only when the double is destroyed at
    // the end of the block.
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedUserInteraction ui;
            ui.QueueAnswer(mbYes);
        },
        "Queued answer Yes was never asked for");
    // Confirm offers Yes and No, so a queued mbRetry cannot be given. The bad answer must count as
    // used, because a second report about an unused answer would break the expected single
    // failure.
    EXPECT_NONFATAL_FAILURE(
        {
            TScriptedUserInteraction ui;
            ui.QueueAnswer(mbRetry);
            UserInteraction().Confirm(QStringLiteral("Go on?"));
        },
        "Queued answer Retry is not among the buttons of \"Go on?\"");
}

// The free function is called, not the double, so a count of 2 proves that it reaches the current
// instance.
TEST(PendingMessages, GoesThroughTheCurrentInteractionAndRecordsTheTime)
{
    TScriptedUserInteraction ui;
    const QDateTime before = QDateTime::currentDateTime();
    ProcessPendingMessages();
    ProcessPendingMessages();
    EXPECT_EQ(ui.ProcessEventsCount(), 2);
    // The bounds are inclusive because the clock may show the same millisecond for neighbouring
    // calls.
    EXPECT_GE(LastProcessPendingMessagesTime(), before);
    EXPECT_LE(LastProcessPendingMessagesTime(), QDateTime::currentDateTime());
}
