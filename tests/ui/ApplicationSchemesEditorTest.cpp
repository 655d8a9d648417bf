// The application-scheme editor on template copies, offscreen: "COPY_" of a
// predefined scheme with its absolute and relative rows, a colliding second
// copy, detail copies one day later, the "NO" scheme, the parameter labels
// following the application type, a refused post on a page change; and its
// two ways in through the main window (Edit menu, the run editor's "...").

#include "MainWindowFixture.h"
#include "ModelFixture.h"

#include "DataModule.h"
#include "ModalDriver.h"
#include "ScenarioEditor.h"
#include "ScenarioEditors.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{

// The table names double as parts of object names: "grpEdit", "nav" and "btnCopy" followed by the
// table name give that detail's group box, navigator and copy button.
const QString Absolute = QStringLiteral("APPLICATIONSABSOLUTE");
const QString Relative = QStringLiteral("APPLICATIONSRELATIVE");
// The label texts expected for the application parameters. They are compared whole, so a changed
// caption in the editor has to be changed here too.
const QString Dissipated = QStringLiteral("Fraction of dosage dissipated (0-1):");
const QString Depth = QStringLiteral("Depth (m):");
const QString Intercepted = QStringLiteral("Fraction intercepted (-):");

// The expectation names the missing object but does not stop the test, so the null pointer is
// still returned to the caller.
template <typename T> T *Child(QWidget &aParent, const QString &aName)
{
    auto *child = aParent.findChild<T *>(aName);
    EXPECT_NE(child, nullptr) << aName.toStdString();
    return child;
}

// A control of one detail's edit group (both groups have type, dosage and parameter controls).
template <typename T> T *InGroup(QWidget &aEditor, const QString &aTable, const QString &aName)
{
    return Child<T>(*Child<QGroupBox>(aEditor, QStringLiteral("grpEdit") + aTable), aName);
}

// An unlocked scheme without any rows, for tests that need to edit details without copying a
// predefined scheme first.
QString SchemeOwn()
{
    return QStringLiteral("INSERT INTO APPLICATIONSCHEMES (APPLICATIONSCHEMECODE, DESCRIPTION, LOCKED) "
                          "VALUES ('OWN', 'Own', 'No')");
}

// The second parameter goes into the SQL without quotes, so that both NULL and a number such as
// 0.4 work. Dosage 2 and parameter 0.1 are fixed; later checks count on the 2 to tell untouched
// rows from edited ones.
QString AbsoluteRow(const char *aScheme, const char *aDate, const char *aType,
                    const char *aParameter2 = "NULL")
{
    return QStringLiteral(
               "INSERT INTO APPLICATIONSABSOLUTE (APPLICATIONSCHEMECODE, MDATE, APPLICATIONTYPECODE, "
               "DOSAGE, APPLICATIONPARAMETER, APPLICATIONPARAMETER2) VALUES ('%1', '%2', '%3', 2, "
               "0.1, %4)")
        .arg(QLatin1String(aScheme), QLatin1String(aDate), QLatin1String(aType), QLatin1String(aParameter2));
}

} // namespace

// Works the editor through its widgets, found by object name, and checks the outcome twice: in
// what the widgets show and in what SQL finds in the database.
class ApplicationSchemesEditorTest : public ModelTest
{
protected:
    std::unique_ptr<TfrmScenarioEditor> Open(const QString &aCode)
    {
        // The editor is shown without running it as a modal dialog, so the test keeps control and
        // can go on clicking and checking.
        auto editor = std::make_unique<TfrmScenarioEditor>(*FDM, ApplicationSchemesEditor());
        editor->show();
        EXPECT_TRUE(editor->Master().Locate("APPLICATIONSCHEMECODE", aCode)) << aCode.toStdString();
        return editor;
    }
    void Click(QWidget &aEditor, const QString &aButton)
    {
        auto *button = Child<QPushButton>(aEditor, aButton);
        // ASSERT leaves just this helper, not the test. With a disabled button nothing is clicked,
        // the failure is recorded and the test goes on with its next line.
        ASSERT_TRUE(button->isEnabled()) << aButton.toStdString();
        button->click();
    }
    // Picks an application type in a detail's edit group as a user does.
    void ChooseType(QWidget &aEditor, const QString &aTable, const QString &aType)
    {
        auto *box = InGroup<QComboBox>(aEditor, aTable, QStringLiteral("dbcbxAPPLICATIONTYPECODE"));
        const int index = box->findData(aType);
        ASSERT_GE(index, 0) << aType.toStdString();
        box->setCurrentIndex(index);
        // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
        // signal has to be emitted by hand for code that listens to it.
        Q_EMIT box->activated(index);
    }
    void TypeInto(QWidget &aEditor, const QString &aTable, const QString &aEdit, const char *aText)
    {
        auto *edit = InGroup<QLineEdit>(aEditor, aTable, aEdit);
        // Typed keys replace the selection. Without it they would be inserted into the old text
        // instead of taking its place.
        edit->selectAll();
        QTest::keyClicks(edit, aText);
    }
    // Counts the errors since the start of the test, so a later check for 0 also covers the
    // earlier steps.
    int Errors() const { return FUI.CountOf(TMessageKind::mkError); }
    std::string Messages() const { return FUI.MessageTexts().join(QLatin1Char('|')).toStdString(); }
};

