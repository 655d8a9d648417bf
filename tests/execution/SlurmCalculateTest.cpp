// Calculate through a real single-node Slurm (scripts/slurm-local.sh, started by the ctest fixture
// "slurm"): the real kernel from the build, stand-ins where an outcome must be forced, the cluster's
// time limit, a node taken down under a running task, and a refused submission.

#include "CalculateFixture.h"
#include "ExpectError.h"
#include "SlurmAtHand.h"
#include "SlurmClient.h"
#include "TableDataset.h"
#include "VADOSModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

#include <unistd.h>

// FSlurm decides where Execute calculates: SetUp fills it for the cluster, and a test that resets
// it gets a local calculation. The outcome is then read from FHost.Recorded, the columns of the
// run and the messages.
class SlurmCalculateTest : public CalculateFixture
{
protected:
    void SetUp() override
    {
        // Must come first: the macro returns from SetUp when no controller answers, so the base
        // fixture is not set up and the test's body does not run.
        TRAXO_REQUIRE_SLURM();
        CalculateFixture::SetUp();
        TSlurmSettings settings;
        // Polling five times a second notices the end of a short task soon.
        settings.PollMilliseconds = 200;
        FSlurm = settings;
    }

    QList<int> NewShortRuns(int aCount)
    {
        QList<int> runIDs;
        for (int index = 0; index < aCount; ++index)
            runIDs << NewShortRun(QStringLiteral("run %1").arg(index));
        return runIDs;
    }

    // A file that cannot be opened reads as empty, so a caller that compares contents has to rule
    // out emptiness first.
    QByteArray FileContent(const QString &aPath)
    {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The outputs of the batch's tasks: a task that ran on the cluster leaves one.
    int TaskOutputCount()
    {
        return int(QDir(RunTempDir(FPath) + "/Slurm").entryList({"task-*.out"}, QDir::Files).size());
    }

    // A run that ends well loses its selection, so calculating the same runs a second time needs
    // them selected again.
    void Select(const QList<int> &aRunIDs)
    {
        QStringList ids;
        for (const int runID : aRunIDs)
            ids << QString::number(runID);
        Exec(QStringLiteral("UPDATE RUNS SET SELECTEDFOREXECUTION = 'Yes' WHERE RUNID IN (%1)")
                 .arg(ids.join(',')));
        OpenRunsOf(50);
    }
};

// The same twenty runs are calculated twice, first locally and then on the cluster, and each
// cluster summary must equal the local one byte for byte.
TEST_F(SlurmCalculateTest, TwentyShortRunsEndAvailableWithTheSummariesOfALocalCalculate)
{
    const QList<int> runIDs = NewShortRuns(20);
    // Kept aside because the reset below discards the settings that the second half needs again.
    const std::optional<TSlurmSettings> cluster = FSlurm;
    FSlurm.reset();
    FHost.Chosen = {2, true, 1};
    Execute();
    std::map<int, QByteArray> localSummaries;
    for (const int runID : runIDs) {
        localSummaries[runID] = FileContent(RunFile(runID, ".sum"));
        // Without this check a summary missing from both calculations would compare as equal
        // further down.
        ASSERT_FALSE(localSummaries[runID].isEmpty()) << runID;
    }

    Select(runIDs);
    FSlurm = cluster;
    FSlurm->MaxParallel = 2;
    // The local calculation left its own records and reports; clearing them lets the checks below
    // count the cluster's alone.
    FHost.Recorded.clear();
    FHost.ProgressReports = 0;
    Execute();

    EXPECT_EQ(TaskOutputCount(), 20) << "every run went through the cluster";
    EXPECT_GT(FHost.ProgressReports, 0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
    ASSERT_EQ(FHost.Recorded.size(), 20);
    for (const int runID : runIDs) {
        SCOPED_TRACE(runID);
        EXPECT_TRUE(FHost.Recorded.contains(qMakePair(runID, 0)));
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Available");
        EXPECT_EQ(Column(runID, "RESULTSDETAILED"), "Available");
        // The selection is cleared to a single blank, not to an empty text or a "No".
        EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), " ");
        EXPECT_EQ(FileContent(RunFile(runID, ".sum")), localSummaries[runID]);
    }
}

