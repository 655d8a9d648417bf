// A project with 1,000 runs in a copy of the template: open the projects and
// the project's runs through the data module, walk every run, and post each
// run once (the first post creates the run's child rows, as a new run's
// first save does), then once more (a plain save). Prints milliseconds and
// rows per second for each step; the number of runs is the first argument.

#include "BenchTemplateCopy.h"
#include "DACDatabase.h"
#include "DataModule.h"
#include "EngineSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

void Report(const char *aStep, qint64 aNanoseconds, int aRows)
{
    const double ms = aNanoseconds / 1e6;
    std::printf("%-48s %10.1f ms %12.0f rows/s\n", aStep, ms, aRows / (ms / 1000.0));
}

void AddRuns(TDACDatabase &aDB, int aRuns)
{
    TDACTransaction transaction(aDB);
    QSqlQuery insert(aDB.FDDatabase());
    insert.prepare(
        "INSERT INTO RUNS (RUNID, PROJECTID, NAME, SUBSTANCEASS, OPTEXPOSURETYPECODE, OPTDELTIMEVT, "
        "DELTIMPRN, DELTIMQOLMIN, DELTIMQOLMAX, THETATOL, ZTGT, GWLTOL, MAXITQOL, PREHEAWETDRYMIN, "
        "ZGRWLEVSTA, DIFTEM, FACPRC, FACEVP, INTPOSTAPP, FREF, ZEADTOP, ZEADBOT, DISABLERESULTS) "
        "VALUES (?, 2, ?, 'Parent', 'OTHER', 'NoRepeat', 1, 0.00001, 0.2, 0.001, 1, 1, 30, 0.2, -100, "
        "0, 1, 1, 0, 1, 0, 0.2, 'Yes')");
    for (int run = 1; run <= aRuns; ++run) {
        insert.addBindValue(run);
        insert.addBindValue(QStringLiteral("Run %1").arg(run));
        if (!insert.exec())
            qFatal("cannot insert run %d", run);
    }
    transaction.Commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    TDACDatabase db;
    const QString path = ConnectTemplateCopy(dir, db);
    db.ExecuteDirect("INSERT INTO PROJECTS (PROJECTID, DESCRIPTION, LOCKED) VALUES (2, 'Bench', 'No')");
    AddRuns(db, runs);
    std::printf("%d runs in one project (Firebird embedded, file in %s)\n", runs, qPrintable(dir.path()));

    {
        TdmVados dm;
        dm.SetDB(db.FDDatabase(), path);
        TTableDataset &projects = dm.Table("PROJECTS");
        TTableDataset &rows = dm.Table("RUNS");
        QElapsedTimer timer;

        timer.start();
        dm.OpenOrRefresh(projects);
        projects.Locate("PROJECTID", 2);
        dm.OpenOrRefresh(rows);
        Report("open projects and the project's runs", timer.nsecsElapsed(), rows.RecordCount());

        timer.start();
        double sum = 0;
        for (rows.First(); !rows.Eof(); rows.Next())
            sum += rows.AsFloat("DELTIMQOLMAX") + rows.AsString("NAME").size();
        Report("walk every run, reading two fields", timer.nsecsElapsed(), rows.RecordCount());

        for (const char *step :
             {"post each run once (creates its child rows)", "post each run again (plain save)"}) {
            timer.start();
            for (rows.First(); !rows.Eof(); rows.Next()) {
                dm.UnProtectTables();
                rows.Edit();
                rows.SetValue("COMMENTS", "posted");
                rows.Post();
            }
            Report(step, timer.nsecsElapsed(), rows.RecordCount());
        }
        QSqlQuery count(db.FDDatabase());
        count.exec("SELECT COUNT(*) FROM RUNPRINTOUTPUTDEPTHS");
        count.next();
        std::printf("child rows check: %d output depths for %d runs (checksum %.1f)\n",
                    count.value(0).toInt(), runs, sum);
    }
    db.Disconnect();
    return 0;
}
