/*
 * Runs one client program and gathers its output, error text and exit code in a result. A program
 * that is not found, does not start or takes too long is reported the same way, with ExitCode left
 * at -1 and the reason in Errors.
 */
#include "SlurmClient.h"

#include <QProcess>
#include <QStandardPaths>

TSlurmClientResult RunSlurmClient(const QString &aProgram, const QStringList &aArguments, int aTimeoutSeconds)
{
    TSlurmClientResult result;
    const QString path = QStandardPaths::findExecutable(aProgram);
    if (path.isEmpty()) {
        result.Errors =
            QStringLiteral("%1 was not found on the PATH: install Slurm's client programs, or add "
                           "their folder to PATH.")
                .arg(aProgram);
        return result;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments(aArguments);
    process.start();
    if (!process.waitForFinished(aTimeoutSeconds * 1000)) {
        // Has to be read before kill(), which would blur the difference between a program still
        // running at the timeout and one that never started.
        const bool started = process.state() != QProcess::NotRunning;
        process.kill();
        // Lets the killed program be reaped before the QProcess object is destroyed.
        process.waitForFinished();
        result.Errors =
            started ? QStringLiteral("%1 did not answer within %2 s").arg(aProgram).arg(aTimeoutSeconds)
                    : QStringLiteral("%1 could not be started: %2").arg(aProgram, process.errorString());
        return result;
    }
    result.Output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.Errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // After a crash exitCode() has no meaning, so ExitCode stays at -1.
    if (process.exitStatus() == QProcess::NormalExit)
        result.ExitCode = process.exitCode();
    return result;
}
