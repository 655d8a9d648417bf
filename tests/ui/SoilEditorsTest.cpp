// The soil-profile, depth-dependent substance properties and drainage
// editors, and the location editor's buttons that open them, on a template
// copy with the test scenario (profile "TPROF" of three horizons, location
// "TLOC" without lateral drainage) and a substance library of its own
// ("PAR", "MET"), offscreen; and the way there from the main window.

#include "InputFileFixture.h"
#include "MainWindowFixture.h"

#include "DataViewPages.h"
#include "KEMOInterface.h"
#include "ModalDriver.h"
#include "ScenarioEditor.h"
#include "ScenarioEditors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{

// Looks through the descendants of aParent by object name. A wrong name or type is reported by
// name, but the expectation does not end the test and null is returned, so callers that use the
// result at once rely on the exact object name.
template <typename T> T *Child(QWidget &aParent, const QString &aName)
{
    auto *child = aParent.findChild<T *>(aName);
    EXPECT_NE(child, nullptr) << aName.toStdString();
    return child;
}

// Compared whole with the label's text, so a change of wording in the editor has to be made here
// as well.
const QString HorizonNote =
    QStringLiteral("Soil horizons and Non default factors for Depth Effect will only be shown after you have "
                   "saved your changes");

} // namespace

// Adds to the input file fixture a substance library and a data module opened on the test
// database, plus helpers that open an editor, set the current row of a table and press buttons by
// object name.
class SoilEditorsTest : public InputFileTest
{
protected:
    // The order matters: the base class comes first because the database and path it provides are
    // used here, and the library is created before the data module that is given its interface.
    void SetUp() override
    {
        InputFileTest::SetUp();
        CreateLibrary({"PAR", "MET"});
        // The data module shows substance codes through the library.
        FDM = std::make_unique<TdmVados>(&TKEMOInterface::GetSingleton());
        FDM->SetDB(FDB.FDDatabase(), FPath);
    }

    // Shows a non-modal editor with its master on the row whose key equals aKey. The key column is
    // taken to be the first field of the description, so a description that starts with another
    // column cannot be opened this way. The caller owns the editor and has to let it go before the
    // fixture's data module, which it refers to.
    std::unique_ptr<TfrmScenarioEditor> Open(TScenarioEditorDescription aDescription, const QString &aKey)
    {
        // Copied out before the description is moved into the editor, since its fields can no
        // longer be relied on afterwards.
        const QString keyColumn = aDescription.Fields.first().Column;
        auto editor = std::make_unique<TfrmScenarioEditor>(*FDM, std::move(aDescription));
        editor->show();
        // An expectation and not an assertion, because a fatal Google Test assertion can only
        // stand in a function that returns void.
        EXPECT_TRUE(editor->Master().Locate(keyColumn, aKey)) << aKey.toStdString();
        // Lets events that the change of row has queued run, so that tests look at widgets that
        // have settled.
        QCoreApplication::processEvents();
        return editor;
    }
    // Makes a row of aTable current, as the editor that opens the next one has it.
    void Current(const char *aTable, const QStringList &aColumns, const QVariantList &aValues)
    {
        // The table is opened or read again first, so rows a test has just written with Exec can
        // be found. The assertion below leaves just this helper: the calling test goes on after a
        // failure.
        FDM->OpenOrRefresh(T(aTable));
        ASSERT_TRUE(T(aTable).Locate(aColumns, aValues)) << aTable;
    }
    // Checks the enabled state first because click() on a disabled button silently does nothing,
    // and a test would then fail later at a place that tells little. Modal dialogs opened by the
    // button need their WhenModal handler before this call.
    void Click(QWidget &aEditor, const QString &aButton)
    {
        auto *button = Child<QPushButton>(aEditor, aButton);
        ASSERT_TRUE(button->isEnabled()) << aButton.toStdString();
        button->click();
    }
    QString Guid(const char *aCode) { return TKEMOInterface::GetSingleton().GetGUIDBySubstanceCode(aCode); }
    // Picks the errors out of the recorded messages, in the order they came. Information and other
    // kinds are left out, so an empty list does not mean that nothing was shown.
    QStringList Errors() const
    {
        QStringList errors;
        for (const TRecordedMessage &message : FUI.Messages())
            if (message.Kind == TMessageKind::mkError)
                errors << message.Text;
        return errors;
    }
};

