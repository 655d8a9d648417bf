// The crop calendar, crop, crop stage and root density editors and the two
// initial-conditions dialogs on template copies, offscreen: the crop copy with
// its root densities, the calendar "NO", the crops hidden while a calendar is
// edited, days of the year stored as their text, the stages of the calendar's
// current crop, the run's own initial rows and groundwater level; and the way
// a user gets to each window from the main window.

#include "MainWindowFixture.h"
#include "ModelFixture.h"

#include "DataModule.h"
#include "EditorTestDriving.h"
#include "InitialConditionsForm.h"
#include "InitialGroundWaterForm.h"
#include "ModalDriver.h"
#include "ScenarioEditor.h"
#include "ScenarioEditors.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Opens the editors directly on the fixture's data module, works them through their named widgets,
// and checks the outcome by query as well as in the shared datasets. The helpers add rows of known
// content where the template's own are locked or unsuitable. Questions from the program take
// answers queued beforehand in FUI, and nested modal windows are handled by callbacks set up
// before the click that opens them. The second fixture, CropEditorsWiringTest, starts the whole
// main window instead and checks that its menu and buttons lead to these windows after posting the
// run.
class CropEditorsTest : public ModelTest
{
protected:
    // The description is taken by value and moved on, so callers can pass the result of a factory
    // such as CropsEditor() directly. aCode names the row the editor is to open on.
    std::unique_ptr<TfrmScenarioEditor> Open(TScenarioEditorDescription aDescription, const QString &aCode)
    {
        return OpenEditorOn(*FDM, std::move(aDescription), aCode);
    }
    // An own calendar "OWN" with Maize (entry 901, two stages) and Potatoes (entry 902, three stages).
    void AddOwnCalendar()
    {
        // Stored with LOCKED 'No', which is what lets the tests edit the calendar; the template's
        // Cork-Maize calendar serves as the read-only counterpart.
        Exec("INSERT INTO CULTIVATIONSEQUENCES (CULTIVATIONSEQUENCECODE, NAME, REPEATCROPS, OPTLENCRP, "
             "LOCKED) "
             "VALUES ('OWN', 'Own calendar', 'Yes', 'Fixed', 'No')");
        // Each arg() fills the lowest-numbered placeholder left, so the chain must follow the
        // order sequence number, entry id, crop: arg(1).arg(901).arg("Maize") makes entry 901 the
        // calendar's first crop. The entries go in before the stages that refer to their ids.
        const QString entry =
            "INSERT INTO CULTIVATIONSEQUENCEXCROPSA (CULTIVATIONSEQUENCECODE, CULTIVATIONSEQNO, "
            "CULTIVATIONSEQUENCEXCROPID, CROPCODE, EMERGENCEDATEINYEAR, EMERGENCEYEAROFFSET, "
            "HARVESTDATEINYEAR, HARVESTYEAROFFSET, PREHEAIRRSTA, IRGTHRESHOLD, LOCKED) "
            "VALUES ('OWN', %1, %2, '%3', '15 May', 0, '15 Oct', 0, -100, 15, 'No')";
        Exec(entry.arg(1).arg(901).arg("Maize"));
        Exec(entry.arg(2).arg(902).arg("Potatoes"));
        const QString stage =
            "INSERT INTO CULTIVATIONSEQUENCEXCROPSB (CULTIVATIONSEQUENCEXCROPID, "
            "DEVELOPMENTSTAGE, LAI, FACCRP, ZROOT, HEIGHTCRP) VALUES (%1, %2, 1, 1, 0.3, 0.1)";
        // Pairs of entry id and development stage. The two crops get different numbers of stages,
        // 2 and 3, so a count alone tells whose stages a window shows.
        const std::pair<int, double> stages[] = {{901, 0}, {901, 1}, {902, 0}, {902, 0.5}, {902, 1}};
        for (const auto &[id, development] : stages)
            Exec(stage.arg(id).arg(development));
    }
    // The initial rows of runs 1 and 2 (two depths each in both domains).
    void AddRunsWithInitialRows()
    {
        // Project 7 with two runs, starting at run 1.
        AddProjectWithRuns(7, 1, 2);
        // Each table has a value column of its own name, so %1 stands twice in the statement and
        // one arg() fills both. Two tables, two runs and two depths give 8 rows, with value 0
        // throughout.
        for (const char *table : {"CNTSYSEQL", "CNTSYSNEQ"})
            for (int run : {1, 2})
                for (int depth : {0, 50})
                    Exec(QStringLiteral("INSERT INTO %1 (RUNID, Z, %1) VALUES (%2, %3, 0)")
                             .arg(QLatin1String(table))
                             .arg(run)
                             .arg(depth));
        // Run 2 becomes the current one, which leaves run 1 as a control: a write that ignored the
        // current run would show up there. A failed ASSERT_TRUE leaves this helper but not the
        // test that called it.
        ASSERT_TRUE(OpenRunsOf(7).Locate(QStringLiteral("RUNID"), 2));
    }
    // Counts the messages of the error kind since the last FUI.Clear(); within a test without a
    // Clear the number adds up.
    int Errors() const { return FUI.CountOf(TMessageKind::mkError); }
    std::string Messages() const { return FUI.MessageTexts().join(QLatin1Char('|')).toStdString(); }
};

