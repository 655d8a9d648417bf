// The substance queries: list texts, completeness, display texts, compound lists, codes.
#include "KEMOSubstances.h"
#include "KemoFixture.h"

// Checks the queries built on top of the binding: splitting list texts, judging completeness,
// composing display texts, ordering compounds, finding free codes and comparing a run's substance
// with its stored checksum. The splitting test needs no library and uses plain TEST. The others
// import small schemes in a fixture that creates the library first, then pass the singleton or its
// attribute lists to the free functions. Several tests change a substance halfway and ask again,
// so the order of imports and queries within a test matters.
TEST(KemoListText, SplitsByTheDelimitedTextRules)
{
    const struct {
        QString text;
        // Outside quotes a blank separates items just like a semicolon, so a value with blanks
        // must be quoted as a whole item, name included. Inside quotes a doubled quote gives one.
        // A semicolon at the end adds an empty item, yet an empty text gives no items at all.
        QStringList items;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a;b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("\"Name=Two words\";X=1"), {QStringLiteral("Name=Two words"), QStringLiteral("X=1")}},
        {QStringLiteral("Name=Two words"), {QStringLiteral("Name=Two"), QStringLiteral("words")}},
        {QStringLiteral("\"a\"\"b;c\""), {QStringLiteral("a\"b;c")}},
        {QStringLiteral("a;;b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a;"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("Empty=;Next=2"), {QStringLiteral("Empty="), QStringLiteral("Next=2")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitKEMOListText(c.text), c.items) << c.text.toStdString();
}

namespace
{

// Gives each test a created library. Info reads the full attribute list by code, for the checks on
// what the library itself says about completeness.
class KemoSubstancesTest : public KemoFixture
{
protected:
    void SetUp() override
    {
        KemoFixture::SetUp();
        CreateKEMO();
    }
    TKEMOInterface &Kemo() { return TKEMOInterface::GetSingleton(); }
    TKEMOAttributeList Info(const QString &aCode)
    {
        TKEMOAttributeList info;
        Kemo().GetSubstanceInfoListByGUID(GuidOf(aCode), false, info);
        return info;
    }
};

} // namespace

TEST_F(KemoSubstancesTest, CompletenessFromTheLibraryAndInBothForms)
{
    ImportSubstanceLines(CompleteSubstanceLines({QStringLiteral("P"), QStringLiteral("M")}));
    // Without a half-life the metabolite cannot run, and its parent's scheme is incomplete.
    ImportSubstanceLines({QStringLiteral("SubstanceCode,DT50Ref"), QStringLiteral("M,")});
    ImportRelationLines({QStringLiteral("P,M,1,0.5")});
    EXPECT_EQ(Info(QStringLiteral("M")).Value(QStringLiteral("Incomplete")), QStringLiteral("Yes"));
    // P's own data are still complete. The gap in M shows only in the separate attribute for the
    // metabolites, so both must be looked at before a run.
    EXPECT_EQ(Info(QStringLiteral("P")).Value(QStringLiteral("Incomplete")), QStringLiteral("No"));
    EXPECT_EQ(Info(QStringLiteral("P")).Value(QStringLiteral("IncompleteMetabolites")),
              QStringLiteral("Yes"));
    EXPECT_FALSE(Kemo().ShowSubstanceErrorMessages(GuidOf(QStringLiteral("M"))));

    // Switching an option makes its own attributes needed.
    ImportSubstanceLines({QStringLiteral("SubstanceCode,OptCofFreCode"), QStringLiteral("P,1")});
    EXPECT_EQ(Info(QStringLiteral("P")).Value(QStringLiteral("Incomplete")), QStringLiteral("Yes"))
        << "KsorEql missing";

    TKEMOInterface &kemo = Kemo();
    const struct {
        const char *name;
        QStringList items;
        // Strict accepts only when both attributes clearly say "No"; empty or unknown text counts
        // as incomplete.
        bool strict;
        // Lenient refuses only a clear "Yes" in either attribute, so empty and unknown texts pass.
        // The last two rows are where the two forms differ.
        bool lenient;
    } cases[] = {
        {"both false",
         {"SubstanceCode=C", "Name=N", "Incomplete=No", "IncompleteMetabolites=No"},
         true,
         true},
        {"own data incomplete", {"Incomplete=Yes", "IncompleteMetabolites=No"}, false, false},
        {"metabolites incomplete", {"Incomplete=No", "IncompleteMetabolites=Yes"}, false, false},
        {"both empty", {"Incomplete=", "IncompleteMetabolites="}, false, true},
        {"unknown text", {"Incomplete=maybe", "IncompleteMetabolites=No"}, false, true},
    };
    for (const auto &c : cases) {
        const TKEMOAttributeList list(c.items);
        EXPECT_EQ(KEMOSubstanceCompleteStrict(kemo, list), c.strict) << c.name;
        EXPECT_EQ(KEMOSubstanceCompleteLenient(kemo, list), c.lenient) << c.name;
    }
    // A list without the IncompleteMetabolites attribute is a mistake of the caller and throws; it
    // is not judged as incomplete.
    EXPECT_THROW(KEMOSubstanceCompleteStrict(kemo, TKEMOAttributeList({QStringLiteral("Incomplete=No")})),
                 EInternalError);

    const TKEMOAttributeList shown({QStringLiteral("SubstanceCode=ABC"), QStringLiteral("Name=Two words")});
    // The second argument is the completeness found by the caller. The function does not work it
    // out from the list, which here holds no such attribute.
    EXPECT_EQ(KEMOSubstanceDisplayText(shown, true), QStringLiteral("ABC (Two words)"));
    EXPECT_EQ(KEMOSubstanceDisplayText(shown, false), QStringLiteral("ABC INCOMPLETE (Two words)"));
}

TEST_F(KemoSubstancesTest, CompoundListSortsDropsRepeatsAndPlacesTheParent)
{
    // Diamond: C is formed along two paths and comes twice from the library.
    ImportSubstanceLines(CompleteSubstanceLines(
        {QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    ImportRelationLines({QStringLiteral("P,A,1,0.5"), QStringLiteral("P,B,1,0.5"), QStringLiteral("A,C,1,1"),
                         QStringLiteral("B,C,1,1")});
    const QString p = GuidOf(QStringLiteral("P"));
    QStringList raw;
    Kemo().GetMetabolitesList(p, 1, raw);
    // Shows that the repeat really comes from the library, so that the checks below prove it is
    // dropped and was not absent from the start.
    EXPECT_EQ(raw.count(GuidOf(QStringLiteral("C"))), 2);

    QStringList expected{GuidOf(QStringLiteral("A")), GuidOf(QStringLiteral("B")),
                         GuidOf(QStringLiteral("C"))};
    // The compound list is ordered by GUID, not by code, so A, B, C need not be the order
    // expected. The comparison ignores case as the tested order does.
    std::sort(expected.begin(), expected.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Added after sorting, because the parent leads the list whatever its GUID is.
    expected.insert(0, p);
    EXPECT_EQ(KEMOCompoundList(Kemo(), p, TParentPlacement::ppInsertWhenMissing), expected);
    // The library's list does not contain the parent, so inserting it when missing and placing it
    // first come to the same result.
    EXPECT_EQ(KEMOCompoundList(Kemo(), p, TParentPlacement::ppAlwaysFirst), expected);
}

TEST_F(KemoSubstancesTest, UniqueCodeForANewSubstance)
{
    const QString full = QStringLiteral("ABCDEFGHIJKLMNO"); // 15 characters
    // The first two codes are both 15 characters, the longest allowed, and the second is just what
    // the first attempt at a numbered code would give.
    ImportSubstanceLines(
        CompleteSubstanceLines({full, QStringLiteral("ABCDEFGHIJKLM_1"), QStringLiteral("SHORT")}));
    EXPECT_EQ(KEMOUniqueSubstanceCode(Kemo(), QStringLiteral("FREE")), QStringLiteral("FREE"));
    EXPECT_EQ(KEMOUniqueSubstanceCode(Kemo(), QStringLiteral("SHORT")), QStringLiteral("SHORT_1"));
    // There is no room to append to 15 characters, so the code is cut to 13 before "_1" is added.
    // ABCDEFGHIJKLM_1 is taken, and the next number gives ABCDEFGHIJKLM_2, again 15 long.
    EXPECT_EQ(KEMOUniqueSubstanceCode(Kemo(), full), QStringLiteral("ABCDEFGHIJKLM_2"));
}

TEST_F(KemoSubstancesTest, RunSubstanceCheckAfterTheEditor)
{
    ImportSubstanceLines(CompleteSubstanceLines({QStringLiteral("P"), QStringLiteral("M")}));
    ImportRelationLines({QStringLiteral("P,M,1,0.5")});
    const QString p = GuidOf(QStringLiteral("P"));
    // Plays the part of the checksum kept with a run when its substance was chosen.
    const QString stored = Kemo().GetSubstanceChecksumByGUID(p);

    // A run without a substance is told apart from one whose substance no longer exists, although
    // neither has anything to compare.
    EXPECT_EQ(KEMOCheckRunSubstance(Kemo(), QString(), stored).Check, TRunSubstanceCheck::rcNoSubstance);
    EXPECT_EQ(
        KEMOCheckRunSubstance(Kemo(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"), stored).Check,
        TRunSubstanceCheck::rcSubstanceGone);
    EXPECT_EQ(KEMOCheckRunSubstance(Kemo(), p, stored).Check, TRunSubstanceCheck::rcUnchanged);
    // Filled by the two calls that follow, one entry for p and one for the GUID that is not found.
    TKEMOChecksumCache cache;
    const QString gone = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
    EXPECT_EQ(KEMOCheckRunSubstance(Kemo(), p, stored, &cache).Check, TRunSubstanceCheck::rcUnchanged);
    EXPECT_EQ(KEMOCheckRunSubstance(Kemo(), gone, stored, &cache).Check, TRunSubstanceCheck::rcSubstanceGone);

    // A change to its metabolite reaches the run of the parent.
    ImportSubstanceLines({QStringLiteral("SubstanceCode,DT50Ref"), QStringLiteral("M,77")});
    // A cache answers for the one walk it serves: the library is asked once per substance.
    EXPECT_EQ(KEMOCheckRunSubstance(Kemo(), p, stored, &cache).Check, TRunSubstanceCheck::rcUnchanged);
    EXPECT_EQ(KEMOCheckRunSubstance(Kemo(), gone, stored, &cache).Check, TRunSubstanceCheck::rcSubstanceGone);
    // Still two entries, so a substance that is gone is remembered as well and repeated questions
    // add nothing.
    EXPECT_EQ(cache.size(), 2);
    // Without the cache the library is asked again and the new checksum differs from the stored
    // one.
    const TRunSubstanceVerdict changed = KEMOCheckRunSubstance(Kemo(), p, stored);
    EXPECT_EQ(changed.Check, TRunSubstanceCheck::rcChecksumChanged);
    EXPECT_EQ(changed.Checksum, Kemo().GetSubstanceChecksumByGUID(p));
    // The verdict carries the current checksum, so a caller can store it and the next check finds
    // the run unchanged.
    EXPECT_EQ(KEMOCheckRunSubstance(Kemo(), p, changed.Checksum).Check, TRunSubstanceCheck::rcUnchanged);
}
