// The groundwater wizard's window offscreen on a template copy: the dual
// lists, the buttons of each page, what a second opening shows, Finish.

#include "RunsWizardGroundWaterForm.h"
#include "ModalDriver.h"
#include "RunsWizardButton.h"
#include "RunsWizardChoiceForm.h"
#include "WizardFixture.h"

#include "ComboFiller.h"
#include "KEMOInterface.h"
#include "WizardDualList.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace
{

// Clicks through the groundwater wizard's four pages (crops, locations, miscellaneous, project)
// and checks the current page, the button states and the rows in the database. Open shows a form
// on the fixture's data module, and SelectRows or SelectText mark the entries that an add button
// then moves. Tests about later pages either move entries by hand or call Select before Open, so
// that Next is enabled from the start. Selections outlive a window and come back in the next form
// on the same data. The last test reaches the wizard through the choice dialog and
// StartRunsWizard.
class RunsWizardGroundWaterFormTest : public WizardTest
{
protected:
    std::unique_ptr<TfrmRunsWizardGroundWater> Open()
    {
        auto form = std::make_unique<TfrmRunsWizardGroundWater>(*FDM, TKEMOInterface::GetSingleton());
        form->show();
        // Clicks and item rectangles need a laid out window, so the form is handed out after it
        // has been exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    static void SelectRows(QListWidget *aList, const QList<int> &aRows)
    {
        aList->clearSelection();
        for (const int row : aRows)
            aList->item(row)->setSelected(true);
    }
    static void SelectText(QListWidget *aList, const QString &aText)
    {
        const auto items = aList->findItems(aText, Qt::MatchExactly);
        // An ASSERT leaves just this helper, not the calling test: with no match or two, nothing
        // gets selected and the test runs on to its own checks.
        ASSERT_EQ(items.size(), 1) << aText.toStdString();
        aList->clearSelection();
        items.first()->setSelected(true);
    }
    // Enabled states of Back, Next and Finish.
    static QList<bool> Buttons(const TfrmRunsWizardGroundWater &aForm)
    {
        return {aForm.btnBack->isEnabled(), aForm.btnNext->isEnabled(), aForm.btnFinish->isEnabled()};
    }
};

} // namespace

TEST_F(RunsWizardGroundWaterFormTest, ThreeEntriesMovedAtOnceLandInReverseOrder)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "TRAXO wizard for groundwater run creation...");
    EXPECT_EQ(form->CurrentPage(), TfrmRunsWizardGroundWater::wpCrops);
    QListWidget *available = form->lbxCropsAvailable, *selected = form->lbxCropsSelected;
    const QStringList before = ListTexts(*available);
    ASSERT_GE(before.size(), 5);
    QStringList sorted = before;
    sorted.sort();
    EXPECT_EQ(before, sorted) << "the available list is sorted by text";

    SelectRows(available, {1, 2, 3});
    QTest::mouseClick(form->btnCropsAdd, Qt::LeftButton);
    // Rows 1, 2 and 3 arrive as 3, 2, 1, as if each were put in at the top. The selected list
    // keeps this order; it is not sorted like the available one.
    EXPECT_EQ(ListTexts(*selected), (QStringList{before[3], before[2], before[1]}));
    // With rows 1 to 3 gone, the old row 4 has moved up to row 1 and is selected, so a further
    // click on the add button has an entry to work on.
    EXPECT_EQ(available->selectedItems().value(0)->text(), before[4])
        << "the entry now at the first moved position";

    // A double click on a selected entry puts it back in its sorted place.
    const QRect place = selected->visualItemRect(selected->item(0));
    // An item view takes a double click as one only on the item pressed before, so a plain click
    // on the same spot comes first. The rectangle is in viewport coordinates, which is why the
    // events go to the viewport and not to the list.
    QTest::mouseClick(selected->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(selected->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(ListTexts(*selected), (QStringList{before[2], before[1]}));
    EXPECT_TRUE(ListTexts(*available).contains(before[3]));

    QTest::mouseClick(form->btnCropsAddAll, Qt::LeftButton);
    EXPECT_EQ(available->count(), 0);
    EXPECT_EQ(selected->count(), before.size());
    EXPECT_FALSE(form->btnCropsAdd->isEnabled());
    QTest::mouseClick(form->btnCropsRemoveAll, Qt::LeftButton);
    // Comparing with the first listing covers the order too: the entries sat unsorted in the
    // selected list and still return to their sorted places.
    EXPECT_EQ(ListTexts(*available), before);
    EXPECT_FALSE(form->btnCropsRemove->isEnabled());
}

TEST_F(RunsWizardGroundWaterFormTest, EachPageSetsItsButtons)
{
    auto form = Open();
    // The order is Back, Next, Finish. The first page has nothing to go back to, and Next waits
    // until the selected list has an entry.
    EXPECT_EQ(Buttons(*form), (QList<bool>{false, false, false})) << "crops, nothing selected";
    EXPECT_TRUE(form->btnCropsAdd->isEnabled() && form->btnCropsAddAll->isEnabled());
    EXPECT_FALSE(form->btnCropsRemove->isEnabled() || form->btnCropsRemoveAll->isEnabled());
    EXPECT_TRUE(form->btnFinish->isDefault());
    SelectText(form->lbxCropsAvailable, NameOf("CROPS", "CROPCODE", "Maize"));
    QTest::mouseClick(form->btnCropsAdd, Qt::LeftButton);
    EXPECT_EQ(Buttons(*form), (QList<bool>{false, true, false}));
    EXPECT_TRUE(form->btnCropsRemove->isEnabled());

    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->CurrentPage(), TfrmRunsWizardGroundWater::wpLocations);
    // The locations page follows the same rule as the crops page: Next is off again until a
    // location has been moved over.
    EXPECT_EQ(Buttons(*form), (QList<bool>{true, false, false}));
    EXPECT_EQ(form->lbxLocationsAvailable->count(), Count("LOCATIONS WHERE LOCATIONTYPE = 'TRAXO'"));
    SelectText(form->lbxLocationsAvailable, NameOf("LOCATIONS", "LOCATIONCODE", "Cork"));
    QTest::mouseClick(form->btnLocationsAdd, Qt::LeftButton);
    EXPECT_EQ(Buttons(*form), (QList<bool>{true, true, false}));

    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->CurrentPage(), TfrmRunsWizardGroundWater::wpMiscellaneous);
    // This page has Next enabled on arrival, without the test choosing a substance or an interval.
    EXPECT_EQ(Buttons(*form), (QList<bool>{true, true, false}));
    EXPECT_EQ(form->cbxSubstance->count(), 2);
    EXPECT_EQ(form->cbxRepeatInterval->count(), 3);

    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->CurrentPage(), TfrmRunsWizardGroundWater::wpProject);
    // On the last page Next and Finish change roles: Next goes off and Finish comes on.
    EXPECT_EQ(Buttons(*form), (QList<bool>{true, false, true}));
    EXPECT_TRUE(form->rbCreateNewProject->isChecked());
    EXPECT_EQ(form->edtProjectName->text(), "Project generated by TRAXO wizard for groundwater run creation");
    EXPECT_FALSE(form->edtProjectName->isReadOnly());
    EXPECT_FALSE(form->cbxProjects->isEnabled());
    EXPECT_EQ(form->cbxProjects->count(), Count("PROJECTS"));
    // findText gives -1 for a missing entry and itemText(-1) is an empty string, so a missing
    // project shows up as a failed comparison and not as a crash.
    EXPECT_EQ(form->cbxProjects->itemText(form->cbxProjects->findText("Input files (ID=50)")),
              "Input files (ID=50)");
    // The two radio buttons switch the inputs in opposite directions. The name field becomes
    // read-only, while the project list becomes enabled.
    form->rbUseExistingProject->setChecked(true);
    EXPECT_TRUE(form->edtProjectName->isReadOnly());
    EXPECT_TRUE(form->cbxProjects->isEnabled());

    QTest::mouseClick(form->btnBack, Qt::LeftButton);
    EXPECT_EQ(form->CurrentPage(), TfrmRunsWizardGroundWater::wpMiscellaneous);
    EXPECT_EQ(Buttons(*form), (QList<bool>{true, true, false}));
}

