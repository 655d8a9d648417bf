/*
 * Starts the external graph program on a job or set file, either detached for the user or as a
 * child process that is waited for while it renders a picture. The two summary functions let
 * TSummaryGraphJobs write the job first, then split the returned path into the run folder, which
 * becomes the working directory, and the bare file name, which becomes the argument. The colour
 * settings are put into that folder before the program starts.
 */
#include "GraphProgramStart.h"

#include "ExecutablePaths.h"

#include <QFileInfo>
#include <QProcess>

QString GraphProgramPath(const QString &aXYVadosDir)
{
    return PathJoin(aXYVadosDir, QStringLiteral("xyvados"));
}

bool StartGraphProgram(const QString &aXYVadosDir, const QStringList &aArguments, const QString &aRunDir)
{
    return QProcess::startDetached(GraphProgramPath(aXYVadosDir), aArguments, aRunDir);
}

QString ShowSummaryGraph(TSummaryGraphJobs &aJobs, TSummaryGraph aGraph, const QString &aSubstanceCode,
                         const QString &aXYVadosDir)
{
    const QString job = aJobs.WriteJob(aGraph, aSubstanceCode);
    const QString runDir = QFileInfo(job).absolutePath();
    EnsureXYColorSet(runDir, aXYVadosDir);
    StartGraphProgram(aXYVadosDir, SummaryGraphArguments(QFileInfo(job).fileName()), runDir);
    return job;
}

QString RenderGraphFile(const QString &aXYVadosDir, const QStringList &aArguments, const QString &aRunDir,
                        const QString &aPngPath, int aTimeoutMs)
{
    EnsureXYColorSet(aRunDir, aXYVadosDir);
    QProcess process;
    process.setWorkingDirectory(aRunDir);
    process.start(GraphProgramPath(aXYVadosDir), aArguments + QStringList{QStringLiteral("--png"), aPngPath});
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the path is not
    // taken for a placeholder.
    if (!process.waitForStarted())
        return QStringLiteral("The graph program \"%1\" cannot be started: %2")
            .arg(GraphProgramPath(aXYVadosDir), process.errorString());
    if (!process.waitForFinished(aTimeoutMs)) {
        // Waiting again after the kill lets the child end before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished();
        // Whole seconds by integer division: the default 120000 reads as 120, and 1500 would read
        // as 1.
        return QStringLiteral("The graph program did not finish within %1 s.").arg(aTimeoutMs / 1000);
    }
    const QString messages = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // The exit code means something only after a normal exit, so a crash is tested for separately.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("The graph program failed (exit code %1): %2")
            .arg(process.exitCode())
            .arg(messages);
    return QString();
}

QString RenderSummaryGraph(TSummaryGraphJobs &aJobs, TSummaryGraph aGraph, const QString &aSubstanceCode,
                           const QString &aXYVadosDir, const QString &aPngPath, int aTimeoutMs)
{
    const QString job = aJobs.WriteJob(aGraph, aSubstanceCode);
    return RenderGraphFile(aXYVadosDir, SummaryGraphArguments(QFileInfo(job).fileName()),
                           QFileInfo(job).absolutePath(), aPngPath, aTimeoutMs);
}
