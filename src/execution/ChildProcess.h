#pragma once
// Starting a program as a child process and waiting for it, without a shell
// and without touching any process-wide state of the caller: the work folder,
// the priority and the extra environment variables are set in the child only.
// The child is killed when the thread that started it ends (parent-death
// signal), so it never outlives the program that waits for it.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

struct TChildCommand {
    QString ExePath; // absolute; no search along PATH
    QStringList Arguments;
    QString WorkDir;
    // Set in the child's environment, over the inherited value of the same name.
    QList<QPair<QString, QString>> Environment;
    int Nice = 19;
};

// Returns the child's process id, or -1 when it could not be started (also when
// the program could not be executed); aError then receives the errno value.
pid_t StartChild(const TChildCommand &aCommand, int *aError = nullptr);

// Waits until the child has ended and reaps it. While it runs, aBetweenWaits
// (when given) is called about every 100 ms.
void WaitForChild(pid_t aPid, const std::function<void()> &aBetweenWaits = {});
