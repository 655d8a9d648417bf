/*
 * Appends lines to a log file whose path is worked out again for each operation from the mode, the
 * tag and the clock. UpdateLogFilePath stores that path in FFilePath and creates a missing file
 * with a heading line before the operation goes on. Single lines then pass through a retry loop,
 * while AddFileToLog appends its lines directly. The mode also decides which of the folder and
 * root setters are allowed, so choose it before calling them.
 */
#include "Logging.h"

#include "DateTexts.h"
#include "Exceptions.h"
#include "SpecialPathUtils.h"
#include "SpecialStrUtils.h"
#include "TextFiles.h"
#include "TextUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace
{

QString Where(const char *aRoutine)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(TLogging::ClassName), QLatin1String(aRoutine));
}

QString DateStamp(const QDate &aDate)
{
    return YearMonthDayText(aDate, QString());
}

} // namespace

TLogging::TLogging()
    : FFileDir(ApplicationDir()),
      FWait([](int aMilliseconds) { QThread::msleep(static_cast<unsigned long>(aMilliseconds)); }),
      FClock([] { return QDateTime::currentDateTime(); })
{
    // Set in the body because FCreationTimeStamp is declared before FClock: in the initializer
    // list it would be set first, while FClock was still unconstructed.
    FCreationTimeStamp = FClock();
}

void TLogging::SetWaitFunction(TWaitFunction aWait)
{
    FWait = std::move(aWait);
}

// Does not change FCreationTimeStamp, so the file name in lfmTimeStampSingleSession still comes
// from the clock used at construction.
void TLogging::SetClockFunction(TClockFunction aClock)
{
    FClock = std::move(aClock);
}

void TLogging::SetForcedPathLogFile(const QString &aPath)
{
    FLogFileMode = lfmForcedPathLogFile;
    FFilePath = aPath;
    // The forced path is complete in itself. After a change to another mode, file names are
    // relative to the current folder until SetFileDir is called.
    FFileDir.clear();
}

void TLogging::SetFileDir(const QString &aDir)
{
    TRAXO_ASSERT(FLogFileMode != lfmForcedPathLogFile,
                 QStringLiteral("FileDir cannot be set when in lfmForcedPathLogFile mode"));
    FFileDir = IncludeTrailingPathDelimiter(aDir);
}

void TLogging::SetFileRoot(const QString &aRoot)
{
    TRAXO_ASSERT(FLogFileMode != lfmForcedPathLogFile,
                 QStringLiteral("FileRoot cannot be set when in lfmForcedPathLogFile mode"));
    // lfmSimpleLogFile is the initial mode, so another mode must be selected before a root can be
    // set. A root set earlier stays in effect.
    TRAXO_ASSERT(FLogFileMode != lfmSimpleLogFile,
                 QStringLiteral("FileRoot cannot be set when in lfmSimpleLogFile mode"));
    FFileRoot = aRoot;
}

QString TLogging::SimpleFileName() const
{
    const QString program = RemoveExtension(QFileInfo(ApplicationExePath()).fileName());
    return FFileDir + FFileRoot + program + QStringLiteral(".log");
}

QString TLogging::DatedFileName(const QDate &aDate, int aTag) const
{
    const QString suffix = aTag < 0 ? QStringLiteral("_error.log") : QStringLiteral(".log");
    return FFileDir + FFileRoot + DateStamp(aDate) + suffix;
}

QString TLogging::LogFilePathFor(int aTag) const
{
    switch (FLogFileMode) {
    case lfmSimpleLogFile:
        return SimpleFileName();
    case lfmForcedPathLogFile:
        return FFilePath;
    case lfmDailyLogFiles:
        return DatedFileName(FClock().date(), aTag);
    case lfmTagForDateLogFiles:
        if (aTag == 0)
            return SimpleFileName();
        // The tag's size is the day number and its sign picks the file: 45000 and -45000 name the
        // same date, the second with "_error". Tag 0 carries no date and uses the simple name.
        return DatedFileName(DayNumberToDate(std::abs(aTag)), aTag);
    case lfmTimeStampSingleSession: {
        // Precise to the minute, so two sessions created in the same minute with the same folder
        // and root share a file.
        const QString stamp = DateStamp(FCreationTimeStamp.date()) + QLatin1Char('_') +
                              FCreationTimeStamp.time().toString(QStringLiteral("hhmm"));
        const QString suffix = aTag < 0 ? QStringLiteral("_error.log") : QStringLiteral(".log");
        return FFileDir + FFileRoot + stamp + suffix;
    }
    }
    throw ETraxoError(QStringLiteral("Unknown FLogFileMode"));
}

QString TLogging::NowText() const
{
    const QDateTime now = FClock();
    return ShortDateText(now.date()) + QLatin1Char(' ') + LongTimeText(now.time());
}

// Runs at the start of each log operation, which is how daily mode moves to a new file after
// midnight.
void TLogging::UpdateLogFilePath(int aTag)
{
    FFilePath = LogFilePathFor(aTag);
    if (!QFileInfo::exists(FFilePath))
        CreateEmptyLogFile();
}

void TLogging::CreateEmptyLogFile()
{
    WriteTextLines(FFilePath, {QStringLiteral("Log file created on: ") + NowText()},
                   Where("CreateEmptyLogFile"));
}

void TLogging::AppendWithRetries(const QString &aLine, int aTag, const char *aRoutine)
{
    // Resolved once, outside the loop: all attempts go to the same file even if the day changes
    // while waiting, and a failure to create the file is raised without a retry.
    UpdateLogFilePath(aTag);
    for (int attempt = 1;; ++attempt) {
        try {
            AppendTextLines(FFilePath, {aLine}, Where(aRoutine));
            return;
        } catch (const EInOutError &) {
            // Ten attempts have nine waits between them, 18 seconds at 2000 ms each, before the
            // last error reaches the caller. The default wait blocks the calling thread.
            if (attempt == KMaxAttempts)
                throw;
            FWait(KRetryWaitMs);
        }
    }
}

void TLogging::LogText(const QString &aText, int aTag)
{
    if (IsBlankStr(aText))
        return;
    AppendWithRetries(aText, aTag, "LogText");
}

void TLogging::LogEmptyLine(int aTag)
{
    AppendWithRetries(QString(), aTag, "LogEmptyLine");
}

// The time prefix keeps the text from being blank, so LogText writes it even when aText is empty.
void TLogging::LogTimeTaggedText(const QString &aText, int aTag)
{
    LogText(NowText() + QStringLiteral(" : ") + aText, aTag);
}

void TLogging::AddFileToLog(const QString &aFilePath, int aTag)
{
    TRAXO_ASSERT(IsNotBlankStr(aFilePath), QStringLiteral("TLogging.AddFileToLog: Empty file path"));
    // Read before the log is touched, so an exception here leaves no newly created log file
    // behind.
    const QStringList lines = ReadTextLines(aFilePath, Where("AddFileToLog"));
    UpdateLogFilePath(aTag);
    AppendTextLines(FFilePath, lines, Where("AddFileToLog"));
}

void TLogging::GetLogFileContents(QStringList &aContainer, int aTag)
{
    // Creates a missing log first, so the caller then reads its heading line.
    UpdateLogFilePath(aTag);
    aContainer = ReadTextLines(FFilePath, Where("GetLogFileContents"));
}

void TLogging::DeleteLogFile(int aTag)
{
    UpdateLogFilePath(aTag);
    QFile::remove(FFilePath);
}
