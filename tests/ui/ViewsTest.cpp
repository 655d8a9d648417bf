// The soil-building-block editor, the relative-diffusion view and the
// lower-boundary view on template copies, offscreen: the building-block copy
// and its refusal, the page each view opens on, posting on a page change and
// on closing, the time-series imports refused for predefined rows, and the
// delete question of the groundwater series that the pressure heads do not ask.

#include "ModelFixture.h"

#include "Boundaries.h"
#include "RetentionCurve.h"
#include "RetentionCurveChart.h"
#include "ScenarioEditor.h"
#include "SoilBuildingBlocks.h"
#include "TempDir.h"
#include "Tortuosity.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{

// The tests here put a dataset on a chosen row, open a window or a chart over it, work its widgets
// by object name and compare the result with the database, read back by SQL, and with the messages
// that FUI recorded. The order of steps matters. Changes by SQL come first, then Locate, then the
// window, because a view takes the row that is current when it opens. Answers and files that a
// dialog will ask for are queued before the click that asks.
template <typename T> T *Child(QWidget &aParent, const QString &aName)
{
    // findChild searches the whole tree below aParent, so a field inside a group or on a tab page
    // needs no path.
    auto *child = aParent.findChild<T *>(aName);
    // ASSERT cannot be used in a function that returns a value, so a missing widget is reported
    // here by name and null still goes back to the caller.
    EXPECT_NE(child, nullptr) << aName.toStdString();
    return child;
}

// Gives the caption exactly as stored, including the spaces around titles such as " Zero flux ".
// Expected texts must carry the same spaces.
QString CurrentPage(QTabWidget *aPages)
{
    return aPages->tabText(aPages->currentIndex());
}

} // namespace

// The helpers return void where they use ASSERT. Such a failure ends the helper but not the test
// that called it, so the test goes on with its next step.
class ViewsTest : public ModelTest
{
protected:
    // Makes the row with aCode the current one of aTable. A window built afterwards opens on that
    // row.
    void Locate(const char *aTable, const char *aColumn, const QString &aCode)
    {
        TTableDataset &table = T(aTable);
        // Refreshing comes before the search so that rows just changed by SQL are seen with their
        // new values.
        FDM->OpenOrRefresh(table);
        ASSERT_TRUE(table.Locate(QLatin1String(aColumn), aCode)) << aCode.toStdString();
    }
    // click() on a disabled button does nothing at all. The check on isEnabled turns that silent
    // case into a failure that names the button.
    void Click(QWidget &aWindow, const QString &aButton)
    {
        auto *button = Child<QPushButton>(aWindow, aButton);
        ASSERT_TRUE(button->isEnabled()) << aButton.toStdString();
        button->click();
    }
    // Replaces the text of a field as a user would, key by key, so the field passes through the
    // values in between: "0.9" arrives as "0", "0." and "0.9".
    void Type(QWidget &aWindow, const QString &aEdit, const QString &aText)
    {
        auto *edit = Child<QLineEdit>(aWindow, aEdit);
        // Without the selection the keys would be added to the old text instead of replacing it.
        edit->selectAll();
        QTest::keyClicks(edit, aText);
    }
    // Counts the messages of kind error. Questions and information do not count, so a test may
    // answer a question and still expect 0.
    int Errors() const
    {
        int count = 0;
        for (const TRecordedMessage &message : FUI.Messages())
            count += message.Kind == TMessageKind::mkError;
        return count;
    }
    // Joins the recorded texts with a bar, for the failure output of the checks.
    std::string Messages() const { return FUI.MessageTexts().join(QLatin1Char('|')).toStdString(); }
    // The location's lower-boundary rows made the user's own, so they may be edited and imported into.
    void UnlockLowerBoundaries(const char *aLocation)
    {
        // The lock is lifted on these two parent tables. The series tables, whose names end in TS,
        // are not changed here, although they are what the tests import into and delete from.
        for (const char *table : {"LOCATIONLBOGROUNDWATERS", "LOCATIONLBODIRICHLETS"})
            Exec(QStringLiteral("UPDATE %1 SET LOCKED='No' WHERE LOCATIONCODE='%2'")
                     .arg(QLatin1String(table), QLatin1String(aLocation)));
    }
};

// ---------------------------------------------------------------- soil building blocks

