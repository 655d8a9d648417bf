// What the cluster's listings say and what a submission asks for, without a cluster.

#include "SlurmJobListing.h"
#include "SlurmModelList.h"

#include <gtest/gtest.h>

// One listing line can stand for several tasks: "4-5,7%2" gives tasks 4, 5 and 7, and the 2 after
// the percent sign is the throttle, not a task.
TEST(SlurmJobListingTest, EveryTaskOfAnArrayListingGetsItsStateExitCodeAndNode)
{
    // As "scontrol --oneliner show job" prints a throttled array: the pending tasks on one line.
    const QString listing = QStringLiteral(
        "JobId=11 ArrayJobId=9 ArrayTaskId=4-5,7%2 ArrayTaskThrottle=2 JobName=traxovados JobState=PENDING "
        "Reason=JobArrayTaskLimit ExitCode=0:0 TimeLimit=00:01:00 ReqNodeList=(null) NodeList=(null)\n"
        "JobId=12 ArrayJobId=9 ArrayTaskId=3 JobName=traxovados JobState=RUNNING Reason=None ExitCode=0:0 "
        "TimeLimit=00:01:00 ReqNodeList=(null) NodeList=node7 Command=/a b/task.sh\n"
        "JobId=10 ArrayJobId=9 ArrayTaskId=1 JobState=FAILED Reason=NonZeroExitCode ExitCode=3:0 "
        "TimeLimit=1-02:00:00 NodeList=node2\n"
        "JobId=9 ArrayJobId=9 ArrayTaskId=0 JobState=TIMEOUT Reason=TimeLimit ExitCode=0:15 "
        "TimeLimit=UNLIMITED "
        "NodeList=node1\n");
    const QList<TSlurmTask> tasks = ParseSlurmJobListing(listing);

    struct TExpected {
        int TaskID;
        const char *State;
        int ExitCode;
        const char *TimeLimit;
        const char *NodeList;
    };
    // The tasks come in the order of the listing, not sorted by their number. The exit code is the
    // part before the colon, so "3:0" gives 3 and "0:15", a task ended by signal 15, gives 0. For
    // task 3, ReqNodeList stands before NodeList, so a search for the bare text "NodeList=" would
    // find "(null)" where "node7" is expected.
    const TExpected expected[] = {
        {4, "PENDING", 0, "00:01:00", "(null)"}, {5, "PENDING", 0, "00:01:00", "(null)"},
        {7, "PENDING", 0, "00:01:00", "(null)"}, {3, "RUNNING", 0, "00:01:00", "node7"},
        {1, "FAILED", 3, "1-02:00:00", "node2"}, {0, "TIMEOUT", 0, "UNLIMITED", "node1"},
    };
    // Fatal on a mismatch, since the loop below indexes both lists by the same position.
    ASSERT_EQ(tasks.size(), std::size(expected));
    for (size_t index = 0; index < std::size(expected); ++index) {
        SCOPED_TRACE(index);
        const TSlurmTask &task = tasks[qsizetype(index)];
        EXPECT_EQ(task.TaskID, expected[index].TaskID);
        EXPECT_EQ(task.State, expected[index].State);
        EXPECT_EQ(task.ExitCode, expected[index].ExitCode);
        EXPECT_EQ(task.TimeLimit, expected[index].TimeLimit);
        EXPECT_EQ(task.NodeList, expected[index].NodeList);
    }
    // An empty listing gives no tasks, not one task with default values.
    EXPECT_TRUE(ParseSlurmJobListing(QString()).isEmpty());
}

// A completing task still counts as running because it has not let go of its node yet, and a
// requeued one counts as waiting because it will start again. Ended covers success and every kind
// of failure listed here, so the phase alone does not tell how a task went.
TEST(SlurmJobListingTest, StatesFallIntoWaitingRunningAndEnded)
{
    const std::pair<const char *, TSlurmTaskPhase> cases[] = {
        {"PENDING", TSlurmTaskPhase::Waiting},     {"REQUEUED", TSlurmTaskPhase::Waiting},
        {"RUNNING", TSlurmTaskPhase::Running},     {"COMPLETING", TSlurmTaskPhase::Running},
        {"CONFIGURING", TSlurmTaskPhase::Running}, {"SUSPENDED", TSlurmTaskPhase::Running},
        {"COMPLETED", TSlurmTaskPhase::Ended},     {"FAILED", TSlurmTaskPhase::Ended},
        {"TIMEOUT", TSlurmTaskPhase::Ended},       {"NODE_FAIL", TSlurmTaskPhase::Ended},
        {"CANCELLED", TSlurmTaskPhase::Ended},     {"OUT_OF_MEMORY", TSlurmTaskPhase::Ended},
    };
    for (const auto &[state, phase] : cases)
        EXPECT_EQ(SlurmTaskPhase(QString::fromLatin1(state)), phase) << state;
}

// Hours and days are converted: 01:30:00 is 60 + 30 = 90 minutes and 1-00:00:00 is 24 * 60 = 1440.
// Thirty seconds is no whole minute, so that text is passed on unchanged, as are limits given as
// words.
TEST(SlurmJobListingTest, TimeLimitsReadInMinutesWhereTheyAreWholeMinutes)
{
    const std::pair<const char *, const char *> cases[] = {
        {"00:01:00", "1 minute"}, {"01:30:00", "90 minutes"}, {"1-00:00:00", "1440 minutes"},
        {"00:00:30", "00:00:30"}, {"UNLIMITED", "UNLIMITED"}, {"Partition_Limit", "Partition_Limit"},
    };
    for (const auto &[limit, text] : cases)
        EXPECT_EQ(SlurmTimeLimitText(QString::fromLatin1(limit)), QString::fromLatin1(text)) << limit;
}

TEST(SlurmJobListingTest, TheSubmissionIsAnArgumentVectorWithTheSettingsAndTheFixedScriptLast)
{
    TSlurmSettings settings;
    // Blanks, a semicolon and a dollar sign would be acted on by a shell. The path must come
    // through unquoted and unexpanded within single arguments.
    const QString batchDir = QStringLiteral("/shared/my db; rm -rf $HOME/Temp/Slurm");
    // Twenty runs become the indexes 0 to 19. With default settings there is no partition, no time
    // limit and no throttle, so those options are left out instead of being sent empty or as zero.
    EXPECT_EQ(
        TSlurmModelList(settings, batchDir).SubmitArguments(20),
        (QStringList{"--parsable", "--job-name=traxovados", "--array=0-19", "--ntasks=1", "--cpus-per-task=1",
                     "--no-requeue", "--chdir=" + batchDir, "--output=" + batchDir + "/task-%a.out",
                     batchDir + "/task.sh", batchDir + "/runs.list"}));

    // Three runs with four in parallel give "0-2%4": the throttle is passed on as set, even above
    // the number of tasks.
    settings.Partition = QStringLiteral("short");
    settings.MaxParallel = 4;
    settings.TimeLimitMinutes = 90;
    const QStringList arguments = TSlurmModelList(settings, batchDir).SubmitArguments(3);
    EXPECT_TRUE(arguments.contains("--array=0-2%4"));
    EXPECT_TRUE(arguments.contains("--partition=short"));
    EXPECT_TRUE(arguments.contains("--time=90"));
    // sbatch hands everything after the script's name to the script, so an option placed behind it
    // would not reach sbatch.
    EXPECT_EQ(arguments.mid(arguments.size() - 2),
              (QStringList{batchDir + "/task.sh", batchDir + "/runs.list"}));
}