TEST_F(CropEditorsTest, CropCopiesUnlockedWithItsRootDensitiesAndLeavesTheWizardsChoice)
{
    // The flag is set on the original so that the 0 expected in the copy means it was reset, not
    // merely copied from a 0.
    Exec("UPDATE CROPS SET WIZARDSELECTED = 1 WHERE CROPCODE = 'Maize'");
    // Counted before the copy is made, as the yardstick for the copied rows.
    const int densities = Count("CROPROOTDENSITIES WHERE CROPCODE = 'Maize'");
    ASSERT_EQ(densities, 3) << "the template's Maize profile, not the two rows a new crop starts with";
    auto editor = Open(CropsEditor(), QStringLiteral("Maize"));
    // Maize is predefined and so read-only at first; the same field is checked again below, once
    // the copy is current.
    EXPECT_TRUE(Child<QLineEdit>(*editor, QStringLiteral("dbedtCROPCODE"))->isReadOnly());

    ClickEnabled(*editor, QStringLiteral("btnCopy"));

    EXPECT_EQ(Errors(), 0) << Messages();
    EXPECT_EQ(Scalar("SELECT NAME FROM CROPS WHERE CROPCODE = 'copy_Maize'").toString(), "copy_Maize");
    EXPECT_EQ(Scalar("SELECT LOCKED FROM CROPS WHERE CROPCODE = 'copy_Maize'").toString(), "No");
    EXPECT_EQ(Scalar("SELECT WIZARDSELECTED FROM CROPS WHERE CROPCODE = 'copy_Maize'").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT HLIM3U FROM CROPS WHERE CROPCODE = 'copy_Maize'").toDouble(), -325);
    EXPECT_EQ(Count("CROPROOTDENSITIES WHERE CROPCODE = 'copy_Maize'"), densities);
    // The join counts the copy's rows that have a Maize row with equal depth and density. Together
    // with the plain count above, this shows that the contents match and not just the number of
    // rows.
    EXPECT_EQ(Count("CROPROOTDENSITIES C JOIN CROPROOTDENSITIES M ON M.CROPCODE = 'Maize' AND "
                    "M.RELATIVEDEPTH = C.RELATIVEDEPTH AND M.ROOTDENSITY = C.ROOTDENSITY "
                    "WHERE C.CROPCODE = 'copy_Maize'"),
              densities)
        << "the same depths and densities";
    EXPECT_EQ(editor->Master().AsString("CROPCODE"), "copy_Maize");
    EXPECT_FALSE(Child<QLineEdit>(*editor, QStringLiteral("dbedtCROPCODE"))->isReadOnly())
        << "the copy is editable";
    // Copying has to write to the tables, and the protection must be back in place afterwards.
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(CropEditorsTest, TemperatureSumsSitInTheirOwnGroupOfTheCropsEditGroup)
{
    auto editor = Open(CropsEditor(), QStringLiteral("Maize"));
    // The layout is checked by walking up from the field: its parent must be the temperature
    // group, and that group's parent the crop's edit group. qobject_cast gives null if the parent
    // is no group box, and the ASSERT_NE stops there.
    auto *edit = Child<QLineEdit>(*editor, QStringLiteral("dbedtTEMSUMEMGANT"));
    auto *group = qobject_cast<QGroupBox *>(edit->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), " Temperature sum ");
    EXPECT_EQ(group->parentWidget()->objectName(), "grpEditCROPS");
    EXPECT_EQ(edit->text(), "900");
    EXPECT_TRUE(edit->isReadOnly()) << "a predefined crop";
}

TEST_F(CropEditorsTest, TheNoCalendarHidesItsCropsAndItsEditGroup)
{
    // Two spellings show that the calendar is recognised whatever its case. The UPDATE compares in
    // upper case, so the second pass finds the "No" written by the first and turns it into "no".
    for (const char *code : {"No", "no"}) {
        SCOPED_TRACE(code);
        Exec("UPDATE CULTIVATIONSEQUENCES SET CULTIVATIONSEQUENCECODE = '" + QString::fromLatin1(code) +
             "', LOCKED = 'No' WHERE UPPER(CULTIVATIONSEQUENCECODE) = 'NO'");
        auto editor = Open(CropCalendarEditor(), QString::fromLatin1(code));
        EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("pnlCULTIVATIONSEQUENCEXCROPSA"))->isVisible());
        EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("grpEditCULTIVATIONSEQUENCES"))->isVisible());

        // The same window moves on to an ordinary calendar, and both parts must come back:
        // visibility follows the current row and is not settled once on opening.
        ASSERT_TRUE(editor->Master().Locate("CULTIVATIONSEQUENCECODE", "Cork-Maize"));
        EXPECT_TRUE(Child<QWidget>(*editor, QStringLiteral("pnlCULTIVATIONSEQUENCEXCROPSA"))->isVisible());
        EXPECT_TRUE(Child<QWidget>(*editor, QStringLiteral("grpEditCULTIVATIONSEQUENCES"))->isVisible());
    }
}