TEST_F(RunsWizardGroundWaterFormTest, ReopeningShowsThePreviousSelectionsAndSubstance)
{
    const QString maize = NameOf("CROPS", "CROPCODE", "Maize"),
                  cork = NameOf("LOCATIONS", "LOCATIONCODE", "Cork");
    {
        // This form is destroyed at the end of the block, so the second form can know the
        // selections only from something kept outside the window.
        auto form = Open();
        SelectText(form->lbxCropsAvailable, maize);
        QTest::mouseClick(form->btnCropsAdd, Qt::LeftButton);
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
        SelectText(form->lbxLocationsAvailable, cork);
        QTest::mouseClick(form->btnLocationsAdd, Qt::LeftButton);
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
        form->cbxSubstance->setCurrentIndex(form->cbxSubstance->findText("BAD INCOMPLETE (Name of BAD)"));
        form->cbxRepeatInterval->setCurrentIndex(form->cbxRepeatInterval->findText("3"));
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
        // Ending with Cancel shows that the choices are kept without Finish and without any run
        // being made.
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    auto form = Open();
    EXPECT_EQ(ListTexts(*form->lbxCropsSelected), QStringList{maize});
    EXPECT_FALSE(ListTexts(*form->lbxCropsAvailable).contains(maize));
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(ListTexts(*form->lbxLocationsSelected), QStringList{cork});
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->cbxSubstance->currentText(), "BAD INCOMPLETE (Name of BAD)");
    EXPECT_EQ(form->cbxRepeatInterval->currentText(), "3");
}

