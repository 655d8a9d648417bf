// The run browser and the run editor of the real main window, offscreen:
// selection by double click, renaming and relocating a calculated run, Copy,
// the name's ASCII-only rule and the page access rules.

#include "MainWindowFixture.h"

#include "CommentsForm.h"
#include "DataModule.h"
#include "DatasetGrid.h"
#include "DetailedOutputOptionsForm.h"
#include "FloatText.h"
#include "KEMOInterface.h"
#include "ModalDriver.h"
#include "RunEditorRules.h"
#include "ScenarioEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{

// Works the real main window through its named controls and compares what a control shows, what
// the current RUNS row holds and what the database stores. StartWithCalculatedRun inserts runs 1
// and 2 and opens the window; tests then find controls with Child, act by key, click or Choose,
// and read the stored result with RunValue or Value. Typing and choosing change the dataset row
// first, and the database follows when the row is posted. Questions are answered from the queue in
// FUi, which must be filled before the action that asks.
template <typename T> T *Child(TfrmMain &aWindow, const char *aName)
{
    auto *child = aWindow.findChild<T *>(QLatin1String(aName));
    // ASSERT_NE cannot be used in a function that returns a value, so a missing control is
    // reported by name and null goes back to the caller.
    EXPECT_NE(child, nullptr) << aName;
    return child;
}

// Picks the first entry of the lookup box other than the shown one, as a user does.
void ChooseOther(QComboBox *aBox)
{
    // A box with nothing chosen has index -1, so its first entry is taken.
    for (int index = 0; index < aBox->count(); ++index)
        if (index != aBox->currentIndex()) {
            aBox->setCurrentIndex(index);
            // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so
            // it is emitted by hand for code that listens to it.
            Q_EMIT aBox->activated(index);
            return;
        }
    ADD_FAILURE() << "no other entry in " << aBox->objectName().toStdString();
}

// Picks an entry by its stored key, not by the text shown. The signal is sent even when the entry
// is already the current one, as when a user picks it again. A missing key fails the test but ends
// only this function.
void Choose(QComboBox *aBox, const QString &aKey)
{
    const int index = aBox->findData(aKey);
    ASSERT_GE(index, 0) << aKey.toStdString();
    aBox->setCurrentIndex(index);
    Q_EMIT aBox->activated(index);
}

} // namespace

// Adds the usual start to the main window fixture: two runs on one standard substance, of which
// only run 1 has results. Tests that need other rows insert them and open the window themselves.
class RunEditorTest : public MainWindowTest
{
protected:
    // Run 1 calculated (its summary and detailed files there), run 2 not; aChanges made to them by SQL.
    TfrmMain &StartWithCalculatedRun(const QStringList &aChanges = {})
    {
        const QString guid = FirstStandardSubstanceGUID();
        // The checksum is asked for by the same GUID that goes into the rows, so the stored pair
        // agrees with the substance.
        const QString checksum = TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(guid);
        InsertRuns({RunRow(1, 1, QStringLiteral("Available"), guid, checksum),
                    RunRow(2, 1, QStringLiteral("NotAvailable"), guid, checksum)});
        WriteRunFile(1, QStringLiteral("1.sum"), SummaryWithReport());
        WriteRunFile(1, QStringLiteral("1.out"));
        // Comes after the inserts, so that the updates find their rows, and before the window
        // opens, so that it shows the changed values from the start.
        ExecOnCopy(aChanges);
        return StartWindow();
    }
    QString RunValue(int aRunID, const char *aColumn)
    {
        // Asks by query and not through the dataset, so it gives what has been stored. The column
        // name is pasted into the SQL, and NULL comes back as an empty string.
        return Value(QStringLiteral("SELECT %1 FROM RUNS WHERE RUNID = %2").arg(aColumn).arg(aRunID))
            .toString();
    }
};

