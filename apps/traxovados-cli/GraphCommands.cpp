// The predefined summary graphs of a calculated run, drawn without a window: the job file is written
// into the run folder as the "Predefined Graphs" dialog writes it, then rendered by the graph program.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "Exceptions.h"
#include "ExecutablePaths.h"
#include "GraphProgramStart.h"
#include "KEMOInterface.h"
#include "RunFolders.h"

#include <QFileInfo>

namespace
{

// GraphOf searches these in order and lists their job names in the same order in its error
// message. A graph missing here cannot be asked for on the command line.
constexpr TSummaryGraph Graphs[] = {TSummaryGraph::sgTargetMassBalance, TSummaryGraph::sgTargetWaterBalance,
                                    TSummaryGraph::sgTargetSummary, TSummaryGraph::sgSystemMassBalance,
                                    TSummaryGraph::sgSystemWaterBalance};

// Turns a job name into one of the Graphs values, checks that the run has summary output and the
// wanted substance, and renders into the PNG file. The name can be resolved only with the database
// open, because one job is named after the kind of run.
class TGraphCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("graph"); }
    QString Usage() const override
    {
        return QStringLiteral("graph RUNID JOBNAME [--substance CODE] --png FILE");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "draws a predefined graph of a calculated run into a PNG file; JOBNAME is one of "
            "traxo_massbal, traxo_waterbal, traxo_groundwater (or traxo_soilexposure), "
            "system_massbal, system_waterbal");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const QString substance = aArguments.TakeValue(QStringLiteral("--substance"));
        const QString png = aArguments.TakeValue(QStringLiteral("--png"));
        const QStringList rest = aArguments.TakeRest();
        bool ok = false;
        const int runID = rest.value(0).toInt(&ok);
        // ok is false for a missing or non-numeric id; exactly two words may remain once the
        // options are taken.
        if (rest.size() != 2 || !ok)
            throw ECliUsage{QStringLiteral("graph needs a run id and a job name")};
        if (png.isEmpty())
            throw ECliUsage{QStringLiteral("graph needs --png FILE")};
        QString jobName = rest[1];
        // The suffix may be left out: "system_massbal" becomes "system_massbal.job", while a name
        // already ending in ".job" or ".JOB" stays as it is.
        if (!jobName.endsWith(QLatin1String(".job"), Qt::CaseInsensitive))
            jobName += QStringLiteral(".job");

        TCliSession session(aOptions.Database, true);
        TSummaryGraphJobs jobs(session.DM(), TKEMOInterface::GetSingleton(), runID);
        // Resolved before the output is looked for, so a wrong job name is reported even when the
        // run has not been calculated.
        const TSummaryGraph graph = GraphOf(jobs, jobName);
        if (!SumFileExists(session.DBPath(), runID))
            throw ETraxoError(
                QStringLiteral("Run %1 has no summary output %1.sum; calculate it first").arg(runID));
        const QStringList codes = jobs.SubstanceCodes();
        // Without --substance the first code of the run is used. For a run without substances that
        // is an empty string, which the next check refuses. Unlike the job name, the code must
        // match in case.
        const QString code = substance.isEmpty() ? codes.value(0) : substance;
        if (!codes.contains(code))
            throw ETraxoError(QStringLiteral("The substance \"%1\" is not one of run %2's: %3")
                                  .arg(code)
                                  .arg(runID)
                                  .arg(codes.join(QStringLiteral(", "))));
        // Made absolute so that the result does not depend on the folder the graph program works
        // in; the same path is printed for the caller.
        const QString target = QFileInfo(png).absoluteFilePath();
        const QString problem = RenderSummaryGraph(jobs, graph, code, XYVadosDir(), target);
        if (!problem.isEmpty())
            throw ETraxoError(problem);
        PrintOut(target);
        return ecSuccess;
    }

private:
    // Compares the name, in any case, with the job names valid for this kind of run, and tells two
    // failures apart: a summary job of the other kind of run, and a name that is unknown
    // altogether.
    static TSummaryGraph GraphOf(const TSummaryGraphJobs &aJobs, const QString &aJobName)
    {
        QStringList names;
        for (const TSummaryGraph graph : Graphs) {
            const QString name = SummaryGraphJobName(graph, aJobs.IsGroundWaterRun());
            if (name.compare(aJobName, Qt::CaseInsensitive) == 0)
                return graph;
            names << name;
        }
        // The summary graph's name depends on whether the run is a groundwater run. Asking for the
        // name with the flag reversed finds a user who typed the other one, who is then told the
        // right name without the usage line.
        const QString other = SummaryGraphJobName(TSummaryGraph::sgTargetSummary, !aJobs.IsGroundWaterRun());
        if (other.compare(aJobName, Qt::CaseInsensitive) == 0)
            throw ETraxoError(
                QStringLiteral("Run %1 is %2: its summary graph is %3")
                    .arg(aJobs.RunID())
                    .arg(aJobs.IsGroundWaterRun() ? QStringLiteral("a groundwater run")
                                                  : QStringLiteral("not a groundwater run"))
                    .arg(SummaryGraphJobName(TSummaryGraph::sgTargetSummary, aJobs.IsGroundWaterRun())));
        // A usage fault, with the names collected by the loop; all of them are present because no
        // graph matched.
        throw ECliUsage{QStringLiteral("unknown job \"%1\"; the jobs of run %2 are %3")
                            .arg(aJobName)
                            .arg(aJobs.RunID())
                            .arg(names.join(QStringLiteral(", ")))};
    }
};

} // namespace

void AddGraphCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TGraphCommand>());
}
