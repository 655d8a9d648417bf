// traxovados-cli end to end: the staged program as a child process on a database it created, with
// settings and the substance library's database of the test's own. Runs are made in this process
// through the data module, as a user makes them, on the same library.

#include "CliFixture.h"
#include "CliShortRuns.h"
#include "DataModule.h"
#include "KEMOInterface.h"
#include "KEMOStartup.h"
#include "RunFolders.h"
#include "ScriptedUserInteraction.h"
#include "ShortRun.h"
#include "TemplateCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

namespace
{

// True while /proc has a stat file for aPid whose state is not Z. A process that has ended and
// been reaped has no such file and counts as dead.
bool ProcessAlive(qint64 aPid)
{
    // A zombie still answers kill(0): read its state instead.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(aPid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // The state letter follows the command name, which stands in parentheses: "123 (sleep) Z 1" is
    // a zombie, "123 (sleep) S 1" is alive.
    return !stat.readAll().contains(") Z ");
}

} // namespace

class CliTest : public CliFixture
{
protected:
    // Needs the database to be there, so the tests call create-database first. The new runs are
    // not selected.
    QList<int> AddTwoRuns() { return AddShortRuns(FDatabase, 2); }
};

// Takes two runs from an empty project to finished results. Each step builds on what the one
// before left in the database, so the order of the calls matters.
TEST_F(CliTest, CreateSelectAndCalculateTwoRunsOnTwoCores)
{
    TCliResult created = Cli({"create-database", FDatabase});
    ASSERT_EQ(created.Code, 0) << created.Err.toStdString();
    EXPECT_EQ(created.OutLines(), QStringList{FDatabase});
    // The same path a second time has to be refused, not overwritten; the steps below go on with
    // the database from the first call.
    created = Cli({"create-database", FDatabase});
    EXPECT_EQ(created.Code, 2);
    EXPECT_TRUE(created.Err.contains("exists already")) << created.Err.toStdString();

    const TCliResult projects = Cli(OnDatabase({"projects"}));
    EXPECT_EQ(projects.Code, 0);
    EXPECT_EQ(projects.OutLines().value(0), "PROJECTID\tDESCRIPTION");
    EXPECT_TRUE(projects.OutLines().value(1).startsWith("1\t"));

    const QList<int> runIDs = AddTwoRuns();
    const QString first = QString::number(runIDs[0]), second = QString::number(runIDs[1]);
    // Column 1 is SELECTEDFOREXECUTION: empty for a run that is not selected, "Yes" for one that
    // is.
    EXPECT_EQ(Runs().value(runIDs[0]).value(1), "");

    // Nothing selected yet: Calculate says so and fails as a usage error.
    TCliResult calculated = Cli(OnDatabase({"calculate"}));
    EXPECT_EQ(calculated.Code, 2);
    EXPECT_TRUE(calculated.Err.contains("No runs selected in this project.")) << calculated.Err.toStdString();

    ASSERT_EQ(Cli(OnDatabase({"select", first, second})).Code, 0);
    EXPECT_EQ(Runs().value(runIDs[1]).value(1), "Yes");
    const TCliResult unknown = Cli(OnDatabase({"select", "999"}));
    EXPECT_EQ(unknown.Code, 2);
    EXPECT_TRUE(unknown.Err.contains("Run 999 is not in project 1")) << unknown.Err.toStdString();

    calculated = Cli(OnDatabase({"calculate", "--cores", "2"}));
    EXPECT_EQ(calculated.Code, 0) << calculated.Err.toStdString();
    // With two cores either run may finish first, so the lines are compared in the order of their
    // ids, with the count line still last.
    EXPECT_EQ(calculated.RunLinesByID(),
              (QStringList{first + "\tfinished", second + "\tfinished", "2 passed, 0 failed"}));
    for (const int runID : runIDs) {
        const QStringList run = Runs().value(runID);
        // mid(1) drops the id. A finished run has lost its selection mark and has all three kinds
        // of results; the name is compared with itself, as only the other columns matter here.
        EXPECT_EQ(run.mid(1), (QStringList{"", run.value(2), "Available", "Available", "Yes"}));
    }

    // The View menu's input file: into the Temp folder beside the database, the run folder untouched.
    QDir(RunDirPath(FDatabase, runIDs[0])).removeRecursively();
    const TCliResult input = Cli(OnDatabase({"input-file", first}));
    EXPECT_EQ(input.Code, 0) << input.Err.toStdString();
    // The files of batch.fdb lie in the folder batch beside it, so run 1 gives batch/Temp/1.qvd.
    EXPECT_EQ(input.OutLines(), QStringList{QDir(FDir.FilePath("batch/Temp")).filePath(first + ".qvd")});
    EXPECT_GT(QFileInfo(input.OutLines().value(0)).size(), 1000);
    // The folder was removed before the command, so its absence now shows that input-file did not
    // make it again.
    EXPECT_FALSE(QDir(RunDirPath(FDatabase, runIDs[0])).exists());
}