TEST_F(SoilEditorsTest, DrainageLevelsFollowTheLocationsLateralDrainage)
{
    // Gives De Bilt lateral drainage before the editor opens, so there is one location with it and
    // one without, and the button can be seen to change in both directions.
    Exec("UPDATE LOCATIONS SET OPTDRA='Yes' WHERE LOCATIONCODE='DeBilt'");
    auto editor = Open(LocationsEditor(), QStringLiteral("TLOC"));
    auto *levels = Child<QPushButton>(*editor, QStringLiteral("btnDrainageLevels"));
    EXPECT_EQ(levels->text(), "Drainage levels ...");
    EXPECT_FALSE(levels->isEnabled()) << "TLOC calculates no lateral drainage";

    ASSERT_TRUE(editor->Master().Locate("LOCATIONCODE", "DeBilt"));
    EXPECT_TRUE(levels->isEnabled());
    ASSERT_TRUE(editor->Master().Locate("LOCATIONCODE", "TLOC"));
    EXPECT_FALSE(levels->isEnabled()) << "selecting a location without it disables the button again";

    // The click changes the edited record and nothing is saved yet, so the button has to go by the
    // value being edited and not by the one in the database.
    Child<QCheckBox>(*editor, QStringLiteral("dbchkOPTDRA"))->click();
    EXPECT_TRUE(editor->Master().IsEditing());
    EXPECT_TRUE(levels->isEnabled()) << "ticked while the location is edited";

    QString opened;
    // Registered before the click that opens the dialog, since that click does not return until
    // the modal dialog is closed. The handler therefore has to end with reject().
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aDrainage) {
        opened = aDrainage->objectName();
        EXPECT_FALSE(editor->Master().IsEditing()) << "the location is posted before the levels open";
        aDrainage->reject();
    });
    levels->click();
    EXPECT_EQ(opened, "frmDrainage");
    // Read from the database rather than from the editor, which shows that the tick was really
    // posted on the way to the levels.
    EXPECT_EQ(Scalar("SELECT OPTDRA FROM LOCATIONS WHERE LOCATIONCODE='TLOC'").toString(), "Yes");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(SoilEditorsTest, DrainageEditorOfALocationWithoutLevelsInformsAndShowsTheEditGroupOnInsert)
{
    // The drainage editor is given no location: it works on the current row of LOCATIONS, which
    // therefore has to be set before the editor is built.
    Current("LOCATIONS", {"LOCATIONCODE"}, {"TLOC"});
    TfrmScenarioEditor editor(*FDM, DrainageEditor());
    editor.show();
    // Runs the event loop for a moment, so that a message given after show() has been recorded
    // before the messages are counted.
    QTest::qWait(20);
    ASSERT_EQ(FUI.Messages().size(), 1);
    EXPECT_EQ(FUI.Messages().first().Kind, TMessageKind::mkInformation);
    EXPECT_EQ(FUI.Messages().first().Text, "No drainages yet for location. Create drainages with + button.");
    // section(" - ", 1) drops what stands before the first separator: a title "A - Drainage" gives
    // "Drainage". The part in front is left unchecked.
    EXPECT_EQ(editor.windowTitle().section(" - ", 1), "Drainage");
    EXPECT_EQ(editor.property("helpContext").toInt(), 370);
    auto *edit = Child<QGroupBox>(editor, QStringLiteral("grpEditDRAINAGES"));
    EXPECT_FALSE(edit->isVisible());

    Click(editor, QStringLiteral("navMasterInsert"));
    EXPECT_TRUE(edit->isVisible());
    // Posted without typing anything, so the level number 1 found below is the one the insert
    // itself supplied.
    Click(editor, QStringLiteral("navMasterPost"));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
    EXPECT_EQ(Count("DRAINAGES WHERE LOCATIONCODE='TLOC' AND DRAINAGELEVEL=1"), 1);
    EXPECT_TRUE(edit->isVisible()) << "a level exists now";
}