TEST_F(RunEditorTest, DoubleClickTogglesTheSelectionAndKeepsTheResults)
{
    TfrmMain &window = StartWithCalculatedRun();
    auto *grid = Child<TDatasetGrid>(window, "grdRuns");
    // Row 0 is run 1. The point is in viewport coordinates, which is why the clicks go to the
    // viewport and not to the grid itself.
    const QPoint cell = grid->visualRect(grid->model()->index(0, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    // "Not selected" is stored as a single space, not as "No". The value is in the database
    // without a click on Post.
    EXPECT_EQ(RunValue(1, "SELECTEDFOREXECUTION"), QStringLiteral(" "));
    EXPECT_EQ(RunValue(1, "RESULTSSUMMARY"), QStringLiteral("Available"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(RunValue(1, "SELECTEDFOREXECUTION"), QStringLiteral("Yes"));
    // Selecting a run for execution changes its row but none of its inputs, so the results stay
    // valid.
    EXPECT_EQ(RunValue(1, "RESULTSDETAILED"), QStringLiteral("Available"));
}

TEST_F(RunEditorTest, RenamingKeepsTheResultsAndChangingTheLocationDoesNot)
{
    TfrmMain &window = StartWithCalculatedRun();
    auto *name = Child<QLineEdit>(window, "dbedtRunName");
    EXPECT_EQ(name->text(), QStringLiteral("Run 1"));
    QTest::keyClicks(name, QStringLiteral(" renamed"));
    // Typing has only changed the row in the dataset; this click stores it.
    Child<QPushButton>(window, "navRunsPost")->click();
    EXPECT_EQ(RunValue(1, "NAME"), QStringLiteral("Run 1 renamed"));
    EXPECT_EQ(RunValue(1, "RESULTSSUMMARY"), QStringLiteral("Available"));

    // A location is an input of the calculation, unlike the name, so posting it has to make the
    // stored results unavailable.
    ChooseOther(Child<QComboBox>(window, "dbcbxLocations"));
    Child<QPushButton>(window, "navRunsPost")->click();
    // The box shows a description but stores the entry's key, which is held as item data.
    EXPECT_EQ(RunValue(1, "LOCATIONCODE"),
              Child<QComboBox>(window, "dbcbxLocations")->currentData().toString());
    EXPECT_EQ(RunValue(1, "RESULTSSUMMARY"), QStringLiteral("NotAvailable"));
    EXPECT_EQ(Child<QLineEdit>(window, "dbedtRESULTSSUMMARY")->text(), QStringLiteral("NotAvailable"))
        << "the Run Status page follows the post";
}

TEST_F(RunEditorTest, RenamingTogetherWithANewLocationMakesTheResultsUnavailable)
{
    TfrmMain &window = StartWithCalculatedRun();
    QTest::keyClicks(Child<QLineEdit>(window, "dbedtRunName"), QStringLiteral(" moved"));
    // The name alone would keep the results; a single changed input in the same post is enough to
    // lose them.
    ChooseOther(Child<QComboBox>(window, "dbcbxLocations"));
    Child<QPushButton>(window, "navRunsPost")->click();
    EXPECT_EQ(RunValue(1, "NAME"), QStringLiteral("Run 1 moved"));
    EXPECT_EQ(RunValue(1, "LOCATIONCODE"),
              Child<QComboBox>(window, "dbcbxLocations")->currentData().toString());
    EXPECT_EQ(RunValue(1, "RESULTSSUMMARY"), QStringLiteral("NotAvailable"));
    EXPECT_EQ(RunValue(1, "RESULTSDETAILED"), QStringLiteral("NotAvailable"));
    // The report's state is stored as "No", where the summary and detailed results use
    // "NotAvailable".
    EXPECT_EQ(RunValue(1, "RESULTSREPORT"), QStringLiteral("No"));
}

TEST_F(RunEditorTest, ANumberThatDoesNotReadIsRefusedWhereTheFieldIsLeft)
{
    // Field completes the control name "dbedt..." and is also the column. Stored is what the
    // dataset must hold after the typing, whether or not the text was accepted.
    struct TCase {
        const char *Field;
        const char *Typed;
        QString Message; // empty: the text reads and the field may be left
        QVariant Stored;
    };
    const QString decimals = QStringLiteral("; type a number with a \".\" for decimals.");
    // The cases run in this order on one row. The refused texts come first and are undone each
    // time; the cleared ZEADTOP and the final 0.5 stay in the row for the post after the loop.
    const TCase cases[] = {
        {"DELTIMQOLMAX", "0,5",
         "'0,5' is not a valid floating point value for field 'DELTIMQOLMAX'" + decimals, 0.2},
        {"MAXITQOL", "12,5", "'12,5' is not a valid integer value for field 'MAXITQOL'; type a whole number.",
         30},
        {"DELTIMQOLMAX", "abc",
         "'abc' is not a valid floating point value for field 'DELTIMQOLMAX'" + decimals, 0.2},
        {"ZEADTOP", "", {}, QVariant()},
        {"DELTIMQOLMAX", "0.5", {}, 0.5},
    };
    TfrmMain &window = StartWithCalculatedRun();
    auto *pages = Child<QTabWidget>(window, "pcRunEditor");
    // Keyboard focus is reported only for the active window, so without this the focus checks
    // below would see no widget.
    QApplication::setActiveWindow(&window);
    TTableDataset &runs = window.DataModule()->Table(QStringLiteral("RUNS"));
    for (const TCase &c : cases) {
        auto *edit = Child<QLineEdit>(window, (QByteArray("dbedt") + c.Field).constData());
        QWidget *page = edit;
        // Climbs from the field to the ancestor that is a page of the tab control; indexOf gives
        // -1 for widgets in between. Null means the field is on none of the pages.
        while (page && pages->indexOf(page) < 0)
            page = page->parentWidget();
        ASSERT_NE(page, nullptr) << c.Field;
        // The page has to be in front, because a field on a hidden page cannot take the focus.
        pages->setCurrentWidget(page);
        edit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), edit) << c.Typed;
        FUi.Clear();
        // Selecting everything makes the typed text replace the old value; for the empty case one
        // Backspace then clears the field.
        edit->selectAll();
        if (*c.Typed)
            QTest::keyClicks(edit, QLatin1String(c.Typed));
        else
            QTest::keyClick(edit, Qt::Key_Backspace);
        // In "0,5" the leading "0" reads as a number, but once the comma makes the text unreadable
        // the row must hold the stored 0.2 again. An emptied field gives NULL, not 0.
        EXPECT_EQ(runs.Value(QLatin1String(c.Field)), c.Stored) << c.Typed << " while typing";
        EXPECT_TRUE(FUi.MessageTexts().isEmpty()) << c.Typed << " refused only where the field is left";

        // Leaving the field is what triggers the check, so the message is expected only from here
        // on.
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(FUi.MessageTexts(), c.Message.isEmpty() ? QStringList() : QStringList{c.Message})
            << c.Typed;
        // The focus stays in the field exactly when a message was due.
        EXPECT_EQ(QApplication::focusWidget() == edit, !c.Message.isEmpty()) << c.Typed;
        EXPECT_EQ(edit->text(), QLatin1String(c.Typed)) << "the typed text stays to be corrected";
        EXPECT_EQ(runs.Value(QLatin1String(c.Field)), c.Stored) << c.Typed;
        if (!c.Message.isEmpty()) {
            // A click on the other run asks for the focus too: refused again, and the run is not left.
            auto *grid = Child<TDatasetGrid>(window, "grdRuns");
            // Cleared so that the list below holds only the second refusal.
            FUi.Clear();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 2)).center());
            EXPECT_EQ(FUi.MessageTexts(), QStringList{c.Message}) << c.Typed;
            EXPECT_EQ(runs.AsInteger(QStringLiteral("RUNID")), 1) << c.Typed;
            // The dataset and the grid must agree: both stay on run 1, which is row 0.
            EXPECT_EQ(grid->currentIndex().row(), 0) << c.Typed;
            EXPECT_EQ(QApplication::focusWidget(), edit) << c.Typed;
            // The stored row shown again ("abc" never put the row in edit).
            if (runs.IsEditing())
                runs.Cancel();
            else
                runs.Refresh();
            // Cancelling or refreshing drops the wrong text, so the next case starts from the
            // stored value.
            EXPECT_EQ(edit->text(), FloatText(c.Stored.toDouble())) << c.Typed;
        }
    }
    // One post for the whole loop: it stores the two accepted entries and must leave MAXITQOL at
    // 30.
    Child<QPushButton>(window, "navRunsPost")->click();
    EXPECT_EQ(Value("SELECT DELTIMQOLMAX FROM RUNS WHERE RUNID = 1").toDouble(), 0.5);
    EXPECT_TRUE(Value("SELECT ZEADTOP FROM RUNS WHERE RUNID = 1").isNull());
    EXPECT_EQ(Value("SELECT MAXITQOL FROM RUNS WHERE RUNID = 1").toInt(), 30);
}