// The predefined graphs of a calculated run, drawn into PNG files by the staged graph program; the job
// file stays in the run folder as the dialog leaves it.
TEST_F(CliTest, GraphDrawsAPredefinedGraphOfACalculatedRun)
{
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QString run = QString::number(AddTwoRuns().value(0));
    const QString png = FDir.FilePath("waterbal.png");
    // Asked for before anything is calculated, so the summary output that the graph is drawn from
    // is not there yet.
    TCliResult graph = Cli(OnDatabase({"graph", run, "traxo_waterbal", "--png", png}));
    EXPECT_EQ(graph.Code, 2);
    EXPECT_TRUE(graph.Err.contains("has no summary output " + run + ".sum; calculate it first"))
        << graph.Err.toStdString();

    ASSERT_EQ(Cli(OnDatabase({"select", run})).Code, 0);
    ASSERT_EQ(Cli(OnDatabase({"calculate"})).Code, 0);
    graph = Cli(OnDatabase({"graph", run, "traxo_waterbal", "--png", png}));
    EXPECT_EQ(graph.Code, 0) << graph.Err.toStdString();
    EXPECT_EQ(graph.OutLines(), QStringList{png});
    // Reading the picture back checks more than the file's presence: QImage is null for a missing
    // or unreadable file and then has the size 0 x 0.
    EXPECT_EQ(QImage(png).size(), QSize(1000, 700));
    const QString runDir = RunDirPath(FDatabase, run.toInt());
    EXPECT_TRUE(QFileInfo::exists(runDir + "traxo_waterbal.job"));

    // The job is named with its .job ending here and without it above; both forms are accepted.
    graph =
        Cli(OnDatabase({"graph", run, "traxo_groundwater.job", "--substance", "SAMPLIFEN", "--png", png}));
    EXPECT_EQ(graph.Code, 0) << graph.Err.toStdString();
    // The substance given on the command line has to reach the job file: for run 1 it holds
    // "leaching 1.sum SAMPLIFEN".
    EXPECT_TRUE(ReadFileBytes(runDir + "traxo_groundwater.job")
                    .contains("leaching " + run.toLatin1() + ".sum SAMPLIFEN"));

    // The run is calculated by now, so these refusals come from the arguments and not from missing
    // results. The last two leave out a required argument.
    const struct {
        QStringList Arguments;
        const char *Message;
    } faults[] = {
        {{"graph", run, "traxo_soilexposure", "--png", png},
         "is a groundwater run: its summary graph is traxo_groundwater.job"},
        {{"graph", run, "pie", "--png", png}, "unknown job \"pie.job\"; the jobs of run"},
        {{"graph", run, "system_massbal", "--substance", "NONE", "--png", png},
         "The substance \"NONE\" is not one of run"},
        {{"graph", run, "system_massbal"}, "graph needs --png FILE"},
        {{"graph", run}, "graph needs a run id and a job name"},
    };
    for (const auto &fault : faults) {
        // All cases fail at the same source lines, so the trace tells which arguments were in use.
        SCOPED_TRACE(fault.Arguments.join(' ').toStdString());
        const TCliResult result = Cli(OnDatabase(fault.Arguments));
        EXPECT_EQ(result.Code, 2);
        EXPECT_TRUE(result.Err.contains(fault.Message)) << result.Err.toStdString();
    }
}

