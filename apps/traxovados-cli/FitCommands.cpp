// Fitting substance attributes to measurements on the command line: the trial runs, the optimiser and
// the report of the fitting layer, one line per iteration on stdout, then the result table.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DataModule.h"
#include "FitErrors.h"
#include "FitJob.h"
#include "FitOptimiser.h"
#include "FitReport.h"
#include "FittedRun.h"
#include "KEMOInterface.h"
#include "TextFiles.h"
#include "TrialRuns.h"
#include "VADOSModelList.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// Runs a fit from start to end: the arguments are taken and checked, the job is prepared from the
// base run and the measurements, the optimiser runs the trials, and the result goes to stdout and
// to the files asked for. The base run's project is made current first.
class TFitCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("fit"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "fit --base-run ID --observed FILE.csv --vary SUBSTANCE.ATTRIBUTE=LOWER..UPPER[@START]... "
            "[--method lm|bobyqa] [--cores N] [--max-runs N] [--html F] [--csv F] [--make-run]");
    }
    QString Summary() const override
    {
        return QStringLiteral("fits substance attributes of a run to measurements (docs/fitting.md): trial "
                              "runs in a scratch folder, "
                              "one line per iteration, then the estimates with standard errors and 95 % "
                              "intervals; --make-run adds "
                              "a copy of the run carrying the fitted values as overrides");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        // Taken as text so that RunIDArgument below can refuse a missing id and a malformed one
        // alike, quoting what was given.
        const QString baseText = aArguments.TakeValue(QStringLiteral("--base-run"));
        const QString observed = aArguments.TakeValue(QStringLiteral("--observed"));
        const QStringList varied = aArguments.TakeRepeated(QStringLiteral("--vary"));
        TFitOptions options;
        options.Method =
            FitMethodOfTextOrUsage(aArguments.TakeValue(QStringLiteral("--method"), QStringLiteral("lm")));
        const int cores =
            aArguments.TakeInt(QStringLiteral("--cores"),
                               TVADOSModelList::DefaultCoresToUse(TVADOSModelList::MachineCoreCount()));
        // The default is the value TFitOptions starts with, so the limit is kept in one place.
        options.MaxRuns = aArguments.TakeInt(QStringLiteral("--max-runs"), options.MaxRuns);
        const QString html = aArguments.TakeValue(QStringLiteral("--html"));
        const QString csv = aArguments.TakeValue(QStringLiteral("--csv"));
        const bool makeRun = aArguments.TakeFlag(QStringLiteral("--make-run"));
        const QString kernel = aArguments.TakeValue(QStringLiteral("--kernel"));
        // Must come after the last take, since it refuses anything still in the list. This command
        // has no plain words, so a stray one is a fault too.
        aArguments.ExpectEnd();
        if (observed.isEmpty() || varied.isEmpty())
            throw ECliUsage{QStringLiteral("fit needs --observed FILE.csv and at least one --vary")};
        const int baseRunID = RunIDArgument(baseText, QStringLiteral("fit --base-run"));
        if (cores < 1 || options.MaxRuns < 1)
            throw ECliUsage{QStringLiteral("--cores and --max-runs need a number of at least 1")};

        // Opened with the library, which the fit job gets as its singleton below.
        TCliSession session(aOptions.Database, true);
        TdmVados &dm = session.DM();
        session.UseProject(ProjectOfRun(dm, baseRunID));
        TFitJob job(dm, TKEMOInterface::GetSingleton(), baseRunID);
        // Prepare returns its faults as a list, so the user sees them together and not one per
        // attempt. They end the command with ecUsage directly, without the usage line that an
        // ECliUsage would bring.
        const QStringList faults = job.Prepare(varied, QFileInfo(observed).absoluteFilePath(), cores);
        if (!faults.isEmpty()) {
            for (const QString &fault : faults)
                PrintError(fault);
            PrintError(QStringLiteral("Nothing was fitted."));
            return ecUsage;
        }
        TTrialRuns &trials = job.Trials();
        // Set between Prepare and RunFit, so that it is in place before the optimiser starts its
        // trial runs.
        if (!kernel.isEmpty())
            trials.SetKernelExePath(QFileInfo(kernel).absoluteFilePath());
        // Has to be set before RunFit, which gets the options. PrintOut flushes, so the progress
        // shows while the fit is still running.
        options.OnIteration = [](const TFitIteration &aIteration) {
            PrintOut(QStringLiteral("Iteration %1: %2 runs, objective %3 (best %4)")
                         .arg(aIteration.Iteration)
                         .arg(aIteration.Runs)
                         .arg(FitNumberText(aIteration.Objective), FitNumberText(aIteration.Best)));
        };
        // Declared outside the try block because the tables, files and fitted run below need it.
        TFitResult result;
        try {
            result = RunFit(trials, options);
        } catch (const EFitDefinitionError &error) {
            PrintError(error.message() + QStringLiteral("\nNothing was fitted."));
            return ecUsage;
        }
        for (const QString &line : AlignedTableLines(FitParameterCells(trials, result)))
            PrintOut(line);
        for (const QString &line : FitSummaryLines(trials, result))
            PrintOut(line);
        // The files come after the tables, so the estimates are already on stdout if writing one
        // fails.
        if (!csv.isEmpty())
            WriteTextLines(QFileInfo(csv).absoluteFilePath(), FitCSVLines(trials, result));
        if (!html.isEmpty())
            WriteFitReportPage(trials, result, QFileInfo(html).absoluteFilePath());
        // Comes last and is the one step here that adds a run to the database, so a report that
        // fails before it leaves no new run behind.
        if (makeRun)
            PrintOut(
                QStringLiteral("Made run %1 with the fitted values").arg(MakeFittedRun(dm, trials, result)));
        return ecSuccess;
    }

private:
    // Turns the fitting layer's fault into a usage fault, so an unknown method is answered with
    // the usage line before any database is opened.
    static TFitMethod FitMethodOfTextOrUsage(const QString &aText)
    {
        try {
            return FitMethodOfText(aText);
        } catch (const EFitDefinitionError &error) {
            throw ECliUsage{error.message()};
        }
    }
};

} // namespace

void AddFitCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TFitCommand>());
}