TEST_F(ApplicationSchemesEditorTest, LockedSchemeCopiesToAnUnlockedCopyWithAllItsRowsThatIsEditable)
{
    // The two absolute rows are added by SQL, past the lock on the scheme. The relative row
    // checked further down is not added here: it comes with the template. Just one row gets a
    // second parameter, so the copy must keep both a number and a NULL.
    Exec(AbsoluteRow("SOIL_EMG-1", "2003-04-01", "AppSolSur"));
    Exec(AbsoluteRow("SOIL_EMG-1", "2003-05-01", "AppCrpUsr", "0.4"));
    auto editor = Open(QStringLiteral("SOIL_EMG-1"));
    auto *code = Child<QLineEdit>(*editor, QStringLiteral("dbedtAPPLICATIONSCHEMECODE"));
    EXPECT_TRUE(code->isReadOnly()) << "a predefined scheme is read-only";
    EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("navAPPLICATIONSABSOLUTE"))->isEnabled());

    Click(*editor, QStringLiteral("btnCopy"));

    EXPECT_EQ(Errors(), 0) << Messages();
    const QString copy =
        QStringLiteral(" FROM APPLICATIONSCHEMES WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1'");
    EXPECT_EQ(Scalar("SELECT LOCKED" + copy).toString(), "No");
    EXPECT_EQ(Scalar("SELECT DESCRIPTION" + copy).toString(),
              "COPY_1 kg/ha on the soil surface, 1 day before emergence");
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1'"), 2);
    // A range instead of an equality allows for rounding of the stored 0.4. The other row has NULL
    // there, which BETWEEN does not match, so the count is 1 out of 2 rows.
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1' AND "
                    "APPLICATIONPARAMETER2 BETWEEN 0.399 AND 0.401"),
              1);
    EXPECT_EQ(Count("APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1' AND DATERELATIVE=-1"),
              1);
    // The original keeps its two rows: they were copied, not moved to the new code.
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='SOIL_EMG-1'"), 2);

    EXPECT_EQ(editor->Master().AsString("APPLICATIONSCHEMECODE"), "COPY_SOIL_EMG-1");
    // The detail dataset has to follow the master to the copy. The checks above looked at the
    // database and would not notice an editor still showing the original.
    EXPECT_EQ(FDM->Table(Absolute).RecordCount(), 2) << "the copy's rows are shown";
    EXPECT_FALSE(code->isReadOnly()) << "the copy is editable";
    EXPECT_TRUE(Child<QWidget>(*editor, QStringLiteral("navAPPLICATIONSABSOLUTE"))->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*editor, QStringLiteral("btnCopyAPPLICATIONSRELATIVE"))->isEnabled());
    EXPECT_FALSE(InGroup<QLineEdit>(*editor, Absolute, QStringLiteral("dbedtDOSAGE"))->isReadOnly());
    TypeInto(*editor, Absolute, QStringLiteral("dbedtDOSAGE"), "3");
    Click(*editor, QStringLiteral("navAPPLICATIONSABSOLUTEPost"));
    EXPECT_EQ(Errors(), 0) << Messages();
    // Both copied rows started with dosage 2, so a count of 1 shows that the edit reached the
    // current row and left the other alone.
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1' AND DOSAGE=3"), 1);
    EXPECT_TRUE(FDM->IsProtected());
}