TEST_F(RunEditorTest, AnAccentedLetterTypedIntoTheNameIsRemovedAtOnce)
{
    TfrmMain &window = StartWithCalculatedRun();
    auto *name = Child<QLineEdit>(window, "dbedtRunName");
    name->setCursorPosition(name->text().size());
    TTableDataset &runs = window.DataModule()->Table(QStringLiteral("RUNS"));
    // Makes sure the row is untouched, so that finding it in edit later can only come from the key
    // press.
    ASSERT_FALSE(runs.IsEditing());
    // Typed as a keyboard with the letter sends it (key clicks take ASCII only).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    // Sent straight to the field and handled before sendEvent returns, so the text can be checked
    // right away.
    QApplication::sendEvent(name, &press);
    QApplication::sendEvent(name, &release);
    EXPECT_EQ(name->text(), QStringLiteral("Run 1"));
    EXPECT_TRUE(runs.IsEditing()) << "the letter reached the field and was written without it";
    // Only the accented letter is dropped; the rest of the name is kept.
    EXPECT_EQ(runs.AsString(QStringLiteral("NAME")), QStringLiteral("Run 1"));
}

TEST_F(RunEditorTest, CopyGivesANewRunWithTheDetailRowsAndTwiceGivesTwo)
{
    TfrmMain &window = StartWithCalculatedRun();
    // Counted before copying, so the copy's detail rows can be compared without a fixed number.
    const int equilibriumRows = Value("SELECT COUNT(*) FROM CNTSYSEQL WHERE RUNID = 1").toInt();
    auto *copy = Child<QPushButton>(window, "btnCopy");
    ASSERT_TRUE(copy->isEnabled());
    copy->click();
    TTableDataset &runs = window.DataModule()->Table(QStringLiteral("RUNS"));
    // 3 is the next number after runs 1 and 2.
    EXPECT_EQ(runs.AsInteger(QStringLiteral("RUNID")), 3) << "the copy is current";
    EXPECT_EQ(Child<QLineEdit>(window, "dbedtRunName")->text(), QStringLiteral("copy_Run 1"));
    // The copy takes over the inputs but not the results, although run 1 has them.
    EXPECT_EQ(RunValue(3, "RESULTSSUMMARY"), QStringLiteral("NotAvailable"));
    EXPECT_EQ(RunValue(3, "ISRESTRICTEDRUN"), QStringLiteral("No"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CNTSYSEQL WHERE RUNID = 3").toInt(), equilibriumRows);

    // The first copy has become the current run, so run 1 must be made current again, or the
    // second click would copy the copy.
    ASSERT_TRUE(runs.Locate(QStringLiteral("RUNID"), 1));
    copy->click();
    // Both copies carry the same name; run names need not be unique.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RUNS WHERE NAME = 'copy_Run 1'").toInt(), 2);
    EXPECT_EQ(runs.RecordCount(), 4);
}

TEST_F(RunEditorTest, GroundwaterExposureHidesTier3AAndFreezesTillage)
{
    TfrmMain &window = StartWithCalculatedRun();
    auto *tier3A = Child<QGroupBox>(window, "gbTier3A");
    auto *tillage = Child<QComboBox>(window, "dbcbxTillageSchemes");
    // isHidden tells whether the box itself was hidden. isVisible would also be false just because
    // its page is not in front.
    EXPECT_FALSE(tier3A->isHidden());
    EXPECT_TRUE(tillage->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(window, "dbedtPHINP")->isReadOnly());

    // Nothing is posted in this test: the page must react to the choice in the row being edited.
    Choose(Child<QComboBox>(window, "dbcbxOptExposureTypes"), QStringLiteral("GROUNDWATER"));
    EXPECT_TRUE(tier3A->isHidden()) << "at once, before any post";
    EXPECT_TRUE(Child<QLineEdit>(window, "dbedtINTPOSTAPP")->isHidden());
    EXPECT_FALSE(tillage->isEnabled());

    // Going back to another exposure type must undo both effects, not just leave the controls as
    // they were.
    Choose(Child<QComboBox>(window, "dbcbxOptExposureTypes"), QStringLiteral("OTHER"));
    EXPECT_FALSE(tier3A->isHidden());
    EXPECT_TRUE(tillage->isEnabled());
}

TEST_F(RunEditorTest, ARestrictedRunHasItsScenarioFieldsReadOnly)
{
    // The restricted flag goes into the row before it is inserted, so the window meets a
    // restricted run when it opens.
    QVariantMap restricted = RunRow(1, 1, QStringLiteral("NotAvailable"));
    restricted.insert(QStringLiteral("ISRESTRICTEDRUN"), QStringLiteral("Yes"));
    InsertRuns({restricted, RunRow(2, 1, QStringLiteral("NotAvailable"))});
    TfrmMain &window = StartWindow();

    // Combo boxes have no read-only state and are disabled instead, while line edits are made
    // read-only, so the two groups are checked differently.
    for (const char *lookup : {"dbcbxLocations", "dbcbxCultivationSequences", "dbcbxIrrigationSchemes",
                               "dbcbxDepositionSchemes", "dbcbxOptSys", "dbcbxOptHysteresisCode"})
        EXPECT_FALSE(Child<QComboBox>(window, lookup)->isEnabled()) << lookup;
    for (const char *edit : {"dbedtTIMSTART", "dbedtDELTIMQOLMIN", "dbedtMAXITQOL"})
        EXPECT_TRUE(Child<QLineEdit>(window, edit)->isReadOnly()) << edit;
    EXPECT_FALSE(Child<QPushButton>(window, "btnClimateChangeScenario")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(window, "dbedtRunName")->isReadOnly()) << "the name is always editable";
    // The application scheme can still be chosen in a restricted run, unlike the scheme boxes
    // above.
    EXPECT_TRUE(Child<QComboBox>(window, "dbcbxApplicationSchemes")->isEnabled());

    // The next run is not restricted: the editor follows the current run.
    window.DataModule()->Table(QStringLiteral("RUNS")).Next();
    // The dataset was moved without a click in the grid, so the access must follow the dataset's
    // current row.
    EXPECT_TRUE(Child<QComboBox>(window, "dbcbxLocations")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(window, "dbedtTIMSTART")->isReadOnly());
}

TEST_F(RunEditorTest, PrintMethodAndHysteresisSwitchTheirDependentFields)
{
    // Both codes are set before the window opens, so the first two checks cover the state on
    // loading and the later ones the state after a choice.
    TfrmMain &window = StartWithCalculatedRun(
        {"UPDATE RUNS SET OPTDELTIMPRNCODE = 'Day', OPTHYSTERESISCODE = 'No' WHERE RUNID = 1"});
    auto *timestep = Child<QLineEdit>(window, "dbedtDELTIMPRN");
    auto *pressureHead = Child<QLineEdit>(window, "dbedtPREHEAWETDRYMIN");
    EXPECT_FALSE(timestep->isEnabled()) << "as the run is shown";
    EXPECT_FALSE(pressureHead->isEnabled());
    Choose(Child<QComboBox>(window, "dbcbxOptDelTimPrn"), QStringLiteral("Other"));
    EXPECT_TRUE(timestep->isEnabled());
    Choose(Child<QComboBox>(window, "dbcbxOptDelTimPrn"), QStringLiteral("Day"));
    EXPECT_FALSE(timestep->isEnabled());
    // "No" is already the stored value; choosing it again must leave the field disabled.
    Choose(Child<QComboBox>(window, "dbcbxOptHysteresisCode"), QStringLiteral("No"));
    EXPECT_FALSE(pressureHead->isEnabled());
    Choose(Child<QComboBox>(window, "dbcbxOptHysteresisCode"), QStringLiteral("InitDrying"));
    EXPECT_TRUE(pressureHead->isEnabled());
}

TEST_F(RunEditorTest, TheWindowHasEveryControlOfThePageRules)
{
    // The rules reach their controls by name, so each name in the rule table must belong to a
    // widget in the window. Looking for a plain QWidget accepts whatever kind of control it is.
    TfrmMain &window = StartWithCalculatedRun();
    for (const TRunEditorControlRule &rule : RunEditorControlRules())
        EXPECT_NE(window.findChild<QWidget *>(rule.ControlName), nullptr) << rule.ControlName.toStdString();
}

TEST_F(RunEditorTest, CheckBoxesStoreYesOrNoAndTheStatusPageShowsTheRow)
{
    // ASCII_CHAR(10) puts a line feed into the stored text, which the status page must show as two
    // lines.
    TfrmMain &window = StartWithCalculatedRun(
        {"UPDATE RUNS SET MODELERRORTEXT = 'first' || ASCII_CHAR(10) || 'second' WHERE RUNID = 1"});
    auto *detailed = Child<QCheckBox>(window, "dbcbxDETAILEDOUTPUT");
    ASSERT_TRUE(detailed->isChecked());
    detailed->click();
    TTableDataset &runs = window.DataModule()->Table(QStringLiteral("RUNS"));
    // The click writes into the row at once; the database has the new value only after the post
    // below.
    EXPECT_EQ(runs.AsString(QStringLiteral("DETAILEDOUTPUT")), QStringLiteral("No"));
    Child<QPushButton>(window, "navRunsPost")->click();
    EXPECT_EQ(RunValue(1, "DETAILEDOUTPUT"), QStringLiteral("No"));
    // Ticks the box again without posting, so that cancelling has to bring back the "No" posted
    // before, not the value the test started with.
    detailed->click();
    Child<QPushButton>(window, "navRunsCancel")->click();
    EXPECT_FALSE(detailed->isChecked()) << "a cancelled edit shows the stored value again";

    EXPECT_EQ(Child<QLineEdit>(window, "dbedtRUNID")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QPlainTextEdit>(window, "dbmemMODELERRORTEXT")->toPlainText(),
              QStringLiteral("first\nsecond"));
    // Run 2 has no error text, so the box must be emptied when the row changes and not keep the
    // text of run 1.
    runs.Next();
    EXPECT_EQ(Child<QLineEdit>(window, "dbedtRUNID")->text(), QStringLiteral("2"));
    EXPECT_TRUE(Child<QPlainTextEdit>(window, "dbmemMODELERRORTEXT")->toPlainText().isEmpty());
}

TEST_F(RunEditorTest, CancellingTheSaveQuestionEndsCopySilentlyAndKeepsTheEdit)
{
    TfrmMain &window = StartWithCalculatedRun();
    QTest::keyClicks(Child<QLineEdit>(window, "dbedtRunName"), QStringLiteral("x"));
    FUi.Clear();
    // Queued before the click on Copy, which asks about the unsaved name before it copies
    // anything.
    FUi.QueueAnswer(mbCancel);
    Child<QPushButton>(window, "btnCopy")->click();
    // The list holds the question alone, so giving up brings no further message.
    EXPECT_EQ(FUi.MessageTexts(), QStringList{QStringLiteral("Save the changed information ?")});
    // Still the two runs from the start: no copy was made.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RUNS").toInt(), 2);
    TTableDataset &runs = window.DataModule()->Table(QStringLiteral("RUNS"));
    EXPECT_TRUE(runs.IsEditing());
    EXPECT_EQ(runs.AsString(QStringLiteral("NAME")), QStringLiteral("Run 1x"));
}

TEST_F(RunEditorTest, AClickOnAnotherRunThatCannotBeSavedLeavesTheGridOnTheEditedRun)
{
    // Answer and StillEditing go together: Cancel keeps the edit, No drops it, and a refused post
    // keeps it. In each case the grid has to stay on run 1.
    struct TCase {
        const char *What;
        const char *Field;
        const char *Typed;
        TMessageButton Answer; // mbNone: no question, the post is refused first
        QString Message;
        bool StillEditing;
        QString Kept;
    };
    const QString question = QStringLiteral("Save the changed information ?");
    // In the last case "0" is typed behind the stored 30, which gives 300, above the upper limit
    // of 30. The range check comes before the save question, so no answer is queued for it.
    const TCase cases[] = {
        {"cancelled", "RunName", "x", mbCancel, question, true, "Run 1x"},
        {"not saved", "RunName", "x", mbNo, question, false, "Run 1"},
        {"refused", "MAXITQOL", "0", mbNone, "The value (300) for MAXITQOL is not in the valid range (5, 30)",
         true, "300"},
    };
    TfrmMain &window = StartWithCalculatedRun();
    TTableDataset &runs = window.DataModule()->Table(QStringLiteral("RUNS"));
    auto *grid = Child<TDatasetGrid>(window, "grdRuns");
    // The centre of the second row, taken once; the clicks below reuse it.
    const QPoint secondRun = grid->visualRect(grid->model()->index(1, 2)).center();
    for (const TCase &c : cases) {
        auto *edit = Child<QLineEdit>(window, (QByteArray("dbedt") + c.Field).constData());
        // Puts the cursor at the end, so that the typed character is appended to the stored value.
        edit->setCursorPosition(edit->text().size());
        QTest::keyClicks(edit, QLatin1String(c.Typed));
        ASSERT_TRUE(runs.IsEditing()) << c.What;
        FUi.Clear();
        if (c.Answer != mbNone)
            FUi.QueueAnswer(c.Answer);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, secondRun);
        // Lets pending events run, so that the grid has put its selection back before it is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(FUi.MessageTexts(), QStringList{c.Message}) << c.What;
        EXPECT_EQ(runs.AsInteger(QStringLiteral("RUNID")), 1) << c.What;
        EXPECT_EQ(grid->currentIndex().row(), runs.RecNo()) << c.What;
        // The current index and the selected row are separate things in a Qt view, and both have
        // to return to the edited run.
        EXPECT_EQ(grid->selectionModel()->selectedRows().value(0).row(), runs.RecNo()) << c.What;
        EXPECT_EQ(runs.IsEditing(), c.StillEditing) << c.What;
        EXPECT_EQ(edit->text(), c.Kept) << c.What;
        // Drops what the case left behind, so the next one starts from the stored row.
        runs.Cancel();
    }
    // The same by the keyboard: the selection comes back once the view has moved it.
    QTest::keyClicks(Child<QLineEdit>(window, "dbedtRunName"), QStringLiteral("y"));
    FUi.Clear();
    FUi.QueueAnswer(mbCancel);
    QTest::keyClick(grid, Qt::Key_Down);
    // The view moves its selection while handling the key and it is put back only later, so the
    // check is repeated until it holds or the time runs out.
    QTRY_COMPARE(grid->currentIndex().row(), 0);
    EXPECT_EQ(runs.RecNo(), 0);
    EXPECT_EQ(FUi.MessageTexts(), QStringList{question});
    EXPECT_TRUE(runs.IsEditing());

    // Saved: the grid and the dataset move together.
    FUi.QueueAnswer(mbYes);
    // The name with "y" is still being edited, since the question was cancelled before; this time
    // it is saved and the move goes through.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, secondRun);
    EXPECT_EQ(runs.AsInteger(QStringLiteral("RUNID")), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(RunValue(1, "NAME"), QStringLiteral("Run 1y"));
}

TEST_F(RunEditorTest, CommentsOpensTheRunsCommentEditor)
{
    TfrmMain &window = StartWithCalculatedRun({"UPDATE RUNS SET COMMENTS = 'about run 1' WHERE RUNID = 1"});
    QString shown;
    // Reads the text while the editor is open and then closes it; until that happens, the click
    // below does not return.
    WhenModal<TfrmComments>([&](TfrmComments *aComments) {
        shown = aComments->Memo()->toPlainText();
        aComments->accept();
    });
    Child<QPushButton>(window, "btnRunComments")->click();
    EXPECT_EQ(shown, QStringLiteral("about run 1"));
}

TEST_F(RunEditorTest, TheNavigatorMovesAndDeletesAfterTheDataModulesQuestion)
{
    TfrmMain &window = StartWithCalculatedRun();
    auto *runID = Child<QLineEdit>(window, "dbedtRUNID");
    Child<QPushButton>(window, "navRunsLast")->click();
    EXPECT_EQ(runID->text(), QStringLiteral("2"));
    Child<QPushButton>(window, "navRunsFirst")->click();
    EXPECT_EQ(runID->text(), QStringLiteral("1"));

    FUi.Clear();
    FUi.QueueAnswer(mbNo);
    // Answered with No, so the record must still be there; the same click is repeated with Yes
    // below.
    Child<QPushButton>(window, "navRunsDelete")->click();
    EXPECT_EQ(FUi.MessageTexts(), QStringList{QStringLiteral("Delete record ?")});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RUNS").toInt(), 2);
    FUi.QueueAnswer(mbYes);
    Child<QPushButton>(window, "navRunsDelete")->click();
    // Counts run 1 alone, so the deletion must have hit the current run and not just any row.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RUNS WHERE RUNID = 1").toInt(), 0);
    EXPECT_EQ(runID->text(), QStringLiteral("2")) << "the editor shows the run that is current now";
}

TEST_F(RunEditorTest, DetailedOutputOptionsFollowTheCheckBoxAndOpenForTheRun)
{
    TfrmMain &window = StartWithCalculatedRun();
    auto *detailed = Child<QCheckBox>(window, "dbcbxDETAILEDOUTPUT");
    auto *options = Child<QPushButton>(window, "btnDetailedOutputOptions");
    ASSERT_TRUE(detailed->isChecked());
    EXPECT_TRUE(options->isEnabled());
    detailed->click();
    // The access follows a moment after the click.
    QTRY_VERIFY(!options->isEnabled());
    detailed->click();
    // Waiting here too makes sure the button is enabled again before it is clicked.
    QTRY_VERIFY(options->isEnabled());

    bool opened = false;
    WhenModal<TfrmDetailedOutputOptions2>([&](TfrmDetailedOutputOptions2 *aOptions) {
        opened = true;
        aOptions->reject();
    });
    FUi.Clear();
    // Two clicks on the check box brought back its old value, but the row is still in edit, so the
    // save question is asked all the same.
    FUi.QueueAnswer(mbYes);
    options->click();
    EXPECT_EQ(FUi.MessageTexts(), QStringList{QStringLiteral("Save the changed information ?")});
    EXPECT_TRUE(opened);
    // The options window was closed with reject, so the finished edit comes from the post before
    // it and not from the dialog.
    EXPECT_FALSE(window.DataModule()->Table(QStringLiteral("RUNS")).IsEditing())
        << "posted before the dialog";
    EXPECT_EQ(RunValue(1, "DETAILEDOUTPUT"), QStringLiteral("Yes"));
}

TEST_F(RunEditorTest, SchemeButtonPostsTheRunAndOpensTheEditorOnTheRunsScheme)
{
    TfrmMain &window = StartWithCalculatedRun();
    QTest::keyClicks(Child<QLineEdit>(window, "dbedtRunName"), QStringLiteral(" edited"));
    FUi.QueueAnswer(mbYes); // the data module's save question
    QString shownScheme;
    QString shownEditor;
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aEditor) {
        shownEditor = aEditor->objectName();
        // Master() is the editor's own main table; its current row shows which scheme the editor
        // was opened on.
        shownScheme = aEditor->Master().AsString(QStringLiteral("TILLAGESCHEMECODE"));
        aEditor->reject();
    });
    auto *button = Child<QPushButton>(window, "btnTillageSchemes");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    // The scenario editors share the class TfrmScenarioEditor, so the object name is what tells
    // which one was opened.
    EXPECT_EQ(shownEditor, QStringLiteral("frmTillageSchemes"));
    EXPECT_EQ(shownScheme, QStringLiteral("EMG_30"));
    EXPECT_EQ(RunValue(1, "NAME"), QStringLiteral("Run 1 edited")) << "posted before the editor opens";
}

