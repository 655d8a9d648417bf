// bench_fitting [CORES...]: the twin fit of DT50Ref and KomEql of EXEMPLOR on the bench scenario cut
// to 1901-1903 (contents in three layers on eight dates), from a factor of three away, with
// Levenberg-Marquardt on each number of cores given (default: 1 and the machine's cores - 1), then
// BOBYQA on the last. Each line: wall time, kernel runs, the estimates.

#include "BenchScenario.h"
#include "BenchTemplateCopy.h"

#include "DataModule.h"
#include "FitOptimiser.h"
#include "FitParameters.h"
#include "KEMORegistry.h"
#include "RunOverrideScope.h"
#include "TrialRuns.h"
#include "VADOSModelList.h"
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

// Gives 8 x 3 = 24 observations without a measured value; main fills in Value later from a kernel
// run at known parameters. The order, by date and then by depth, has to stay fixed because values
// are matched to observations by index.
QList<TObservation> Contents()
{
    QList<TObservation> observations;
    for (const QDate &date : {QDate(1901, 5, 20), QDate(1901, 5, 27), QDate(1901, 6, 3), QDate(1901, 6, 12),
                              QDate(1901, 6, 24), QDate(1901, 7, 8), QDate(1901, 7, 25), QDate(1901, 8, 15)})
        for (const double top : {0.0, 0.1, 0.2}) {
            TObservation observation;
            // The size is taken before the append, so the numbers run from 2 to 25 without
            // duplicates.
            observation.LineNumber = int(observations.size()) + 2;
            observation.Compound = QStringLiteral("EXEMPLOR");
            observation.Start = observation.End = date;
            observation.DepthTop = top;
            observation.DepthBottom = top + 0.1;
            observations << observation;
        }
    return observations;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> cores;
    // atoi gives 0 for text that is no number, so such an argument, like zero or a negative one,
    // counts as 1 core.
    for (int i = 1; i < argc; ++i)
        cores << std::max(1, std::atoi(argv[i]));
    // Also guarantees that cores.last() below has an element.
    if (cores.isEmpty())
        cores = {1, TVADOSModelList::DefaultCoresToUse(TVADOSModelList::MachineCoreCount())};
    QTemporaryDir dir;
    TDACDatabase db;
    const QString path = ConnectTemplateCopy(dir, db);
    PrepareBenchScenario(db);
    InsertBenchRun(db, 1, QStringLiteral("1903-12-31"));
    SetEmptyPrintFlagsToNo(db);
    const QString substance = OpenBenchLibrary(dir.filePath("library"));
    // Needs the run inserted above and the GUID that opening the library returned.
    db.ExecuteDirect(QStringLiteral("UPDATE RUNS SET SUBSTANCEGUID='%1', APPLICATIONSCHEMECODE='SOIL_EMG-1'")
                         .arg(substance));
    TVersionInfo::CreateSingleton();
    {
        // The inner block destroys dm and the objects built on it before the singletons go and the
        // database disconnects.
        TdmVados dm(&TKEMOInterface::GetSingleton());
        dm.SetDB(db.FDDatabase(), path);
        TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
        const TRunOverrideScope scope = TRunOverrideScope::OfRun(dm, kemo, 1);
        // The suffix completes the text, so "@8" gives "EXEMPLOR.DT50Ref=1..100@8". DT50Ref comes
        // first and KomEql second; the pair given to Predict and the indices into Estimates rely
        // on that order.
        const auto parameters = [&](const QString &aDT50, const QString &aKom) {
            return QList<TFitParameter>{ParseFitParameter(scope, kemo, {}, "EXEMPLOR.DT50Ref=1..100" + aDT50),
                                        ParseFitParameter(scope, kemo, {}, "EXEMPLOR.KomEql=1..1000" + aKom)};
        };
        const QString kernel = QStringLiteral(TRAXO_STAGE_DIR) + "/bin/vadosmodel";
        QList<TObservation> observations = Contents();
        {
            TTrialRuns truth(dm, 1, parameters("@8", "@35"), observations, dir.filePath("scratch"), 1);
            truth.SetKernelExePath(kernel);
            QElapsedTimer clock;
            clock.start();
            // One parameter set goes in, so front() is its result, copied here because the
            // returned list is a temporary.
            const std::vector<double> values = truth.Predict({{8, 35}}).front();
            std::printf("one trial (input file, kernel, output): %.3f s\n", clock.elapsed() / 1000.0);
            // No noise is added, so the estimates can be judged directly against 8 and 35.
            for (int i = 0; i < observations.size(); ++i)
                observations[i].Value = values[size_t(i)];
        }
        // Call only after the values are filled in, as observations is captured by reference.
        // Every fit builds its own TTrialRuns with the same start, 24 = 3 x 8 and 11.6667 = 35 /
        // 3, so times and run counts compare.
        const auto fit = [&](TFitMethod aMethod, int aCores) {
            TTrialRuns trials(dm, 1, parameters("@24", "@11.6667"), observations, dir.filePath("scratch"),
                              aCores);
            trials.SetKernelExePath(kernel);
            TFitOptions options;
            options.Method = aMethod;
            // Started after the trials are constructed, so their setup is not timed.
            QElapsedTimer clock;
            clock.start();
            const TFitResult result = RunFit(trials, options);
            std::printf("%s on %d cores: %.2f s, %d kernel runs, %d iterations, DT50Ref %.6g, KomEql %.6g\n",
                        qPrintable(FitMethodText(aMethod)), aCores, clock.elapsed() / 1000.0, result.Runs,
                        result.Iterations, result.Estimates[0], result.Estimates[1]);
        };
        for (const int count : cores)
            fit(TFitMethod::fmLevenbergMarquardt, count);
        fit(TFitMethod::fmBobyqa, cores.last());
    }
    TVersionInfo::DestroySingleton();
    TKEMOInterface::DestroySingleton();
    TKEMORegistry::DestroySingleton();
    db.Disconnect();
    return 0;
}
