// The application-scheme editor's access rules without a window: the scheme's
// own fields and copy, each detail table's copy, navigator and fields, and
// the two parameter labels and edits by application type.

#include "ApplicationSchemeAccess.h"

#include <gtest/gtest.h>

namespace
{

using A = TSchemeControlAccess;

// In these three inputs the first flag says that the table has a current row and the second that a
// row is being inserted. A first row still being inserted has the first flag false, so the rules
// have to look at both.
const TApplicationDetailInput Rows{true, false, QStringLiteral("AppCrpUsr")};
const TApplicationDetailInput Inserting{false, true, QStringLiteral("AppCrpUsr")};
const TApplicationDetailInput NoRows{false, false, QStringLiteral("AppCrpUsr")};

// Both detail tables default to Rows, so a case that passes one detail input changes only the
// absolute table and leaves the relative one with a row.
TApplicationSchemeInput Scheme(const char *aLocked, bool aEditing, const char *aCode,
                               const TApplicationDetailInput &aAbsolute = Rows,
                               const TApplicationDetailInput &aRelative = Rows)
{
    // The values fill the input by position. Lock text and code are both strings, so swapping them
    // would still compile and only show up as wrong expectations.
    return {QString::fromLatin1(aLocked), aEditing, QString::fromLatin1(aCode), aAbsolute, aRelative};
}

} // namespace

// The lock alone decides the scheme's fields, while copy also depends on the code and on whether
// the scheme is being edited. An unlocked scheme with code "no" therefore keeps editable fields
// but can't be copied. "NORTH" shows that the whole code is compared and not its first letters,
// and an empty lock counts as unlocked.
TEST(ApplicationSchemeAccessTest, SchemeFieldsAndCopyByLockStateAndCode)
{
    const struct {
        const char *Case;
        TApplicationSchemeInput Input;
        A SchemeFields;
        bool SchemeCopy;
        bool DetailsChangeable; // navigators enabled
    } cases[] = {
        {"own scheme", Scheme("No", false, "OWN"), A::scEditable, true, true},
        {"predefined", Scheme("Yes", false, "SOIL_EMG-1"), A::scReadOnly, true, false},
        {"predefined, lock in other case", Scheme("yES", false, "SOIL_EMG-1"), A::scReadOnly, true, false},
        {"own scheme edited", Scheme("No", true, "OWN"), A::scEditable, false, false},
        {"predefined edited", Scheme("Yes", true, "SOIL_EMG-1"), A::scReadOnly, false, false},
        {"the NO scheme, predefined", Scheme("Yes", false, "No"), A::scReadOnly, false, false},
        {"the no scheme, unlocked", Scheme("No", false, "no"), A::scEditable, false, false},
        {"a code starting with NO", Scheme("No", false, "NORTH"), A::scEditable, true, true},
        {"empty lock", Scheme("", false, "OWN"), A::scEditable, true, true},
    };
    for (const auto &test : cases) {
        const TApplicationSchemeAccess access = ApplicationSchemeAccess(test.Input);
        EXPECT_EQ(access.SchemeFields, test.SchemeFields) << test.Case;
        EXPECT_EQ(access.SchemeCopyEnabled, test.SchemeCopy) << test.Case;
        // One expected value serves both tables because the navigators depend on the scheme and
        // not on the rows: it must be unlocked, not being edited and not the "no" scheme.
        EXPECT_EQ(access.Absolute.NavigatorEnabled, test.DetailsChangeable) << test.Case;
        EXPECT_EQ(access.Relative.NavigatorEnabled, test.DetailsChangeable) << test.Case;
    }
}