// Follows one edit from start to post: the first key puts the calendar in edit mode, the crops
// give way to the note, and posting swaps them back.
TEST_F(CropEditorsTest, CropsHideWithTheNoteWhileTheCalendarIsEdited)
{
    AddOwnCalendar();
    auto editor = Open(CropCalendarEditor(), QStringLiteral("OWN"));
    auto *crops = Child<QWidget>(*editor, QStringLiteral("pnlCULTIVATIONSEQUENCEXCROPSA"));
    auto *note = Child<QLabel>(*editor, QStringLiteral("lblDetailsNote"));
    EXPECT_TRUE(crops->isVisible());
    EXPECT_EQ(FDM->Table("CULTIVATIONSEQUENCEXCROPSA").RecordCount(), 2);

    // Typed without selecting the old text, so the key is added at the end: "Own calendar" becomes
    // "Own calendarx".
    QTest::keyClicks(Child<QLineEdit>(*editor, QStringLiteral("dbedtNAME")), "x");
    ASSERT_TRUE(editor->Master().IsEditing());
    EXPECT_FALSE(crops->isVisible());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Browse Crops in Calendar will only be shown after you have saved your changes");

    ClickEnabled(*editor, QStringLiteral("navMasterPost"));
    EXPECT_EQ(Errors(), 0) << Messages();
    EXPECT_EQ(
        Scalar("SELECT NAME FROM CULTIVATIONSEQUENCES WHERE CULTIVATIONSEQUENCECODE = 'OWN'").toString(),
        "Own calendarx");
    EXPECT_TRUE(crops->isVisible());
    EXPECT_FALSE(note->isVisible());
}

TEST_F(CropEditorsTest, DaysOfTheYearArePickedFromTheListAndStoredAsText)
{
    AddOwnCalendar();
    auto editor = Open(CropCalendarEditor(), QStringLiteral("OWN"));
    auto *emergence = Child<QComboBox>(*editor, QStringLiteral("dbcbxEMERGENCEDATEINYEAR"));
    EXPECT_EQ(emergence->currentText(), "15 May");
    EXPECT_EQ(emergence->itemText(0), "1 Jan") << "in the order of the year";

    // The entry is looked up by its text, so the test does not depend on its position in the list.
    const int index = emergence->findText(QStringLiteral("1 Apr"));
    ASSERT_GE(index, 0);
    emergence->setCurrentIndex(index);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it to
    // make the change count as a pick.
    Q_EMIT emergence->activated(index);
    // The date belongs to the crop entry, not to the calendar, so it is the crops' own navigator
    // that posts. The current entry is the first one, 901.
    ClickEnabled(*editor, QStringLiteral("navCULTIVATIONSEQUENCEXCROPSAPost"));

    EXPECT_EQ(Errors(), 0) << Messages();
    EXPECT_EQ(Scalar("SELECT EMERGENCEDATEINYEAR FROM CULTIVATIONSEQUENCEXCROPSA "
                     "WHERE CULTIVATIONSEQUENCEXCROPID = 901")
                  .toString(),
              "1 Apr");
}

