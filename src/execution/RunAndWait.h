#pragma once
// Starting a program and waiting for it.
//
// The program is started with an argument vector (never through a shell), in
// aWorkDir, at the lowest priority (nice 19), with the window type handed on in
// its environment as VADOS_WINDOW_TYPE. It dies with the thread that started it
// (parent-death signal), so no kernel keeps writing into a run folder after the
// program that started it was killed. "run.bat" is written into aWorkDir first as
// the record of the command: the quoted program path, a blank and the quoted
// argument, ending in CR LF.

#include <QString>
#include <QStringList>

// True on the thread of the application object, where waits keep the user interface responsive.
bool OnApplicationThread();

// 0 normal, 1 minimised, 2 hidden; any other raises ETraxoError "hier".
void CheckWindowType(int aWindowType);

// Returns false when the process could not be created (no message); true once it
// has ended, whatever its exit code. On the thread of the application object the
// wait keeps the user interface responsive through UserInteraction().ProcessEvents()
// and shows the busy cursor; on any other thread it only waits. A run.bat that
// cannot be written raises EInOutError.
bool RunAndWait(const QString &aExePath, const QString &aArgument, const QString &aWorkDir, int aWindowType);
// The same with several arguments, each handed on as it is and recorded quoted in run.bat.
bool RunAndWait(const QString &aExePath, const QStringList &aArguments, const QString &aWorkDir,
                int aWindowType);
