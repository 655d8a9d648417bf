// Commands that act on runs: select them, calculate them, write an input file.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "CalculateCommand.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "InputFile.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "RunFolders.h"
#include "RunSelection.h"
#include "VADOSModel.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include <unistd.h>

namespace
{

// Named runs are handled in two passes, first a check of all ids and then the marking, so one
// wrong id leaves every mark as it was. With --all no ids are looked up.
class TSelectCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("select"); }
    QString Usage() const override { return QStringLiteral("select RUNID... | --all  [--project ID] [--off]"); }
    QString Summary() const override
    {
        return QStringLiteral("marks runs for calculation (--off: unmarks), keeping their results");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const int project = aArguments.TakeInt(QStringLiteral("--project"), -1);
        const bool all = aArguments.TakeFlag(QStringLiteral("--all"));
        // Inverted, so that true means mark: without --off the runs are marked, with it they are
        // unmarked.
        const bool selected = !aArguments.TakeFlag(QStringLiteral("--off"));
        const QList<int> runIDs = RunIDs(aArguments.TakeRest());
        // Exactly one of the two must be given. With --all and no ids this compares true with
        // false and goes on. With --all and ids it is true with true, with neither it is false
        // with false, and both raise the error.
        if (all == !runIDs.isEmpty())
            throw ECliUsage{QStringLiteral("name the runs or give --all, not both")};

        TCliSession session(aOptions.Database, false);
        // The project has to be set before RUNS is searched, since a run that is not found below
        // is reported as not being in this project.
        const int projectID = session.UseProject(project);
        TdmVados &dm = session.DM();
        if (all) {
            SetAllRunsSelection(dm, selected);
            return ecSuccess;
        }
        TTableDataset &runs = dm.Table(QStringLiteral("RUNS"));
        // Only looks, changes nothing. For "select 4 5 99" without a run 99 the error comes before
        // 4 and 5 are marked, which is what makes "nothing was changed" true.
        for (const int runID : runIDs)
            if (!runs.Locate(QStringLiteral("RUNID"), runID))
                throw ETraxoError(QStringLiteral("Run %1 is not in project %2; nothing was changed")
                                      .arg(runID)
                                      .arg(projectID));
        for (const int runID : runIDs) {
            // SetRunSelection gets no run id and acts on the current row of RUNS, so the search
            // must come right before it. The first loop left the table on the last run checked. An
            // id named twice just gets the same mark again.
            runs.Locate(QStringLiteral("RUNID"), runID);
            SetRunSelection(dm, selected);
        }
        return ecSuccess;
    }

private:
    // Keeps the order and any repeated ids. No words give an empty list, which Run needs to tell
    // --all from named runs. The first word that is not a number raises the error, and the part of
    // the list read so far is dropped.
    static QList<int> RunIDs(const QStringList &aWords)
    {
        QList<int> ids;
        for (const QString &word : aWords) {
            bool ok = false;
            ids << word.toInt(&ok);
            if (!ok)
                throw ECliUsage{QStringLiteral("\"%1\" is no run id").arg(word)};
        }
        return ids;
    }
};

// Calculate's host for a terminal: the options come from the command line, the
// progress goes to stderr, every recorded run to stdout.
class TCliCalculateHost : public TCalculateHost
{
public:
    // Asked for by the calculation through OnlyInputFiles, and read again by the command
    // afterwards to choose its closing message.
    bool CreateOnlyInputFiles = false;
    // The opposite of StopOnError: false, the default, stops at the first error.
    bool KeepGoing = false;
    int Cores = -1; // the machine's cores - 1
    // Both counters grow in RunRecorded while the calculation runs. They are complete only when
    // Execute has returned.
    int Passed = 0;
    int Failed = 0;

    bool OnlyInputFiles() override { return CreateOnlyInputFiles; }

    // Stands in for a dialog: it fills the options without asking and returns true to go on.
    bool AskRunOptions(const QStringList &aCoreChoices, TCalculateOptions &aOptions) override
    {
        aOptions.StopOnError = !KeepGoing;
        aOptions.WindowType = 2;
        // A number from --cores wins and is not compared with the choices offered. Without one the
        // last choice is taken, so "1", "2", "3" gives 3. If there are no choices either,
        // CoresToUse keeps the value it came with.
        if (Cores > 0)
            aOptions.CoresToUse = Cores;
        else if (!aCoreChoices.isEmpty())
            aOptions.CoresToUse = aCoreChoices.last().toInt();
        return true;
    }