TEST_F(CropEditorsTest, IrrigationFieldsSitInTheirGroupAndFollowTheCalendarsLock)
{
    AddOwnCalendar();
    const struct {
        const char *Calendar;
        bool ReadOnly;
    } cases[] = {{"OWN", false}, {"Cork-Maize", true}};
    // The editor is opened anew for each calendar, and the fields must take their state from that
    // calendar's lock.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Calendar);
        auto editor = Open(CropCalendarEditor(), QString::fromLatin1(c.Calendar));
        auto *threshold = Child<QLineEdit>(*editor, QStringLiteral("dbedtPREHEAIRRSTA"));
        auto *group = qobject_cast<QGroupBox *>(threshold->parentWidget());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), " Irrigation (only effective when on !) ");
        EXPECT_EQ(group->parentWidget()->objectName(), "grpEditCULTIVATIONSEQUENCEXCROPSA");
        EXPECT_EQ(threshold->isReadOnly(), c.ReadOnly);
        // A QComboBox has no read-only mode, so a locked calendar shows in the box being disabled,
        // where the line edit above is read-only.
        EXPECT_EQ(Child<QComboBox>(*editor, QStringLiteral("dbcbxIRGLATESTDATEINYEAR"))->isEnabled(),
                  !c.ReadOnly);
    }
}

// Posts the same new crop twice, first with a number already in use and then with a free one, to
// show that a refusal loses nothing the user has entered.
TEST_F(CropEditorsTest, DuplicateSequenceNumberIsRefusedAndTheNewCropStaysForCorrection)
{
    AddOwnCalendar();
    auto editor = Open(CropCalendarEditor(), QStringLiteral("OWN"));
    ClickEnabled(*editor, QStringLiteral("navCULTIVATIONSEQUENCEXCROPSAInsert"));
    // Potatoes already has number 2 in this calendar.
    TypeOver(*editor, QStringLiteral("dbedtCULTIVATIONSEQNO"), QStringLiteral("2"));
    ClickEnabled(*editor, QStringLiteral("navCULTIVATIONSEQUENCEXCROPSAPost"));

    EXPECT_EQ(Errors(), 1) << Messages();
    // The refused row stays in edit mode in the dataset, while the count below shows that the
    // database still has the two old entries.
    EXPECT_TRUE(FDM->Table("CULTIVATIONSEQUENCEXCROPSA").IsEditing());
    EXPECT_EQ(Count("CULTIVATIONSEQUENCEXCROPSA WHERE CULTIVATIONSEQUENCECODE = 'OWN'"), 2);
    EXPECT_TRUE(FDM->IsProtected());

    // Corrects the pending row in place, without a second insert. The error count is not cleared
    // in between, so 1 after the second post means that no further error came.
    TypeOver(*editor, QStringLiteral("dbedtCULTIVATIONSEQNO"), QStringLiteral("3"));
    ClickEnabled(*editor, QStringLiteral("navCULTIVATIONSEQUENCEXCROPSAPost"));
    EXPECT_EQ(Errors(), 1) << Messages();
    EXPECT_EQ(Count("CULTIVATIONSEQUENCEXCROPSA WHERE CULTIVATIONSEQUENCECODE = 'OWN'"), 3);
    // The new entry's id is not known to the test, so its stages are found through the calendar
    // and sequence number.
    EXPECT_EQ(Count("CULTIVATIONSEQUENCEXCROPSB B JOIN CULTIVATIONSEQUENCEXCROPSA A ON "
                    "A.CULTIVATIONSEQUENCEXCROPID = B.CULTIVATIONSEQUENCEXCROPID "
                    "WHERE A.CULTIVATIONSEQUENCECODE = 'OWN' AND A.CULTIVATIONSEQNO = 3"),
              3)
        << "a saved crop starts with its three stages";
}