TEST_F(SoilEditorsTest, DataModuleRefusalIsShownAndTheDrainageEditorKeepsTheInsert)
{
    // Level 1 is written straight to the database before the editor exists. The editor then starts
    // with a row and has nothing to announce, and the number its insert proposes is already in
    // use.
    Exec("INSERT INTO DRAINAGES (LOCATIONCODE, DRAINAGELEVEL, RSTDRA, DISTDRA, RSTINF, ZDRA, ZSURWAT, "
         "OPTDRAINAGETYPECODE) VALUES ('TLOC', 1, 100, 20, 100, 1.5, 0, 'Channel')");
    Current("LOCATIONS", {"LOCATIONCODE"}, {"TLOC"});
    TfrmScenarioEditor editor(*FDM, DrainageEditor());
    editor.show();
    QTest::qWait(20);
    EXPECT_TRUE(FUI.Messages().isEmpty()) << "the location has a level";

    Click(editor, QStringLiteral("navMasterInsert")); // the new level is 1 again: taken
    Click(editor, QStringLiteral("navMasterPost"));

    EXPECT_EQ(Errors().size(), 1) << FUI.MessageTexts().join('|').toStdString();
    EXPECT_EQ(editor.Master().State(), TDatasetState::dsInsert) << "the insert stays for the user to correct";
    EXPECT_TRUE(Child<QGroupBox>(editor, QStringLiteral("grpEditDRAINAGES"))->isVisible());
    EXPECT_EQ(Count("DRAINAGES WHERE LOCATIONCODE='TLOC'"), 1);
    EXPECT_TRUE(FDM->IsProtected());

    auto *level = Child<QLineEdit>(editor, QStringLiteral("dbedtDRAINAGELEVEL"));
    // Selecting the text first makes the typed 2 replace the proposed 1. Without it the digit
    // would be added to the 1 and another level number would be posted.
    level->selectAll();
    QTest::keyClicks(level, "2");
    Click(editor, QStringLiteral("navMasterPost"));
    // Recorded messages add up over the test, so a count that is still 1 means the second post
    // brought no further error.
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(Count("DRAINAGES WHERE LOCATIONCODE='TLOC'"), 2) << "corrected and saved";
}

TEST_F(SoilEditorsTest, DrainageLevelsOfAPredefinedLocationAreShownReadOnly)
{
    // The read-only checks below mean something only if the template marks this location as
    // locked, so that is asserted first.
    ASSERT_EQ(Scalar("SELECT LOCKED FROM LOCATIONS WHERE LOCATIONCODE='DeBilt'").toString(), "Yes");
    Current("LOCATIONS", {"LOCATIONCODE"}, {"DeBilt"});
    TfrmScenarioEditor editor(*FDM, DrainageEditor());
    editor.show();
    ASSERT_FALSE(editor.Master().IsEmpty()) << "the template's level of De Bilt";
    EXPECT_TRUE(Child<QLineEdit>(editor, QStringLiteral("dbedtRSTDRA"))->isReadOnly());
    EXPECT_FALSE(Child<QComboBox>(editor, QStringLiteral("dbcbxOPTDRAINAGETYPECODE"))->isEnabled());

    // Changes the location under the open editor. The fields have to become editable for the new
    // row, not keep the state they were given for De Bilt.
    Current("LOCATIONS", {"LOCATIONCODE"}, {"TLOC"});
    Click(editor, QStringLiteral("navMasterInsert"));
    EXPECT_FALSE(Child<QLineEdit>(editor, QStringLiteral("dbedtRSTDRA"))->isReadOnly()) << "an own location";
}

