#pragma once
// The stand-in kernel of these tests: what a run of it should do, and the log
// in which its runs record when they started and ended.

#include <QList>
#include <QString>

struct TFakeKernelBehaviour {
    int SleepMs = 0;
    QString ErrLines; // empty: no error file; "empty"; or a number of lines
    QString ErrExtension = QStringLiteral("ERR");
};

// A run that sleeps aSleepMs and ends without an error file.
TFakeKernelBehaviour Sleeping(int aSleepMs);
// A run that sleeps aSleepMs and leaves an error file of aLines lines ("empty" for none).
TFakeKernelBehaviour WithErrorFile(const QString &aLines, int aSleepMs = 0,
                                   const QString &aExtension = QStringLiteral("ERR"));

QString FakeKernelPath();
// Writes the behaviour into aFolder, where the stand-in looks beside its input
// file; its runs append to aLogPath.
void WriteFakeKernelBehaviour(const QString &aFolder, const TFakeKernelBehaviour &aBehaviour,
                              const QString &aLogPath);

struct TKernelLogEntry {
    bool Start = false;
    qint64 Pid = 0;
    qint64 Microseconds = 0;
    QString InputName;
    // Start lines only.
    QString WorkDir;
    int Nice = 0;
    QString WindowType;
};

// The entries in the order written; none when the log does not exist.
QList<TKernelLogEntry> ReadKernelLog(const QString &aPath);
// The entries of one kind in the order written.
QList<TKernelLogEntry> Starts(const QList<TKernelLogEntry> &aLog);
QList<TKernelLogEntry> Ends(const QList<TKernelLogEntry> &aLog);
// The largest number of runs between their start and end lines at once.
int MaxOverlap(const QList<TKernelLogEntry> &aLog);

// Waits up to aSeconds for a start line in the log; returns it or an empty entry.
TKernelLogEntry WaitForStart(const QString &aLogPath, int aSeconds);
