// Runs from a table of variations on a template copy: a table of N rows (default 1000), each a copy
// of one base run (EXEMPLOR, its two metabolites, maize at Cork) with its own DT50Ref and a
// metabolite's KomEql, checked and then made in one transaction; then N variations made directly
// in one transaction, as an ensemble makes its members; then the input file of a variation against
// the base run's. Prints the times; asserts nothing. Argument: N.

#include "BenchScenario.h"
#include "BenchTemplateCopy.h"
#include "DataModule.h"
#include "InputFile.h"
#include "KEMORegistry.h"
#include "RunCopy.h"
#include "RunOverrideScope.h"
#include "VariationBatch.h"
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace
{

double Seconds(QElapsedTimer &aTimer)
{
    const double seconds = aTimer.nsecsElapsed() / 1e9;
    aTimer.restart();
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = std::max(1, argc > 1 ? std::atoi(argv[1]) : 1000);
    QTemporaryDir dir;
    TDACDatabase db;
    const QString path = ConnectTemplateCopy(dir, db);
    PrepareOneBenchRun(db, dir.filePath("library"));
    TVersionInfo::CreateSingleton();
    {
        TdmVados dm(&TKEMOInterface::GetSingleton());
        dm.SetDB(db.FDDatabase(), path);
        QFile table(dir.filePath("variations.csv"));
        table.open(QIODevice::WriteOnly);
        table.write("RUN,NAME,DT50Ref,EXEMPLOR-OH.KomEql\n");
        for (int row = 0; row < rows; ++row)
            table.write(QStringLiteral("1,Variation %1,%2,%3\n")
                            .arg(row)
                            .arg(4 + row * 0.01)
                            .arg(30 + row % 60)
                            .toUtf8());
        table.close();

        QElapsedTimer timer;
        timer.start();
        TVariationBatch batch(dm, TKEMOInterface::GetSingleton());
        const bool checked = batch.Read(table.fileName());
        const double read = Seconds(timer);
        if (!checked) {
            std::fprintf(stderr, "the table was refused:\n%s\n", qPrintable(batch.Faults().join('\n')));
            return 1;
        }
        const int made = checked ? batch.Generate({true, -1, QStringLiteral("Bench variations")}) : 0;
        const double generated = Seconds(timer);
        std::printf("table of %d rows: checked in %.3f s, %d runs made in %.3f s (%.2f ms per run)\n", rows,
                    read, made, generated, 1000 * generated / std::max(made, 1));

        const TRunOverrideScope scope = TRunOverrideScope::OfRun(dm, TKEMOInterface::GetSingleton(), 1);
        timer.restart();
        dm.InOneTransaction([&] {
            for (int member = 0; member < rows; ++member) {
                TRunOverrideSet set;
                scope.Resolve(QStringLiteral("DT50Ref=%1").arg(4 + member * 0.01), set);
                scope.Resolve(QStringLiteral("EXEMPLOR-OH.KomEql=%1").arg(50 + member % 40), set);
                CopyRunWithOverrides(dm, 1,
                                     {batch.TargetProjectID(), QStringLiteral("Member %1").arg(member)}, set);
            }
        });
        const double members = Seconds(timer);
        std::printf("%d variations made directly in one transaction in %.3f s (%.2f ms each)\n", rows,
                    members, 1000 * members / rows);

        for (const int runID : {1, batch.RunIDs().value(0)}) {
            timer.restart();
            TInputFile(dm, runID, dir.filePath(QStringLiteral("%1.qvd").arg(runID)), dir.path())
                .WriteInputFile();
            std::printf("input file of run %d (%s overrides) in %.3f s\n", runID,
                        ReadRunOverrides(dm, runID).IsEmpty() ? "without" : "with", Seconds(timer));
        }
    }
    TVersionInfo::DestroySingleton();
    TKEMOInterface::DestroySingleton();
    TKEMORegistry::DestroySingleton();
    db.Disconnect();
    return 0;
}