// The new code is "COPY_" plus the old one, so copying the same scheme twice asks for the same
// code again. The test empties the first copy's details in between; details written in spite of
// the refusal would then show up as a count above 0.
TEST_F(ApplicationSchemesEditorTest, SecondCopyCollidesOnItsCodeAndWritesNoDetailRow)
{
    Exec(AbsoluteRow("SOIL_EMG-1", "2003-04-01", "AppSolSur"));
    auto editor = Open(QStringLiteral("SOIL_EMG-1"));
    Click(*editor, QStringLiteral("btnCopy"));
    ASSERT_EQ(Count("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1'"), 1);
    // The first copy's rows removed: a refused second copy must not bring any back.
    Exec("DELETE FROM APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1'");
    Exec("DELETE FROM APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1'");
    // The rows were deleted by SQL behind the datasets, so the master is reloaded. It is then
    // moved back to the original scheme, as the first copy had become the current record.
    FDM->OpenOrRefresh(editor->Master());

    ASSERT_TRUE(editor->Master().Locate("APPLICATIONSCHEMECODE", "SOIL_EMG-1"));
    Click(*editor, QStringLiteral("btnCopy"));

    EXPECT_EQ(Errors(), 1) << Messages();
    // The one scheme found is the first copy, which the refusal must leave in place.
    EXPECT_EQ(Count("APPLICATIONSCHEMES WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1'"), 1);
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1'"), 0);
    EXPECT_EQ(Count("APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE='COPY_SOIL_EMG-1'"), 0);
    EXPECT_FALSE(editor->Master().IsEditing()) << "no half-made copy left behind";
    EXPECT_TRUE(FDM->IsProtected());
}

// Each copy is made from the current row and becomes current itself. Two clicks on the absolute
// copy button therefore turn 2001-05-01 into 05-02 and then 05-03; copying the original twice
// would give 05-02 again. For relative rows the day offset moves instead, here from 5 to 6.
TEST_F(ApplicationSchemesEditorTest, CopiedApplicationsLandOneDayLaterAndTheirCopiesTwoDays)
{
    Exec(SchemeOwn());
    Exec(AbsoluteRow("OWN", "2001-05-01", "AppSolInj"));
    Exec("INSERT INTO APPLICATIONSRELATIVE (APPLICATIONSCHEMECODE, CROPCALENDARSEQNO, CROPEVENTCODE, "
         "DATERELATIVE, APPLICATIONTYPECODE, DOSAGE, APPLICATIONPARAMETER) VALUES ('OWN', 1, 'Har', 5, "
         "'AppSolTil', 1, 0.2)");
    auto editor = Open(QStringLiteral("OWN"));

    Click(*editor, QStringLiteral("btnCopyAPPLICATIONSABSOLUTE"));
    EXPECT_EQ(FDM->Table(Absolute).Value("MDATE").toDate(), QDate(2001, 5, 2)) << "the copy is current";
    Click(*editor, QStringLiteral("btnCopyAPPLICATIONSABSOLUTE"));
    Click(*editor, QStringLiteral("btnCopyAPPLICATIONSRELATIVE"));

    EXPECT_EQ(Errors(), 0) << Messages();
    // The inner query sorts the dates for the list and also filters on type and dosage, so a copy
    // that lost either value would be missing from the result.
    const QString dates =
        "SELECT CAST(LIST(MDATE, ',') AS VARCHAR(200)) FROM (SELECT MDATE FROM APPLICATIONSABSOLUTE "
        "WHERE APPLICATIONSCHEMECODE='OWN' AND APPLICATIONTYPECODE='AppSolInj' AND DOSAGE=2 ORDER BY MDATE)";
    EXPECT_EQ(Scalar(dates).toString(), "2001-05-01,2001-05-02,2001-05-03");
    EXPECT_EQ(Count("APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE='OWN' AND CROPEVENTCODE='Har' AND "
                    "DATERELATIVE=6 AND APPLICATIONTYPECODE='AppSolTil'"),
              1);
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(ApplicationSchemesEditorTest, TheNoSchemeCannotBeCopiedAndShowsNoEditableDetails)
{
    // The template's "No" is predefined; an unlocked "no" is the scheme without applications all the same.
    Exec("INSERT INTO APPLICATIONSCHEMES (APPLICATIONSCHEMECODE, DESCRIPTION, LOCKED) VALUES ('no', 'none', "
         "'No')");
    // Each round opens a new editor, which is destroyed at the end of the round, so the second
    // code does not inherit any widget state from the first.
    for (const char *code : {"No", "no"}) {
        SCOPED_TRACE(code);
        auto editor = Open(QString::fromLatin1(code));
        EXPECT_FALSE(Child<QPushButton>(*editor, QStringLiteral("btnCopy"))->isEnabled());
        for (const QString &table : {Absolute, Relative}) {
            EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("nav") + table)->isEnabled());
            EXPECT_FALSE(Child<QPushButton>(*editor, QStringLiteral("btnCopy") + table)->isEnabled());
            EXPECT_TRUE(InGroup<QLineEdit>(*editor, table, QStringLiteral("dbedtDOSAGE"))->isReadOnly());
            EXPECT_FALSE(
                InGroup<QComboBox>(*editor, table, QStringLiteral("dbcbxAPPLICATIONTYPECODE"))->isEnabled());
            // isHidden tells whether the control itself was hidden. isVisible would not do: it is
            // also false for controls that merely sit on the tab page not in front, as the
            // relative ones do here.
            EXPECT_TRUE(
                InGroup<QWidget>(*editor, table, QStringLiteral("dbedtAPPLICATIONPARAMETER"))->isHidden());
        }
    }
}

