// The scenario data editors on template copies, offscreen: "Copy" of a locked
// predefined scheme with its detail rows, a copy refused on its taken code,
// ASCII-only codes, details hidden while the master is edited, and a
// refusal of the data module shown with the editor kept in its state.

#include "EditorTestDriving.h"
#include "ModelFixture.h"

#include "ScenarioEditor.h"
#include "ScenarioEditors.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Opens scenario editors on the fixture's data module, presses their buttons by object name and
// compares the widgets, the master dataset and the database. Open places the editor on the row
// with the given code, and Click and TypeCode act on it as a user would. Rows written with Exec
// bypass the datasets, so they are inserted before Open or followed by OpenOrRefresh. FUI collects
// the messages and hands out queued answers; Errors counts the error messages in it. Several tests
// end by checking that the data module's protection is back in force.
class ScenarioEditorTest : public ModelTest
{
protected:
    // The description is taken by value and moved on, so a test can alter its own copy before
    // opening the editor.
    std::unique_ptr<TfrmScenarioEditor> Open(TScenarioEditorDescription aDescription, const QString &aCode)
    {
        return OpenEditorOn(*FDM, std::move(aDescription), aCode);
    }
    void Click(QWidget &aEditor, const QString &aButton) { ClickEnabled(aEditor, aButton); }
    // Replaces the new row's default code as a user does.
    void TypeCode(QWidget &aEditor, const char *aCode)
    {
        // Replaces the whole text, since a code typed behind the default one would give a
        // different key.
        TypeOver(aEditor, QStringLiteral("dbedtTILLAGESCHEMECODE"), QLatin1String(aCode));
    }
    int Errors() const { return FUI.CountOf(TMessageKind::mkError); }
};

