#include "FakeKernelRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

TFakeKernelBehaviour Sleeping(int aSleepMs)
{
    TFakeKernelBehaviour behaviour;
    behaviour.SleepMs = aSleepMs;
    return behaviour;
}

TFakeKernelBehaviour WithErrorFile(const QString &aLines, int aSleepMs, const QString &aExtension)
{
    TFakeKernelBehaviour behaviour = Sleeping(aSleepMs);
    behaviour.ErrLines = aLines;
    behaviour.ErrExtension = aExtension;
    return behaviour;
}

QString FakeKernelPath()
{
    return QStringLiteral(FAKE_KERNEL_PATH);
}

void WriteFakeKernelBehaviour(const QString &aFolder, const TFakeKernelBehaviour &aBehaviour,
                              const QString &aLogPath)
{
    QByteArray text = "sleep_ms=" + QByteArray::number(aBehaviour.SleepMs) +
                      "\nlog=" + QFile::encodeName(aLogPath) +
                      "\nerr_ext=" + aBehaviour.ErrExtension.toUtf8() + "\n";
    if (!aBehaviour.ErrLines.isEmpty())
        text += "err_lines=" + aBehaviour.ErrLines.toUtf8() + "\n";
    QFile file(aFolder + QStringLiteral("/fake_kernel.cfg"));
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.fileName().toStdString();
    file.write(text);
}

QList<TKernelLogEntry> ReadKernelLog(const QString &aPath)
{
    // The folder may contain blanks because the text up to " nice=" is taken whole, but an input
    // file name with a blank would match neither pattern.
    static const QRegularExpression startLine(
        QStringLiteral("^start (\\d+) (\\d+) (\\S+) cwd=(.*) nice=(-?\\d+) window=(\\S+)$"));
    static const QRegularExpression endLine(QStringLiteral("^end (\\d+) (\\d+) (\\S+)$"));
    QList<TKernelLogEntry> entries;
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // Each log line ends with a line feed, so the split leaves an empty last piece, which is
    // skipped.
    for (const QByteArray &raw : file.readAll().split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        TKernelLogEntry entry;
        QRegularExpressionMatch match = startLine.match(line);
        if (match.hasMatch()) {
            entry.Start = true;
            entry.WorkDir = match.captured(4);
            entry.Nice = match.captured(5).toInt();
            entry.WindowType = match.captured(6);
        } else {
            match = endLine.match(line);
            // A line of neither kind fails the test but is still added, as an end entry with Pid
            // 0.
            EXPECT_TRUE(match.hasMatch()) << raw.toStdString();
        }
        entry.Pid = match.captured(1).toLongLong();
        entry.Microseconds = match.captured(2).toLongLong();
        entry.InputName = match.captured(3);
        entries << entry;
    }
    return entries;
}

namespace
{

QList<TKernelLogEntry> OfKind(const QList<TKernelLogEntry> &aLog, bool aStart)
{
    QList<TKernelLogEntry> entries;
    for (const TKernelLogEntry &entry : aLog)
        if (entry.Start == aStart)
            entries << entry;
    return entries;
}

} // namespace

QList<TKernelLogEntry> Starts(const QList<TKernelLogEntry> &aLog)
{
    return OfKind(aLog, true);
}

QList<TKernelLogEntry> Ends(const QList<TKernelLogEntry> &aLog)
{
    return OfKind(aLog, false);
}

int MaxOverlap(const QList<TKernelLogEntry> &aLog)
{
    QList<TKernelLogEntry> byTime = aLog;
    // At equal times an end counts first, so touching runs do not overlap.
    std::sort(byTime.begin(), byTime.end(), [](const TKernelLogEntry &aLeft, const TKernelLogEntry &aRight) {
        return aLeft.Microseconds != aRight.Microseconds ? aLeft.Microseconds < aRight.Microseconds
                                                         : !aLeft.Start && aRight.Start;
    });
    // Starts at 10 and 20 with ends at 20 and 30 sort to start, end, start, end, so the count goes
    // 1, 0, 1, 0 and the result is 1.
    int running = 0, most = 0;
    for (const TKernelLogEntry &entry : byTime) {
        running += entry.Start ? 1 : -1;
        most = std::max(most, running);
    }
    return most;
}

TKernelLogEntry WaitForStart(const QString &aLogPath, int aSeconds)
{
    // Twenty looks a second, 50 ms apart: 30 seconds give 600 looks. A log that does not exist yet
    // reads as empty, so waiting may begin before the run has written anything.
    for (int i = 0; i < aSeconds * 20; ++i) {
        const QList<TKernelLogEntry> starts = Starts(ReadKernelLog(aLogPath));
        if (!starts.isEmpty())
            return starts.first();
        QThread::msleep(50);
    }
    // Callers recognise the timeout by Pid 0.
    return TKernelLogEntry();
}