TEST_F(CropEditorsTest, StagesShowTheirCropInCalendarReadOnlyAndFollowTheCalendarsCurrentCrop)
{
    AddOwnCalendar();
    auto editor = Open(CropCalendarEditor(), QStringLiteral("OWN"));
    // The data module's own dataset, shared with the editor: moving it here changes the current
    // crop of the open window, as a click in its grid would.
    TTableDataset &entries = FDM->Table("CULTIVATIONSEQUENCEXCROPSA");
    const struct {
        int SeqNo;
        const char *Crop;
        int Stages;
    } cases[] = {{1, "Maize", 2}, {2, "Potatoes", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Crop);
        ASSERT_TRUE(entries.Locate("CULTIVATIONSEQNO", c.SeqNo));
        // Filled by the callback and checked after the window has gone. The starting values match
        // no expected result, so a callback that did not run makes the checks fail.
        QStringList shown;
        int rows = -1;
        bool readOnly = false;
        WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aStages) {
            for (const char *column : {"CULTIVATIONSEQUENCECODE", "CROPCODE", "CULTIVATIONSEQNO"}) {
                auto *edit = Child<QLineEdit>(*aStages, QStringLiteral("dbedt") + QLatin1String(column));
                shown << edit->text();
                readOnly = edit->isReadOnly();
            }
            rows = aStages->Master().RecordCount();
            // Closes the stages window; until then the click on btnStages below does not return.
            aStages->reject();
        });
        ClickEnabled(*editor, QStringLiteral("btnStages"));
        EXPECT_EQ(shown, (QStringList{"OWN", QString::fromLatin1(c.Crop), QString::number(c.SeqNo)}));
        EXPECT_TRUE(readOnly);
        EXPECT_EQ(rows, c.Stages);
    }
}

TEST_F(CropEditorsTest, StageInsertPutsTheCursorInTheDevelopmentStage)
{
    AddOwnCalendar();
    // The calendar is opened and positioned before its crops are, since the crops shown depend on
    // the current calendar. The first of them, entry 901, is then the one whose stages are edited.
    FDM->OpenOrRefresh(T("CULTIVATIONSEQUENCES"));
    ASSERT_TRUE(T("CULTIVATIONSEQUENCES").Locate("CULTIVATIONSEQUENCECODE", "OWN"));
    FDM->OpenOrRefresh(T("CULTIVATIONSEQUENCEXCROPSA"));
    TfrmScenarioEditor stages(*FDM, CropStagesEditor());
    stages.show();
    // Qt gives a widget keyboard focus only in the active window, so the window is made active
    // before the focus is checked.
    QApplication::setActiveWindow(&stages);
    ClickEnabled(stages, QStringLiteral("navMasterInsert"));
    EXPECT_EQ(stages.focusWidget(), Child<QLineEdit>(stages, QStringLiteral("dbedtDEVELOPMENTSTAGE")));
    TypeOver(stages, QStringLiteral("dbedtDEVELOPMENTSTAGE"), QStringLiteral("0.7"));
    ClickEnabled(stages, QStringLiteral("navMasterPost"));
    EXPECT_EQ(Errors(), 0) << Messages();
    // Entry 901 started with stages 0 and 1; the 0.7 makes three.
    EXPECT_EQ(Count("CULTIVATIONSEQUENCEXCROPSB WHERE CULTIVATIONSEQUENCEXCROPID = 901"), 3);
}

TEST_F(CropEditorsTest, CropButtonOpensTheCropEditorOnTheEntrysCropAndItsRootDensities)
{
    AddOwnCalendar();
    auto calendar = Open(CropCalendarEditor(), QStringLiteral("OWN"));
    // The second entry is chosen so that an editor opening on the first crop instead would be
    // noticed.
    ASSERT_TRUE(FDM->Table("CULTIVATIONSEQUENCEXCROPSA").Locate("CULTIVATIONSEQNO", 2));
    QString crop;
    QString densityEditor;
    int densities = -1;
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aCrops) {
        crop = aCrops->objectName() + ":" + aCrops->Master().AsString("CROPCODE");
        // Set up inside the outer callback, just before the click that opens the inner window. The
        // windows close from the inside out: densities first, then crops, and then the click on
        // btnCROPCODE returns.
        WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aDensities) {
            densityEditor = aDensities->objectName();
            densities = aDensities->Master().RecordCount();
            aDensities->reject();
        });
        ClickEnabled(*aCrops, QStringLiteral("btnRootDensity"));
        aCrops->reject();
    });
    ClickEnabled(*calendar, QStringLiteral("btnCROPCODE"));
    EXPECT_EQ(crop, "frmCrops:Potatoes");
    EXPECT_EQ(densityEditor, "frmRootDensity");
    // Compared with the database rather than a fixed number, so the test holds whatever profile
    // the template gives Potatoes.
    EXPECT_EQ(densities, Count("CROPROOTDENSITIES WHERE CROPCODE = 'Potatoes'"));
}