TEST_F(ApplicationSchemesEditorTest, ParameterLabelsFollowTheApplicationTypeOfTheEditedRow)
{
    // A type of the test's own, for which the editor has no label; both parameters are expected to
    // disappear for it.
    Exec("INSERT INTO APPLICATIONTYPES (APPLICATIONTYPECODE, NAME, LOCKED) VALUES ('AppOther', 'Other', "
         "'No')");
    Exec(SchemeOwn());
    // The saved type shows the dissipated label, while the first case below expects the depth
    // label, so the first pick already has to change something.
    Exec(AbsoluteRow("OWN", "2001-05-01", "AppSolSur"));
    auto editor = Open(QStringLiteral("OWN"));
    auto *label = InGroup<QLabel>(*editor, Absolute, QStringLiteral("lblAPPLICATIONPARAMETER"));
    auto *label2 = InGroup<QLabel>(*editor, Absolute, QStringLiteral("lblAPPLICATIONPARAMETER2"));
    auto *parameter = InGroup<QLineEdit>(*editor, Absolute, QStringLiteral("dbedtAPPLICATIONPARAMETER"));
    auto *parameter2 = InGroup<QLineEdit>(*editor, Absolute, QStringLiteral("dbedtAPPLICATIONPARAMETER2"));
    EXPECT_TRUE(label->wordWrap()) << "a long label wraps";
    EXPECT_FALSE(InGroup<QLabel>(*editor, Relative, QStringLiteral("lblDATERELATIVE"))->wordWrap())
        << "a fixed label keeps its one line, the column is as wide";

    // An empty label means that the label and its edit are hidden. The order matters: AppCrpUsr,
    // the one case with a second parameter, is followed by a type with none and then by one with a
    // single parameter, so controls have to disappear and come back.
    const struct {
        const char *Type;
        QString Label;
        QString Label2;
    } cases[] = {
        {"AppSolInj", Depth, {}},      {"AppCrpUsr", Dissipated, Intercepted}, {"AppOther", {}, {}},
        {"AppSolTil", Depth, {}},      {"AppCrpLai", Dissipated, {}},          {"AppLfLess", Dissipated, {}},
        {"AppSolSur", Dissipated, {}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Type);
        ChooseType(*editor, Absolute, QString::fromLatin1(test.Type));
        // The labels must follow the type in the edit buffer. Were the row posted by the choice,
        // the checks below would also pass for an editor that looks at saved rows alone.
        ASSERT_TRUE(FDM->Table(Absolute).IsEditing()) << "the row is being edited, not yet posted";
        EXPECT_EQ(label->text(), test.Label);
        EXPECT_EQ(label->isHidden(), test.Label.isEmpty());
        EXPECT_EQ(parameter->isHidden(), test.Label.isEmpty());
        EXPECT_EQ(label2->text(), test.Label2);
        EXPECT_EQ(label2->isHidden(), test.Label2.isEmpty());
        EXPECT_EQ(parameter2->isHidden(), test.Label2.isEmpty());
        // Without a label the edit is hidden, so its read-only state is not checked.
        if (!test.Label.isEmpty()) {
            EXPECT_FALSE(parameter->isReadOnly());
        }
    }
    EXPECT_EQ(Errors(), 0) << Messages();
    Click(*editor, QStringLiteral("navAPPLICATIONSABSOLUTECancel"));
    EXPECT_EQ(label->text(), Dissipated) << "back to the saved row's type";

    // A predefined scheme labels its parameters too, read-only.
    ASSERT_TRUE(editor->Master().Locate("APPLICATIONSCHEMECODE", "CROP_EMG30"));
    auto *relativeLabel = InGroup<QLabel>(*editor, Relative, QStringLiteral("lblAPPLICATIONPARAMETER"));
    EXPECT_EQ(relativeLabel->text(), Dissipated);
    EXPECT_FALSE(relativeLabel->isHidden());
    EXPECT_TRUE(
        InGroup<QLineEdit>(*editor, Relative, QStringLiteral("dbedtAPPLICATIONPARAMETER"))->isReadOnly());
    // The type of this scheme's row has one parameter, so the second label stays hidden although
    // the first is shown.
    EXPECT_TRUE(InGroup<QLabel>(*editor, Relative, QStringLiteral("lblAPPLICATIONPARAMETER2"))->isHidden());
}