TEST_F(ScenarioEditorTest, LockedSchemeCopiesUnlockedAndEditableWithAllDetailRows)
{
    auto editor = Open(TillageSchemesEditor(), QStringLiteral("MULTIPLE"));
    auto *code = Child<QLineEdit>(*editor, QStringLiteral("dbedtTILLAGESCHEMECODE"));
    EXPECT_TRUE(code->isReadOnly()) << "a predefined scheme is read-only";

    Click(*editor, QStringLiteral("btnCopy"));

    EXPECT_EQ(Errors(), 0) << FUI.MessageTexts().join(QLatin1Char('|')).toStdString();
    // The source is locked, so "No" shows that the copy does not take over the lock; without that
    // the new scheme would be read-only as well.
    EXPECT_EQ(Scalar("SELECT LOCKED FROM TILLAGESCHEMES WHERE TILLAGESCHEMECODE='copy_MULTIPLE'").toString(),
              "No");
    EXPECT_EQ(
        Scalar("SELECT DESCRIPTION FROM TILLAGESCHEMES WHERE TILLAGESCHEMECODE='copy_MULTIPLE'").toString(),
        "copy_Ploughing, seedbed preparation and stubble cultivation");
    EXPECT_EQ(Count("TILLAGESRELATIVE WHERE TILLAGESCHEMECODE='copy_MULTIPLE'"), 3);
    // The source still has its three rows: the details are duplicated, not moved to the new code.
    EXPECT_EQ(Count("TILLAGESRELATIVE WHERE TILLAGESCHEMECODE='MULTIPLE'"), 3);
    // The sum checks the values of the copied rows and not just their number: -30 - 7 + 10 = -27.
    EXPECT_EQ(Scalar("SELECT SUM(DATERELATIVE) FROM TILLAGESRELATIVE WHERE TILLAGESCHEMECODE='copy_MULTIPLE'")
                  .toInt(),
              -30 - 7 + 10);

    // The editor moves to the copy, so the same code field that was read-only for MULTIPLE now
    // belongs to an unlocked row.
    EXPECT_EQ(editor->Master().AsString("TILLAGESCHEMECODE"), "copy_MULTIPLE");
    EXPECT_FALSE(code->isReadOnly()) << "the copy is editable";
    // Typing alone puts the master into edit mode; no edit button is pressed first.
    QTest::keyClicks(Child<QLineEdit>(*editor, QStringLiteral("dbedtDESCRIPTION")), "x");
    EXPECT_TRUE(editor->Master().IsEditing());
    Click(*editor, QStringLiteral("navMasterPost"));
    EXPECT_EQ(Errors(), 0) << FUI.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Scalar("SELECT DESCRIPTION FROM TILLAGESCHEMES WHERE TILLAGESCHEMECODE='copy_MULTIPLE'")
                    .toString()
                    .endsWith(QLatin1Char('x')));
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(ScenarioEditorTest, SecondCopyCollidesOnItsCodeAndWritesNoDetailRow)
{
    auto editor = Open(TillageSchemesEditor(), QStringLiteral("MULTIPLE"));
    Click(*editor, QStringLiteral("btnCopy"));
    ASSERT_EQ(Count("TILLAGESRELATIVE WHERE TILLAGESCHEMECODE='copy_MULTIPLE'"), 3);
    // A detail row of the first copy removed: a second copy must not bring it back.
    Exec("DELETE FROM TILLAGESRELATIVE WHERE TILLAGESCHEMECODE='copy_MULTIPLE' AND DATERELATIVE=10");
    // The row was deleted by SQL behind the editor's back, so the datasets are read again before
    // the next copy.
    FDM->OpenOrRefresh(editor->Master());

    // The first copy had become the current row. Without going back to MULTIPLE, the button would
    // copy the copy and get a free code instead of the taken one.
    ASSERT_TRUE(editor->Master().Locate("TILLAGESCHEMECODE", "MULTIPLE"));
    Click(*editor, QStringLiteral("btnCopy"));

    EXPECT_EQ(Errors(), 1) << FUI.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count("TILLAGESCHEMES WHERE TILLAGESCHEMECODE='copy_MULTIPLE'"), 1);
    // Three rows less the deleted one make 2. A 3 would mean that the missing row was written
    // again, although the master row had been refused.
    EXPECT_EQ(Count("TILLAGESRELATIVE WHERE TILLAGESCHEMECODE='copy_MULTIPLE'"), 2);
    EXPECT_FALSE(editor->Master().IsEditing()) << "no half-made copy left behind";
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(ScenarioEditorTest, AccentedLetterTypedIntoCodeIsRemoved)
{
    auto editor = Open(TillageSchemesEditor(), QStringLiteral("MULTIPLE"));
    Click(*editor, QStringLiteral("navMasterInsert"));
    auto *code = Child<QLineEdit>(*editor, QStringLiteral("dbedtTILLAGESCHEMECODE"));
    code->selectAll(); // over the new row's default code
    QTest::keyClicks(code, "AB");
    // The accented letter goes in as a hand-made key event, because keyClicks works with ASCII
    // text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(code, &press);
    QTest::keyClicks(code, "C");
    EXPECT_EQ(code->text(), "ABC");
    // The dataset is checked as well as the field: a letter removed just from the display would
    // still reach the table. The "C" typed afterwards shows that input goes on normally.
    EXPECT_EQ(editor->Master().AsString("TILLAGESCHEMECODE"), "ABC");
}

TEST_F(ScenarioEditorTest, DetailsHideWhileTheMasterIsInsertedAndReturnAfterItsPost)
{
    auto editor = Open(TillageSchemesEditor(), QStringLiteral("MULTIPLE"));
    auto *details = Child<QWidget>(*editor, QStringLiteral("pnlTILLAGESRELATIVE"));
    auto *note = Child<QLabel>(*editor, QStringLiteral("lblDetailsNote"));
    EXPECT_TRUE(details->isVisible());
    EXPECT_FALSE(note->isVisible());

    // A new master has no saved code for detail rows to refer to, so the panel gives way to the
    // note until the post. Copying is off for the same time.
    Click(*editor, QStringLiteral("navMasterInsert"));
    EXPECT_FALSE(details->isVisible());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Tillages will only be shown after you have saved your changes");
    EXPECT_FALSE(Child<QPushButton>(*editor, QStringLiteral("btnCopy"))->isEnabled());

    TypeCode(*editor, "OWN");
    Click(*editor, QStringLiteral("navMasterPost"));
    EXPECT_EQ(Errors(), 0) << FUI.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count("TILLAGESCHEMES WHERE TILLAGESCHEMECODE='OWN'"), 1);
    EXPECT_TRUE(details->isVisible());
    EXPECT_FALSE(note->isVisible());
}

