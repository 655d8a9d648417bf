// Ensembles as a user makes them with traxovados-cli, on a new database of the benchmark's own: an
// ensemble of 1,000 members created (the whole command, two correlated attributes); the report over
// 1,000 calculated members (statistics, CSV and the HTML page with its charts), whose summary files
// are those of a few members calculated by the real kernel, copied into the other members' folders;
// and the throughput of a 100-member one-location ensemble calculated on the given cores.
// Prints seconds; asserts nothing. Arguments: the cores for the calculation (default 8) and the
// members of the throughput ensemble (default 100).

#include "DACDatabase.h"
#include "EngineSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// Set once in main, before the first call of Cli, which passes it to every command.
QString GDatabase;

// Runs traxovados-cli on the benchmark's database; returns its seconds and its stdout.
double Cli(const QStringList &aArguments, QString *aOut = nullptr)
{
    QProcess process;
    process.setProgram(QStringLiteral(TRAXO_STAGE_DIR "/bin/traxovados-cli"));
    process.setArguments(QStringList{QStringLiteral("--database"), GDatabase} + aArguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start();
    // The wait is at most one hour. A timeout, a program that does not start and a non-zero exit
    // code all end the benchmark here, so callers need no error check of their own.
    if (!process.waitForFinished(60 * 60 * 1000) || process.exitCode() != 0)
        qFatal("traxovados-cli %s failed: %s", qPrintable(aArguments.join(' ')),
               process.readAllStandardError().constData());
    // Wall time of the whole process, its start included; taken before the output is decoded.
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (aOut)
        *aOut = QString::fromUtf8(process.readAllStandardOutput());
    return seconds;
}

// "Created ensemble E with N runs in project P": E and P.
std::pair<int, int> Created(const QString &aOut)
{
    // Split at blanks, "Created ensemble 3 with 8 runs in project 5" has 3 as word 2 and 5 as word
    // 8. A missing word gives 0.
    const QStringList words = aOut.split(QLatin1Char(' '));
    return {words.value(2).toInt(), words.value(8).toInt()};
}

// The ensembles of this benchmark differ only in size and seed. Base run 1 must already be in the
// database, which is why main runs the wizard before using this.
QStringList Definition(int aMembers, const char *aSeed)
{
    return {QStringLiteral("ensemble"),
            QStringLiteral("create"),
            QStringLiteral("--base-run"),
            QStringLiteral("1"),
            QStringLiteral("--members"),
            QString::number(aMembers),
            QStringLiteral("--seed"),
            QLatin1String(aSeed),
            QStringLiteral("--latin-hypercube"),
            QStringLiteral("--vary"),
            QStringLiteral("DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6)"),
            QStringLiteral("--vary"),
            QStringLiteral("DEMOXAL.KomEqlAcid=lognormal(median=180,gsd=1.5)"),
            QStringLiteral("--correlate"),
            QStringLiteral("DEMOXAL.DT50Ref,DEMOXAL.KomEqlAcid=-0.4")};
}

// The order by run ID makes the pairing of calculated and copied runs in main repeatable. A query
// that fails gives an empty list.
QList<int> ProjectRuns(TDACDatabase &aDB, int aProjectID)
{
    QSqlQuery query(aDB.FDDatabase());
    query.exec(QStringLiteral("SELECT RUNID FROM RUNS WHERE PROJECTID = %1 ORDER BY RUNID").arg(aProjectID));
    QList<int> runs;
    while (query.next())
        runs << query.value(0).toInt();
    return runs;
}

} // namespace

