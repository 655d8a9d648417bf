// traxovados-cli calculate --slurm end to end: the staged program hands the selected runs to the
// single-node Slurm and records them as the local scheduler's would be.

#include "CliFixture.h"
#include "CliShortRuns.h"
#include "SlurmAtHand.h"

#include <QDir>

class SlurmCliTest : public CliFixture
{
};

TEST_F(SlurmCliTest, CalculateOnSlurmRecordsEveryRunAndLeavesTheTasksOutputBesideTheDatabase)
{
    TRAXO_REQUIRE_SLURM();
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QList<int> runIDs = AddShortRuns(FDatabase, 3);
    ASSERT_EQ(Cli(OnDatabase({"select", "--all"})).Code, 0);

    const TCliResult calculated =
        Cli(OnDatabase({"calculate", "--slurm", "--max-parallel", "2", "--time-limit", "5"}));
    EXPECT_EQ(calculated.Code, 0) << calculated.Err.toStdString();
    QStringList expected;
    for (const int runID : runIDs)
        expected << QStringLiteral("%1\tfinished").arg(runID);
    expected << "3 passed, 0 failed";
    EXPECT_EQ(calculated.RunLinesByID(), expected);
    for (const int runID : runIDs)
        EXPECT_EQ(Runs().value(runID).mid(3, 2), (QStringList{"Available", "Available"})) << runID;
    EXPECT_EQ(QDir(FDir.FilePath("batch/Temp/Slurm")).entryList({"task-*.out"}, QDir::Files).size(), 3);
}