TEST_F(SlurmCalculateTest, AFailingRunWithStopOnErrorCancelsThePendingTasks)
{
    const QList<int> runIDs = NewShortRuns(5);
    // The first run fails at once; the others leave a mark and take their time.
    const QString kernel =
        StandIn(QStringLiteral("if [ \"$run\" = %1 ]; then echo broken > \"$run.ERR\"; exit 0; fi\n"
                               "touch started; sleep 2")
                    .arg(runIDs.first()));
    // One task at a time keeps the other four pending while the first fails; with more, several
    // could start before the cancel.
    FSlurm->MaxParallel = 1;
    FHost.Chosen = {2, true, 1};
    Execute(kernel);

    EXPECT_EQ(Column(runIDs.first(), "MODELERRORTEXT"), "broken");
    EXPECT_EQ(Messages(), QStringList{"broken"});
    // The cancel races with the cluster's own scheduling, so the test counts the cancelled runs
    // instead of naming them. Each run must be either not run and still selected, or finished.
    int cancelled = 0;
    for (const int runID : runIDs.mid(1)) {
        SCOPED_TRACE(runID);
        if (!FHost.Recorded.contains(qMakePair(runID, int(mrsNotRun)))) {
            // Started before the cancel reached the cluster: it ran to its end.
            EXPECT_TRUE(FHost.Recorded.contains(qMakePair(runID, int(mrsFinished))));
            continue;
        }
        ++cancelled;
        EXPECT_FALSE(QFileInfo::exists(RunDirPath(FPath, runID) + "started"))
            << "a cancelled task never started";
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "NotAvailable");
        EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), "Yes");
    }
    // Four runs follow the failing one. One may slip in before the cancel takes effect, which
    // leaves 4 - 1 = 3.
    EXPECT_GE(cancelled, 3);
}

TEST_F(SlurmCalculateTest, ATaskPastItsTimeLimitIsBrokenOffWithTheLimitNamed)
{
    const int runID = NewShortRun("endless");
    FSlurm->TimeLimitMinutes = 1;
    Execute(StandIn(QStringLiteral("exec sleep 600")));

    EXPECT_EQ(FHost.Recorded, (QList<QPair<int, int>>{{runID, int(mrsBrokenOff)}}));
    const QString note = Column(runID, "MODELERRORTEXT");
    EXPECT_TRUE(note.contains("time limit of 1 minute per run")) << note.toStdString();
    // A run broken off counts as an error but stays selected, unlike a run that never ran, whose
    // summary is "NotAvailable".
    EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Error");
    EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), "Yes");
    EXPECT_EQ(Messages(), QStringList{note});
    EXPECT_EQ(FirstMessageKind(), TMessageKind::mkWarning);
}

// Losing the node says nothing about the run itself, so it is recorded as not run, gets no error
// result and keeps its selection.
TEST_F(SlurmCalculateTest, ARunLostWithItsNodeStaysSelected)
{
    const int lost = NewShortRun("lost");
    // The task takes its own node down, as a failing node would; the controller then ends it.
    const QString kernel = StandIn(QStringLiteral("scontrol update nodename=\"$SLURMD_NODENAME\" state=down "
                                                  "reason=traxo-test\nsleep 60"));
    // The destructor resumes the node however the test is left, including by an exception from
    // Execute or a failed ASSERT. The cluster has just this one node, so leaving it down would
    // block the tests after this one. It must be declared before Execute is called.
    struct TNodeBack {
        ~TNodeBack()
        {
            // Zero-filled and read one byte short of its size, so the name ends with a null even
            // when it is cut off.
            char host[256] = {};
            ::gethostname(host, sizeof host - 1);
            // The node name is the host name up to its first dot: "box.lan" becomes "box".
            const QString node = QString::fromLocal8Bit(host).section(QLatin1Char('.'), 0, 0);
            RunSlurmClient(QStringLiteral("scontrol"),
                           {QStringLiteral("update"), QStringLiteral("nodename=") + node,
                            QStringLiteral("state=resume")});
        }
    } nodeBack;
    Execute(kernel);

    EXPECT_EQ(FHost.Recorded, (QList<QPair<int, int>>{{lost, int(mrsNotRun)}}));
    EXPECT_EQ(Column(lost, "SELECTEDFOREXECUTION"), "Yes");
    EXPECT_EQ(Column(lost, "RESULTSSUMMARY"), "NotAvailable");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().first().contains("stays selected for the next Calculate"))
        << Messages().first().toStdString();
}

// An unknown partition makes sbatch refuse the whole batch, which must surface as an exception and
// not as failed runs.
TEST_F(SlurmCalculateTest, ARefusedSubmissionShowsSbatchsMessageAndStartsNothing)
{
    const QList<int> runIDs = NewShortRuns(2);
    FSlurm->Partition = QStringLiteral("no-such-partition");
    FHost.Chosen = {2, true, 1};
    try {
        Execute();
        ADD_FAILURE() << "Calculate went on without the cluster";
    } catch (const ETraxoError &error) {
        EXPECT_TRUE(error.message().contains("did not take the batch")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("invalid partition")) << error.message().toStdString();
    }
    // The running state is switched on and then off again, although Execute is left by an
    // exception.
    EXPECT_EQ(FHost.RunningStates, QList<bool>({true, false}));
    EXPECT_TRUE(FHost.Recorded.isEmpty());
    for (const int runID : runIDs) {
        EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), "Yes");
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "NotAvailable");
    }
}