TEST_F(SoilEditorsTest, LockedProfileCopiesUnlockedWithItsHorizonsAndThreeTortuosityRows)
{
    // Values of their own, so the copied rows are told from the ones a new profile gets.
    Exec("UPDATE SOILTORTMILLQUIRK SET EXPDIFLIQMILNOM=2.5 WHERE SOILPROFILECODE='Cork'");
    Exec("UPDATE SOILTORTCURRIE SET COFDIFGASCUR=2.25 WHERE SOILPROFILECODE='Cork'");
    Exec("UPDATE SOILTORTTROEH SET COFDIFGASTRO=0.75 WHERE SOILPROFILECODE='Cork'");
    // Cork is a locked profile of the template, which makes it possible to see both the read-only
    // original and the editable copy in one editor.
    auto editor = Open(SoilProfilesEditor(), QStringLiteral("Cork"));
    EXPECT_TRUE(Child<QLineEdit>(*editor, QStringLiteral("dbedtNAME"))->isReadOnly()) << "predefined";

    Click(*editor, QStringLiteral("btnCopy"));

    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
    EXPECT_EQ(Scalar("SELECT LOCKED FROM SOILPROFILES WHERE SOILPROFILECODE='copy_Cork'").toString(), "No");
    EXPECT_EQ(Scalar("SELECT NAME FROM SOILPROFILES WHERE SOILPROFILECODE='copy_Cork'").toString(),
              "copy_Brown earth, loam");
    EXPECT_EQ(Count("SOILPROFILESXSOILBUILDINGBLOCKS WHERE SOILPROFILECODE='copy_Cork'"), 4);
    // Weighting by sequence number shows that each thickness stayed with its horizon. With
    // thicknesses 10 and 20 for horizons 1 and 2 the sum is 10*1 + 20*2 = 50; swapped it is 20*1 +
    // 10*2 = 40, while a plain sum gives 30 both times.
    EXPECT_EQ(Scalar("SELECT SUM(THICKNESS * HORIZONSEQNO) FROM SOILPROFILESXSOILBUILDINGBLOCKS "
                     "WHERE SOILPROFILECODE='copy_Cork'")
                  .toDouble(),
              Scalar("SELECT SUM(THICKNESS * HORIZONSEQNO) FROM SOILPROFILESXSOILBUILDINGBLOCKS "
                     "WHERE SOILPROFILECODE='Cork'")
                  .toDouble());
    // Each tortuosity table is counted twice: with the changed value, to show that the row was
    // copied, and without it, to show that no second row with a new profile's values stands beside
    // it.
    EXPECT_EQ(Count("SOILTORTMILLQUIRK WHERE SOILPROFILECODE='copy_Cork' AND EXPDIFLIQMILNOM=2.5"), 1);
    EXPECT_EQ(Count("SOILTORTMILLQUIRK WHERE SOILPROFILECODE='copy_Cork'"), 1);
    EXPECT_EQ(Count("SOILTORTCURRIE WHERE SOILPROFILECODE='copy_Cork' AND COFDIFGASCUR=2.25"), 1);
    EXPECT_EQ(Count("SOILTORTCURRIE WHERE SOILPROFILECODE='copy_Cork'"), 1);
    EXPECT_EQ(Count("SOILTORTTROEH WHERE SOILPROFILECODE='copy_Cork' AND COFDIFGASTRO=0.75"), 1);
    EXPECT_EQ(Count("SOILTORTTROEH WHERE SOILPROFILECODE='copy_Cork'"), 1);

    // After copying, the editor has to stand on the new profile, otherwise the user would go on
    // looking at the locked one.
    EXPECT_EQ(editor->Master().AsString("SOILPROFILECODE"), "copy_Cork");
    EXPECT_FALSE(Child<QLineEdit>(*editor, QStringLiteral("dbedtNAME"))->isReadOnly())
        << "the copy is editable";
    EXPECT_EQ(FDM->Table("SOILPROFILESXSOILBUILDINGBLOCKS").RecordCount(), 4)
        << "the grid shows its horizons";
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(SoilEditorsTest, HorizonsAndDepthEffectHideWithTheNoteWhileTheProfileIsEdited)
{
    auto editor = Open(SoilProfilesEditor(), QStringLiteral("TPROF"));
    EXPECT_EQ(editor->windowTitle().section(" - ", 1), "Soil Profiles");
    EXPECT_EQ(editor->property("helpContext").toInt(), 320);
    auto *horizons = Child<QWidget>(*editor, QStringLiteral("pnlSOILPROFILESXSOILBUILDINGBLOCKS"));
    auto *depthEffect = Child<QWidget>(*editor, QStringLiteral("pnlDEPTHDEPENDENTSUBSTPROPERTIES"));
    auto *note = Child<QLabel>(*editor, QStringLiteral("lblDetailsNote"));
    auto *edit = Child<QPushButton>(*editor, QStringLiteral("btnEditDepthEffect"));
    // isVisible() is true only if the parents are shown too, so these checks depend on Open having
    // shown the editor.
    EXPECT_TRUE(horizons->isVisible());
    EXPECT_TRUE(depthEffect->isVisible());
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(edit->isEnabled()) << "the profile has horizons, no factors yet";
    EXPECT_FALSE(Child<QWidget>(*editor, QStringLiteral("navDEPTHDEPENDENTSUBSTPROPERTIES"))->isVisible())
        << "the factors are edited in their own window";

    // One typed character is enough to put the master into edit state, and the details have to
    // give way to the note from then on, not just at the post.
    QTest::keyClicks(Child<QLineEdit>(*editor, QStringLiteral("dbedtNAME")), "x");
    EXPECT_TRUE(editor->Master().IsEditing());
    EXPECT_FALSE(horizons->isVisible());
    EXPECT_FALSE(depthEffect->isVisible());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), HorizonNote);

    Click(*editor, QStringLiteral("navMasterPost"));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
    EXPECT_TRUE(horizons->isVisible());
    EXPECT_TRUE(depthEffect->isVisible());
    EXPECT_FALSE(note->isVisible());
    QTest::qWait(350); // the details are read again after the post
    // Three is the number of horizons of TPROF, so the details have come back for the same profile
    // and not merely as an empty grid.
    EXPECT_EQ(FDM->Table("SOILPROFILESXSOILBUILDINGBLOCKS").RecordCount(), 3);
    EXPECT_TRUE(edit->isEnabled());
}