// User-defined graphs of a calculated run's detailed output (the variables a new run prints by default):
// a time series at two output depths drawn, the same series exported as a table, a profile refused
// without profile dates, and the faults named.
TEST_F(CliTest, DetailedGraphDrawsAndExportsPrintedVariables)
{
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QString run = QString::number(AddTwoRuns().value(0));
    const QString png = FDir.FilePath("theta.png");
    // The part shared by the drawing and the export, which add only their output option. The
    // variable is in lower case on purpose: the settings file below has it as Theta, so the name
    // is matched whatever its case.
    const QStringList theta = {"detailed-graph", run, "--variables", "theta", "--depths", "0.1,0.3"};
    TCliResult graph = Cli(OnDatabase(theta + QStringList{"--png", png}));
    EXPECT_EQ(graph.Code, 2);
    EXPECT_TRUE(graph.Err.contains("has no detailed output " + run + ".out; calculate it first"))
        << graph.Err.toStdString();

    ASSERT_EQ(Cli(OnDatabase({"select", run})).Code, 0);
    ASSERT_EQ(Cli(OnDatabase({"calculate"})).Code, 0);
    graph = Cli(OnDatabase(theta + QStringList{"--png", png}));
    EXPECT_EQ(graph.Code, 0) << graph.Err.toStdString();
    EXPECT_EQ(graph.OutLines(), QStringList{png});
    EXPECT_EQ(QImage(png).size(), QSize(1000, 700));
    const QString runDir = RunDirPath(FDatabase, run.toInt());
    // The settings file stays in the run folder and shows what the graph program was asked to
    // draw, which the size of the picture cannot tell.
    const QByteArray set = ReadFileBytes(runDir + "UserDefinedGraph.set");
    EXPECT_TRUE(set.contains("data " + run.toLatin1() + ".out 1 1*$5 3 Theta\r\n")) << set.toStdString();
    // One legend entry for each depth asked for, in the order of --depths: 0.1,0.3 gives '0.1 m'
    // '0.3 m'.
    EXPECT_TRUE(set.contains("legend '0.1 m' '0.3 m'\r\n")) << set.toStdString();

    const QString table = FDir.FilePath("theta.txt");
    graph = Cli(OnDatabase(theta + QStringList{"--export", table}));
    EXPECT_EQ(graph.Code, 0) << graph.Err.toStdString();
    const QStringList rows = QString::fromLatin1(ReadFileBytes(table)).split('\n', Qt::SkipEmptyParts);
    // Has to stop the test when it fails, because rows[1] below would be out of range.
    ASSERT_GT(rows.size(), 1);
    // Three cells fit a time series at two depths: the time and one value for each depth.
    EXPECT_EQ(rows[1].split('\t').size(), 3) << rows[1].toStdString();
    // The export path has to arrive in the command for the graph program in its own quotes,
    // followed by the switch -xy.
    EXPECT_TRUE(ReadFileBytes(runDir + "run.bat").contains("\"-o\" \"'" + table.toLatin1() + "'\" \"-xy\""));

    const struct {
        QStringList Arguments;
        const char *Message;
    } faults[] = {
        {{"detailed-graph", run, "--variables", "Tem", "--png", png}, "does not print \"Tem\""},
        {{"detailed-graph", run, "--variables", "Theta", "--depths", "7", "--png", png},
         "The depth \"7\" is not one of the run's"},
        {{"detailed-graph", run, "--variables", "Theta", "--template", "None", "--png", png},
         "There is no graph template \"None\""},
        {{"detailed-graph", run, "--variables", "Theta"}, "either --png FILE or --export FILE"},
        {{"detailed-graph", run, "--png", png}, "needs --variables"},
    };
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.Arguments.join(' ').toStdString());
        const TCliResult result = Cli(OnDatabase(fault.Arguments));
        EXPECT_EQ(result.Code, 2);
        EXPECT_TRUE(result.Err.contains(fault.Message)) << result.Err.toStdString();
    }
}

