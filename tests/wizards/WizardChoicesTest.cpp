// What the groundwater wizard's pages offer and store between uses, and the
// decisions of the main window's "Wizard" button.

#include "WizardFixture.h"

#include "DualListMoves.h"
#include "GroundwaterWizardChoices.h"
#include "KEMOInterface.h"
#include "WizardChoice.h"

#include <QSet>

namespace
{

// Gives these tests a suite name of their own and adds no set-up: before each test
// WizardTest::SetUp prepares the template copy and the substances GOOD and BAD.
class WizardChoicesTest : public WizardTest
{
};

} // namespace

TEST_F(WizardChoicesTest, CropsAreOfferedAndStoredByTheirMark)
{
    // A mark of -1 keeps a crop out of both lists, whereas 0 means available and 1 selected.
    Exec("UPDATE CROPS SET WIZARDSELECTED = -1 WHERE CROPCODE = 'Vines'");
    const QString vines = NameOf("CROPS", "CROPCODE", "Vines");
    const QString maize = NameOf("CROPS", "CROPCODE", "Maize");
    const QString grass = NameOf("CROPS", "CROPCODE", "Grass");
    const int crops = Count("CROPS");

    TWizardListEntries entries = WizardCropEntries(*FDM);
    EXPECT_TRUE(entries.Selected.isEmpty());
    // Only Vines is missing, so this also requires that the template itself marks no crop as
    // selected or never offered.
    EXPECT_EQ(entries.Available.size(), crops - 1);
    EXPECT_FALSE(entries.Available.contains(vines));

    StoreSelectedCrops(*FDM, {grass, maize});
    entries = WizardCropEntries(*FDM);
    // Compared as sets because the order in which the selected names come back is not part of the
    // expectation.
    EXPECT_EQ(QSet<QString>(entries.Selected.begin(), entries.Selected.end()), (QSet<QString>{grass, maize}));
    // Three fewer than the table holds: grass and maize are now in the selected list, and Vines is
    // in neither.
    EXPECT_EQ(entries.Available.size(), crops - 3);
    EXPECT_FALSE(entries.Available.contains(vines) || entries.Selected.contains(vines));

    // Storing another selection releases the earlier one; the never-offered crop keeps its mark throughout.
    StoreSelectedCrops(*FDM, {maize});
    EXPECT_EQ(WizardCropEntries(*FDM).Selected, QStringList{maize});
    EXPECT_EQ(Scalar("SELECT WIZARDSELECTED FROM CROPS WHERE CROPCODE = 'Vines'").toInt(), -1);
    EXPECT_EQ(Scalar("SELECT WIZARDSELECTED FROM CROPS WHERE CROPCODE = 'Grass'").toInt(), 0);
}

TEST_F(WizardChoicesTest, ANeverOfferedLocationIsOfferedAgainOnceTheLocationsWereStored)
{
    Exec("UPDATE LOCATIONS SET WIZARDSELECTED = -1 WHERE LOCATIONCODE = 'Graz'");
    const QString graz = NameOf("LOCATIONS", "LOCATIONCODE", "Graz");
    const int standard = Count("LOCATIONS WHERE LOCATIONTYPE = 'TRAXO'");
    // Without a location of another type, the size check below could not show that such locations
    // are left out.
    ASSERT_GT(Count("LOCATIONS WHERE LOCATIONTYPE <> 'TRAXO'"), 0);

    TWizardListEntries entries = WizardLocationEntries(*FDM);
    EXPECT_EQ(entries.Available.size(), standard - 1) << "only standard locations, Graz not among them";
    EXPECT_FALSE(entries.Available.contains(graz));

    // Storing locations treats -1 differently from storing crops: Graz is not in the stored
    // selection, yet it loses its -1 and becomes available, while Vines keeps its mark in the crop
    // test.
    StoreSelectedLocations(*FDM, {NameOf("LOCATIONS", "LOCATIONCODE", "Cork")});
    entries = WizardLocationEntries(*FDM);
    EXPECT_TRUE(entries.Available.contains(graz));
    EXPECT_EQ(entries.Selected, QStringList{NameOf("LOCATIONS", "LOCATIONCODE", "Cork")});
}