TEST_F(RunEditorTest, EditMenuOpensEachEditorOnTheRunsEntryAndWithoutOneWhereItStands)
{
    // Key names the same column in RUNS and in the editor's own table, so one name serves the
    // updates, the lookups and the checks.
    const struct {
        const char *Action;
        const char *Table;
        const char *Key;
    } editors[] = {{"mnuEditLocations", "LOCATIONS", "LOCATIONCODE"},
                   {"mnuEditCropCalendars", "CULTIVATIONSEQUENCES", "CULTIVATIONSEQUENCECODE"},
                   {"mnuEditIrrigationSchemes", "IRRIGATIONSCHEMES", "IRRIGATIONSCHEMECODE"},
                   {"mnuEditApplicationSchemes", "APPLICATIONSCHEMES", "APPLICATIONSCHEMECODE"},
                   {"mnuEditDepositionSchemes", "DEPOSITIONSCHEMES", "DEPOSITIONSCHEMECODE"}};
    // Run 1 uses the last entry of each table (the template has one deposition scheme only: a second
    // one of the user's own), run 2 none at all.
    QStringList changes{"INSERT INTO DEPOSITIONSCHEMES (DEPOSITIONSCHEMECODE, DESCRIPTION, LOCKED) "
                        "VALUES ('ZZ_OWN', 'Own deposition', 'No')"};
    // MAX picks the last key in sort order, which differs from the first as soon as a table has
    // two entries. NULL gives run 2 no entry at all.
    for (const auto &editor : editors)
        changes << QStringLiteral("UPDATE RUNS SET %1 = (SELECT MAX(%1) FROM %2) WHERE RUNID = 1")
                       .arg(QLatin1String(editor.Key), QLatin1String(editor.Table))
                << QStringLiteral("UPDATE RUNS SET %1 = NULL WHERE RUNID = 2").arg(QLatin1String(editor.Key));
    TfrmMain &window = StartWithCalculatedRun(changes);
    TdmVados &dm = *window.DataModule();
    TTableDataset &runs = dm.Table(QStringLiteral("RUNS"));

    for (const auto &editor : editors) {
        SCOPED_TRACE(editor.Action);
        const QString key = QLatin1String(editor.Key);
        TTableDataset &table = dm.Table(QLatin1String(editor.Table));
        // Triggers the action and returns the key of the entry its editor stood on. The trigger
        // does not return before the editor is closed, so the captured text is filled by then.
        const auto shownBy = [&](QAction *aAction) {
            QString shown;
            WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aEditor) {
                shown = aEditor->Master().AsString(key);
                aEditor->reject();
            });
            aAction->trigger();
            return shown;
        };
        auto *action = window.findChild<QAction *>(QLatin1String(editor.Action));
        ASSERT_NE(action, nullptr);

        ASSERT_TRUE(runs.Locate(QStringLiteral("RUNID"), 1));
        const QString runs1Entry = RunValue(1, editor.Key);
        // The table is put on its first entry on purpose: the editor can then show the run's entry
        // only if opening it has moved the table.
        dm.OpenOrRefresh(table);
        table.First();
        // Stops the test where the run's entry is also the first one, since the next check would
        // then pass without a move.
        ASSERT_NE(table.AsString(key), runs1Entry)
            << "the test needs the run on another entry than the first";
        ASSERT_TRUE(action->isEnabled());
        EXPECT_EQ(shownBy(action), runs1Entry);

        // Run 2 has NULL in this column, so there is no entry to look up and the table must stay
        // on its first row.
        ASSERT_TRUE(runs.Locate(QStringLiteral("RUNID"), 2));
        table.First();
        EXPECT_EQ(shownBy(action), table.AsString(key)) << "a run without an entry leaves the table as it is";
    }
    // Neither run was being edited, so opening the editors must not have raised a question.
    EXPECT_TRUE(FUi.Messages().isEmpty()) << FUi.MessageTexts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(RunEditorTest, TheRunStatusPageListsTheCurrentRunsOverrides)
{
    const QString guid = FirstStandardSubstanceGUID();
    // One override of each kind for run 1, inserted before the window opens; run 2 gets none.
    TfrmMain &window = StartWithCalculatedRun(
        {QStringLiteral("INSERT INTO RUNSUBSTANCEOVERRIDES VALUES (1, '%1', 'DT50Ref', 40)").arg(guid),
         QStringLiteral("INSERT INTO RUNAPPLICATIONOVERRIDES VALUES (1, 1, 0.5)")});
    auto *list = Child<QListWidget>(window, "lstRunOverrides");
    // Reads the list again at each call, so it can be compared after every change of run.
    const auto shown = [&] {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    };
    // The override row stores the GUID, but the page shows the substance's code, which is looked
    // up here for the comparison.
    const QString code = TKEMOInterface::GetSingleton().GetSubstanceCodeByGUID(guid);
    // The page adds the units itself, as the stored values are bare numbers: 40 becomes "40 d" and
    // 0.5 becomes "0.5 kg ha-1".
    EXPECT_EQ(shown(), (QStringList{code + ".DT50Ref = 40 d", "Application1.Dosage = 0.5 kg ha-1"}));

    auto *grid = Child<TDatasetGrid>(window, "grdRuns");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 2)).center());
    EXPECT_EQ(shown(), QStringList()) << "run 2 has none";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 2)).center());
    // Back on run 1 there are exactly two lines again, so the list is rebuilt and not added to.
    EXPECT_EQ(shown().size(), 2);
}
