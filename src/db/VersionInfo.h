#pragma once
// The program's version: the four numbers of the build (this platform has no
// version resource in the program file, so the build compiles them in), and
// the version texts shown in the splash window, reports and input files.

#include "Singleton.h"

#include <QString>

class TDACDatabase;

class TVersionInfo : public TSingleton<TVersionInfo>
{
public:
    static constexpr const char *ClassName = "TVersionInfo";

    TVersionInfo();

    QString MajorVersion() const { return FMajorVersion; }
    QString MinorVersion() const { return FMinorVersion; }
    QString Release() const { return FRelease; }
    QString Build() const { return FBuild; }

    // The four numbers joined by ".", trailing "0" or empty parts dropped.
    QString MinimalVersion() const;

private:
    QString FMajorVersion;
    QString FMinorVersion;
    QString FRelease;
    QString FBuild;
};

// aParts joined by "." after dropping trailing parts that are "0" or empty.
QString MinimalVersionText(const QStringList &aParts);

// The user interface's own version: "5.5.5".
QString UserInterfaceVersionText();
// "<title> 5.5.5 (build : <major>.<minor>.<release>)"; needs the singleton.
QString ProgramVersionText(const QString &aApplicationTitle);
// The program version followed by " (June 2020)".
QString ProgramVersionWithDateText(const QString &aApplicationTitle);
// The release date texts.
QString ReleaseMonthText();
QString ReleaseDayText();
// "not connected" without an open database, otherwise its schema version.
QString DatabaseVersionText(TDACDatabase *aDB);
// "5 (internal version <database version>)".
QString VersionWithInternalVersionText(const QString &aDatabaseVersionText);
