// Calculate on runs of the shipped standard scenarios in a template copy: the real input-file writer,
// the real kernel program (or a shell script standing in for it where an outcome must be forced), and
// the run rows read back from the database.

#include "CalculateFixture.h"
#include "ExpectError.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "RunFolders.h"
#include "ShortRun.h"
#include "StandardScenarioFixture.h"
#include "TableDataset.h"
#include "VADOSModelList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class CalculateCommandTest : public CalculateFixture
{
};

TEST_F(CalculateCommandTest, TwoRunsAreWrittenRunAndRecordedWithTheChosenOptions)
{
    const int first = NewShortRun("first");
    const int second = NewShortRun("second");
    const int notSelected = NewShortRun("not selected");
    Exec(QStringLiteral("UPDATE RUNS SET SELECTEDFOREXECUTION = ' ' WHERE RUNID = %1").arg(notSelected));
    TTableDataset &runs = OpenRunsOf(50);
    ASSERT_TRUE(runs.Locate("RUNID", notSelected));
    FHost.Chosen = {2, true, 1};

    Execute();

    // The dialog offers 1 .. N - 1 cores; the kernels ran while the host said so.
    QStringList offered;
    for (int cores = 1; cores < std::max(2, TVADOSModelList::MachineCoreCount()); ++cores)
        offered << QString::number(cores);
    ASSERT_EQ(FHost.OptionRequests.size(), 1);
    EXPECT_EQ(FHost.OptionRequests.first(), offered);
    EXPECT_EQ(FHost.RunningStates, QList<bool>({true, false}));
    EXPECT_EQ(FHost.RunStatusPages, 1);
    EXPECT_EQ(FHost.Recorded, (QList<QPair<int, int>>{{first, 0}, {second, 0}}));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
    for (const int runID : {first, second}) {
        SCOPED_TRACE(runID);
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Available");
        EXPECT_EQ(Column(runID, "RESULTSDETAILED"), "Available");
        EXPECT_EQ(Column(runID, "RESULTSREPORT"), "Yes");
        EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), " ");
        EXPECT_EQ(Column(runID, "MODELERRORTEXT"), "");
        EXPECT_TRUE(QFileInfo::exists(RunFile(runID, ".sum")));
        EXPECT_TRUE(QFileInfo::exists(RunDirPath(FPath, runID) + "run.bat"));
    }
    EXPECT_FALSE(QDir(RunDirPath(FPath, notSelected)).exists(QString::number(notSelected) + ".qvd"));
    // The current run is the one that was current before.
    EXPECT_EQ(runs.AsInteger("RUNID"), notSelected);
    EXPECT_FALSE(runs.IsEditing());
}

TEST_F(CalculateCommandTest, OneRunAsksNoOptionsAndAKernelErrorListingIsStoredAndShown)
{
    const int runID = NewShortRun("failing");
    // Old output that Calculate must clear, and a file it must keep.
    QDir().mkpath(RunDirPath(FPath, runID));
    QFile(RunFile(runID, ".out")).open(QIODevice::WriteOnly);
    QFile(RunDirPath(FPath, runID) + "keep.swe").open(QIODevice::WriteOnly);
    // 13 lines: an error listing (12 would be a run broken off).
    Execute(StandIn("for i in 1 2 3 4 5 6 7 8 9 10 11 12 13; do echo \"error $i\" >> \"$run.ERR\"; done"));

    EXPECT_TRUE(FHost.OptionRequests.isEmpty());
    QStringList lines;
    for (int line = 1; line <= 13; ++line)
        lines << QStringLiteral("error %1").arg(line);
    const QString listing = lines.join("\r\n");
    EXPECT_EQ(Column(runID, "MODELERRORTEXT"), listing);
    EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Error");
    EXPECT_EQ(Column(runID, "RESULTSDETAILED"), "Error");
    EXPECT_EQ(Column(runID, "RESULTSREPORT"), "No");
    EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), "Yes") << "a failed run stays selected";
    EXPECT_EQ(Messages(), QStringList{listing});
    EXPECT_FALSE(QFileInfo::exists(RunFile(runID, ".out")));
    EXPECT_TRUE(QFileInfo::exists(RunDirPath(FPath, runID) + "keep.swe"));
}