TEST_F(SoilEditorsTest, EditOpensTheDepthDependentPropertiesOfTheCurrentHorizon)
{
    // The row belongs to horizon 2 alone and holds the substance by GUID. The code "MET" expected
    // below is thus not stored in it but has to come from the library.
    Exec("INSERT INTO DEPTHDEPENDENTSUBSTPROPERTIES (SOILPROFILECODE, HORIZONSEQNO, SUBSTANCEGUID, FACZTRA, "
         "FACZSOR) VALUES ('TPROF', 2, '" +
         Guid("MET") + "', 0.5, 0.8)");
    auto editor = Open(SoilProfilesEditor(), QStringLiteral("TPROF"));
    // Moving the horizon table is all the test does here: the depth effect table has to follow as
    // its detail without being opened again.
    ASSERT_TRUE(T("SOILPROFILESXSOILBUILDINGBLOCKS").Locate("HORIZONSEQNO", 2));
    EXPECT_EQ(T("DEPTHDEPENDENTSUBSTPROPERTIES").RecordCount(), 1) << "the depth effect follows the horizon";
    EXPECT_EQ(T("DEPTHDEPENDENTSUBSTPROPERTIES").AsString("SUBSTANCECODE"), "MET");

    QString title;
    QString opened;
    // A value that no record count can have, so the check at the end also fails if the dialog
    // never opened.
    int rows = -1;
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aProperties) {
        opened = aProperties->objectName();
        // The browse group is found by the start of its title, where the leading space counts. Its
        // full title names the profile and horizon the editor was opened for.
        for (const QGroupBox *group : aProperties->findChildren<QGroupBox *>())
            if (group->title().startsWith(" Browse"))
                title = group->title();
        rows = aProperties->Master().RecordCount();
        aProperties->reject();
    });
    Click(*editor, QStringLiteral("btnEditDepthEffect"));
    EXPECT_EQ(opened, "frmDepthDependentSubstProperties");
    EXPECT_EQ(title, " Browse Depth dependent Substance Properties for SoilCode: TPROF, Horizon no.: 2");
    EXPECT_EQ(rows, 1);
}