TEST_F(ScenarioEditorTest, DataModuleRefusalIsShownAndTheEditorKeepsItsState)
{
    auto editor = Open(TillageSchemesEditor(), QStringLiteral("MULTIPLE"));
    Click(*editor, QStringLiteral("navMasterInsert"));
    // This code belongs to the predefined scheme, so the post must fail. Unlike a refused copy,
    // which leaves no edit behind, a refused insert stays open and can still be cancelled.
    TypeCode(*editor, "MULTIPLE");
    Click(*editor, QStringLiteral("navMasterPost"));

    EXPECT_EQ(Errors(), 1) << FUI.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(editor->Master().IsEditing()) << "the insert stays for the user to correct";
    EXPECT_EQ(Count("TILLAGESCHEMES WHERE TILLAGESCHEMECODE='MULTIPLE'"), 1);
    EXPECT_TRUE(FDM->IsProtected()) << "the protection is back after a failed post";
    EXPECT_TRUE(Child<QPushButton>(*editor, QStringLiteral("navMasterCancel"))->isEnabled());
}

TEST_F(ScenarioEditorTest, ComputedIrrigationSchemeShowsNoIrrigations)
{
    auto editor = Open(IrrigationSchemesEditor(), QStringLiteral("SPRINKLER_AUTO"));
    // This scheme can have no irrigations, so its panel stays hidden although the master is not
    // being edited; the note gives a different reason from the one shown during an insert.
    EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("pnlIRRIGATIONS"))->isVisible());
    auto *note = Child<QLabel>(*editor, QStringLiteral("lblDetailsNote"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "This irrigation scheme can have \nno irrigations");
}

TEST_F(ScenarioEditorTest, CopiedAbsoluteTillageLandsOneDayLaterAndItsCopyTwoDays)
{
    {
        // The block destroys this editor before the OWN rows are inserted, so the next one is
        // opened on data that already holds them.
        auto predefined = Open(TillageSchemesEditor(), QStringLiteral("SINGLE_FALLOW"));
        EXPECT_FALSE(Child<QPushButton>(*predefined, QStringLiteral("btnCopyTILLAGESABSOLUTE"))->isEnabled())
            << "a predefined scheme gets no rows";
    }
    Exec("INSERT INTO TILLAGESCHEMES (TILLAGESCHEMECODE, DESCRIPTION, LOCKED) VALUES ('OWN', 'Own', 'No')");
    Exec("INSERT INTO TILLAGESABSOLUTE (TILLAGESCHEMECODE, MDATE, DEPTH) VALUES ('OWN', '2001-05-01', 0.2)");
    auto editor = Open(TillageSchemesEditor(), QStringLiteral("OWN"));

    Click(*editor, QStringLiteral("btnCopyTILLAGESABSOLUTE"));
    EXPECT_EQ(FDM->Table("TILLAGESABSOLUTE").Value("MDATE").toDate(), QDate(2001, 5, 2))
        << "the copy is current";
    // The first copy has become current, so the second click starts from 2 May and gives 3 May.
    // Starting again from 1 May would collide with the first copy's date.
    Click(*editor, QStringLiteral("btnCopyTILLAGESABSOLUTE"));

    EXPECT_EQ(Errors(), 0) << FUI.MessageTexts().join(QLatin1Char('|')).toStdString();
    // The inner query sorts the dates and LIST joins them into one text, so a single comparison
    // checks number, values and order.
    const QString dates =
        "SELECT CAST(LIST(MDATE, ',') AS VARCHAR(200)) FROM (SELECT MDATE FROM TILLAGESABSOLUTE "
        "WHERE TILLAGESCHEMECODE='OWN' ORDER BY MDATE)";
    EXPECT_EQ(Scalar(dates).toString(), "2001-05-01,2001-05-02,2001-05-03");
    // The depth is compared within a small range because 0.2 has no exact binary form. A count of
    // 3 shows that both copies took over the depth.
    EXPECT_EQ(Count("TILLAGESABSOLUTE WHERE TILLAGESCHEMECODE='OWN' AND DEPTH BETWEEN 0.199 AND 0.201"), 3);
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(ScenarioEditorTest, TheNoSchemeCannotBeCopiedAndShowsNoEditableDetails)
{
    for (const char *code : {"No", "no"}) {
        SCOPED_TRACE(code);
        // LOCKED is set to 'No' so that the read-only state must come from the code itself. UPPER
        // finds the row in the second pass too, when the first pass has already rewritten its
        // code.
        Exec("UPDATE TILLAGESCHEMES SET TILLAGESCHEMECODE='" + QString::fromLatin1(code) +
             "', LOCKED='No' WHERE UPPER(TILLAGESCHEMECODE)='NO'");
        auto editor = Open(TillageSchemesEditor(), QString::fromLatin1(code));
        EXPECT_FALSE(Child<QPushButton>(*editor, QStringLiteral("btnCopy"))->isEnabled());
        EXPECT_TRUE(Child<QLineEdit>(*editor, QStringLiteral("dbedtDESCRIPTION"))->isReadOnly())
            << "fixed even when not locked";
        EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("pnlTILLAGESABSOLUTE"))->isVisible());
        EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("pnlTILLAGESRELATIVE"))->isVisible());
    }
}

