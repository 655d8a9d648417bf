/*
 * Reads a job listing with one record per line, made up of "key=value" fields, and turns it into a
 * list of tasks. ParseSlurmJobListing picks out the values with Field and expands the task numbers
 * with TaskIDs, so one record can yield several tasks. SlurmTaskPhase and SlurmTimeLimitText work
 * on single values of such a record: one sorts a state into a phase, the other words a time limit
 * for reading.
 */
#include "SlurmJobListing.h"

#include <QRegularExpression>
#include <QStringList>

namespace
{

// The key must stand at the start of the line or after white space, so "NodeList" is not found
// inside "ReqNodeList". The value ends at the next white space; a missing key gives an empty
// string.
QString Field(const QString &aLine, const QString &aKey)
{
    // The first occurrence: the fields read here come before any free text (names, paths).
    const QRegularExpression field(
        QStringLiteral("(?:^|\\s)%1=(\\S*)").arg(QRegularExpression::escape(aKey)));
    return field.match(aLine).captured(1);
}

// "4-19%2", "1,3,5-7", "0": the task numbers named, without the throttle.
QList<int> TaskIDs(const QString &aText)
{
    QList<int> ids;
    // "4-6%2" is cut to "4-6" here and gives 4, 5 and 6.
    const QString list = aText.section(QLatin1Char('%'), 0, 0);
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // 4294967294 (no task) and anything else out of range is no task number.
        bool firstOK = false;
        bool lastOK = false;
        const int first = part.section(QLatin1Char('-'), 0, 0).toInt(&firstOK);
        const int last =
            part.contains(QLatin1Char('-')) ? part.section(QLatin1Char('-'), 1, 1).toInt(&lastOK) : first;
        if (!firstOK || (part.contains(QLatin1Char('-')) && !lastOK))
            continue;
        // A single number has first equal to last and is added once; a range running backwards
        // adds nothing.
        for (int id = first; id <= last; ++id)
            ids << id;
    }
    return ids;
}

} // namespace

QList<TSlurmTask> ParseSlurmJobListing(const QString &aText)
{
    QList<TSlurmTask> tasks;
    for (const QString &line : aText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        TSlurmTask task;
        task.State = Field(line, QStringLiteral("JobState"));
        // Only the part before the colon is kept: "2:0" gives 2. The signal number after it is
        // dropped, so "0:9" gives 0, as does a missing field.
        task.ExitCode = Field(line, QStringLiteral("ExitCode")).section(QLatin1Char(':'), 0, 0).toInt();
        task.TimeLimit = Field(line, QStringLiteral("TimeLimit"));
        task.NodeList = Field(line, QStringLiteral("NodeList"));
        // A line with neither task numbers nor a state adds nothing to the list.
        const QList<int> ids = TaskIDs(Field(line, QStringLiteral("ArrayTaskId")));
        // The array's own record after its pending tasks were cancelled names no task.
        if (ids.isEmpty() && !task.State.isEmpty())
            tasks << task;
        // The copies differ only in TaskID; state, exit code, limit and nodes are those of the
        // shared record.
        for (const int id : ids) {
            task.TaskID = id;
            tasks << task;
        }
    }
    return tasks;
}

TSlurmTaskPhase SlurmTaskPhase(const QString &aState)
{
    static const QStringList waiting{QStringLiteral("PENDING"), QStringLiteral("REQUEUED"),
                                     QStringLiteral("REQUEUE_HOLD"), QStringLiteral("REQUEUE_FED"),
                                     QStringLiteral("RESV_DEL_HOLD")};
    static const QStringList ended{
        QStringLiteral("COMPLETED"),    QStringLiteral("FAILED"),    QStringLiteral("TIMEOUT"),
        QStringLiteral("DEADLINE"),     QStringLiteral("NODE_FAIL"), QStringLiteral("BOOT_FAIL"),
        QStringLiteral("CANCELLED"),    QStringLiteral("PREEMPTED"), QStringLiteral("OUT_OF_MEMORY"),
        QStringLiteral("SPECIAL_EXIT"), QStringLiteral("REVOKED")};
    if (waiting.contains(aState))
        return TSlurmTaskPhase::Waiting;
    if (ended.contains(aState))
        return TSlurmTaskPhase::Ended;
    // Whatever is in neither list counts as running, such as COMPLETING, but also an empty or
    // unknown state.
    return TSlurmTaskPhase::Running;
}

QString SlurmTimeLimitText(const QString &aTimeLimit)
{
    // [D-]HH:MM:SS
    static const QRegularExpression format(QStringLiteral("^(?:(\\d+)-)?(\\d+):(\\d+):(\\d+)$"));
    const QRegularExpressionMatch match = format.match(aTimeLimit);
    // Limits in another form, such as "UNLIMITED", and those with odd seconds are returned
    // unchanged, as whole minutes could not express them.
    if (!match.hasMatch() || match.captured(4).toInt() != 0)
        return aTimeLimit;
    // "1-02:30:00" gives (1 * 24 + 2) * 60 + 30 = 1590 minutes. Without a day part the first
    // capture is empty and toInt() makes it 0.
    const int minutes =
        (match.captured(1).toInt() * 24 + match.captured(2).toInt()) * 60 + match.captured(3).toInt();
    return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
}
