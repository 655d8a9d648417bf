// The wizard choice offscreen: Enter starts the groundwater wizard, a double
// click on a choice ends the dialog at once, the close box starts nothing.

#include "RunsWizardChoiceForm.h"
#include "ModalDriver.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// Drives the modal choice dialog through its own exec() loop. The user's action is handed to
// WhenModal before exec(), because exec() does not return until the dialog has ended. Each test
// then gives the accepted flag and the choice number to WizardToStart, which turns the pair into
// the wizard to start.
TEST(RunsWizardChoiceForm, EnterStartsTheGroundwaterWizard)
{
    TfrmRunsWizardChoice dialog;
    EXPECT_EQ(dialog.windowTitle(), "Which wizard to start ...");
    WhenModal<TfrmRunsWizardChoice>(
        [](TfrmRunsWizardChoice *aDialog) { QTest::keyClick(aDialog, Qt::Key_Return); });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(WizardToStart(accepted, dialog.WizardChoice()), wcGroundwater);
}

TEST(RunsWizardChoiceForm, ADoubleClickOnSoilExposureEndsItWithOneAtOnce)
{
    TfrmRunsWizardChoice dialog;
    WhenModal<TfrmRunsWizardChoice>([](TfrmRunsWizardChoice *aDialog) {
        QTest::mouseDClick(aDialog->rbExpScenarioSoilExposure, Qt::LeftButton);
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.WizardChoice(), 1);
    EXPECT_EQ(WizardToStart(accepted, dialog.WizardChoice()), wcSoilExposure);
}

TEST(RunsWizardChoiceForm, TheCloseBoxStartsNothing)
{
    TfrmRunsWizardChoice dialog;
    WhenModal<TfrmRunsWizardChoice>([](TfrmRunsWizardChoice *aDialog) {
        // Enter on an untouched dialog means groundwater, so soil exposure is a deliberate choice
        // here; wcNone must then come from the dialog not being accepted.
        aDialog->rbExpScenarioSoilExposure->setChecked(true);
        aDialog->close();
    });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    EXPECT_FALSE(accepted);
    EXPECT_EQ(WizardToStart(accepted, dialog.WizardChoice()), wcNone);
}