// Works in a fixed order: database, base run, the large ensemble, a few calculated members whose
// summaries fill the large ensemble's folders, the reports on it, and last the throughput
// ensemble. Each stage uses what the earlier ones left in the database or the run folders.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString cores = QString::number(argc > 1 ? std::atoi(argv[1]) : 8);
    const int throughputMembers = argc > 2 ? std::atoi(argv[2]) : 100;
    QTemporaryDir dir;
    // The commands inherit this environment, so it has to be set before the first one starts;
    // their configuration and data folders then lie in the temporary folder instead of the user's
    // own.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    GDatabase = dir.filePath(QStringLiteral("Bench.fdb"));
    QProcess creation;
    creation.setStandardOutputFile(QProcess::nullDevice());
    // Started directly and not through Cli, which would put "--database" and the path in front of
    // the command.
    creation.start(QStringLiteral(TRAXO_STAGE_DIR "/bin/traxovados-cli"),
                   {QStringLiteral("create-database"), GDatabase});
    creation.waitForFinished();
    Cli({QStringLiteral("wizard"), QStringLiteral("groundwater"), QStringLiteral("--crops"),
         QStringLiteral("Maize"), QStringLiteral("--locations"), QStringLiteral("Cork"),
         QStringLiteral("--substance"), QStringLiteral("DEMOXAL"), QStringLiteral("--application-scheme"),
         QStringLiteral("SOIL_EMG-1"), QStringLiteral("--repeat-interval"), QStringLiteral("1")});

    QString out;
    const double create = Cli(Definition(1000, "42"), &out);
    // The ensemble's number is needed for the report, the project's for finding its runs.
    const auto [large, largeProject] = Created(out);
    std::printf("ensemble create, 1000 members, 2 correlated attributes: %.2f s\n", create);

    // Only these members go through the kernel; the 1,000 of the large ensemble are never
    // calculated.
    const int calculated = 8;
    Cli(Definition(calculated, "43"), &out);
    const int fewProject = Created(out).second;
    Cli({QStringLiteral("calculate"), QStringLiteral("--project"), QString::number(fewProject),
         QStringLiteral("--cores"), cores});
    {
        // This connection lives only in this block and is closed before the next command opens the
        // same database file.
        TDACDatabase db;
        db.Connect(dtFDFirebirdEmbedded, QString(), GDatabase, DefaultEngineUserName(),
                   DefaultEnginePassword(), false, QString());
        const QList<int> sources = ProjectRuns(db, fewProject), targets = ProjectRuns(db, largeProject);
        const QString runs = dir.filePath(QStringLiteral("Bench"));
        for (int i = 0; i < targets.size(); ++i) {
            // The sources are dealt out in turn: with 8 of them, the target at index 10 gets the
            // source at index 2, and each source serves 125 of the 1,000 targets.
            const int source = sources.at(i % sources.size()), target = targets.at(i);
            // The folder is made first because QFile::copy does not create it. The run ID names
            // both folder and file, so run 12 has its summary in "12/12.sum".
            QDir().mkpath(QStringLiteral("%1/%2").arg(runs).arg(target));
            QFile::copy(QStringLiteral("%1/%2/%2.sum").arg(runs).arg(source),
                        QStringLiteral("%1/%2/%2.sum").arg(runs).arg(target));
        }
        // No calculation has set this field for the large ensemble's runs, so it is set here to
        // agree with the copied files.
        QSqlQuery(db.FDDatabase())
            .exec(QStringLiteral("UPDATE RUNS SET RESULTSSUMMARY = 'Available' WHERE PROJECTID = %1")
                      .arg(largeProject));
        db.Disconnect();
    }
    const QString id = QString::number(large);
    std::printf("ensemble report, 1000 members, statistics on stdout: %.2f s\n",
                Cli({QStringLiteral("ensemble"), QStringLiteral("report"), id}));
    std::printf("ensemble report, 1000 members, with CSV and HTML (4 charts): %.2f s\n",
                Cli({QStringLiteral("ensemble"), QStringLiteral("report"), id, QStringLiteral("--csv"),
                     dir.filePath(QStringLiteral("m.csv")), QStringLiteral("--html"),
                     dir.filePath(QStringLiteral("r.htm"))}));

    // Creating this ensemble is not part of the throughput; only the calculate command below is
    // timed.
    Cli(Definition(throughputMembers, "44"), &out);
    const int throughputProject = Created(out).second;
    const double seconds = Cli({QStringLiteral("calculate"), QStringLiteral("--project"),
                                QString::number(throughputProject), QStringLiteral("--cores"), cores});
    // Members per minute is 60 times the members over the seconds: 100 members in 50 s give 120.
    std::printf(
        "calculate, %d one-location members (26 years each) on %s cores: %.1f s, %.1f members per minute\n",
        throughputMembers, qPrintable(cores), seconds, 60 * throughputMembers / seconds);
    return 0;
}