TEST_F(WizardChoicesTest, AnUnknownMarkIsAnInternalError)
{
    // Marks other than -1, 0 and 1 make the reading functions throw instead of sorting the entry
    // into a list. Each function has its own identifier in the message, which tells which list was
    // being read.
    Exec("UPDATE CROPS SET WIZARDSELECTED = 2 WHERE CROPCODE = 'Maize'");
    Exec("UPDATE LOCATIONS SET WIZARDSELECTED = 7 WHERE LOCATIONCODE = 'Cork'");
    EXPECT_TRUE(ThrowsWithMessage([&] { WizardCropEntries(*FDM); },
                                  "Internal error 3E3CE9F3-6EC4-4366-B878-494DE12C431F"));
    EXPECT_TRUE(ThrowsWithMessage([&] { WizardLocationEntries(*FDM); },
                                  "Internal error A5163B09-BE54-47F6-A879-E0A0BC17F53A"));
}

TEST_F(WizardChoicesTest, NamesWithQuotesAreStoredAsWritten)
{
    // The doubled apostrophe is SQL escaping for this statement only; the stored name has one.
    // StoreSelectedCrops then gets the name unescaped, so it has to treat it as a value: pasted
    // into a statement, the apostrophe would end the literal early.
    Exec("UPDATE CROPS SET NAME = 'Farmer''s maize; DELETE FROM RUNS' WHERE CROPCODE = 'Maize'");
    StoreSelectedCrops(*FDM, {"Farmer's maize; DELETE FROM RUNS"});
    EXPECT_EQ(Scalar("SELECT WIZARDSELECTED FROM CROPS WHERE CROPCODE = 'Maize'").toInt(), 1);
    EXPECT_EQ(WizardCropEntries(*FDM).Selected, QStringList{"Farmer's maize; DELETE FROM RUNS"});
}

TEST_F(WizardChoicesTest, SchemesIntervalsAndTheStoredChoices)
{
    const QStringList schemes = WizardApplicationSchemes(*FDM);
    // The scheme with code NO, in upper or lower case, is not offered.
    EXPECT_EQ(schemes.size(), Count("APPLICATIONSCHEMES WHERE UPPER(APPLICATIONSCHEMECODE) <> 'NO'"));
    // Read from the table so that the test does not depend on the wording; the lookup then has to
    // lead from the description back to the code.
    const QString description =
        Scalar("SELECT DESCRIPTION FROM APPLICATIONSCHEMES WHERE APPLICATIONSCHEMECODE = 'CROP_EMG30'")
            .toString();
    EXPECT_EQ(ApplicationSchemeCodeOf(*FDM, description), "CROP_EMG30");
    // An unknown description throws rather than giving an empty code that could be stored by
    // mistake.
    EXPECT_THROW(ApplicationSchemeCodeOf(*FDM, "no such scheme"), EAssertionFailed);
    EXPECT_EQ(WizardRepeatIntervals(*FDM), (QStringList{"1", "2", "3"}));

    StoreSubstanceGUID(*FDM, GuidOf("BAD"));
    StoreRepeatInterval(*FDM, "3");
    EXPECT_EQ(StoredSubstanceGUID(*FDM), GuidOf("BAD"));
    EXPECT_EQ(StoredRepeatInterval(*FDM), "3");
    // Each choice sits in a table that still has exactly one row after storing.
    EXPECT_EQ(Count("TRAXOSUBSTANCE"), 1);
    EXPECT_EQ(Count("TRAXOOPTDELTIMEVT"), 1);
}

TEST_F(WizardChoicesTest, SubstancesAreListedWithTheirCompleteness)
{
    const QList<TWizardSubstance> substances = WizardSubstances(TKEMOInterface::GetSingleton());
    QStringList texts;
    for (const TWizardSubstance &substance : substances)
        texts << substance.Text;
    // Sorted because the order of the library's list is not part of the expectation.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"BAD INCOMPLETE (Name of BAD)", "GOOD (Name of GOOD)"}));
    const int bad = WizardSubstanceIndex(substances, GuidOf("BAD"));
    EXPECT_EQ(substances.at(bad).Text, "BAD INCOMPLETE (Name of BAD)");
    // An unknown GUID falls back to the first entry, but an empty list gives -1, so a caller must
    // rule out -1 before using the result as an index.
    EXPECT_EQ(WizardSubstanceIndex(substances, "{not there}"), 0);
    EXPECT_EQ(WizardSubstanceIndex({}, GuidOf("BAD")), -1);
}