TEST_F(CropEditorsTest, RootDensitiesOfAPredefinedCropAreReadOnly)
{
    // An unlocked crop, unrelated to the calendar of the same code in AddOwnCalendar. It gets a
    // single density row, so the edit below can have only one target.
    Exec("INSERT INTO CROPS (CROPCODE, NAME, WIZARDSELECTED, LOCKED) VALUES ('OWN', 'Own crop', 0, 'No')");
    Exec("INSERT INTO CROPROOTDENSITIES (CROPCODE, RELATIVEDEPTH, ROOTDENSITY) VALUES ('OWN', 0, 1)");
    const struct {
        const char *Crop;
        bool Locked;
    } cases[] = {{"Maize", true}, {"OWN", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Crop);
        // The density editor takes its crop from the current CROPS row, so that row is set before
        // the editor is built.
        FDM->OpenOrRefresh(T("CROPS"));
        ASSERT_TRUE(T("CROPS").Locate("CROPCODE", c.Crop));
        TfrmScenarioEditor densities(*FDM, RootDensityEditor());
        densities.show();
        EXPECT_EQ(Child<QLineEdit>(densities, QStringLiteral("dbedtROOTDENSITY"))->isReadOnly(), c.Locked);
    }
    // Relies on the loop's last case having left CROPS on the unlocked "OWN". With the cases in
    // the other order this editor would stand on Maize and be read-only.
    TfrmScenarioEditor densities(*FDM, RootDensityEditor());
    densities.show();
    TypeOver(densities, QStringLiteral("dbedtROOTDENSITY"), QStringLiteral("0.8"));
    ClickEnabled(densities, QStringLiteral("navMasterPost"));
    EXPECT_EQ(Errors(), 0) << Messages();
    EXPECT_EQ(Scalar("SELECT ROOTDENSITY FROM CROPROOTDENSITIES WHERE CROPCODE = 'OWN'").toDouble(), 0.8);
}

TEST_F(CropEditorsTest, InitialConditionsEditTheRowsOfTheCurrentRun)
{
    AddRunsWithInitialRows();
    TfrmInitial initial(*FDM);
    initial.show();
    EXPECT_EQ(initial.windowTitle(), "TRAXOVADOS - Initial Conditions for Parent Pesticide");
    // Both domains have a Z field, so the fields are looked up inside their own group box and not
    // in the whole window.
    auto *equilibrium = Child<QWidget>(initial, QStringLiteral("grpCNTSYSEQL"));
    auto *nonEquilibrium = Child<QWidget>(initial, QStringLiteral("grpCNTSYSNEQ"));
    EXPECT_EQ(T("CNTSYSEQL").RecordCount(), 2);
    // Moves to the second depth, so the value has to land in the row at 50 and not simply in the
    // first one.
    ASSERT_TRUE(T("CNTSYSEQL").Locate("Z", 50));
    TypeOver(*equilibrium, QStringLiteral("dbedtCNTSYSEQL"), QStringLiteral("1.5"));

    // Inserting into the other domain saves this one first, after the data module's question.
    FUI.QueueAnswer(mbYes);
    ClickEnabled(*nonEquilibrium, QStringLiteral("navCNTSYSNEQInsert"));
    TypeOver(*nonEquilibrium, QStringLiteral("dbedtZ"), QStringLiteral("0.3"));
    TypeOver(*nonEquilibrium, QStringLiteral("dbedtCNTSYSNEQ"), QStringLiteral("2"));
    FUI.QueueAnswer(mbYes); // OK saves the insert
    ClickEnabled(initial, QStringLiteral("btnOK"));

    EXPECT_FALSE(initial.isVisible());
    EXPECT_EQ(Errors(), 0) << Messages();
    EXPECT_EQ(Scalar("SELECT CNTSYSEQL FROM CNTSYSEQL WHERE RUNID = 2 AND Z = 50").toDouble(), 1.5);
    // Run 1 has zeros at both depths, so any value written to it by mistake would make the sum
    // differ from 0.
    EXPECT_EQ(Scalar("SELECT SUM(CNTSYSEQL) FROM CNTSYSEQL WHERE RUNID = 1").toDouble(), 0)
        << "run 1 untouched";
    EXPECT_EQ(Scalar("SELECT CNTSYSNEQ FROM CNTSYSNEQ WHERE RUNID = 2 AND Z = 0.3").toDouble(), 2);
    EXPECT_EQ(Count("CNTSYSNEQ WHERE RUNID = 1"), 2);
    EXPECT_TRUE(FDM->IsProtected());
}

