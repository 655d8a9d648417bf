#pragma once
// The process-wide logger: appends lines to a log file named by one of five
// modes, with a separate "_error" file for negative tags in the dated modes.
// An append is retried for a while when another process holds the file.
// Lines are Latin-1 and end in CR LF.
//
//   TLogging::CreateSingleton().SetDailyLogFiles();
//   TLogging::GetSingleton().LogTimeTaggedText("SELECT ...", 0);

#include "Singleton.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

enum TLogFileMode {
    lfmSimpleLogFile,
    lfmForcedPathLogFile,
    lfmDailyLogFiles,
    lfmTagForDateLogFiles,
    lfmTimeStampSingleSession
};

class TLogging : public TSingleton<TLogging>
{
public:
    static constexpr const char *ClassName = "TLogging";
    static constexpr int KMaxAttempts = 10;
    static constexpr int KRetryWaitMs = 2000;

    using TWaitFunction = std::function<void(int aMilliseconds)>;
    using TClockFunction = std::function<QDateTime()>;

    // Only through CreateSingleton.
    TLogging();

    // A text that is blank writes nothing; the text itself is written untrimmed.
    void LogText(const QString &aText, int aTag = 0);
    void LogEmptyLine(int aTag = 0);
    // "<date> <time> : aText"; always written.
    void LogTimeTaggedText(const QString &aText, int aTag = 0);
    // Appends every line of the text file.
    void AddFileToLog(const QString &aFilePath, int aTag = 0);
    // Replaces the contents of aContainer with the lines of the log file.
    void GetLogFileContents(QStringList &aContainer, int aTag = 0);
    void DeleteLogFile(int aTag = 0);

    void SetSimpleLogFile() { FLogFileMode = lfmSimpleLogFile; }
    void SetForcedPathLogFile(const QString &aPath);
    void SetDailyLogFiles() { FLogFileMode = lfmDailyLogFiles; }
    void SetTagForDateLogFiles() { FLogFileMode = lfmTagForDateLogFiles; }
    void SetTimeStampSingleSession() { FLogFileMode = lfmTimeStampSingleSession; }
    TLogFileMode LogFileMode() const { return FLogFileMode; }

    const QString &FileDir() const { return FFileDir; }
    void SetFileDir(const QString &aDir);
    const QString &FileRoot() const { return FFileRoot; }
    void SetFileRoot(const QString &aRoot);
    // The log file used by the latest operation.
    const QString &FilePath() const { return FFilePath; }
    // The log file an operation with aTag would use now.
    QString LogFilePathFor(int aTag) const;
    const QDateTime &CreationTimeStamp() const { return FCreationTimeStamp; }

    // How the retries wait (default: sleep); tests pass a recorder.
    void SetWaitFunction(TWaitFunction aWait);
    // Where "now" comes from (default: the system clock); tests pass a fixed day.
    void SetClockFunction(TClockFunction aClock);

private:
    void UpdateLogFilePath(int aTag);
    void CreateEmptyLogFile();
    void AppendWithRetries(const QString &aLine, int aTag, const char *aRoutine);
    QString NowText() const;
    QString DatedFileName(const QDate &aDate, int aTag) const;
    QString SimpleFileName() const;

    QString FFilePath;
    QString FFileDir;
    QString FFileRoot;
    TLogFileMode FLogFileMode = lfmSimpleLogFile;
    QDateTime FCreationTimeStamp;
    TWaitFunction FWait;
    TClockFunction FClock;
};
