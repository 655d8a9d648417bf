// The climate change dialog offscreen on a run of a template copy: it edits
// the current row, leaves posting to its owner, and the post checks the ranges.

#include "ClimateChangeScenarioForm.h"
#include "DBLineEdit.h"
#include "ModalDriver.h"
#include "ModelFixture.h"

#include <QPushButton>
#include <QTest>

namespace
{

// Drives the dialog as a user would and compares what the RUNS dataset holds with what the
// database has stored. Edit fills in and closes the dialog, which leaves the row in edit mode; the
// test then posts or cancels that edit itself. Stored reads by query, so a pending edit does not
// show in it. SetUp opens the runs of project 60 first, because the dialog works on the current
// run, 601.
class ClimateChangeScenarioFormTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        AddProjectWithRuns(60, 601, 1);
        OpenRunsOf(60);
    }
    // Types the values into the dialog and closes it with aKey (Escape) or the button.
    void Edit(const QString &aDIFTEM, const QString &aFACPRC, const QString &aFACEVP, bool aEscape = false)
    {
        // Set up before ShowForCurrentRun, since that call returns only once this lambda has
        // closed the dialog.
        WhenModal<TfrmClimageChangeScenario>([&](TfrmClimageChangeScenario *aDialog) {
            for (auto [edit, text] :
                 {std::pair{aDialog->dbedtDIFTEM, aDIFTEM}, std::pair{aDialog->dbedtFACPRC, aFACPRC},
                  std::pair{aDialog->dbedtFACEVP, aFACEVP}}) {
                // Selecting first makes the keys replace the old text: "10" typed over "1" gives
                // "10", not "110".
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            if (aEscape)
                QTest::keyClick(aDialog->dbedtFACEVP, Qt::Key_Escape);
            else
                QTest::mouseClick(aDialog->btnClose, Qt::LeftButton);
        });
        TfrmClimageChangeScenario::ShowForCurrentRun(*FDM, nullptr);
    }
    QString Stored(const char *aColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM RUNS WHERE RUNID = 601").arg(aColumn)).toString();
    }
};

} // namespace

TEST_F(ClimateChangeScenarioFormTest, TheBoundsArePostedAndTheRowIsLeftToItsOwner)
{
    TfrmClimageChangeScenario dialog(*FDM);
    EXPECT_EQ(dialog.dbedtFACPRC->text(), "1");
    Edit("-10", "0.1", "10");
    EXPECT_TRUE(T("RUNS").IsEditing()) << "the dialog neither posts nor cancels";
    EXPECT_EQ(Stored("FACPRC"), "1");
    // The test now takes the owner's part: it lifts the protection and posts the edit the dialog
    // left pending.
    FDM->UnProtectTables();
    T("RUNS").Post();
    EXPECT_EQ(Stored("DIFTEM"), "-10");
    EXPECT_EQ(Stored("FACPRC"), "0.1");
    EXPECT_EQ(Stored("FACEVP"), "10");
}

TEST_F(ClimateChangeScenarioFormTest, ValuesOutsideTheRangesAreRefusedOnPosting)
{
    // One value per case is out of range, so exactly one message is expected.
    const struct {
        const char *DIFTEM;
        const char *FACPRC;
        const char *Message;
    } cases[] = {
        {"0", "0.09", "The value (0.09) for FACPRC is not in the valid range (0.1, 10)"},
        {"10.5", "1", "The value (10.5) for DIFTEM is not in the valid range (-10, 10)"},
    };
    for (const auto &test : cases) {
        FUI.Clear();
        Edit(test.DIFTEM, test.FACPRC, "1", true);
        EXPECT_TRUE(T("RUNS").IsEditing()) << "Escape closes as Close does";
        FDM->UnProtectTables();
        EXPECT_ANY_THROW(T("RUNS").Post());
        EXPECT_EQ(FUI.MessageTexts(), QStringList{test.Message});
        EXPECT_TRUE(T("RUNS").IsEditing());
        // Drops the refused edit, so the next case starts from the stored row.
        T("RUNS").Cancel();
    }
    EXPECT_EQ(Stored("DIFTEM"), "0");
}

TEST_F(ClimateChangeScenarioFormTest, TheRunsTableMustBeOpen)
{
    // No modal driver is set up here: the assertion has to come before a dialog opens.
    T("RUNS").Close();
    EXPECT_THROW(TfrmClimageChangeScenario::ShowForCurrentRun(*FDM, nullptr), EAssertionFailed);
}