// The two cases share one database copy. The accepted level runs first and is cleaned up after;
// the refused one ends the test.
TEST_F(CropEditorsTest, InitialGroundwaterLevelWritesTheCurrentRunOrStaysOpenOnARefusal)
{
    const struct {
        const char *Typed;
        bool Saved;
    } cases[] = {{"-250", true}, {"-20000", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        AddRunsWithInitialRows();
        TfrmInitialGroundWater groundWater(*FDM);
        groundWater.show();
        EXPECT_EQ(Child<QLineEdit>(groundWater, QStringLiteral("dbedtZGRWLEVSTA"))->text(), "-100");
        TypeOver(groundWater, QStringLiteral("dbedtZGRWLEVSTA"), QString::fromLatin1(c.Typed));
        // An answer is queued only for the level that gets as far as the save question; the
        // refused one brings an error message instead.
        if (c.Saved)
            FUI.QueueAnswer(mbYes);
        ClickEnabled(groundWater, QStringLiteral("btnOK"));

        EXPECT_EQ(groundWater.isVisible(), !c.Saved);
        EXPECT_EQ(Errors(), c.Saved ? 0 : 1) << Messages();
        // The typed -250 must be stored, or the initial -100 must still be there, while run 1
        // keeps its -100 in both cases.
        EXPECT_EQ(Scalar("SELECT ZGRWLEVSTA FROM RUNS WHERE RUNID = 2").toDouble(), c.Saved ? -250 : -100);
        EXPECT_EQ(Scalar("SELECT ZGRWLEVSTA FROM RUNS WHERE RUNID = 1").toDouble(), -100);
        EXPECT_EQ(T("RUNS").IsEditing(), !c.Saved) << "a refused level stays for the user to correct";
        // Cancels the edit that the refusal left pending. The return skips the clean-up, so a case
        // added after the refused one would not be run.
        if (!c.Saved) {
            T("RUNS").Cancel();
            return;
        }
        // Clears the way for AddRunsWithInitialRows to insert the same ids again. The rows go from
        // the dependent to the parent: initial values, then runs, then the project.
        Exec("DELETE FROM CNTSYSEQL");
        Exec("DELETE FROM CNTSYSNEQ");
        Exec("DELETE FROM RUNS");
        Exec("DELETE FROM PROJECTS WHERE PROJECTID = 7");
        // Without this the messages of the first pass would be counted in the second.
        FUI.Clear();
    }
}

// The way a user gets to each window: the Edit menu and the run editor's buttons.
class CropEditorsWiringTest : public MainWindowTest
{
protected:
    TfrmMain &StartWithRun()
    {
        // The rows are written before the window is started, so it finds them when it loads. The
        // calendar and the value 0.25 are what the tests below expect to see in the opened
        // windows.
        InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"))});
        ExecOnCopy({"UPDATE RUNS SET CULTIVATIONSEQUENCECODE = 'Cork-Potatoes' WHERE RUNID = 1",
                    "INSERT INTO CNTSYSEQL (RUNID, Z, CNTSYSEQL) VALUES (1, 0, 0.25)"});
        return StartWindow();
    }
    // Edits the run's name, so the run editor has a pending edit to post first.
    void EditRunName(TfrmMain &aWindow)
    {
        // Added to the end of the present name, so "Run 1" becomes "Run 1 x". The edit stays
        // pending until a button makes the window post it.
        QTest::keyClicks(aWindow.findChild<QLineEdit *>(QStringLiteral("dbedtRunName")),
                         QStringLiteral(" x"));
        // Queued ahead of time: the question comes later, when the test clicks a button.
        FUi.QueueAnswer(mbYes); // the data module's save question
    }
    QString RunName() { return Value(QStringLiteral("SELECT NAME FROM RUNS WHERE RUNID = 1")).toString(); }
};

TEST_F(CropEditorsWiringTest, EditMenuOpensTheCropCalendarEditor)
{
    TfrmMain &window = StartWithRun();
    auto *item = window.findChild<QAction *>(QStringLiteral("mnuEditCropCalendars"));
    ASSERT_NE(item, nullptr);
    // Triggering a disabled action does nothing, so this stops the test with a clear reason
    // instead of leaving shown empty.
    ASSERT_TRUE(item->isEnabled());
    QString shown;
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aEditor) {
        shown = aEditor->objectName() + " " + aEditor->windowTitle();
        aEditor->reject();
    });
    item->trigger();
    EXPECT_EQ(shown, "frmCropCalendar TRAXOVADOS - Crop Calendar");
}