    QList<TKEMOAttributeList> Substances() override
    {
        return KEMOSubstanceAttributeLists(TKEMOInterface::GetSingleton());
    }

    void SetModelRunning(bool) override {}

    void BatchProgress(const TBatchProgress &aProgress) override
    {
        const QString line = QStringLiteral("finished %1, running %2, waiting %3")
                                 .arg(aProgress.Finished)
                                 .arg(aProgress.Running)
                                 .arg(aProgress.Waiting);
        // On a terminal the carriage return puts each report over the one before, on a single
        // line. When stderr goes to a file or pipe, that would run all reports together, so each
        // gets a line of its own.
        if (isatty(STDERR_FILENO))
            std::fprintf(stderr, "\r%s", line.toUtf8().constData());
        else
            PrintError(line);
    }

    // The progress line on a terminal has no line end. This adds it, so that later output starts
    // on a fresh line; redirected progress needs none.
    void ShowRunStatusPage() override
    {
        if (isatty(STDERR_FILENO))
            std::fputs("\n", stderr);
    }

    void RefreshControls() override {}

    // The conditional yields the counter itself, so the += changes either Passed or Failed. Any
    // state but mrsFinished counts as failed, also a run that was not started. Finished, error
    // listing, finished thus gives 2 passed and 1 failed.
    void RunRecorded(int aRunID, int aModelRunState) override
    {
        (aModelRunState == mrsFinished ? Passed : Failed) += 1;
        PrintOut(QStringLiteral("%1\t%2").arg(aRunID).arg(OutcomeText(aModelRunState)));
    }

private:
    static QString OutcomeText(int aModelRunState)
    {
        switch (aModelRunState) {
        case mrsFinished:
            return QStringLiteral("finished");
        case mrsErrorListing:
            return QStringLiteral("error listing");
        case mrsNotCreated:
            return QStringLiteral("could not start the kernel");
        case mrsBrokenOff:
            return QStringLiteral("broken off");
        case mrsNotRun:
            return QStringLiteral("not started");
        // A state without a text here is still printed, with its number, and RunRecorded has
        // counted it as failed.
        default:
            return QStringLiteral("unknown state %1").arg(aModelRunState);
        }
    }
};

// --slurm and its options over the user's settings; none without --slurm.
std::optional<TSlurmSettings> TakeSlurmSettings(TCliArguments &aArguments)
{
    // All four options are taken even without --slurm. Left in place, they would meet the caller's
    // ExpectEnd and miss the message below that says what they need.
    const bool onSlurm = aArguments.TakeFlag(QStringLiteral("--slurm"));
    const QString partition = aArguments.TakeValue(QStringLiteral("--partition"));
    const int maxParallel = aArguments.TakeInt(QStringLiteral("--max-parallel"), -1);
    const int timeLimit = aArguments.TakeInt(QStringLiteral("--time-limit"), -1);
    const bool clusterOptions = !partition.isEmpty() || maxParallel != -1 || timeLimit != -1;
    if (!onSlurm) {
        if (clusterOptions)
            throw ECliUsage{QStringLiteral("--partition, --max-parallel and --time-limit need --slurm")};
        return std::nullopt;
    }
    // Lets through -1, meaning not given, and numbers from 1 up. That is why the tests for > 0
    // below are enough to tell whether an option was given.
    if (maxParallel == 0 || maxParallel < -1 || timeLimit == 0 || timeLimit < -1)
        throw ECliUsage{QStringLiteral("--max-parallel and --time-limit need a number of at least 1")};
    // The user's settings are the base, and only options that were given replace them. With
    // "--slurm --max-parallel 4" the partition and the time limit stay as the user has them.
    TSlurmSettings settings = TSlurmSettings::FromUserSettings();
    if (!partition.isEmpty())
        settings.Partition = partition;
    if (maxParallel > 0)
        settings.MaxParallel = maxParallel;
    if (timeLimit > 0)
        settings.TimeLimitMinutes = timeLimit;
    return settings;
}

