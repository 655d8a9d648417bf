// The log window of a schema update.

#include "DBUpdateLogForm.h"
#include "ModalDriver.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Follows the window through an update: hidden until the first text arrives, shown without being
// modal while lines are added, then modal at the end until its button is clicked.
TEST(DBUpdateLogForm, ShowsWithItsFirstLineAndClosesOnlyWithItsButtonAtTheEnd)
{
    TfrmDBUpdateLog log;
    log.SetApplicationTitle(QStringLiteral("TRAXOVADOS"));
    EXPECT_EQ(log.windowTitle(), QStringLiteral("Database update log for TRAXOVADOS..."));
    EXPECT_FALSE(log.isVisible());

    log.AddText(QStringLiteral("Created backup file \"a.fdb\""));
    EXPECT_TRUE(log.isVisible());
    EXPECT_FALSE(log.isModal());
    auto *button = log.findChild<QPushButton *>(QStringLiteral("btnContinue"));
    EXPECT_EQ(button->text(), QStringLiteral("Continue opening this database"));
    EXPECT_FALSE(button->isEnabled());

    // Both attempts come while the button is still disabled, so the window has to ignore them.
    log.close();
    QTest::keyClick(&log, Qt::Key_Escape);
    EXPECT_TRUE(log.isVisible()) << "neither the close button nor Escape closes it while the update runs";

    // The three calls cover the three outcomes. Target 106 at version 105, not yet done, gives the
    // "Starting" line; 106 at 106, done, gives "Finished"; 107 at 106, done, gives "could not be
    // upgraded". The description appears in the first alone.
    log.AddLine(106, 105, QStringLiteral("Drop some check constraints on table RUNS"), false);
    log.AddLine(106, 106, QStringLiteral("Drop some check constraints on table RUNS"), true);
    log.AddLine(107, 106, QStringLiteral("unused"), true);

    bool enabledWhenModal = false;
    WhenModal<TfrmDBUpdateLog>([&](TfrmDBUpdateLog *aLog) {
        // Recorded before the click, as the click ends the modal state.
        enabledWhenModal = aLog->findChild<QPushButton *>(QStringLiteral("btnContinue"))->isEnabled();
        QTest::mouseClick(aLog->findChild<QPushButton *>(QStringLiteral("btnContinue")), Qt::LeftButton);
    });
    log.ShowModalAtEnd();

    EXPECT_TRUE(enabledWhenModal);
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.Text(),
              QStringLiteral("Created backup file \"a.fdb\"\n"
                             "Starting database upgrade to version 106 (Drop some check constraints on "
                             "table RUNS)...\n"
                             "Finished database upgrade to version 106\n"
                             "This database could not be upgraded to version 107"));
}