TEST_F(ViewsTest, BuildingBlockCopyIsUnlockedUnderCopyCodeAndASecondCopyIsRefused)
{
    // Cork_H1 is the predefined block that both copies start from.
    Locate("SOILBUILDINGBLOCKS", "SOILBUILDINGBLOCKCODE", "Cork_H1");
    TfrmScenarioEditor editor(*FDM, SoilBuildingBlocksEditor());
    editor.show();
    EXPECT_EQ(editor.Master().AsString("SOILBUILDINGBLOCKCODE"), "Cork_H1") << "opens on the current block";

    Click(editor, QStringLiteral("btnCopy"));

    EXPECT_EQ(Errors(), 0) << Messages();
    // The copy has to differ from its source in the lock, or the user could not edit it.
    EXPECT_EQ(Scalar("SELECT LOCKED FROM SOILBUILDINGBLOCKS WHERE SOILBUILDINGBLOCKCODE='copy_Cork_H1'"),
              "No");
    // Joining the five parameters into one string lets a single comparison cover them. In SQL a
    // null part makes the whole string null, so the check relies on Cork_H1 having all five filled
    // in.
    EXPECT_EQ(
        Scalar("SELECT THETASAT || ' ' || N || ' ' || KSAT || ' ' || L || ' ' || RHO FROM SOILBUILDINGBLOCKS "
               "WHERE SOILBUILDINGBLOCKCODE='copy_Cork_H1'"),
        Scalar("SELECT THETASAT || ' ' || N || ' ' || KSAT || ' ' || L || ' ' || RHO FROM SOILBUILDINGBLOCKS "
               "WHERE SOILBUILDINGBLOCKCODE='Cork_H1'"));
    // After copying, the editor stands on the new row with a writable code field, so the user can
    // rename the copy at once.
    EXPECT_EQ(editor.Master().AsString("SOILBUILDINGBLOCKCODE"), "copy_Cork_H1");
    EXPECT_FALSE(Child<QLineEdit>(editor, QStringLiteral("dbedtSOILBUILDINGBLOCKCODE"))->isReadOnly());

    // The first copy moved the editor to the new row. Without going back, the second click would
    // start from copy_Cork_H1 and not meet the code that is already taken.
    ASSERT_TRUE(editor.Master().Locate("SOILBUILDINGBLOCKCODE", "Cork_H1"));
    Click(editor, QStringLiteral("btnCopy"));

    EXPECT_EQ(Errors(), 1) << Messages();
    // In LIKE an underscore stands for any one character, so this counts codes that begin with
    // "copy" and at least one more character. One row means that the refused copy was not stored
    // under another code either.
    EXPECT_EQ(Count("SOILBUILDINGBLOCKS WHERE SOILBUILDINGBLOCKCODE LIKE 'copy_%'"), 1);
    EXPECT_FALSE(editor.Master().IsEditing()) << "no half-made copy left behind";
    EXPECT_TRUE(editor.isVisible()) << "the editor stays open";
    // The data module has to end up protected after a refusal too, not just after a copy that
    // worked.
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(ViewsTest, BuildingBlockParametersSitInTheirGroups)
{
    Locate("SOILBUILDINGBLOCKS", "SOILBUILDINGBLOCKCODE", "Cork_H1");
    TfrmScenarioEditor editor(*FDM, SoilBuildingBlocksEditor());
    editor.show();
    const QString edit = QStringLiteral(" Edit Soil Building Block ");
    const QString basic = QStringLiteral(" Basic parameters ");
    const QString vanGenuchten = QStringLiteral(" Van Genuchten parameters ");
    // Pairs a column with the title of the group that must hold it. The widget names follow from
    // the column: THETASAT gives dbedtTHETASAT for the field and lblTHETASAT for its label.
    const QList<QPair<QString, QString>> groupOf = {{"SOILBUILDINGBLOCKCODE", edit},
                                                    {"FRASAND", basic},
                                                    {"FRASILT", basic},
                                                    {"FRACLAY", basic},
                                                    {"CNTOM", basic},
                                                    {"PH", basic},
                                                    {"RHO", basic},
                                                    {"THETASAT", vanGenuchten},
                                                    {"THETARES", vanGenuchten},
                                                    {"ALPHA", vanGenuchten},
                                                    {"ALPHAWET", vanGenuchten},
                                                    {"N", vanGenuchten},
                                                    {"KSAT", vanGenuchten},
                                                    {"L", vanGenuchten}};
    for (const auto &[column, title] : groupOf) {
        auto *field = Child<QLineEdit>(editor, QStringLiteral("dbedt") + column);
        ASSERT_NE(field, nullptr);
        // parentWidget is the direct parent, so the cast gives null if another widget lies between
        // the field and its group box. The test therefore demands direct nesting.
        auto *group = qobject_cast<QGroupBox *>(field->parentWidget());
        ASSERT_NE(group, nullptr) << column.toStdString();
        EXPECT_EQ(group->title(), title) << column.toStdString();
        // The label must share the group with its field, or the two would be shown apart.
        EXPECT_EQ(Child<QLabel>(editor, QStringLiteral("lbl") + column)->parentWidget(), group);
    }
    // Goes one level further up from the basic group, reached through one of its fields, to see
    // where that group itself sits.
    auto *basicGroup = Child<QLineEdit>(editor, QStringLiteral("dbedtFRASAND"))->parentWidget();
    EXPECT_EQ(basicGroup->parentWidget()->objectName(), "grpEditSOILBUILDINGBLOCKS")
        << "the parameter groups sit inside the edit group";
}

TEST_F(ViewsTest, BuildingBlockEditorChartFollowsScrollingAndTyping)
{
    // Cork_H2 is unlocked because the test types into it later. Cork_H1 is merely shown and can
    // stay locked.
    Exec("UPDATE SOILBUILDINGBLOCKS SET LOCKED='No' WHERE SOILBUILDINGBLOCKCODE='Cork_H2'");
    Locate("SOILBUILDINGBLOCKS", "SOILBUILDINGBLOCKCODE", "Cork_H1");
    TfrmScenarioEditor editor(*FDM, SoilBuildingBlocksEditor());
    editor.show();
    auto *chart = editor.findChild<TRetentionCurveChart *>();
    ASSERT_NE(chart, nullptr);
    // The first point lies close to saturation and so tells the blocks apart: about 0.497 for
    // Cork_H1 and 0.427 for Cork_H2. They differ by 0.07, well beyond the tolerance of 0.01.
    EXPECT_NEAR(chart->ThetaSeries()->at(0).y(), 0.497, 0.01);
    EXPECT_EQ(Child<QPushButton>(editor, QStringLiteral("btnOK"))->text(), "&Close");
    EXPECT_EQ(editor.property("helpContext").toInt(), 330);

    // Moving the editor's dataset is enough; the chart is not told separately.
    ASSERT_TRUE(editor.Master().Locate("SOILBUILDINGBLOCKCODE", "Cork_H2"));
    EXPECT_NEAR(chart->ThetaSeries()->at(0).y(), 0.427, 0.01);

    // The chart must react while the value is still being typed, before anything is posted. In the
    // usual Van Genuchten form m = 1 - 1/n, so n = 0.9 would give m of about -0.11 and no usable
    // curve.
    Type(editor, QStringLiteral("dbedtN"), QStringLiteral("0.9"));
    EXPECT_EQ(chart->Problem(), "No curve: n (-) must be greater than 1 (now 0.9).");
    // The old curve has to go, or it would seem to belong to the rejected value.
    EXPECT_EQ(chart->ThetaSeries()->count(), 0);
    // With n = 1.5, m is about 0.33, so the curve comes back with its 61 points and the problem
    // text is emptied.
    Type(editor, QStringLiteral("dbedtN"), QStringLiteral("1.5"));
    EXPECT_EQ(chart->Problem(), QString());
    EXPECT_EQ(chart->ThetaSeries()->count(), 61);
    // The bad value was reported in the chart itself and not as an error message.
    EXPECT_EQ(Errors(), 0) << Messages();
}

// ---------------------------------------------------------------- relative diffusion

TEST_F(ViewsTest, TortuosityOpensOnThePageOfTheSelectedModelInAnyCase)
{
    // The codes vary in case, and MillingtonQuirk leads to a page titled Millington, so a code
    // need not equal its page's caption.
    const struct {
        const char *Code;
        const char *Page;
    } cases[] = {
        {"Troeh", "Troeh"},   {"TROEH", "Troeh"},   {"troeh", "Troeh"}, {"MillingtonQuirk", "Millington"},
        {"currie", "Currie"}, {"Currie", "Currie"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        // The code is written by SQL, which puts each spelling in the table exactly as given.
        Exec(QStringLiteral("UPDATE SOILPROFILES SET TORTNAMECODE='%1' WHERE SOILPROFILECODE='Cork'")
                 .arg(QLatin1String(c.Code)));
        Locate("SOILPROFILES", "SOILPROFILECODE", "Cork");
        // A new view is built for each case, because the page is chosen on opening.
        TfrmTortuosity view(*FDM);
        view.show();
        EXPECT_EQ(CurrentPage(view.Pages()), c.Page);
        // The field shows the code as stored, "troeh" included, even though the page is found
        // regardless of case.
        EXPECT_EQ(Child<QLineEdit>(view, QStringLiteral("edtTORTNAMECODE"))->text(), c.Code);
        EXPECT_EQ(view.Pages()->count(), 3) << "the other pages stay reachable";
        // This field is filled in all the cases, also when Millington or Currie is the page in
        // front.
        EXPECT_EQ(Child<QLineEdit>(view, QStringLiteral("dbedtCOFDIFGASTRO"))->text(), "0.5");
    }
}

TEST_F(ViewsTest, TortuosityPageChangeAndClosePostThePendingEdit)
{
    // Unlocks the profile for typing and fixes the model, so that the view opens on Troeh whatever
    // the template says.
    Exec("UPDATE SOILPROFILES SET LOCKED='No', TORTNAMECODE='Troeh' WHERE SOILPROFILECODE='Cork'");
    Locate("SOILPROFILES", "SOILPROFILECODE", "Cork");
    TfrmTortuosity view(*FDM);
    view.show();
    ASSERT_EQ(CurrentPage(view.Pages()), "Troeh");

    Type(view, QStringLiteral("dbedtCOFDIFGASTRO"), QStringLiteral("0.66"));
    // Makes sure that an edit is really pending. Without it the checks after the page change would
    // prove nothing.
    ASSERT_TRUE(T("SOILTORTTROEH").IsEditing());
    // Index 2 is Currie. The jump passes over the page between and still has to post the Troeh
    // edit.
    view.Pages()->setCurrentIndex(2);
    EXPECT_EQ(CurrentPage(view.Pages()), "Currie");
    EXPECT_FALSE(T("SOILTORTTROEH").IsEditing());
    // A cancelled edit would also end the editing state. Reading the value by SQL shows that it
    // was stored.
    EXPECT_DOUBLE_EQ(Scalar("SELECT COFDIFGASTRO FROM SOILTORTTROEH WHERE SOILPROFILECODE='Cork'").toDouble(),
                     0.66);

    // Closing asks, as every editor does, before it saves.
    Type(view, QStringLiteral("dbedtEXPDIFLIQCUR"), QStringLiteral("2.25"));
    // The answer must be waiting before accept() is called, since accept() asks the question.
    FUI.QueueAnswer(mbYes);
    view.accept();
    EXPECT_FALSE(view.isVisible());
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT EXPDIFLIQCUR FROM SOILTORTCURRIE WHERE SOILPROFILECODE='Cork'").toDouble(), 2.25);
    // One question in the whole test means that the page change posted its edit without asking.
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Save the changed information ?"});
    EXPECT_TRUE(FDM->IsProtected());
}

// ---------------------------------------------------------------- lower boundary

TEST_F(ViewsTest, BoundaryViewOpensOnThePageOfTheLocationsLowerBoundary)
{
    // A null code keeps the standard location's own option.
    const struct {
        const char *Location;
        const char *Code;
        // Compared with the tab's caption, outer spaces included.
        const char *Page;
        // The text of the edtLBONAME field, which can be longer than the caption: "Sine function"
        // on the tab stands for "Sine function of the lower boundary flux".
        const char *Description;
    } cases[] = {
        {"Cork", nullptr, "Time dependent groundwater level", "Time dependent groundwater level"},
        {"Uppsala", nullptr, " Free drainage ", "Free drainage"},
        {"Graz", nullptr, "Sine function", "Sine function of the lower boundary flux"},
        {"Szeged", nullptr, "Flux boundary condition", "Flux as a function of the groundwater level"},
        {"Rennes", "cauchy", "Cauchy", "Cauchy: head of the aquifer and resistance of the aquitard"},
        {"Rennes", "DIRICHLET", "Pressure head lower boundary conditions",
         "Pressure head at the lower boundary"},
        {"Rennes", "Lysimeter", " Lysimeter ", "Lysimeter (seepage face)"},
        {"Rennes", "zeroflux", " Zero flux ", "Zero flux"},
    };
    // The eight cases lead to eight different pages, so each page is once the one in front. The
    // Rennes cases overwrite the same location's code one after another.
    for (const auto &c : cases) {
        // A null Code is replaced by an empty text here, because adding a null pointer to a
        // std::string is undefined.
        SCOPED_TRACE(std::string(c.Location) + " " + (c.Code ? c.Code : ""));
        if (c.Code)
            Exec(QStringLiteral("UPDATE LOCATIONS SET LBONAMECODE='%1' WHERE LOCATIONCODE='%2'")
                     .arg(QLatin1String(c.Code), QLatin1String(c.Location)));
        Locate("LOCATIONS", "LOCATIONCODE", QLatin1String(c.Location));
        TfrmBoundaries view(*FDM);
        view.show();
        EXPECT_EQ(CurrentPage(view.Pages()), c.Page);
        EXPECT_EQ(Child<QLineEdit>(view, QStringLiteral("edtLBONAME"))->text(), c.Description);
        EXPECT_EQ(view.Pages()->count(), 8) << "every page stays reachable";
    }
}

TEST_F(ViewsTest, ZeroFluxInLowerCaseOpensOnZeroFluxWithOnlyItsText)
{
    Exec("UPDATE LOCATIONS SET LBONAMECODE='zeroflux' WHERE LOCATIONCODE='Cork'");
    Locate("LOCATIONS", "LOCATIONCODE", "Cork");
    TfrmBoundaries view(*FDM);
    view.show();
    QWidget *page = view.Pages()->currentWidget();
    EXPECT_EQ(CurrentPage(view.Pages()), " Zero flux ");
    // findChildren also looks below the direct children, so a count of 1 rules out any nested
    // widget besides the label.
    const QList<QWidget *> content = page->findChildren<QWidget *>();
    ASSERT_EQ(content.size(), 1);
    auto *text = qobject_cast<QLabel *>(content.first());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "No additional inputs required.");
}

TEST_F(ViewsTest, ImportIntoAPredefinedLowerBoundaryIsRefused)
{
    Locate("LOCATIONS", "LOCATIONCODE", "Cork");
    // The counts are taken before the view opens and compared at the end, so the test does not
    // depend on how many rows the template holds.
    const int levels = Count("LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE='Cork'");
    const int heads = Count("LOCATIONLBODIRICHLETTS WHERE LOCATIONCODE='Cork'");
    TfrmBoundaries view(*FDM);
    view.show();
    for (const char *button : {"btnImportLOCATIONLBOGROUNDWATERTS", "btnImportLOCATIONLBODIRICHLETTS"}) {
        SCOPED_TRACE(button);
        // Emptying the record lets the second button be judged by its own message alone.
        FUI.Clear();
        // The button can be clicked although the row is predefined; the refusal comes as a
        // message. A page need not be in front for click() to work.
        Click(view, QLatin1String(button));
        EXPECT_EQ(FUI.MessageTexts(), QStringList{"Data cannot be imported for a predefined record"});
        // The refusal has to come before the file is asked for, so that the user does not pick one
        // in vain.
        EXPECT_TRUE(FUI.FileRequests().isEmpty());
    }
    EXPECT_EQ(Count("LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE='Cork'"), levels);
    EXPECT_EQ(Count("LOCATIONLBODIRICHLETTS WHERE LOCATIONCODE='Cork'"), heads);
}

TEST_F(ViewsTest, ImportReplacesTheSeriesOfTheUsersOwnLocation)
{
    UnlockLowerBoundaries("Cork");
    Locate("LOCATIONS", "LOCATIONCODE", "Cork");
    TTempDir dir;
    // The file has three lines, but the one starting with an asterisk is not a record, which
    // leaves the 2 that the message reports.
    const QString file =
        dir.WriteFile(QStringLiteral("levels.txt"), "* levels\r\n5 2 2002 -100\r\n6 2 2002 -110\r\n");
    TfrmBoundaries view(*FDM);
    view.show();
    for (const char *series : {"LOCATIONLBOGROUNDWATERTS", "LOCATIONLBODIRICHLETTS"}) {
        SCOPED_TRACE(series);
        // Importing asks before it replaces the series. Both the answer and the file have to be
        // queued for each round.
        FUI.QueueAnswer(mbYes);
        FUI.QueueFile(file);
        Click(view, QStringLiteral("btnImport") + QLatin1String(series));
        // Looks at the last message alone, as the question before it is recorded too.
        EXPECT_EQ(FUI.MessageTexts().last(), "Imported: 2 record(s)");
        // Exactly 2 rows means that the old series was replaced; had the rows been added, the old
        // ones would count as well.
        EXPECT_EQ(Count(QLatin1String(series) + QStringLiteral(" WHERE LOCATIONCODE='Cork'")), 2);
        EXPECT_EQ(T(series).RecordCount(), 2) << "the grid shows the new series";
    }
    EXPECT_EQ(Errors(), 0) << Messages();
}

TEST_F(ViewsTest, GroundwaterDeleteAsksFirstAndPressureHeadDeleteDoesNot)
{
    UnlockLowerBoundaries("Cork");
    Locate("LOCATIONS", "LOCATIONCODE", "Cork");
    const int levels = Count("LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE='Cork'");
    const int heads = Count("LOCATIONLBODIRICHLETTS WHERE LOCATIONCODE='Cork'");
    TfrmBoundaries view(*FDM);
    view.show();

    // The refusal is tried first, so the same row is still there for the delete that follows.
    FUI.QueueAnswer(mbNo);
    Click(view, QStringLiteral("navLOCATIONLBOGROUNDWATERTSDelete"));
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Delete record ?"});
    EXPECT_EQ(Count("LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE='Cork'"), levels);
    FUI.QueueAnswer(mbYes);
    Click(view, QStringLiteral("navLOCATIONLBOGROUNDWATERTSDelete"));
    // One row less than at the start, so No deleted nothing and Yes deleted a single row.
    EXPECT_EQ(Count("LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE='Cork'"), levels - 1);

    // The groundwater questions are dropped here, or the check for an empty record below would
    // fail because of them.
    FUI.Clear();
    view.Pages()->setCurrentIndex(4);
    Click(view, QStringLiteral("navLOCATIONLBODIRICHLETTSDelete"));
    // No answer was queued for this delete. A question would show up here among the messages.
    EXPECT_TRUE(FUI.MessageTexts().isEmpty()) << Messages();
    EXPECT_EQ(Count("LOCATIONLBODIRICHLETTS WHERE LOCATIONCODE='Cork'"), heads - 1);
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(ViewsTest, BoundaryPageWithARefusedPostStaysInFront)
{
    UnlockLowerBoundaries("Cork");
    Locate("LOCATIONS", "LOCATIONCODE", "Cork");
    TfrmBoundaries view(*FDM);
    view.show();
    ASSERT_EQ(view.Pages()->currentIndex(), 0);
    TTableDataset &levels = T("LOCATIONLBOGROUNDWATERTS");
    // The date has to be read before Insert, which moves the dataset to a new row. Typing it there
    // gives the location a second row for the same date, which is refused.
    const QString taken = levels.Value("MDATE").toDate().toString("dd/MM/yyyy");
    auto *post = Child<QPushButton>(view, QStringLiteral("navLOCATIONLBOGROUNDWATERTSPost"));
    // Post is enabled just while a row is being edited: off at first and on after Insert.
    EXPECT_FALSE(post->isEnabled()) << "nothing to post yet";
    Click(view, QStringLiteral("navLOCATIONLBOGROUNDWATERTSInsert"));
    EXPECT_TRUE(post->isEnabled());
    Type(view, QStringLiteral("dbedtMDATE"), taken);
    Type(view, QStringLiteral("dbedtGRWLEV"), QStringLiteral("-120"));

    // Changing the page tries to post the new row. The post fails, so the view has to return to
    // page 0.
    view.Pages()->setCurrentIndex(1);

    EXPECT_EQ(Errors(), 1) << Messages();
    EXPECT_EQ(view.Pages()->currentIndex(), 0) << "the page with the refused row stays";
    // The row stays in editing, so the user can correct the date without typing the level again.
    EXPECT_TRUE(levels.IsEditing());
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(ViewsTest, DayOfTheFluxMaximumIsChosenFromTheDaysAndStoredAsText)
{
    Exec("UPDATE LOCATIONLBOFLUXSINES SET LOCKED='No' WHERE LOCATIONCODE='Graz'");
    Locate("LOCATIONS", "LOCATIONCODE", "Graz");
    TfrmBoundaries view(*FDM);
    view.show();
    ASSERT_EQ(CurrentPage(view.Pages()), "Sine function");
    auto *day = Child<QComboBox>(view, QStringLiteral("dbcbxDATEINYRFLVLIQLBOMAX"));
    // The list has 365 days, so there is no 29 February.
    EXPECT_EQ(day->count(), 365);
    EXPECT_EQ(day->currentText(),
              Scalar("SELECT DATEINYRFLVLIQLBOMAX FROM LOCATIONLBOFLUXSINES WHERE LOCATIONCODE='Graz'"));

    const int march15 = day->findText(QStringLiteral("15 Mar"));
    // Indexes count from 0: 31 days of January, 28 of February and 14 of March come before 15
    // March, which gives 73.
    ASSERT_EQ(march15, 31 + 28 + 14);
    day->setCurrentIndex(march15);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user. The signal
    // is sent by hand so that the choice reaches the dataset.
    Q_EMIT day->activated(march15);
    EXPECT_TRUE(T("LOCATIONLBOFLUXSINES").IsEditing());
    view.Pages()->setCurrentIndex(0); // leaving the page saves it

    EXPECT_EQ(Scalar("SELECT DATEINYRFLVLIQLBOMAX FROM LOCATIONLBOFLUXSINES WHERE LOCATIONCODE='Graz'"),
              "15 Mar");
    EXPECT_EQ(Errors(), 0) << Messages();
}

// ---------------------------------------------------------------- retention curve chart

TEST_F(ViewsTest, RetentionChartFollowsTheCurrentBlockAndSaysWhyItDrawsNothing)
{
    // An unlocked block with known values, so the expected curve does not depend on the template.
    Exec("INSERT INTO SOILBUILDINGBLOCKS (SOILBUILDINGBLOCKCODE, THETASAT, THETARES, ALPHA, N, KSAT, L, "
         "LOCKED) "
         "VALUES ('OWN', 0.4, 0.05, 0.02, 1.4, 0.5, 0.5, 'No')");
    Locate("SOILBUILDINGBLOCKS", "SOILBUILDINGBLOCKCODE", "Cork_H1");
    TTableDataset &blocks = T("SOILBUILDINGBLOCKS");
    // The chart is tied to the dataset directly, without an editor around it.
    TRetentionCurveChart chart(blocks);
    EXPECT_EQ(chart.Problem(), QString());
    ASSERT_EQ(chart.ThetaSeries()->count(), 61);
    // The first point must be exactly the curve's value at 1, calculated from the same row. The
    // looser check below guards against both sides being wrong together.
    EXPECT_DOUBLE_EQ(chart.ThetaSeries()->at(0).y(), TRetentionCurve(VanGenuchtenOfRow(blocks)).Theta(1));
    EXPECT_NEAR(chart.ThetaSeries()->at(0).y(), 0.497, 0.01);

    ASSERT_TRUE(blocks.Locate("SOILBUILDINGBLOCKCODE", "OWN"));
    EXPECT_NEAR(chart.ThetaSeries()->at(0).y(), 0.4, 0.01) << "follows scrolling";
    EXPECT_DOUBLE_EQ(chart.ConductivitySeries()->at(0).y(),
                     TRetentionCurve(VanGenuchtenOfRow(blocks)).Conductivity(1));

    // The dataset must be in editing before a value can be set. Nothing is posted; the chart
    // follows the changed fields of the current row.
    blocks.Edit();
    blocks.SetValue("N", 0.9);
    EXPECT_EQ(chart.Problem(), "No curve: n (-) must be greater than 1 (now 0.9).");
    EXPECT_EQ(chart.ThetaSeries()->count(), 0);
    // Both curves are emptied, not just the water content.
    EXPECT_EQ(chart.ConductivitySeries()->count(), 0);
    blocks.SetValue("N", 1.6);
    EXPECT_EQ(chart.Problem(), QString());
    EXPECT_EQ(chart.ThetaSeries()->count(), 61);
    // An empty QVariant clears the field. A missing value asks for input, while one out of range,
    // such as n = 0.9, is answered with the limit.
    blocks.SetValue("ALPHA", QVariant());
    EXPECT_EQ(chart.Problem(), "No curve: enter Alpha dry (cm-1).");
    // Drops the edits, so the row keeps n = 1.4 and the dataset is not left in editing.
    blocks.Cancel();
}
