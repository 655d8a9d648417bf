/*
 * Runs the staged command-line program as a child process and turns what it prints into values the
 * tests can compare. SetUp points settings and data at the test's own folder through environment
 * variables, which has to come before a child starts, as a child gets a copy of the environment at
 * that moment. Runs goes through Cli and Cli through Start, so every call is a new process and
 * what one command leaves for the next is in files.
 */
#include "CliFixture.h"

#include <QSettings>

#include <algorithm>

QString StageBin()
{
    return qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin";
}

void CliFixture::SetUp()
{
    // The child and this process share settings and the library's database, all in the test's folder.
    FConfig = FDir.MakeDir("config");
    qputenv("XDG_CONFIG_HOME", FConfig.toLocal8Bit());
    qputenv("XDG_DATA_HOME", FDir.MakeDir("data").toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FConfig);
    FDatabase = FDir.FilePath("batch.fdb");
}

QStringList TCliResult::RunLinesByID() const
{
    QStringList lines = OutLines();
    const auto runID = [](const QString &aLine) { return aLine.section('\t', 0, 0).toInt(); };
    // The count line comes last and stays out of the sort. With no output min gives 0, so the
    // range is empty instead of ending before its begin.
    std::stable_sort(
        lines.begin(), lines.end() - std::min<qsizetype>(lines.size(), 1),
        [&](const QString &aLeft, const QString &aRight) { return runID(aLeft) < runID(aRight); });
    return lines;
}

TCliResult CliFixture::Cli(const QStringList &aArguments)
{
    QProcess process;
    Start(process, aArguments);
    EXPECT_TRUE(process.waitForFinished(5 * 60 * 1000)) << aArguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void CliFixture::Start(QProcess &aProcess, const QStringList &aArguments)
{
    aProcess.setProgram(StageBin() + "/traxovados-cli");
    aProcess.setArguments(aArguments);
    aProcess.start();
    ASSERT_TRUE(aProcess.waitForStarted());
}

QMap<int, QStringList> CliFixture::Runs(const QStringList &aOptions)
{
    const TCliResult result = Cli(OnDatabase(QStringList{"runs"} + aOptions));
    EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
    QStringList lines = result.OutLines();
    // value(0) is an empty string when nothing was printed, so the check fails without reading out
    // of range.
    EXPECT_EQ(lines.value(0),
              "RUNID\tSELECTEDFOREXECUTION\tNAME\tRESULTSSUMMARY\tRESULTSDETAILED\tRESULTSREPORT");
    QMap<int, QStringList> runs;
    for (const QString &line : lines.mid(1))
        runs.insert(line.section('\t', 0, 0).toInt(), line.split('\t'));
    return runs;
}