TEST_F(RunsWizardGroundWaterFormTest, AProjectNameLosesCharactersAbove127AsTheyAreTyped)
{
    auto form = Open();
    SelectRows(form->lbxCropsAvailable, {0});
    QTest::mouseClick(form->btnCropsAdd, Qt::LeftButton);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    SelectRows(form->lbxLocationsAvailable, {0});
    QTest::mouseClick(form->btnLocationsAdd, Qt::LeftButton);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    // The field starts with the default project name; it is emptied so that the result holds
    // nothing but the typed characters.
    form->edtProjectName->clear();
    // Typed as the keyboard sends them; the test library's key clicks know ASCII only.
    for (const QChar character : QString::fromUtf8("Caf\u00e9s")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(form->edtProjectName, &press);
    }
    // Five characters are sent and four remain: the accented one is dropped, and the "s" typed
    // after it still lands at the end, with the cursor at 4.
    EXPECT_EQ(form->edtProjectName->text(), "Cafs");
    EXPECT_EQ(form->edtProjectName->cursorPosition(), 4);
}

// While the runs are made the buttons are off and the window does not close.
class ClosingInteraction : public TScriptedUserInteraction
{
public:
    // Set by the test after the form is open and not owned here. While it is null, ProcessEvents
    // does no more than the base class.
    TfrmRunsWizardGroundWater *Form = nullptr;
    // Also serves as the mark that the one sample has been taken: once it is filled, ProcessEvents
    // returns early.
    QList<bool> ButtonsDuringRun;
    // Starts as false, so the test also fails if ProcessEvents is never reached during the run.
    bool VisibleAfterClose = false;
    void ProcessEvents() override
    {
        TScriptedUserInteraction::ProcessEvents();
        // The button states are stored before close() is tried, so a nested call coming out of
        // close() or reject() would stop here and not try to close again.
        if (!Form || !ButtonsDuringRun.isEmpty())
            return;
        for (QPushButton *button : {Form->btnCancel, Form->btnBack, Form->btnNext, Form->btnFinish})
            ButtonsDuringRun << button->isEnabled();
        // Both ways out are tried: close() is what the close box does, and reject() is what Escape
        // leads to in a QDialog.
        Form->close();
        Form->reject();
        VisibleAfterClose = Form->isVisible();
    }
};

TEST_F(RunsWizardGroundWaterFormTest, FinishIntoAnExistingProjectMakesTheRunsAndCannotBeClosedMeanwhile)
{
    OpenRunsOf(1);
    // One crop and two locations make 1 x 2 = 2 runs, the number expected below in the message, on
    // the progress bar and in the RUNS table. Being selected before Open, they let the three
    // clicks on Next pass from crops to the project page.
    Select({"Maize"}, {"Cork", "DeBilt"});
    auto form = Open();
    for (int page = 0; page < 3; ++page)
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
    form->rbUseExistingProject->setChecked(true);
    form->cbxProjects->setCurrentIndex(form->cbxProjects->findText("Input files (ID=50)"));
    ClosingInteraction interaction;
    interaction.Form = form.get();
    QTest::mouseClick(form->btnFinish, Qt::LeftButton);

    EXPECT_EQ(interaction.ButtonsDuringRun, (QList<bool>{false, false, false, false}));
    EXPECT_TRUE(interaction.VisibleAfterClose);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    // The message is read from this interaction and not from FUI, since it is the one that serves
    // the wizard while Finish works.
    EXPECT_EQ(interaction.MessageTexts(), QStringList{"Generated 2 runs"});
    EXPECT_EQ(form->pbRuns->value(), 2);
    EXPECT_EQ(Count("RUNS WHERE PROJECTID = 50 AND NAME LIKE 'Maize-%'"), 2);
    // The runs went into project 50, yet the project table still stands on project 1, which
    // OpenRunsOf made current.
    EXPECT_EQ(T("PROJECTS").AsInteger("PROJECTID"), 1);
}

TEST_F(RunsWizardGroundWaterFormTest, AFailedFinishKeepsTheWindowOpenWithItsButtons)
{
    // Written before the form opens. The value 500 makes Finish fail for this location, with a
    // message that names ZGRWLEVSTA.
    Exec("UPDATE LOCATIONS SET TRAXOZGRWLEVSTA = 500 WHERE LOCATIONCODE = 'Cork'");
    Select({"Maize"}, {"Cork"});
    auto form = Open();
    for (int page = 0; page < 3; ++page)
        QTest::mouseClick(form->btnNext, Qt::LeftButton);
    QTest::mouseClick(form->btnFinish, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->IsFinishing());
    // These are the states the project page had before Finish, so the user can go back, change
    // something and try again.
    EXPECT_EQ(Buttons(*form), (QList<bool>{true, false, true}));
    EXPECT_TRUE(FUI.MessageTexts().join("\n").contains("ZGRWLEVSTA"))
        << FUI.MessageTexts().join("\n").toStdString();
}