TEST_F(CalculateCommandTest, EachKindOfFailureIsShownOnceAndRunsNotStartedKeepTheirClearedResults)
{
    QList<int> runIDs;
    for (const char *name : {"a", "b", "c", "d"})
        runIDs << NewShortRun(name);
    // Runs of an even id break off (an empty error file), odd ones write a listing; no stop on error.
    FHost.Chosen = {2, false, 1};
    Execute(StandIn("if [ $((run % 2)) -eq 0 ]; then : > \"$run.ERR\"; else echo oops > \"$run.ERR\"; fi"));
    const QString interrupted = QStringLiteral("Run interrupted, possibly by ^C from keyboard");
    for (const int runID : runIDs) {
        SCOPED_TRACE(runID);
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Error");
        EXPECT_EQ(Column(runID, "MODELERRORTEXT"), runID % 2 == 0 ? interrupted : QStringLiteral("oops"));
    }
    // Without stop on error no listing is shown; the interruption once for its two runs.
    EXPECT_EQ(Messages(), QStringList{interrupted});
    EXPECT_EQ(FirstMessageKind(), TMessageKind::mkWarning);

    // With stop on error on one core, the first failure ends the batch: the later runs were cleared
    // before the kernels started and stay so, selected.
    FUI.Clear();
    FHost.Chosen = {2, true, 1};
    Exec(QStringLiteral("UPDATE RUNS SET SELECTEDFOREXECUTION = 'Yes' WHERE RUNID >= %1").arg(runIDs.first()));
    OpenRunsOf(50);
    Execute(StandIn("echo stop > \"$run.ERR\""));
    EXPECT_EQ(Column(runIDs.first(), "MODELERRORTEXT"), "stop");
    for (const int runID : runIDs.mid(1)) {
        SCOPED_TRACE(runID);
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "NotAvailable");
        EXPECT_EQ(Column(runID, "MODELERRORTEXT"), "");
        EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), "Yes");
    }
    EXPECT_EQ(Messages(), QStringList{"stop"});
}

TEST_F(CalculateCommandTest, AMissingKernelIsReportedAsAProcessThatWasNotCreated)
{
    const int runID = NewShortRun("no kernel");
    Execute(FIO.FilePath("no-such-kernel"));
    EXPECT_EQ(Column(runID, "MODELERRORTEXT"), "Run interrupted, could not create process");
    EXPECT_EQ(Messages(), QStringList{"Run interrupted, could not create process"});
    EXPECT_EQ(FirstMessageKind(), TMessageKind::mkError);
}

TEST_F(CalculateCommandTest, OnlyInputFilesWritesEveryFileAndChangesNoColumn)
{
    const int first = NewShortRun("first");
    const int second = NewShortRun("second");
    Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available', DISABLERESULTS = 'No'");
    OpenRunsOf(50);
    FHost.CreateOnlyInputFiles = true;
    FUI.QueueAnswer(mbOK); // "Only input files will be generated !"
    Execute(StandIn("touch \"$run.out\""));

    EXPECT_EQ(Messages(), QStringList{"Only input files will be generated !"});
    EXPECT_TRUE(FHost.OptionRequests.isEmpty());
    EXPECT_TRUE(FHost.RunningStates.isEmpty());
    for (const int runID : {first, second}) {
        EXPECT_TRUE(QFileInfo::exists(RunFile(runID, ".qvd")));
        EXPECT_FALSE(QFileInfo::exists(RunFile(runID, ".out"))) << "no kernel runs";
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Available");
        EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), "Yes");
    }
}