TEST_F(ScenarioEditorTest, ImportDatafileFillsAnOwnIrrigationSchemeAndRefusesAPredefinedOne)
{
    Exec("INSERT INTO IRRIGATIONSCHEMES (IRRIGATIONSCHEMECODE, DESCRIPTION, IRRIGATIONTYPECODE, LOCKED) "
         "VALUES ('OWN', 'Own', 'Sprinkler', 'No')");
    // Two lines, both with the code OWN, so two rows are expected in the table and in the grid.
    const QString file = FDir.WriteFile(QStringLiteral("own.txt"),
                                        "'OWN'    5    2    2002    5.5\r\n'OWN'    6    2    2002    1\r\n");
    auto editor = Open(IrrigationSchemesEditor(), QStringLiteral("OWN"));
    // The question and the file choice come up while the click is being handled, so both answers
    // have to be queued before it.
    FUI.QueueAnswer(mbYes);
    FUI.QueueFile(file);
    Click(*editor, QStringLiteral("btnImportDatafile"));
    EXPECT_EQ(Count("IRRIGATIONS WHERE IRRIGATIONSCHEMECODE='OWN'"), 2);
    EXPECT_EQ(FDM->Table("IRRIGATIONS").RecordCount(), 2) << "the grid shows the imported rows";
    EXPECT_TRUE(Child<QWidget>(*editor, QStringLiteral("pnlIRRIGATIONS"))->isVisible());

    // Drops the messages and file requests of the first import, so the checks below see nothing
    // but the refusal.
    FUI.Clear();
    ASSERT_TRUE(editor->Master().Locate("IRRIGATIONSCHEMECODE", "SPRINKLER_AUTO"));
    Click(*editor, QStringLiteral("btnImportDatafile"));
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Data cannot be imported for a predefined record"});
    // The refusal comes before a file is asked for, so the user does not pick one in vain.
    EXPECT_TRUE(FUI.FileRequests().isEmpty());
}