TEST_F(SoilEditorsTest, SubstancePickerStoresTheGuidOfThePickedSubstanceAndFollowsTheRow)
{
    // Profile and horizon are made current in the data module and also passed to the editor below.
    // The two have to name the same horizon, here number 1 of TPROF.
    Current("SOILPROFILES", {"SOILPROFILECODE"}, {"TPROF"});
    Current("SOILPROFILESXSOILBUILDINGBLOCKS", {"HORIZONSEQNO"}, {1});
    TfrmScenarioEditor editor(
        *FDM, DepthDependentSubstPropertiesEditor(&TKEMOInterface::GetSingleton(), "TPROF", 1));
    editor.show();
    EXPECT_EQ(editor.property("helpContext").toInt(), 326);
    EXPECT_EQ(editor.windowTitle().section(" - ", 1), "Depth Dependent Substance Properties");
    auto *picker = Child<QComboBox>(editor, QStringLiteral("dbcbxSUBSTANCEGUID"));
    auto *transformation = Child<QLineEdit>(editor, QStringLiteral("dbedtFACZTRA"));
    auto *sorption = Child<QLineEdit>(editor, QStringLiteral("dbedtFACZSOR"));
    EXPECT_FALSE(picker->isEnabled()) << "no rows: read-only";
    EXPECT_TRUE(transformation->isReadOnly());
    EXPECT_TRUE(sorption->isReadOnly());
    // One entry for each substance of the library made in SetUp. The entry is looked up by its
    // GUID, and of its text only the code and the space after it are fixed.
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(picker->findData(Guid("MET"))).left(4), "MET ");

    Click(editor, QStringLiteral("navMasterInsert"));
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_FALSE(transformation->isReadOnly());
    EXPECT_FALSE(sorption->isReadOnly());
    const int met = picker->findData(Guid("MET"));
    picker->setCurrentIndex(met);
    // Qt emits activated() when a user chooses an entry, not when setCurrentIndex() is called, so
    // the signal is sent by hand to stand for the user's pick.
    Q_EMIT picker->activated(met);
    QTest::keyClicks(transformation, "0.5");
    QTest::keyClicks(sorption, "0.7");
    Click(editor, QStringLiteral("navMasterPost"));

    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
    EXPECT_EQ(Scalar("SELECT SUBSTANCEGUID FROM DEPTHDEPENDENTSUBSTPROPERTIES WHERE SOILPROFILECODE='TPROF' "
                     "AND HORIZONSEQNO=1")
                  .toString(),
              Guid("MET"));
    EXPECT_EQ(
        Scalar("SELECT FACZTRA FROM DEPTHDEPENDENTSUBSTPROPERTIES WHERE SOILPROFILECODE='TPROF'").toDouble(),
        0.5);
    EXPECT_EQ(editor.Master().AsString("SUBSTANCECODE"), "MET") << "the grid's code";

    // Added by SQL past the open dataset, which does not know the new row until it is read again;
    // without the refresh below, Locate could not be expected to find it.
    Exec("INSERT INTO DEPTHDEPENDENTSUBSTPROPERTIES (SOILPROFILECODE, HORIZONSEQNO, SUBSTANCEGUID, FACZTRA, "
         "FACZSOR) VALUES ('TPROF', 1, '" +
         Guid("PAR") + "', 0.9, 0.9)");
    FDM->OpenOrRefresh(editor.Master());
    // Both rows are visited, so a picker that stayed on one substance would fail on the other.
    for (const char *code : {"PAR", "MET"}) {
        ASSERT_TRUE(editor.Master().Locate("SUBSTANCEGUID", Guid(code)));
        EXPECT_EQ(picker->currentData().toString(), Guid(code)) << "the picker follows the row " << code;
    }
}