TEST_F(CalculateCommandTest, CancellingTheWritingStopsBeforeTheNextRunAndSaysWhatWasDone)
{
    const QList<int> runIDs = {NewShortRun("first"), NewShortRun("second"), NewShortRun("third")};
    Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available', DISABLERESULTS = 'No'");
    OpenRunsOf(50);

    // Cancelled at the first run: nothing changed.
    FUI.CancelProgressAt(0);
    EXPECT_THROW(Execute(), EAbort);
    EXPECT_EQ(Messages(), QStringList{"Calculate was cancelled; no run was changed."});
    EXPECT_TRUE(FHost.RunningStates.isEmpty());
    for (const int runID : runIDs)
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Available") << runID;

    // Cancelled at the second: the first is calculated, the others are as they were.
    FUI.CancelProgressAt(1);
    Execute();
    EXPECT_EQ(Messages().value(0), "Writing the input files was cancelled: the first 1 of the 3 selected runs are "
                                   "calculated, the others were left as they were.");
    EXPECT_EQ(FHost.Recorded, (QList<QPair<int, int>>{{runIDs[0], 0}}));
    EXPECT_EQ(Column(runIDs[0], "RESULTSSUMMARY"), "Available");
    EXPECT_EQ(Column(runIDs[0], "SELECTEDFOREXECUTION"), " ");
    for (const int runID : runIDs.mid(1)) {
        SCOPED_TRACE(runID);
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Available");
        EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), "Yes");
        EXPECT_FALSE(QFileInfo::exists(RunFile(runID, ".qvd")));
    }

    // Only input files for the two runs still selected, cancelled at the second.
    FHost.CreateOnlyInputFiles = true;
    FUI.QueueAnswer(mbOK); // "Only input files will be generated !"
    FUI.CancelProgressAt(1);
    Execute();
    EXPECT_EQ(Messages().value(1), "Writing the input files was cancelled: 1 of the 2 selected runs have their "
                                   "input file written.");
    EXPECT_TRUE(QFileInfo::exists(RunFile(runIDs[1], ".qvd")));
    EXPECT_FALSE(QFileInfo::exists(RunFile(runIDs[2], ".qvd")));
    EXPECT_EQ(Column(runIDs[2], "RESULTSSUMMARY"), "Available");
}

TEST_F(CalculateCommandTest, DeclinedOrFailedChecksEndSilentlyAndChangeNothing)
{
    // No run selected.
    EXPECT_THROW(Execute(), EAbort);
    EXPECT_EQ(Messages(),
              QStringList{"No runs selected in this project. Select a run by double clicking on the grid."});

    // Options dialog cancelled.
    const int first = NewShortRun("first");
    const int second = NewShortRun("second");
    Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available', DISABLERESULTS = 'No'");
    OpenRunsOf(50);
    FUI.Clear();
    FHost.AnswerOptions = false;
    EXPECT_THROW(Execute(), EAbort);
    EXPECT_EQ(Column(first, "RESULTSSUMMARY"), "Available");
    EXPECT_TRUE(Messages().isEmpty());

    // Only input files not confirmed.
    FHost.CreateOnlyInputFiles = true;
    FUI.QueueAnswer(mbCancel);
    EXPECT_THROW(Execute(), EAbort);
    EXPECT_FALSE(QFileInfo::exists(RunFile(second, ".qvd")));
}

TEST_F(CalculateCommandTest, AnIncompleteSubstanceIsNamedOnceHoweverManyRunsUseIt)
{
    // The substance selector holds SAMPLIFEN as incomplete.
    TKEMOInterface &library = TKEMOInterface::GetSingleton();
    const QString incomplete = library.IncompleteAttributeName() + "=";
    for (TKEMOAttributeList &substance : FHost.LibrarySubstances) {
        if (substance.Value("SubstanceGUID") != GUID("SAMPLIFEN"))
            continue;
        QStringList items = substance.Items();
        for (QString &item : items)
            if (item.startsWith(incomplete))
                item = incomplete + library.BooleanTrue();
        substance.Assign(items);
    }
    const int first = NewShortRun("first");
    NewShortRun("second");
    OpenRunsOf(50);
    EXPECT_THROW(Execute(), EAbort);
    ASSERT_EQ(Messages().size(), 1);
    const QString message = Messages().first();
    EXPECT_TRUE(message.startsWith("The following substances (used in runs) are incomplete:\r\rSAMPLIFEN ("))
        << message.toStdString();
    EXPECT_EQ(message.count('\r'), 2) << "one line for the substance";
    EXPECT_FALSE(QFileInfo::exists(RunFile(first, ".qvd")));
}

