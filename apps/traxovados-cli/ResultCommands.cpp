// The results of calculated runs as files: the run report and the project summary as HTML pages (the
// summary also as CSV), the archive of a run's files in a folder, and the move of a run to another
// project. The same core routines as the report, summary, archive and move windows.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "GridwayReport.h"
#include "ProjectSummary.h"
#include "ReportBlocks.h"
#include "RunArchive.h"
#include "RunFolders.h"
#include "RunMove.h"
#include "RunOverrideScope.h"
#include "TextFiles.h"

#include <QFileInfo>

namespace
{

// Four commands turn the stored results of runs into files or change the project a run belongs to.
// They check their arguments before they open a session, then leave the real work to core routines
// and print what was written or changed on stdout. Refusals are thrown: ECliUsage for a wrong
// call, ETraxoError for data or files that do not fit, and main turns both into a message and an
// exit code. Options have to be taken before TakeRest, which the commands use to count the
// remaining words.
class TReportCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("report"); }
    QString Usage() const override { return QStringLiteral("report RUNID --html FILE"); }
    QString Summary() const override
    {
        return QStringLiteral(
            "the run report of a calculated run (its Header, Leaching and Soil blocks) as an "
            "HTML page");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        // Taken before the rest is counted, otherwise the option and its file name would stand
        // beside the run id and fail the size check.
        const QString html = aArguments.TakeValue(QStringLiteral("--html"));
        const QStringList rest = aArguments.TakeRest();
        if (rest.size() != 1)
            throw ECliUsage{QStringLiteral("report needs one run id")};
        const int runID = RunIDArgument(rest[0], Name());
        if (html.isEmpty())
            throw ECliUsage{QStringLiteral("report needs --html FILE")};

        TCliSession session(aOptions.Database, true); // the library names the substances of overrides
        ProjectOfRun(session.DM(), runID);
        // The .sum file is the sign that the run was calculated. A single arg() fills both places
        // marked %1, so run 7 gives "Run 7 has no summary output 7.sum".
        if (!SumFileExists(session.DBPath(), runID))
            throw ETraxoError(
                QStringLiteral("Run %1 has no summary output %1.sum; calculate it first").arg(runID));
        const QString target = QFileInfo(html).absoluteFilePath();
        // The page combines the figures of the .sum file with the texts of the run's overrides,
        // which come from the database. The path is printed after saving, so an exception while
        // saving leaves stdout without it.
        RunReport(SumFilePath(session.DBPath(), runID), RunOverrideTexts(session.DM(), runID)).SaveAs(target);
        PrintOut(target);
        return ecSuccess;
    }
};

// One collected table serves three outputs: tab-separated text, CSV and HTML. The files do not
// exclude each other, and the text appears on stdout when neither file is asked for.
class TSummaryCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("summary"); }
    QString Usage() const override
    {
        return QStringLiteral("summary [--project ID] [--csv FILE] [--html FILE]");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "the project summary of the calculated groundwater runs: a CSV file with a header "
            "row, an HTML page, or without either the table tab-separated on stdout; "
            "\"Runs found: N\" on stderr");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const int project = aArguments.TakeInt(QStringLiteral("--project"), -1);
        const QString csv = aArguments.TakeValue(QStringLiteral("--csv"));
        const QString html = aArguments.TakeValue(QStringLiteral("--html"));
        aArguments.ExpectEnd();

        TCliSession session(aOptions.Database, false);
        // UseProject returns the project really chosen, which is needed when --project is missing
        // and the argument is -1. AsString names no row, so the description is read after this
        // call.
        const int projectID = session.UseProject(project);
        const QString name =
            session.DM().Table(QStringLiteral("PROJECTS")).AsString(QStringLiteral("DESCRIPTION"));
        TProjectSummary summary(session.DM(), projectID, name);
        // Fills the summary; the status text and the cells used below are taken after it.
        summary.Collect();
        // Goes to stderr so that stdout holds nothing but the table or the file names and can be
        // piped on.
        PrintError(summary.StatusText());
        if (csv.isEmpty() && html.isEmpty()) {
            // The whole table is written as UTF-8 in one piece. The temporary byte array lives
            // until fputs returns, so its pointer stays valid for the call.
            std::fputs(GridAsTabText(summary.Cells()).toUtf8().constData(), stdout);
            return ecSuccess;
        }
        // With both options the CSV file is written first and each path gets its own line. An
        // exception here leaves the HTML page unwritten.
        if (!csv.isEmpty()) {
            const QString target = QFileInfo(csv).absoluteFilePath();
            WriteTextLines(target, GridAsCSVLines(summary.Cells()), QStringLiteral("summary --csv"));
            PrintOut(target);
        }
        if (!html.isEmpty()) {
            const QString target = QFileInfo(html).absoluteFilePath();
            // Fitting the grid concerns the page only; the CSV file and the text on stdout take
            // the cells as collected.
            summary.Page(FittedReportGrid(summary.Cells())).SaveAs(target);
            PrintOut(target);
        }
        return ecSuccess;
    }
};

