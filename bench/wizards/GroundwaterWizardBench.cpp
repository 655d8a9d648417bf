// The groundwater wizard's Finish for every standard combination (every crop at every standard
// location, the standard substance EXEMPLOR, one application scheme) into a new project of a
// template copy: the whole generation, and its parts (the selections stored, the runs posted).
// Prints runs per second; asserts nothing. Argument: the number of repetitions (default 3), each
// into a project of its own on the same copy.

#include "BenchScenario.h"
#include "BenchTemplateCopy.h"
#include "DataModule.h"
#include "GroundwaterRunGenerator.h"
#include "GroundwaterWizardChoices.h"
#include "KEMORegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repetitions = std::max(1, argc > 1 ? std::atoi(argv[1]) : 3);
    QTemporaryDir dir;
    TDACDatabase db;
    const QString path = ConnectTemplateCopy(dir, db);
    const QString substance = OpenBenchLibrary(dir.filePath("library"));
    {
        TdmVados dm(&TKEMOInterface::GetSingleton());
        dm.SetDB(db.FDDatabase(), path);
        QStringList crops, locations;
        QElapsedTimer timer;
        timer.start();
        crops << WizardCropEntries(dm).Available;
        locations << WizardLocationEntries(dm).Available;
        StoreSelectedCrops(dm, crops);
        StoreSelectedLocations(dm, locations);
        StoreSubstanceGUID(dm, substance);
        StoreRepeatInterval(dm, QStringLiteral("1"));
        const double stored = timer.nsecsElapsed() / 1e9;
        std::printf("selections of %lld crops and %lld locations stored in %.3f s\n", qlonglong(crops.size()),
                    qlonglong(locations.size()), stored);

        for (int repetition = 1; repetition <= repetitions; ++repetition) {
            TGroundwaterRunSettings settings;
            settings.ApplicationSchemeCode = QStringLiteral("SOIL_EMG-1");
            settings.RepeatInterval = QStringLiteral("1");
            settings.ProjectName = QStringLiteral("Bench %1").arg(repetition);
            TGroundwaterRunGenerator generator(dm, TKEMOInterface::GetSingleton());
            timer.restart();
            const int runs = generator.Generate(settings);
            const double seconds = timer.nsecsElapsed() / 1e9;
            std::printf("repetition %d: %d runs in %.2f s, %.1f runs per second, %.1f ms per run\n",
                        repetition, runs, seconds, runs / seconds, 1000 * seconds / runs);
        }
    }
    TKEMOInterface::DestroySingleton();
    TKEMORegistry::DestroySingleton();
    db.Disconnect();
    return 0;
}