TEST_F(CalculateCommandTest, RunsThatCannotBeWrittenAreAllNamedBeforeAnythingIsCleared)
{
    const int complete = NewShortRun("complete");
    const int noDates = NewShortRun("no dates");
    const int noIrrigation = NewShortRun("no irrigation");
    Exec(QStringLiteral("UPDATE RUNS SET TIMSTART = NULL, TIMEND = NULL WHERE RUNID = %1").arg(noDates));
    Exec(QStringLiteral("UPDATE RUNS SET IRRIGATIONSCHEMECODE = NULL, SUBSTANCEGUID = '' WHERE RUNID = %1")
             .arg(noIrrigation));
    Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available', DISABLERESULTS = 'No'");
    OpenRunsOf(50);

    EXPECT_THROW(Execute(), EAbort);
    ASSERT_EQ(Messages().size(), 1);
    const QString message = Messages().first();
    EXPECT_TRUE(message.contains(QStringLiteral("Run %1 \"no dates\": no start date (TIMSTART); no end date (TIMEND)")
                                     .arg(noDates)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Run %1 \"no irrigation\": no irrigation scheme "
                                                "(IRRIGATIONSCHEMECODE); no substance (SUBSTANCEGUID)")
                                     .arg(noIrrigation)))
        << message.toStdString();
    EXPECT_FALSE(message.contains("\"complete\""));
    EXPECT_TRUE(FHost.OptionRequests.isEmpty());
    for (const int runID : {complete, noDates, noIrrigation})
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Available");
}

// A kernel that writes its files in other letter cases ("7.SUM", "8.err"), and a run whose summary
// cannot be read (a folder where the file should be): each run is recorded from its own files, the one
// that cannot be read as failed with the reason, and the runs after it are recorded all the same.
TEST_F(CalculateCommandTest, OutcomesAreReadInAnyLetterCaseAndAnUnreadableOneStopsNoOtherRun)
{
    const int upper = NewShortRun("upper case files");
    const int lowerErr = NewShortRun("lower case listing");
    const int unreadable = NewShortRun("unreadable summary");
    const int plain = NewShortRun("plain names");
    const QString kernel = qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin/vadosmodel";
    FHost.Chosen = {2, false, 1};
    Execute(StandIn(QStringLiteral("case $run in\n"
                                   "%1) '%5' \"$1\" && mv \"$run.sum\" \"$run.SUM\" && mv \"$run.out\" \"$run.Out\" ;;\n"
                                   "%2) for i in 1 2 3 4 5 6 7 8 9 10 11 12 13; do echo \"bad $i\" >> \"$run.err\"; "
                                   "done ;;\n"
                                   "%3) '%5' \"$1\" && rm \"$run.sum\" && mkdir \"$run.sum\" ;;\n"
                                   "%4) '%5' \"$1\" ;;\n"
                                   "esac")
                        .arg(upper)
                        .arg(lowerErr)
                        .arg(unreadable)
                        .arg(plain)
                        .arg(kernel)));

    EXPECT_EQ(FHost.Recorded.size(), 4);
    for (const int runID : {upper, plain}) {
        SCOPED_TRACE(runID);
        EXPECT_EQ(Column(runID, "RESULTSSUMMARY"), "Available");
        EXPECT_EQ(Column(runID, "RESULTSDETAILED"), "Available");
        EXPECT_EQ(Column(runID, "RESULTSREPORT"), "Yes");
        EXPECT_EQ(Column(runID, "SELECTEDFOREXECUTION"), " ");
    }
    EXPECT_EQ(SumFilePath(FPath, upper), RunFile(upper, ".SUM"));
    QStringList listing;
    for (int line = 1; line <= 13; ++line)
        listing << QStringLiteral("bad %1").arg(line);
    EXPECT_EQ(Column(lowerErr, "MODELERRORTEXT"), listing.join("\r\n"));
    EXPECT_EQ(Column(lowerErr, "RESULTSSUMMARY"), "Error");

    EXPECT_EQ(Column(unreadable, "RESULTSSUMMARY"), "Error");
    EXPECT_EQ(Column(unreadable, "RESULTSREPORT"), "No");
    EXPECT_EQ(Column(unreadable, "SELECTEDFOREXECUTION"), "Yes");
    const QString reason = Column(unreadable, "MODELERRORTEXT");
    EXPECT_TRUE(reason.startsWith(QStringLiteral("The results of run %1 could not be read:\r").arg(unreadable)))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(RunFile(unreadable, ".sum"))) << reason.toStdString();
    EXPECT_EQ(Messages(), QStringList{reason});
}