TEST_F(ScenarioEditorTest, LocationCopiesWithItsLowerBoundaryRowsAndLeavesTheWizardsChoices)
{
    // Counted from the template rather than written as a number. It must be above zero, or the
    // comparison with the copy's rows would also hold if nothing had been copied.
    const int series = Count("LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE='Cork'");
    ASSERT_GT(series, 0) << "the template's groundwater series of Cork";
    auto editor = Open(LocationsEditor(), QStringLiteral("Cork"));
    Click(*editor, QStringLiteral("btnCopy"));

    EXPECT_EQ(Errors(), 0) << FUI.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar("SELECT NAME FROM LOCATIONS WHERE LOCATIONCODE='copy_Cork'").toString(), "copy_Cork");
    EXPECT_EQ(Scalar("SELECT LOCKED FROM LOCATIONS WHERE LOCATIONCODE='copy_Cork'").toString(), "No");
    // The copy does not inherit the wizard's selection mark. Its LOCATIONTYPE is null, so it also
    // fails a filter on LOCATIONTYPE = 'TRAXO', the one the groundwater wizard's location list is
    // checked against.
    EXPECT_EQ(Scalar("SELECT WIZARDSELECTED FROM LOCATIONS WHERE LOCATIONCODE='copy_Cork'").toInt(), 0);
    EXPECT_TRUE(Scalar("SELECT LOCATIONTYPE FROM LOCATIONS WHERE LOCATIONCODE='copy_Cork'").isNull());
    // References to other tables stay as they are: the copy still points to the soil profile Cork,
    // without the prefix that its own code and name get.
    EXPECT_EQ(Scalar("SELECT SOILPROFILECODE FROM LOCATIONS WHERE LOCATIONCODE='copy_Cork'").toString(),
              "Cork");
    EXPECT_EQ(Count("LOCATIONLBOGROUNDWATERS WHERE LOCATIONCODE='copy_Cork' AND LOCKED='No'"), 1);
    EXPECT_EQ(Count("LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE='copy_Cork'"), series);
    EXPECT_FALSE(Child<QLineEdit>(*editor, QStringLiteral("dbedtLOCATIONCODE"))->isReadOnly());
}

TEST_F(ScenarioEditorTest, TillagePageFollowsTheRowsAndLeavingAPagePostsItsEdit)
{
    Exec("INSERT INTO TILLAGESCHEMES (TILLAGESCHEMECODE, DESCRIPTION, LOCKED) VALUES ('OWN', 'Own', 'No')");
    Exec("INSERT INTO TILLAGESABSOLUTE (TILLAGESCHEMECODE, MDATE, DEPTH) VALUES ('OWN', '2001-05-01', 0.2)");
    Exec("INSERT INTO TILLAGESABSOLUTE (TILLAGESCHEMECODE, MDATE, DEPTH) VALUES ('OWN', '2001-06-01', 0.3)");
    // MULTIPLE has just relative rows and OWN just absolute ones, so moving between them shows
    // that the page in front follows the kind of rows present.
    auto editor = Open(TillageSchemesEditor(), QStringLiteral("MULTIPLE"));
    auto *pages = Child<QTabWidget>(*editor, QStringLiteral("pgcDetails"));
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Edit Relative Tillages") << "only relative tillages";
    ASSERT_TRUE(editor->Master().Locate("TILLAGESCHEMECODE", "OWN"));
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Edit Absolute Tillages");

    TTableDataset &absolute = FDM->Table("TILLAGESABSOLUTE");
    // Looked up inside page 0, so that the field found is the one of the absolute tillages.
    auto *depth = Child<QLineEdit>(*pages->widget(0), QStringLiteral("dbedtDEPTH"));
    depth->selectAll();
    QTest::keyClicks(depth, "0.25");
    ASSERT_TRUE(absolute.IsEditing());
    // Changing the page is the only step between the open edit and the check, so the post must
    // come from it.
    pages->setCurrentIndex(1);
    EXPECT_FALSE(absolute.IsEditing()) << "leaving the page posted its edit";
    EXPECT_EQ(Count("TILLAGESABSOLUTE WHERE TILLAGESCHEMECODE='OWN' AND DEPTH BETWEEN 0.249 AND 0.251"), 1);

    // A post the data module refuses (the date of the other row) keeps the page in front.
    pages->setCurrentIndex(0);
    auto *date = Child<QLineEdit>(*pages->widget(0), QStringLiteral("dbedtMDATE"));
    // Goes to the row of 1 June; the date typed below, 01/05/2001, is 1 May and already belongs to
    // the other row of this scheme.
    ASSERT_TRUE(absolute.Locate("MDATE", QDate(2001, 6, 1)));
    date->selectAll();
    QTest::keyClicks(date, "01/05/2001");
    // Key clicks alone neither press Enter nor move the focus, so the signal that ends the input
    // is sent by hand. Otherwise the typed date might not have reached the dataset when the page
    // changes.
    date->editingFinished();
    pages->setCurrentIndex(1);
    // The change to page 1 was asked for, but the failed post brings page 0 back, where the
    // rejected date can be corrected.
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(Errors(), 1) << FUI.MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(absolute.IsEditing()) << "the user's edit stays to be corrected";
}