// Copies the files of one run into a folder below DIR. The option --yes is not read here: it
// reaches the core through the interaction object that main installs.
class TArchiveCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("archive"); }
    QString Usage() const override { return QStringLiteral("archive RUNID DIR"); }
    QString Summary() const override
    {
        return QStringLiteral(
            "copies the run's input, result and data files into DIR/<database>_Run<RUNID>; an "
            "existing archive is emptied first only with --yes; exit code 1 when files are "
            "missing or could not be copied");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const QStringList rest = aArguments.TakeRest();
        if (rest.size() != 2)
            throw ECliUsage{QStringLiteral("archive needs a run id and a directory")};
        const int runID = RunIDArgument(rest[0], Name());
        const QString dir = QFileInfo(rest[1]).absoluteFilePath();
        // DIR itself must exist, as only the folder of the archive below it is created. The test
        // comes before the session, so a mistyped directory does not open the database.
        if (!QFileInfo(dir).isDir())
            throw ETraxoError(
                QStringLiteral("The directory \"%1\" does not exist; create it first").arg(dir));

        TCliSession session(aOptions.Database, false);
        ProjectOfRun(session.DM(), runID);
        // ArchiveRun reports through the callback, and each line it hands over goes to stdout at
        // once.
        const TArchiveResult result =
            ArchiveRun(session.DM(), runID, dir, [](const QString &aLine) { PrintOut(aLine); });
        // An archive that was not made differs from an incomplete one. This exception ends in main
        // with the code for usage and database errors, while missing or uncopied files lead to
        // ecRunsFailed below, with the archive left in place.
        if (!result.Done)
            throw ETraxoError(
                QStringLiteral(
                    "The archive directory \"%1\" exists; nothing was archived (give --yes to replace "
                    "its files)")
                    .arg(result.Dir));
        ShowArchiveEnd(result);
        return result.HasErrors() ? ecRunsFailed : ecSuccess;
    }
};

// Changes the project a run belongs to after making sure that the target project exists.
class TMoveCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("move"); }
    QString Usage() const override { return QStringLiteral("move RUNID PROJECTID"); }
    QString Summary() const override
    {
        return QStringLiteral(
            "moves a run to another project of the database; its files stay where they are");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const QStringList rest = aArguments.TakeRest();
        if (rest.size() != 2)
            throw ECliUsage{QStringLiteral("move needs a run id and a project id")};
        const int runID = RunIDArgument(rest[0], Name());
        bool ok = false;
        const int projectID = rest[1].toInt(&ok);
        // toInt accepts a whole decimal number only: "12" passes, "12a" and an empty word do not.
        if (!ok)
            throw ECliUsage{QStringLiteral("move needs a project id, not \"%1\"").arg(rest[1])};

        TCliSession session(aOptions.Database, false);
        // Read before the move, because both the core routine and the message need the old
        // project.
        const int oldProjectID = ProjectOfRun(session.DM(), runID);
        // The ids come from the same list that fills the project combo box. An id such as 99 that
        // is not in it stops the command here, so no run is assigned to a project that is not
        // listed.
        if (!ProjectComboItems(session.DM(), QStringLiteral("cbxProjects")).IDs.contains(projectID))
            throw ETraxoError(
                QStringLiteral("There is no project %1; the command \"projects\" lists them").arg(projectID));
        // False means that the run was in the target project already. That still counts as
        // success, so a script can repeat the same move without an error.
        if (MoveRunToProject(session.DM(), runID, projectID, oldProjectID))
            PrintOut(QStringLiteral("Run %1 moved from project %2 to project %3")
                         .arg(runID)
                         .arg(oldProjectID)
                         .arg(projectID));
        else
            PrintOut(
                QStringLiteral("Run %1 is in project %2 already; nothing changed").arg(runID).arg(projectID));
        return ecSuccess;
    }
};

} // namespace

// Appends to the list, which then owns the objects; commands already in it are kept.
void AddResultCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TReportCommand>());
    aCommands.push_back(std::make_unique<TSummaryCommand>());
    aCommands.push_back(std::make_unique<TArchiveCommand>());
    aCommands.push_back(std::make_unique<TMoveCommand>());
}