// Follows the relative details from no row through an unsaved one to a saved one. The fields open
// up as soon as the row is inserted, but the copy button waits for the post.
TEST_F(ApplicationSchemesEditorTest, FirstRowInsertedMakesTheFieldsEditableAndLabelsItsParameter)
{
    Exec(SchemeOwn());
    auto editor = Open(QStringLiteral("OWN"));
    auto *dosage = InGroup<QLineEdit>(*editor, Relative, QStringLiteral("dbedtDOSAGE"));
    auto *label = InGroup<QLabel>(*editor, Relative, QStringLiteral("lblAPPLICATIONPARAMETER"));
    EXPECT_TRUE(dosage->isReadOnly()) << "no row to edit yet";
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(Child<QPushButton>(*editor, QStringLiteral("btnCopyAPPLICATIONSRELATIVE"))->isEnabled());

    Click(*editor, QStringLiteral("navAPPLICATIONSRELATIVEInsert"));

    EXPECT_FALSE(dosage->isReadOnly());
    EXPECT_EQ(label->text(), Dissipated) << "the new row's default type";
    EXPECT_FALSE(label->isHidden());
    EXPECT_FALSE(
        InGroup<QLineEdit>(*editor, Relative, QStringLiteral("dbedtAPPLICATIONPARAMETER"))->isReadOnly());
    EXPECT_FALSE(Child<QPushButton>(*editor, QStringLiteral("btnCopyAPPLICATIONSRELATIVE"))->isEnabled())
        << "nothing saved to copy yet";
    // Nothing is typed before the post, so the values the new row starts with must be enough for
    // it to be accepted.
    Click(*editor, QStringLiteral("navAPPLICATIONSRELATIVEPost"));
    EXPECT_EQ(Errors(), 0) << Messages();
    // The "Emg" event was not chosen by the test either; it is one of those starting values.
    EXPECT_EQ(Count("APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE='OWN' AND CROPEVENTCODE='Emg'"), 1);
    EXPECT_TRUE(Child<QPushButton>(*editor, QStringLiteral("btnCopyAPPLICATIONSRELATIVE"))->isEnabled());
}