// The host carries the options into the calculation and the counts back out. It is declared before
// the command that works with it, and so outlives it.
class TCalculateCliCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("calculate"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "calculate [--project ID] [--cores N] [--only-input-files] [--keep-going]\n"
            "          [--slurm [--partition NAME] [--max-parallel N] [--time-limit MINUTES]]");
    }
    QString Summary() const override
    {
        return QStringLiteral("runs the kernel on the selected runs and records their results");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        TCliCalculateHost host;
        const int project = aArguments.TakeInt(QStringLiteral("--project"), -1);
        host.Cores = aArguments.TakeInt(QStringLiteral("--cores"), -1);
        host.CreateOnlyInputFiles = aArguments.TakeFlag(QStringLiteral("--only-input-files"));
        host.KeepGoing = aArguments.TakeFlag(QStringLiteral("--keep-going"));
        const QString kernel = aArguments.TakeValue(QStringLiteral("--kernel"));
        const std::optional<TSlurmSettings> slurm = TakeSlurmSettings(aArguments);
        // Comes after the last option is taken, so anything still there is a word this command
        // does not know.
        aArguments.ExpectEnd();
        if (host.Cores == 0 || host.Cores < -1)
            throw ECliUsage{QStringLiteral("--cores needs a number of at least 1")};
        // The two limits belong to different places, so --cores is refused here and not silently
        // ignored. A bad number was already refused above; -1 means that --cores is absent.
        if (slurm && host.Cores != -1)
            throw ECliUsage{
                QStringLiteral("--cores is for this machine; with --slurm, --max-parallel limits the runs")};

        TCliSession session(aOptions.Database, true);
        session.UseProject(project);
        TCalculateCommand command(session.DM(), host);
        if (!kernel.isEmpty())
            command.SetKernelExePath(QFileInfo(kernel).absoluteFilePath());
        if (slurm)
            command.UseSlurm(*slurm);
        // The kernel path and Slurm have to be set before this call. The host's methods are called
        // while it works, and its counters are read after it returns.
        command.Execute();
        if (host.CreateOnlyInputFiles) {
            PrintOut(QStringLiteral("input files written"));
            return ecSuccess;
        }
        PrintOut(QStringLiteral("%1 passed, %2 failed").arg(host.Passed).arg(host.Failed));
        // One failed run is enough for ecRunsFailed. With no run recorded Failed is 0, and the
        // result is ecSuccess.
        return host.Failed == 0 ? ecSuccess : ecRunsFailed;
    }
};

class TInputFileCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("input-file"); }
    QString Usage() const override { return QStringLiteral("input-file RUNID [--output FILE]"); }
    QString Summary() const override
    {
        return QStringLiteral("writes a run's input file (into the database's Temp folder) and prints its path");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const QString output = aArguments.TakeValue(QStringLiteral("--output"));
        const QStringList rest = aArguments.TakeRest();
        bool ok = false;
        // value(0) gives an empty string for an empty list, so a missing id just fails to convert.
        // The single test below then covers no word, too many words and a word that is not a
        // number.
        const int runID = rest.value(0).toInt(&ok);
        if (rest.size() != 1 || !ok)
            throw ECliUsage{QStringLiteral("input-file needs one run id")};

        TCliSession session(aOptions.Database, true);
        const QString dbPath = session.DBPath();
        const QString path = output.isEmpty() ? InputFilePath(dbPath, runID, true) : QFileInfo(output).absoluteFilePath();
        // The files that go with the input file are put beside it: in the Temp folder by default,
        // or in the folder of the --output file.
        const QString sideFiles = output.isEmpty() ? RunTempDir(dbPath) : QFileInfo(path).absolutePath();
        // COUNT(*) gives a row even when no run matches, so value(0) can be read without a test,
        // and 0 means an unknown run. This is checked before writing, so no file is made for a run
        // that does not exist.
        if (session.DM().SelectQuery(QStringLiteral("SELECT COUNT(*) AS MVALUE FROM RUNS WHERE RUNID = %1").arg(runID))
                ->Query()
                .value(0)
                .toInt() == 0)
            throw ETraxoError(QStringLiteral("There is no run %1; the command \"runs\" lists them").arg(runID));
        TInputFile(session.DM(), runID, path, sideFiles).WriteInputFile();
        // Printed only after writing, so an exception on the way leaves no path on stdout.
        PrintOut(path);
        return ecSuccess;
    }
};

} // namespace

// Adds these commands at the end of the list, which owns them from then on.
void AddRunCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TSelectCommand>());
    aCommands.push_back(std::make_unique<TCalculateCliCommand>());
    aCommands.push_back(std::make_unique<TInputFileCommand>());
}