TEST_F(ScenarioEditorTest, TheNoDepositionSchemeHidesItsEditGroup)
{
    // The spelling is read from the table, as the template may write the code in either case and
    // Open needs the stored one.
    const QString no =
        Scalar("SELECT DEPOSITIONSCHEMECODE FROM DEPOSITIONSCHEMES WHERE UPPER(DEPOSITIONSCHEMECODE)='NO'")
            .toString();
    auto editor = Open(DepositionSchemesEditor(), no);
    auto *edit = Child<QWidget>(*editor, QStringLiteral("grpEditDEPOSITIONSCHEMES"));
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("pnlDEPOSITIONS"))->isVisible());
    EXPECT_TRUE(Child<QLabel>(*editor, QStringLiteral("lblDetailsNote"))->isVisible());
    Exec("INSERT INTO DEPOSITIONSCHEMES (DEPOSITIONSCHEMECODE, DESCRIPTION, LOCKED) VALUES ('OWN', 'Own', "
         "'No')");
    // OWN was inserted by SQL while the editor was open, so Locate would not find it without this
    // refresh.
    FDM->OpenOrRefresh(editor->Master());
    ASSERT_TRUE(editor->Master().Locate("DEPOSITIONSCHEMECODE", "OWN"));
    EXPECT_TRUE(edit->isVisible());
}

TEST_F(ScenarioEditorTest, DotsButtonPostsTheRecordBeforeOpeningTheOtherWindow)
{
    TScenarioEditorDescription description = TillageSchemesEditor();
    bool postedWhenOpened = false;
    TEditorField description_ = AsciiField(QStringLiteral("Description:"), QStringLiteral("DESCRIPTION"));
    // The callback holds references to the test's locals. They are declared before the editor and
    // so outlive it, even if the button were pressed late.
    description_.Opens = [&](TdmVados &aDM, QWidget *aParent) {
        // The state is taken at the moment of opening, since a check after the click could not
        // tell a post before the call from one after it. Both the dataset and the stored row must
        // agree.
        postedWhenOpened = !aDM.Table("TILLAGESCHEMES").IsEditing() &&
                           Count("TILLAGESCHEMES WHERE DESCRIPTION='Own tillage'") == 1 && aParent;
    };
    // Index 1 has to be the description's entry: at any other place this would replace a different
    // field and leave two for DESCRIPTION.
    description.Fields[1] = description_;
    Exec("INSERT INTO TILLAGESCHEMES (TILLAGESCHEMECODE, DESCRIPTION, LOCKED) VALUES ('OWN', 'Own', 'No')");
    auto editor = Open(description, QStringLiteral("OWN"));
    auto *edit = Child<QLineEdit>(*editor, QStringLiteral("dbedtDESCRIPTION"));
    edit->selectAll();
    QTest::keyClicks(edit, "Own tillage");
    ASSERT_TRUE(editor->Master().IsEditing());

    Click(*editor, QStringLiteral("btnDESCRIPTION"));
    // The flag starts as false, so this also fails if the button never called the function.
    EXPECT_TRUE(postedWhenOpened);
    EXPECT_TRUE(FDM->IsProtected());
}
