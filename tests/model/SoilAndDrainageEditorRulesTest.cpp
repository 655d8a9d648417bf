// The decisions of the location, soil-profile, depth-dependent substance
// properties and drainage editors, as tables of cases.

#include "SoilAndDrainageEditorRules.h"

#include <gtest/gtest.h>

TEST(SoilAndDrainageEditorRulesTest, DrainageLevelsOnlyWhileLateralDrainageIsCalculated)
{
    // The option is compared without regard to case, and an empty text or a missing value counts
    // as not calculated.
    const struct {
        QVariant Value;
        bool Enabled;
    } cases[] = {{QStringLiteral("Yes"), true},
                 {QStringLiteral("YES"), true},
                 {QStringLiteral("yes"), true},
                 {QStringLiteral("No"), false},
                 {QString(), false},
                 {QVariant(), false}};
    for (const auto &c : cases)
        EXPECT_EQ(DrainageLevelsEnabled(c.Value), c.Enabled) << c.Value.toString().toStdString();
}

TEST(SoilAndDrainageEditorRulesTest, DepthEffectEditNeedsASavedProfileWithAHorizon)
{
    // The four rows cover each combination of the two flags. One of them enables the button: a
    // profile that is not being edited and has a horizon.
    const struct {
        bool ProfileEditing;
        bool HorizonRows;
        bool Enabled;
    } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}, {true, false, false}};
    for (const auto &c : cases)
        EXPECT_EQ(DepthEffectEditEnabled(c.ProfileEditing, c.HorizonRows), c.Enabled)
            << c.ProfileEditing << c.HorizonRows;
}

TEST(SoilAndDrainageEditorRulesTest, RowFieldsEditableWhileRowsExistOrOneIsInserted)
{
    // The third case is the one that matters: in an empty table the fields must open for the first
    // row while it is being inserted.
    const struct {
        bool Rows;
        bool Inserting;
        bool Editable;
    } cases[] = {{true, false, true}, {true, true, true}, {false, true, true}, {false, false, false}};
    for (const auto &c : cases)
        EXPECT_EQ(RowFieldsEditable(c.Rows, c.Inserting), c.Editable) << c.Rows << c.Inserting;
}

TEST(SoilAndDrainageEditorRulesTest, BrowseTitleNamesProfileAndHorizon)
{
    // The leading space is part of the title, so the comparison fails without it.
    EXPECT_EQ(DepthDependentBrowseTitle(QStringLiteral("Cork"), 3),
              " Browse Depth dependent Substance Properties for SoilCode: Cork, Horizon no.: 3");
}