TEST_F(SoilEditorsTest, SoilProfileButtonOfTheLocationPostsItAndOpensTheEditorOnItsProfile)
{
    auto editor = Open(LocationsEditor(), QStringLiteral("TLOC"));
    // The text is typed behind the existing name, which gives the "Test location edited" looked
    // for in the database further down.
    QTest::keyClicks(Child<QLineEdit>(*editor, QStringLiteral("dbedtNAME")), " edited");
    ASSERT_TRUE(editor->Master().IsEditing());

    QString opened;
    QString profile;
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aProfiles) {
        opened = aProfiles->objectName();
        profile = aProfiles->Master().AsString("SOILPROFILECODE");
        aProfiles->reject();
    });
    Click(*editor, QStringLiteral("btnSOILPROFILECODE"));
    EXPECT_EQ(opened, "frmSoilProfiles");
    EXPECT_EQ(profile, "TPROF");
    // The test never presses the post button of the location, so finding the new name in the
    // database shows that opening the profiles saved it.
    EXPECT_EQ(Scalar("SELECT NAME FROM LOCATIONS WHERE LOCATIONCODE='TLOC'").toString(),
              "Test location edited");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

// The way a user gets there: Edit, "Locations...", then the location editor's buttons.
class SoilEditorsFromMainWindowTest : public MainWindowTest
{
};

TEST_F(SoilEditorsFromMainWindowTest, LocationEditorOpensTheSoilProfileAndTheDrainageLevelsOfItsLocation)
{
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"))}); // the editors need a run
    TfrmMain &window = StartWindow();
    auto *locations = window.findChild<QAction *>(QStringLiteral("mnuEditLocations"));
    ASSERT_TRUE(locations->isEnabled());
    QString profile;
    // Starts at -1 and is set in the innermost handler. If the drainage button were disabled at De
    // Bilt, its click would do nothing and the check at the end would fail.
    int levels = -1;
    bool drainageDisabledAtCork = false;
    // Runs while trigger() below is still waiting for the location editor. Each inner handler is
    // registered just before the click that opens its dialog, and what it finds is kept in outer
    // variables to be checked after everything has closed.
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aLocations) {
        ASSERT_TRUE(aLocations->Master().Locate("LOCATIONCODE", "Cork"));
        WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aProfiles) {
            profile = aProfiles->Master().AsString("SOILPROFILECODE");
            aProfiles->reject();
        });
        Child<QPushButton>(*aLocations, QStringLiteral("btnSOILPROFILECODE"))->click();

        auto *drainage = Child<QPushButton>(*aLocations, QStringLiteral("btnDrainageLevels"));
        // Noted while the editor still stands on Cork, because the next step moves it to De Bilt,
        // where the same button has to be enabled.
        drainageDisabledAtCork = !drainage->isEnabled();
        ASSERT_TRUE(aLocations->Master().Locate("LOCATIONCODE", "DeBilt"));
        WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aDrainage) {
            levels = aDrainage->Master().RecordCount();
            EXPECT_EQ(aDrainage->Master().AsString("LOCATIONCODE"), "DeBilt");
            aDrainage->reject();
        });
        drainage->click();
        aLocations->reject();
    });
    locations->trigger();
    EXPECT_EQ(profile, "Cork");
    EXPECT_TRUE(drainageDisabledAtCork) << "Cork calculates no lateral drainage";
    EXPECT_EQ(levels, 1) << "De Bilt's level of the template";
}