// None of these cases needs a database. /no/such.fdb is reported as missing for a plain runs, but
// calculate with a bad --cores is told about the option instead, so faults in the options have to
// be found before the file is looked for.
TEST_F(CliTest, UsageFaultsExitWithTwoAndSayWhatIsWrong)
{
    const struct {
        QStringList Arguments;
        const char *Message;
    } cases[] = {
        {{}, "Usage: traxovados-cli"},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"--database", "/no/such.fdb", "runs"}, "does not exist"},
        {{"--database", "/no/such.fdb", "calculate", "--cores", "many"}, "--cores needs a whole number"},
        {{"--database", "/no/such.fdb", "select"}, "name the runs or give --all"},
        {{"create-database"}, "needs exactly one file name"},
        {{"--database", "/no/such.fdb", "calculate", "--partition", "short"}, "need --slurm"},
        {{"--database", "/no/such.fdb", "calculate", "--slurm", "--max-parallel", "0"}, "at least 1"},
        {{"--database", "/no/such.fdb", "calculate", "--slurm", "--time-limit", "-5"}, "at least 1"},
        {{"--database", "/no/such.fdb", "calculate", "--slurm", "--cores", "2"}, "--max-parallel limits"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Arguments.join(' ').toStdString());
        const TCliResult result = Cli(test.Arguments);
        EXPECT_EQ(result.Code, 2);
        // The two streams are joined because the cases do not say on which of them a message or
        // the usage text appears.
        EXPECT_TRUE((result.Err + result.Out).contains(test.Message))
            << (result.Err + result.Out).toStdString();
    }
    // Help that was asked for is a success, while the call without arguments above exits with 2.
    const TCliResult help = Cli({"--help"});
    EXPECT_EQ(help.Code, 0);
    // The two blanks in front look for the command as an indented entry of the help, not as a word
    // somewhere in its text.
    for (const char *command : {"create-database", "projects", "runs", "select", "calculate", "input-file",
                                "graph", "detailed-graph", "report", "summary", "archive", "move",
                                "wizard groundwater", "wizard soil-exposure", "check-tvf"})
        EXPECT_TRUE(help.Out.contains(QStringLiteral("  %1").arg(command))) << command;
}

