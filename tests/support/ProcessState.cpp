/*
 * Reads the state afresh from /proc on each call, polling until the process ends or time runs out.
 */
#include "ProcessState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

bool ProcessRunning(qint64 aPid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(aPid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the state letter follows the last ")".
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    // Text too short to hold a state gives '?', which counts as running.
    const char state = close >= 0 && close + 2 < text.size() ? text[close + 2] : '?';
    return state != 'Z' && state != 'X';
}

bool ProcessEndsWithin(qint64 aPid, int aSeconds)
{
    QElapsedTimer clock;
    clock.start();
    while (ProcessRunning(aPid) && clock.elapsed() < aSeconds * 1000)
        QThread::msleep(50);
    // Asks once more, so an end during the last sleep still counts.
    return !ProcessRunning(aPid);
}