TEST_F(WizardChoicesTest, ExtendedCharactersAreDroppedFromAName)
{
    // The two characters beyond ASCII vanish without a replacement while the space stays, which
    // gives "Projt 1". The tilde, the last printable ASCII character, is kept.
    EXPECT_EQ(WithoutExtendedCharacters(QString::fromUtf8("Proj\u00e9t \u20ac1")), "Projt 1");
    EXPECT_EQ(WithoutExtendedCharacters("plain ~ text"), "plain ~ text");
}

TEST(WizardButtonTest, TheChoiceStartsAWizardOnlyAfterOK)
{
    // Without OK the choice does not count. With OK, 0 and 1 pick a wizard, and -1, nothing
    // chosen, starts none.
    const struct {
        bool Accepted;
        int Choice;
        TWizardChoice Expected;
    } cases[] = {
        {true, 0, wcGroundwater}, {true, 1, wcSoilExposure}, {true, -1, wcNone},
        {false, 0, wcNone},       {false, 1, wcNone},
    };
    for (const auto &test : cases)
        EXPECT_EQ(WizardToStart(test.Accepted, test.Choice), test.Expected)
            << test.Accepted << " " << test.Choice;
    // An accepted choice beyond the known ones throws, so a further entry in the dialog needs its
    // own case in WizardToStart.
    EXPECT_TRUE(ThrowsWithMessage([&] { WizardToStart(true, 2); },
                                  "Internal error 2B2FAC87-4DB0-4E96-8892-71CBF930921C"));
}

TEST_F(WizardChoicesTest, AfterTheWizardTheRunIsShownAndTheProjectRemembered)
{
    AddProjectWithRuns(60, 601, 3);
    OpenRunsOf(60);
    // 602 differs from 601, the run shown at the end when none is asked for, so finding it proves
    // that the table was moved to the requested run.
    ShowRunAfterWizard(*FDM, 602);
    EXPECT_EQ(T("RUNS").AsInteger("RUNID"), 602);
    EXPECT_EQ(Scalar("SELECT PROJECTID FROM PROJECTLAST").toInt(), 60);
    ShowRunAfterWizard(*FDM, NoRunToShow);
    EXPECT_EQ(T("RUNS").AsInteger("RUNID"), 601);
    EXPECT_EQ(Count("PROJECTLAST"), 1);
}

TEST(DualListMovesTest, ABlockArrivesInReverseOrderAndTheNextEntryIsSelected)
{
    // Rows 1 to 3 of a to e arrive as d, c, b, and the result 1 is now the row of e, which
    // followed the block. With no rows given the first entry moves. If nothing follows the moved
    // rows the result is 0, and once the list is empty it is -1.
    const struct {
        QStringList From;
        QList<int> Rows;
        QStringList FromAfter;
        QStringList ToAfter;
        int Next;
    } cases[] = {
        {{"a", "b", "c", "d", "e"}, {1, 2, 3}, {"a", "e"}, {"x", "d", "c", "b"}, 1},
        {{"a", "b", "c"}, {}, {"b", "c"}, {"x", "a"}, 0},
        {{"a", "b", "c"}, {2}, {"a", "b"}, {"x", "c"}, 0},
        {{"a", "b", "c"}, {0, 2}, {"b"}, {"x", "c", "a"}, 0},
        {{"a"}, {0}, {}, {"x", "a"}, -1},
        {{}, {}, {}, {"x"}, -1},
    };
    for (const auto &test : cases) {
        // The target starts with an entry so that appending can be told from replacing or
        // inserting in front.
        QStringList from = test.From, to{"x"};
        EXPECT_EQ(MoveSelectedEntries(from, to, test.Rows), test.Next) << test.From.join(',').toStdString();
        EXPECT_EQ(from, test.FromAfter);
        EXPECT_EQ(to, test.ToAfter);
    }
    QStringList from{"a", "b"}, to{"x"};
    // Moving everything keeps the order, unlike moving a selected block.
    MoveAllEntries(from, to);
    EXPECT_TRUE(from.isEmpty());
    EXPECT_EQ(to, (QStringList{"x", "a", "b"}));
}
