// traxovados-cli import end to end: the staged program as a child process on a
// database it created itself; the station and the location are added in this
// process beforehand, and the rows read back here afterwards.

#include "DACDatabase.h"
#include "TemplateCopy.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

// Code starts at -1, which is none of the exit codes 0, 1 and 2 the tests compare with, so a
// result that was never filled in cannot pass.
struct TCliResult {
    int Code = -1;
    QString Out;
    QString Err;
};

} // namespace

class ImportCliTest : public ::testing::Test
{
protected:
    // The assertion ends SetUp when the program could not create the database, because the
    // statements after it need that file to connect to.
    void SetUp() override
    {
        FDatabase = FDir.FilePath("cli.fdb");
        const TCliResult created = Cli({"create-database", FDatabase});
        ASSERT_EQ(created.Code, 0) << created.Err.toStdString();
        // The METEODATA row of 1990-01-01 is the marker for the old series: a successful import
        // must remove it, a refused one must leave it. The LOCATIONLBODIRICHLETS row is the owner
        // the pressure-head import looks for.
        Sql({"INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
             "EVAPORATIONOPTIONCODE, LOCKED) VALUES ('Cli Station', 'n', 'c', 5, 52, 0, 'Input', 'No')",
             "INSERT INTO METEODATA (METEOSTATIONCODE, MDATE, RDD, TMMN, TMMX, VP, WN, RAIN, ETREF) VALUES "
             "('Cli Station', '1990-01-01', 1, 2, 3, 4, 5, 6, 7)",
             "INSERT INTO LOCATIONS (LOCATIONCODE, NAME, LOCKED) VALUES ('Cli Location', 'l', 'No')",
             "INSERT INTO LOCATIONLBODIRICHLETS (LOCATIONCODE, LOCKED) VALUES ('Cli Location', 'No')"});
    }

    TCliResult Cli(const QStringList &aArguments)
    {
        QProcess process;
        process.setProgram(qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin/traxovados-cli");
        process.setArguments(aArguments);
        process.start();
        // A timeout or a program that cannot start is recorded here, but the result is still
        // built, so the caller's own check of the exit code fails as well.
        EXPECT_TRUE(process.waitForFinished(2 * 60 * 1000)) << aArguments.join(' ').toStdString();
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    TCliResult Import(const QStringList &aArguments)
    {
        return Cli(QStringList{"--database", FDatabase, "import"} + aArguments);
    }

    // Runs statements, or reads the first column of a query's rows, on a session of this process.
    QStringList Sql(const QStringList &aStatements) { return SqlFirstColumn(FDatabase, aStatements); }

    // GoogleTest builds a new fixture object for each test, so each one works on its own folder
    // and its own database.
    TTempDir FDir;
    QString FDatabase;
};

TEST_F(ImportCliTest, ImportsAStationsDailySeriesAndALocationsPressureHeads)
{
    const QString daily = FDir.WriteFile("daily.txt", "* header\r\n'Cli Station' 5 2 2002 1 2 3 4 5 6 7\r\n"
                                                      "'Cli Station' 6 2 2002 1 2 3 4 5 6 7\r\n");
    TCliResult result = Import({"daily", daily});
    EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out, "Imported: 2 record(s)\n");
    // No date limit in the query: the list also shows that the row of 1990-01-01 has been
    // replaced.
    EXPECT_EQ(Sql({"SELECT MDATE FROM METEODATA WHERE METEOSTATIONCODE = 'Cli Station' ORDER BY MDATE"}),
              QStringList({"2002-02-05", "2002-02-06"}));

    // These lines carry no code, only day, month, year and value; the location comes from the
    // command line.
    result = Import({"pressure-head", "Cli Location", FDir.WriteFile("ph.txt", "5 2 2002 -100\n")});
    EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out, "Imported: 1 record(s)\n");
    EXPECT_EQ(Sql({"SELECT MVALUE FROM LOCATIONLBODIRICHLETTS WHERE LOCATIONCODE = 'Cli Location'"}),
              QStringList{"-100"});
}

TEST_F(ImportCliTest, RefusalsAndFailuresExitWithOneAndChangeNothing)
{
    struct TCase {
        QStringList Arguments;
        QString Err;
    };
    const QString wrongColumns =
        FDir.WriteFile("bad.txt", "'Cli Station' 5 2 2002 1 2 3 4 5 6 7\n'Cli Station' 6 2\n");
    const QString missing = FDir.FilePath("missing.txt");
    const QString rainOf1e308 = FDir.WriteFile(
        "rain.txt",
        "'Cli Station' 5 2 2002 1 2 3 0.5 5 6 0.7\n'Cli Station' 6 2 2002 1 2 3 0.5 5 1e308 0.7\n");
    // A pipe nobody writes to: opened for reading it would wait for good.
    const QString pipe = FDir.FilePath("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString binary =
        FDir.WriteFile("binary.txt", "\x1b[2J\x1b]0;title\x07" + QByteArray(200, '\x9b') + "\n");
    for (const TCase &c : {
             TCase{{"daily", rainOf1e308},
                   "(ExceptionMessage=\"RAIN '1e308' is outside the plausible range of rain, 0 to 2000 mm/d "
                   "(Line 2: 'Cli Station' 6 2 2002 1 2 3 0.5 5 1e308 0.7)\")"},
             TCase{{"irrigation", pipe},
                   QStringLiteral("(ExceptionMessage=\"\"%1\" is a named pipe (FIFO), not a regular file; "
                                  "choose a text file\")")
                       .arg(pipe)},
             TCase{{"hourly", binary},
                   "Cannot import, the file does not have the required number of 12 columns.\n\n"
                   "Line 1: \\x1b[2J\\x1b]0;title\\x07\\x9b"},
             TCase{{"daily", wrongColumns},
                   "Cannot import, the file does not have the required number of 11 columns.\n\nLine 2: 'Cli "
                   "Station' 6 2"},
             TCase{{"groundwater", "Nowhere", wrongColumns},
                   "Cannot import, the LocationCode \"Nowhere\" is not defined."},
             TCase{{"daily", missing},
                   QStringLiteral("Cannot access file \"%1\" from TdmVados.ImportMeteoDataFileDaily.\n\n"
                                  "(ExceptionMessage=\"Cannot open file \"%1\"\", SysErrorMessage=\"")
                       .arg(missing)},
         }) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TCliResult result = Import(c.Arguments);
        EXPECT_EQ(result.Code, 1);
        EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
        EXPECT_TRUE(result.Err.contains(c.Err)) << result.Err.toStdString();
        EXPECT_FALSE(result.Err.contains(QChar(0x1b)) || result.Err.contains(QChar(0x9b)))
            << "no escape sequence reaches the terminal";
    }
    EXPECT_EQ(Sql({"SELECT MDATE FROM METEODATA WHERE METEOSTATIONCODE = 'Cli Station'"}),
              QStringList{"1990-01-01"});
}

TEST_F(ImportCliTest, UsageFaultsExitWithTwo)
{
    // In turn: no kind at all, an unknown kind, a missing file, and a location import with one
    // argument where it needs two. No f.txt is written, as the arguments alone must lead to exit
    // code 2 instead of the 1 of a failed import.
    for (const QStringList &arguments : {QStringList{}, QStringList{"weekly", "f.txt"}, QStringList{"daily"},
                                         QStringList{"groundwater", "f.txt"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const TCliResult result = Import(arguments);
        EXPECT_EQ(result.Code, 2);
        EXPECT_TRUE(result.Err.contains("Usage: traxovados-cli import")) << result.Err.toStdString();
    }
}