// Changing the page posts the pending edit first. A refused post has to bring back the old page
// with the edit still open, and once the value is corrected the same page change has to go
// through.
TEST_F(ApplicationSchemesEditorTest, PageChangeWithARefusedPostKeepsThePageAndShowsTheError)
{
    Exec(SchemeOwn());
    Exec(AbsoluteRow("OWN", "2001-05-01", "AppSolSur"));
    auto editor = Open(QStringLiteral("OWN"));
    auto *pages = Child<QTabWidget>(*editor, QStringLiteral("pgcDetails"));
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Absolute Applications");
    EXPECT_EQ(pages->tabText(1), "Relative Applications");
    ASSERT_EQ(pages->currentIndex(), 0);
    TypeInto(*editor, Absolute, QStringLiteral("dbedtDOSAGE"), "-1");

    pages->setCurrentIndex(1);

    // Comparing the whole list also proves that the refusal was reported once and with no other
    // message.
    EXPECT_EQ(FUI.MessageTexts(),
              QStringList{"The value -1 for \"Dosage\" must be equal or larger than 0 (zero)"});
    EXPECT_EQ(pages->currentIndex(), 0) << "the page stays";
    EXPECT_TRUE(FDM->Table(Absolute).IsEditing()) << "the edit stays for the user to correct";
    // The database still holds the 2 from the insert; the refused -1 lives in the edit buffer
    // alone.
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='OWN' AND DOSAGE=2"), 1);
    EXPECT_TRUE(FDM->IsProtected());

    TypeInto(*editor, Absolute, QStringLiteral("dbedtDOSAGE"), "4");
    pages->setCurrentIndex(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    // No Post button was clicked, so it was the page change that saved the 4.
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE='OWN' AND DOSAGE=4"), 1);
}

// Checks how the main window opens the editor, not the editing itself. The modal handler set up in
// StartWithRunUsing notes what the editor showed, and the tests compare those notes after the menu
// or button call returns.
class ApplicationSchemesWiringTest : public MainWindowTest
{
protected:
    // One run using aScheme; the editor opened from the window is closed at once, what it showed kept.
    TfrmMain &StartWithRunUsing(const char *aScheme)
    {
        // The scheme in the ready-made row is overwritten before the insert, so the window starts
        // with a run that already uses it.
        QVariantMap run = RunRow(1, 1, QStringLiteral("NotAvailable"), FirstStandardSubstanceGUID());
        run[QStringLiteral("APPLICATIONSCHEMECODE")] = QLatin1String(aScheme);
        InsertRuns({run});
        TfrmMain &window = StartWindow();
        // This has to be in place before the action is triggered: a modal editor holds up the
        // caller until it is closed, so the test itself could not look at it or close it.
        WhenModal<TfrmScenarioEditor>([this](TfrmScenarioEditor *aEditor) {
            FShownEditor = aEditor->objectName();
            FShownCaption = aEditor->windowTitle();
            FShownHelp = aEditor->property("helpContext").toInt();
            FShownScheme = aEditor->Master().AsString(QStringLiteral("APPLICATIONSCHEMECODE"));
            aEditor->reject();
        });
        return window;
    }

    // The notes outlive the editor. They start empty and zero, so if no editor opens, the
    // comparisons in the tests fail instead of passing by accident.
    QString FShownEditor;
    QString FShownCaption;
    int FShownHelp = 0;
    QString FShownScheme;
};

TEST_F(ApplicationSchemesWiringTest, EditMenuOpensTheApplicationSchemeEditor)
{
    TfrmMain &window = StartWithRunUsing("SOIL_EMG-1");
    TTableDataset &schemes = window.DataModule()->Table(QStringLiteral("APPLICATIONSCHEMES"));
    window.DataModule()->OpenOrRefresh(schemes);
    // Puts the shared dataset on another scheme first. SOIL_EMG-1 in the editor can then come just
    // from the run, not from where the dataset happened to stand.
    ASSERT_TRUE(schemes.Locate(QStringLiteral("APPLICATIONSCHEMECODE"), QStringLiteral("No")));
    auto *action = window.findChild<QAction *>(QStringLiteral("mnuEditApplicationSchemes"));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(FShownEditor, "frmApplicationSchemes");
    EXPECT_TRUE(FShownCaption.endsWith(" - Application Schemes")) << FShownCaption.toStdString();
    EXPECT_EQ(FShownHelp, 410);
    EXPECT_EQ(FShownScheme, "SOIL_EMG-1") << "the menu opens on the run's scheme, as the \"...\" button does";
}

TEST_F(ApplicationSchemesWiringTest, RunEditorButtonOpensTheEditorOnTheRunsScheme)
{
    TfrmMain &window = StartWithRunUsing("SOIL_EMG-1");
    auto *button = window.findChild<QPushButton *>(QStringLiteral("btnApplicationSchemes"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // Returns after the handler has rejected the editor, so the notes are complete for the checks
    // below.
    button->click();
    EXPECT_EQ(FShownEditor, "frmApplicationSchemes");
    EXPECT_EQ(FShownScheme, "SOIL_EMG-1") << "not the first scheme, the run's";
}
