// What Calculate reads from a finished run's folder: the report test on the summary file and the
// error listing as MODELERRORTEXT stores it.

#include "RunOutcome.h"
#include "TempDir.h"

#include <gtest/gtest.h>

TEST(RunOutcomeTest, TheReportTestWantsAReportLineOfTheThreeKinds)
{
    const struct {
        const char *Line;
        bool Report;
    } cases[] = {
        {"* VADOS REPORT: Header", true},
        {"*   VADOS   REPORT:   leaching  extra words", true},
        {"* VADOS REPORT: SOIL", true},
        {"* VADOS REPORT: Project_Summary", false},
        {"* VADOS REPORT:", false},                 // fewer than four words
        {"* 'VADOS REPORT:' Header x", false},      // quoted words stay one
        {"** VADOS REPORT: Header", false},
    };
    TTempDir dir;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Line);
        const QString path = dir.WriteFile("R.sum", QByteArray("* VADOS summary\r\n") + test.Line + "\r\nend\r\n");
        EXPECT_EQ(SummaryHasReport(path), test.Report);
    }
    EXPECT_FALSE(SummaryHasReport(dir.FilePath("missing.sum")));
}

TEST(RunOutcomeTest, TheErrorListingLosesItsEightBitCharactersAndIsCutWithANoteWhenTooLong)
{
    TTempDir dir;
    const QString shortPath = dir.WriteFile("1.ERR", "Fatal error\r\nin caf\xe9 \xb5m\r\n");
    EXPECT_EQ(ModelErrorText(shortPath, 4000), "Fatal error\r\nin caf m");

    // 300 characters fit a column of 500 exactly (500 - 200); one more is cut.
    const QByteArray fits(300, 'x');
    EXPECT_EQ(ModelErrorText(dir.WriteFile("2.ERR", fits), 500), QString(fits));
    const QString longPath = dir.WriteFile("3.ERR", fits + "y");
    EXPECT_EQ(ModelErrorText(longPath, 500),
              QString(fits) + "\r< Listing not complete, see the QOLF log file \"" + longPath +
                  "\" for complete information >");
}