TEST_F(CropEditorsWiringTest, CropCalendarButtonPostsTheRunAndOpensTheEditorOnTheRunsCalendar)
{
    TfrmMain &window = StartWithRun();
    EditRunName(window);
    QString shown;
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aEditor) {
        // The code of the current row shows that the editor opened on the run's own calendar and
        // not just on the first in the table.
        shown = aEditor->objectName() + ":" + aEditor->Master().AsString("CULTIVATIONSEQUENCECODE");
        aEditor->reject();
    });
    ClickEnabled(window, QStringLiteral("btnCropCalendars"));
    EXPECT_EQ(shown, "frmCropCalendar:Cork-Potatoes");
    // Read by query, so the new name shows only if it was really posted and is not just pending in
    // the run editor.
    EXPECT_EQ(RunName(), "Run 1 x") << "posted before the editor opens";
}

TEST_F(CropEditorsWiringTest, InitialConditionsButtonPostsTheRunAndShowsItsRows)
{
    TfrmMain &window = StartWithRun();
    EditRunName(window);
    QString shown;
    WhenModal<TfrmInitial>([&](TfrmInitial *aInitial) {
        // Read while the dialog is open, from the main window's data module. One row with 0.25
        // gives "frmInitial:1:0.25", so the window, the run filter and the value are checked in
        // one string.
        TTableDataset &rows = window.DataModule()->Table(QStringLiteral("CNTSYSEQL"));
        shown = aInitial->objectName() + ":" + QString::number(rows.RecordCount()) + ":" +
                rows.AsString(QStringLiteral("CNTSYSEQL"));
        aInitial->reject();
    });
    ClickEnabled(window, QStringLiteral("btnInitialConditionsPest"));
    EXPECT_EQ(shown, "frmInitial:1:0.25");
    EXPECT_EQ(RunName(), "Run 1 x");
}

TEST_F(CropEditorsWiringTest, InitialGroundwaterButtonPostsTheRunAndSavesTheLevelOnOK)
{
    TfrmMain &window = StartWithRun();
    EditRunName(window);
    WhenModal<TfrmInitialGroundWater>([&](TfrmInitialGroundWater *aGroundWater) {
        TypeOver(*aGroundWater, QStringLiteral("dbedtZGRWLEVSTA"), QStringLiteral("-180"));
        // The second of two answers: the one from EditRunName is for posting the run before the
        // dialog opens, and this one is for the save on OK.
        FUi.QueueAnswer(mbYes);
        ClickEnabled(*aGroundWater, QStringLiteral("btnOK"));
    });
    ClickEnabled(window, QStringLiteral("btnInitialConditionsGroundWater"));
    EXPECT_EQ(RunName(), "Run 1 x");
    // By now both edits of the run are stored, the name posted by the button and the level saved
    // by the dialog.
    EXPECT_EQ(Value(QStringLiteral("SELECT ZGRWLEVSTA FROM RUNS WHERE RUNID = 1")).toDouble(), -180);
}