TEST_F(RunsWizardGroundWaterFormTest, TheComboFillerKeepsTextsAndIdsInStepAndSaysWhenThereIsNoRow)
{
    QComboBox box;
    // The message for an empty result names the box by its object name, so the name has to be set
    // before filling.
    box.setObjectName("cbxProjects");
    // The old entry shows that the list is replaced and not appended to; otherwise the ids would
    // be one place off from the box's rows.
    QStringList ids{"stale"};
    EXPECT_TRUE(FillComboFromSQL(*FDM,
                                 "SELECT DESCRIPTION AS ITEM1, PROJECTID AS ITEM2 FROM PROJECTS "
                                 "WHERE PROJECTID IN (1, 50) ORDER BY PROJECTID DESC",
                                 box, ids));
    // The query sorts downwards, so project 50 is row 0 in both the box and the ids. Callers can
    // look up an id by the box's current index.
    EXPECT_EQ(ids, (QStringList{"50", "1"}));
    EXPECT_EQ(box.itemText(0), "Input files");
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.maxVisibleItems(), 2);

    // Box and ids still hold the two rows of the first call, so this also checks that an empty
    // result clears both of them.
    EXPECT_FALSE(FillComboFromSQL(
        *FDM, "SELECT DESCRIPTION AS ITEM1, PROJECTID AS ITEM2 FROM PROJECTS WHERE 1 = 0", box, ids));
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"No items found for combo box cbxProjects"});
}

TEST_F(RunsWizardGroundWaterFormTest, TheWizardButtonStartsTheChosenWizard)
{
    OpenRunsOf(1);
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();

    // The close box: no wizard.
    WhenModal<TfrmRunsWizardChoice>([](TfrmRunsWizardChoice *aChoice) { aChoice->close(); });
    EXPECT_FALSE(StartRunsWizard(nullptr, *FDM, kemo).has_value());

    // Soil exposure: the given start gets the current project and names the run to show.
    int handedProject = 0;
    // Captures by reference, so the project number is still there after the call. The 777 just has
    // to come back unchanged as the result of StartRunsWizard.
    const TSoilExposureWizardStart soilExposure = [&](QWidget *, int aProjectID) -> std::optional<int> {
        handedProject = aProjectID;
        return 777;
    };
    WhenModal<TfrmRunsWizardChoice>([](TfrmRunsWizardChoice *aChoice) {
        QTest::mouseDClick(aChoice->rbExpScenarioSoilExposure, Qt::LeftButton);
    });
    EXPECT_EQ(StartRunsWizard(nullptr, *FDM, kemo, soilExposure), std::optional<int>(777));
    EXPECT_EQ(handedProject, 1);
    WhenModal<TfrmRunsWizardChoice>([](TfrmRunsWizardChoice *aChoice) {
        QTest::mouseDClick(aChoice->rbExpScenarioSoilExposure, Qt::LeftButton);
    });
    // Without a start function for soil exposure the choice ends in a message and an empty result,
    // the same result as closing the dialog.
    EXPECT_FALSE(StartRunsWizard(nullptr, *FDM, kemo).has_value());
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"The soil exposure wizard is not available in this version."});

    // Groundwater: Enter, then the wizard's pages and Finish; the first run is to be shown.
    Select({"Maize"}, {"Cork"});
    WhenModal<TfrmRunsWizardChoice>([](TfrmRunsWizardChoice *aChoice) {
        // Set up inside the first callback and before the Enter key, because Enter ends the choice
        // and the wizard then runs its own modal loop within StartRunsWizard.
        WhenModal<TfrmRunsWizardGroundWater>([](TfrmRunsWizardGroundWater *aWizard) {
            for (int page = 0; page < 3; ++page)
                QTest::mouseClick(aWizard->btnNext, Qt::LeftButton);
            QTest::mouseClick(aWizard->btnFinish, Qt::LeftButton);
        });
        QTest::keyClick(aChoice, Qt::Key_Return);
    });
    // An optional that holds NoRunToShow differs from an empty one: the wizard was finished here,
    // whereas the closed choice gave no value at all.
    EXPECT_EQ(StartRunsWizard(nullptr, *FDM, kemo), std::optional<int>(NoRunToShow));
    EXPECT_EQ(Count("RUNS WHERE NAME = 'Maize-Cork'"), 1);
}