// SIGKILL cannot be caught, so calculate has no chance to stop its kernels or tidy the database.
// The test checks that the kernels end all the same, that the database still opens with both runs
// selected, and that an ordinary calculate then completes them.
TEST_F(CliTest, AKilledCalculateTakesItsKernelsAlongAndTheNextOneCompletesTheRuns)
{
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QList<int> runIDs = AddTwoRuns();
    ASSERT_EQ(Cli(OnDatabase({"select", "--all"})).Code, 0);

    // A kernel that tells its process id and then waits for a minute (exec: the kernel is the sleep).
    const QString kernel = FDir.WriteFile("kernel.sh", "#!/bin/sh\necho $$ > ../$(basename \"$1\" .qvd).pid\n"
                                                       "exec sleep 60\n");
    QFile::setPermissions(kernel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess calculate;
    // Started without waiting for its end, as it has to be killed while it works. Two cores let
    // both kernels run at once; with one, the second would wait for the first one's minute.
    Start(calculate, OnDatabase({"calculate", "--cores", "2", "--kernel", kernel}));
    QList<qint64> kernels;
    // Waits at most 600 times 100 ms, one minute, for both process ids. The list is built anew in
    // each round, so a kernel found earlier is not counted twice.
    for (int wait = 0; wait < 600 && kernels.size() < 2; ++wait) {
        QThread::msleep(100);
        kernels.clear();
        for (const int runID : runIDs) {
            // The script writes into the parent of its working folder under the name of its input
            // file: 1.qvd gives batch/1.pid. As exec keeps the process id, the number is that of
            // the sleep.
            QFile pid(QDir(FDir.FilePath("batch")).filePath(QStringLiteral("%1.pid").arg(runID)));
            if (pid.open(QIODevice::ReadOnly))
                kernels << pid.readAll().trimmed().toLongLong();
        }
    }
    // With fewer kernels the loop below would check too little and could pass without proving
    // anything.
    ASSERT_EQ(kernels.size(), 2) << "both kernels started";
    ::kill(pid_t(calculate.processId()), SIGKILL);
    calculate.waitForFinished();
    for (const qint64 pid : kernels) {
        // Up to 5 seconds for each kernel, as its end may come a little after that of calculate.
        // This is well short of the minute it sleeps, so one that simply ran out is unlikely to
        // pass for one taken along.
        for (int wait = 0; wait < 50 && ProcessAlive(pid); ++wait)
            QThread::msleep(100);
        EXPECT_FALSE(ProcessAlive(pid)) << "kernel " << pid << " outlived the program that started it";
    }

    // The database opens; the runs were cleared before the kernels started and stay selected.
    for (const int runID : runIDs) {
        // Column 1 is the selection and column 3 the summary results. A run cut short must not
        // show results as available.
        const QStringList run = Runs().value(runID);
        EXPECT_EQ(run.value(1), "Yes");
        EXPECT_EQ(run.value(3), "NotAvailable");
    }
    // Without --kernel this time, so the runs are really calculated. Nothing is selected again:
    // the marks left by the killed program have to be enough.
    const TCliResult again = Cli(OnDatabase({"calculate", "--cores", "2"}));
    EXPECT_EQ(again.Code, 0) << again.Err.toStdString();
    // Two run lines come first in either order and the count line is third, so no sorting is
    // needed.
    EXPECT_EQ(again.OutLines().value(2), "2 passed, 0 failed");
    for (const int runID : runIDs)
        EXPECT_EQ(Runs().value(runID).value(3), "Available");
}

// The results of a calculated project as files: the run report and the project summary (HTML and CSV),
// the archive of a run's files and the move of a run to another project.
TEST_F(CliTest, ReportSummaryArchiveAndMoveOfACalculatedProject)
{
    ASSERT_EQ(Cli({"create-database", FDatabase}).Code, 0);
    const QList<int> runIDs = AddTwoRuns();
    const QString first = QString::number(runIDs[0]), second = QString::number(runIDs[1]);
    ASSERT_EQ(Cli(OnDatabase({"select", "--all"})).Code, 0);
    ASSERT_EQ(Cli(OnDatabase({"calculate", "--cores", "2"})).Code, 0);

    // The run report: the three text blocks, every blank kept, as Latin-1.
    const QString report = FDir.FilePath("report.htm");
    TCliResult result = Cli(OnDatabase({"report", first, "--html", report}));
    ASSERT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(result.OutLines(), QStringList{report});
    const QByteArray page = ReadFileBytes(report);
    EXPECT_TRUE(page.contains("charset=iso-8859-1")) << page.left(400).toStdString();
    // Every blank of a block's title is written as &nbsp;, so "* VADOS REPORT: Soil" is looked for
    // in that form, up to its line break.
    for (const char *block : {"Header", "Leaching", "Soil"})
        EXPECT_TRUE(page.contains(QByteArray("*&nbsp;VADOS&nbsp;REPORT:&nbsp;") + block + "<BR>")) << block;
    EXPECT_FALSE(page.contains("Project_Summary"));
    // The closing tags at the very end show that the page was written completely, with CR LF line
    // ends.
    EXPECT_TRUE(page.endsWith("</BODY>\r\n</HTML>\r\n"));

    // The project summary: a header row and a row per run, the substance's result in its own column.
    const QString csv = FDir.FilePath("summary.csv"), html = FDir.FilePath("summary.htm");
    result = Cli(OnDatabase({"summary", "--project", "1", "--csv", csv, "--html", html}));
    ASSERT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(result.OutLines(), (QStringList{csv, html}));
    // The count goes to the error stream, which leaves only the two file names on standard output,
    // in the order checked above.
    EXPECT_TRUE(result.Err.contains("Runs found: 2")) << result.Err.toStdString();
    const QStringList rows = QString::fromLatin1(ReadFileBytes(csv)).split("\r\n", Qt::SkipEmptyParts);
    // One header row and two runs. A failure has to stop the test here, as the rows are indexed
    // below.
    ASSERT_EQ(rows.size(), 3) << rows.join('\n').toStdString();
    const QStringList header = rows[0].split(',');
    // The fourth column is named after the substance itself, and its cells hold the result for
    // that substance.
    EXPECT_EQ(header.mid(0, 4), (QStringList{"RUN_ID", "RESULT_TEXT", "SUBSTANCE", "SAMPLIFEN"}));
    EXPECT_EQ(header.last(), "REPORT_TYPE");
    for (int row = 1; row <= 2; ++row) {
        const QStringList cells = rows[row].split(',');
        // Row 0 is the header, so row 1 belongs to runIDs[0] and row 2 to runIDs[1].
        EXPECT_EQ(cells.value(0), QString::number(runIDs[row - 1]));
        EXPECT_EQ(cells.value(2), "SAMPLIFEN");
        bool number = false;
        cells.value(3).toDouble(&number);
        EXPECT_TRUE(number) << rows[row].toStdString();
    }
    const QByteArray summaryPage = ReadFileBytes(html);
    EXPECT_TRUE(summaryPage.contains("<P class=\"FontTitle1\">Project summary report of project: "));
    EXPECT_TRUE(summaryPage.contains(">SAMPLIFEN</TH>"));
    // Without an output file the same table goes to standard output, with tabs in place of commas:
    // again a header and two runs.
    const TCliResult table = Cli(OnDatabase({"summary"}));
    EXPECT_EQ(table.Code, 0);
    EXPECT_EQ(table.OutLines().size(), 3);
    EXPECT_TRUE(table.OutLines().value(0).startsWith("RUN_ID\tRESULT_TEXT\tSUBSTANCE\tSAMPLIFEN\t"));

    // The archive: into <database>_Run<id>; a second one replaces it only with --yes.
    const QString archives = FDir.MakeDir("archives");
    // MakeDir's path ends with a slash, so names are simply appended. For run 1 of batch.fdb the
    // folder is batch_Run1.
    const QString archive = archives + "batch_Run" + first;
    result = Cli(OnDatabase({"archive", first, archives}));
    EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(result.OutLines().value(0), "Archiving to " + archive);
    EXPECT_EQ(result.OutLines().last(), "FINISHED");
    EXPECT_TRUE(result.Err.contains("Finished archiving.")) << result.Err.toStdString();
    // Each under its own name in the run folder, whatever its letter case.
    const QString archived = QDir(archive).entryList(QDir::Files).join(' ').toLower();
    // The listing was put in lower case, so a file that is 1.SUM on disk is found as 1.sum.
    for (const QString &name : {first + ".qvd", first + ".sum", first + ".out", first + ".log"})
        EXPECT_TRUE(archived.contains(name)) << archived.toStdString();
    EXPECT_EQ(ReadFileBytes(archive + "/" + first + ".sum"),
              ReadFileBytes(SumFilePath(FDatabase, runIDs[0])));
    EXPECT_EQ(QDir(archive).entryList(QStringList{"*.met"}, QDir::Files).size(), 1);
    result = Cli(OnDatabase({"archive", first, archives}));
    EXPECT_EQ(result.Code, 2);
    EXPECT_TRUE(result.Err.contains("give --yes to replace its files")) << result.Err.toStdString();
    // Takes away one source file, so that the next archive, allowed to replace the first, meets a
    // file it cannot copy.
    QFile::remove(SumFilePath(FDatabase, runIDs[0]));
    result = Cli(OnDatabase({"--yes", "archive", first, archives}));
    // Exit code 1 means that the command did its work but with errors; the refusal without --yes
    // above gave 2.
    EXPECT_EQ(result.Code, 1);
    EXPECT_TRUE(result.OutLines().contains("Could not copy " + first + ".sum !!!"))
        << result.Out.toStdString();
    EXPECT_TRUE(result.Err.contains("Finished archiving with errors.")) << result.Err.toStdString();
    // The first archive had put a copy here. It has to be gone, or an old result would lie among
    // the newly archived files as if it belonged to them.
    EXPECT_FALSE(QFileInfo::exists(archive + "/" + first + ".sum"));

    // The move: only the run's project changes.
    {
        // Project 2, the target of the move, is added in this process through the data module. The
        // block closes the session before the program opens the same file.
        TScriptedUserInteraction ui;
        TDACDatabase session;
        ConnectSession(session, FDatabase);
        QSqlQuery insert(session.FDDatabase());
        ASSERT_TRUE(
            insert.exec("INSERT INTO PROJECTS (PROJECTID, DESCRIPTION, LOCKED) VALUES (2, 'Moved', 'No')"));
        session.Disconnect();
    }
    result = Cli(OnDatabase({"move", second, "2"}));
    EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(result.OutLines(), QStringList{"Run " + second + " moved from project 1 to project 2"});
    // The listing is asked for without a project, and the moved run is no longer in it.
    EXPECT_FALSE(Runs().contains(runIDs[1]));
    // The path is built from the database and the run's id alone, so the results stay where they
    // are when the project changes.
    EXPECT_TRUE(QFileInfo::exists(SumFilePath(FDatabase, runIDs[1])));
    // Moving a run to the project it is in already is not treated as a move: the message says that
    // nothing changed.
    result = Cli(OnDatabase({"move", second, "2"}));
    EXPECT_EQ(result.OutLines(), QStringList{"Run " + second + " is in project 2 already; nothing changed"});
    // The run exists but the target project does not; the message has to name the project.
    result = Cli(OnDatabase({"move", second, "7"}));
    EXPECT_EQ(result.Code, 2);
    EXPECT_TRUE(result.Err.contains("There is no project 7")) << result.Err.toStdString();
    result = Cli(OnDatabase({"report", "999", "--html", report}));
    EXPECT_EQ(result.Code, 2);
    EXPECT_TRUE(result.Err.contains("There is no run 999")) << result.Err.toStdString();
}