TEST_F(SoilEditorsFromMainWindowTest, DotsButtonsOpenTheViewsOnTheEntriesOfTheLocationAndTheHorizon)
{
    InsertRuns({RunRow(1, 1, QStringLiteral("NotAvailable"))});
    TfrmMain &window = StartWindow();
    QStringList opened;
    // Notes a dialog as object name, colon and what it shows, such as "frmMeteoStations:DeBilt",
    // and closes it so that the click that opened it can return.
    const auto record = [&opened](QDialog *aDialog, const QString &aShown) {
        opened << aDialog->objectName() + QLatin1Char(':') + aShown;
        aDialog->reject();
    };
    // The cast is unchecked, so this may be used just for dialogs that are scenario editors, as
    // the station and building block views are here.
    const auto current = [](QDialog *aDialog, const char *aColumn) {
        return static_cast<TfrmScenarioEditor *>(aDialog)->Master().AsString(QLatin1String(aColumn));
    };
    // Used for the views with tabs. If a dialog has no tab widget the result is empty, and the
    // entry then differs from the expected one instead of the test crashing.
    const auto pageOf = [](QDialog *aDialog) {
        auto *pages = aDialog->findChild<QTabWidget *>();
        return pages ? QString::number(pages->currentIndex()) : QString();
    };
    WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aLocations) {
        ASSERT_TRUE(aLocations->Master().Locate("LOCATIONCODE", "DeBilt"));
        WhenModal<QDialog>(
            [&](QDialog *aStations) { record(aStations, current(aStations, "METEOSTATIONCODE")); });
        Child<QPushButton>(*aLocations, QStringLiteral("btnMETEOSTATIONCODE"))->click();
        WhenModal<QDialog>([&](QDialog *aBoundaries) { record(aBoundaries, pageOf(aBoundaries)); });
        Child<QPushButton>(*aLocations, QStringLiteral("btnLBONAMECODE"))->click();

        WhenModal<TfrmScenarioEditor>([&](TfrmScenarioEditor *aProfiles) {
            // The building block button goes by the current horizon, so the row is set in the
            // window's own data module. Number 2 has to agree with the horizon in the query below.
            TTableDataset &horizons = window.DataModule()->Table("SOILPROFILESXSOILBUILDINGBLOCKS");
            ASSERT_TRUE(horizons.Locate("HORIZONSEQNO", 2));
            WhenModal<QDialog>(
                [&](QDialog *aBlocks) { record(aBlocks, current(aBlocks, "SOILBUILDINGBLOCKCODE")); });
            Child<QPushButton>(*aProfiles, QStringLiteral("btnSOILBUILDINGBLOCKCODE"))->click();
            WhenModal<QDialog>([&](QDialog *aTortuosity) { record(aTortuosity, pageOf(aTortuosity)); });
            Child<QPushButton>(*aProfiles, QStringLiteral("btnTORTNAMECODE"))->click();
            aProfiles->reject();
        });
        Child<QPushButton>(*aLocations, QStringLiteral("btnSOILPROFILECODE"))->click();
        aLocations->reject();
    });
    window.findChild<QAction *>(QStringLiteral("mnuEditLocations"))->trigger();

    // Reads one column for De Bilt, following the location to its profile and on to horizon 2.
    // aSelect needs the alias of its table: L for the location, P for the profile, H for the
    // horizon.
    const auto ofDeBilt = [this](const char *aSelect) {
        return Value(QLatin1String("SELECT ") + QLatin1String(aSelect) +
                     QLatin1String(
                         " FROM LOCATIONS L JOIN SOILPROFILES P ON P.SOILPROFILECODE=L.SOILPROFILECODE "
                         "JOIN SOILPROFILESXSOILBUILDINGBLOCKS H ON H.SOILPROFILECODE=P.SOILPROFILECODE "
                         "WHERE L.LOCATIONCODE='DeBilt' AND H.HORIZONSEQNO=2"))
            .toString();
    };
    // An empty code would also match a view that shows no entry at all, so it is ruled out before
    // the comparison.
    const QString block = ofDeBilt("H.SOILBUILDINGBLOCKCODE");
    ASSERT_FALSE(block.isEmpty());
    const int boundaryPage = LowerBoundaryPageOf(ofDeBilt("L.LBONAMECODE"));
    const int diffusionPage = TortuosityPageOf(ofDeBilt("P.TORTNAMECODE"));
    // currentIndex() of a tab widget without pages is -1, so a negative expected page could match
    // an empty view; both indexes have to be real ones.
    ASSERT_GE(boundaryPage, 0);
    ASSERT_GE(diffusionPage, 0);
    // Comparing whole lists checks the order and the number of dialogs along with their contents:
    // stations, boundaries, building blocks, tortuosity, each opened once.
    EXPECT_EQ(
        opened,
        (QStringList{"frmMeteoStations:DeBilt", "frmBoundaries:" + QString::number(boundaryPage),
                     "frmSoilBuildingBlocks:" + block, "frmTortuosity:" + QString::number(diffusionPage)}))
        << opened.join('|').toStdString();
    EXPECT_TRUE(FUi.MessageTexts().isEmpty()) << FUi.MessageTexts().join('|').toStdString();
}