// Copy needs a changeable scheme and an existing row, so only the first case allows it. A row
// being inserted opens the fields but not the copy.
TEST(ApplicationSchemeAccessTest, DetailCopyFieldsAndParametersBySchemeAndRows)
{
    // The type is "AppCrpUsr" throughout, so both parameter labels have a text when a row is current.
    const struct {
        const char *Case;
        TApplicationSchemeInput Input;
        bool Copy;
        A Fields;
        // Expected for both parameter edits. Without a current row they are hidden, whereas the
        // other fields stay visible and read-only.
        A Parameters;
    } cases[] = {
        {"own scheme with rows", Scheme("No", false, "OWN", Rows), true, A::scEditable, A::scEditable},
        {"own scheme, first row inserted", Scheme("No", false, "OWN", Inserting), false, A::scEditable,
         A::scEditable},
        {"own scheme without rows", Scheme("No", false, "OWN", NoRows), false, A::scReadOnly, A::scHidden},
        {"predefined with rows", Scheme("Yes", false, "SOIL_EMG-1", Rows), false, A::scReadOnly,
         A::scReadOnly},
        {"own scheme edited, rows", Scheme("No", true, "OWN", Rows), false, A::scReadOnly, A::scReadOnly},
        {"the NO scheme without rows", Scheme("Yes", false, "NO", NoRows), false, A::scReadOnly, A::scHidden},
        {"an unlocked no scheme given rows", Scheme("No", false, "no", Rows), false, A::scReadOnly,
         A::scReadOnly},
    };
    for (const auto &test : cases) {
        const TApplicationDetailAccess absolute = ApplicationSchemeAccess(test.Input).Absolute;
        EXPECT_EQ(absolute.CopyEnabled, test.Copy) << test.Case;
        EXPECT_EQ(absolute.Fields, test.Fields) << test.Case;
        EXPECT_EQ(absolute.Parameter, test.Parameters) << test.Case;
        EXPECT_EQ(absolute.Parameter2, test.Parameters) << test.Case;
        // A label is never read-only: it is either shown or hidden. For "predefined with rows" the
        // edits are read-only, yet the labels are still expected as scEditable.
        const A labels = test.Parameters == A::scHidden ? A::scHidden : A::scEditable;
        EXPECT_EQ(absolute.ParameterLabelAccess, labels) << test.Case;
        EXPECT_EQ(absolute.Parameter2LabelAccess, labels) << test.Case;
    }
}

TEST(ApplicationSchemeAccessTest, AbsoluteAndRelativeFollowTheirOwnRows)
{
    // The relative table gets a type but no row. "AppSolInj" would give the label "Depth (m):" if
    // a row were current, so the empty label below proves that the row is checked before the type.
    const TApplicationSchemeAccess access = ApplicationSchemeAccess(
        Scheme("No", false, "OWN", Rows, {false, false, QStringLiteral("AppSolInj")}));
    EXPECT_TRUE(access.Absolute.CopyEnabled);
    EXPECT_EQ(access.Absolute.Fields, A::scEditable);
    EXPECT_FALSE(access.Relative.CopyEnabled);
    EXPECT_TRUE(access.Relative.NavigatorEnabled) << "a first relative row may be inserted";
    EXPECT_EQ(access.Relative.Fields, A::scReadOnly);
    EXPECT_EQ(access.Relative.ParameterLabel, "") << "no current row, no type";
    EXPECT_EQ(access.Relative.Parameter, A::scHidden);
}

TEST(ApplicationSchemeAccessTest, ParameterLabelsByApplicationTypeInAnyCase)
{
    const QString dissipated = QStringLiteral("Fraction of dosage dissipated (0-1):");
    const QString depth = QStringLiteral("Depth (m):");
    const QString intercepted = QStringLiteral("Fraction intercepted (-):");
    const struct {
        const char *Type;
        QString Label;
        // An entry of {} is a null string, which Qt compares as equal to an empty one, so either
        // result passes for a type without a label.
        QString Label2;
    } cases[] = {
        {"AppCrpLai", dissipated, {}},
        {"AppCrpUsr", dissipated, intercepted},
        {"appcrpusr", dissipated, intercepted},
        {"AppSolSur", dissipated, {}},
        {"AppLfLess", dissipated, {}},
        {"AppSolInj", depth, {}},
        {"APPSOLTIL", depth, {}},
        {"AppOther", {}, {}},
        {"", {}, {}},
    };
    for (const auto &test : cases) {
        // The type is given to the relative table while the absolute one has no rows, so a label
        // can't come from the wrong table.
        TApplicationDetailInput relative{true, false, QString::fromLatin1(test.Type)};
        const TApplicationDetailAccess access =
            ApplicationSchemeAccess(Scheme("No", false, "OWN", NoRows, relative)).Relative;
        EXPECT_EQ(access.ParameterLabel, test.Label) << test.Type;
        EXPECT_EQ(access.Parameter2Label, test.Label2) << test.Type;
        // Visibility follows the text. "AppSolInj" has a first label and no second, so its first
        // label and edit show and the second pair is hidden.
        EXPECT_EQ(access.ParameterLabelAccess, test.Label.isEmpty() ? A::scHidden : A::scEditable)
            << test.Type;
        EXPECT_EQ(access.Parameter2LabelAccess, test.Label2.isEmpty() ? A::scHidden : A::scEditable)
            << test.Type;
        // The scheme is unlocked and has a row, so an edit with a label is fully editable here and
        // never read-only.
        EXPECT_EQ(access.Parameter, test.Label.isEmpty() ? A::scHidden : A::scEditable) << test.Type;
        EXPECT_EQ(access.Parameter2, test.Label2.isEmpty() ? A::scHidden : A::scEditable) << test.Type;
    }
}
