/*
 * Runs a program to its end: the command is recorded in run.bat, StartChild launches it and
 * WaitForChild blocks until it has ended. The overload with one argument wraps it in a list and
 * calls the other. Which thread calls decides whether events are processed during the wait.
 */
#include "RunAndWait.h"

#include "ChildProcess.h"
#include "Exceptions.h"
#include "ExecutablePaths.h"
#include "TextFiles.h"
#include "UserInteraction.h"

#include <QCoreApplication>
#include <QThread>

namespace
{

const QString KWindowTypeVariable = QStringLiteral("VADOS_WINDOW_TYPE");

// The record of the command: the quoted program, then each argument quoted after a blank.
void WriteRunBat(const QString &aExePath, const QStringList &aArguments, const QString &aWorkDir)
{
    QString line = QStringLiteral("\"%1\"").arg(aExePath);
    for (const QString &argument : aArguments)
        line += QStringLiteral(" \"%1\"").arg(argument);
    WriteTextLines(PathJoin(aWorkDir, QStringLiteral("run.bat")), {line}, QStringLiteral("RunAndWait"));
}

} // namespace

bool OnApplicationThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    // Without an application object the answer is false, and a wait then simply blocks.
    return application && QThread::currentThread() == application->thread();
}

void CheckWindowType(int aWindowType)
{
    if (aWindowType < 0 || aWindowType > 2)
        throw ETraxoError(QStringLiteral("hier"));
}

bool RunAndWait(const QString &aExePath, const QString &aArgument, const QString &aWorkDir, int aWindowType)
{
    return RunAndWait(aExePath, QStringList{aArgument}, aWorkDir, aWindowType);
}

bool RunAndWait(const QString &aExePath, const QStringList &aArguments, const QString &aWorkDir,
                int aWindowType)
{
    // Written before the window type is checked and the child started, so the record remains even
    // when either of these fails.
    WriteRunBat(aExePath, aArguments, aWorkDir);
    CheckWindowType(aWindowType);
    TChildCommand command;
    command.ExePath = aExePath;
    command.Arguments = aArguments;
    command.WorkDir = aWorkDir;
    command.Environment = {{KWindowTypeVariable, QString::number(aWindowType)}};
    // No error pointer is passed, so the errno value is dropped and the caller learns only that
    // the start failed.
    const pid_t pid = StartChild(command);
    if (pid < 0)
        return false;
    if (OnApplicationThread()) {
        TBusyCursor busy;
        // Called between the checks on the child. If it raises, WaitForChild kills and reaps the
        // child before the exception goes on to the caller.
        WaitForChild(pid, [] { UserInteraction().ProcessEvents(); });
    } else {
        WaitForChild(pid);
    }
    return true;
}
