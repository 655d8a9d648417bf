// Calculate on 100 runs of one station (the shared bench scenario with EXEMPLOR and its metabolites):
//  (b) writing the 100 input files (only-input-files mode, the station read once; the second of two
//      passes) next to writing the same bytes from memory, and next to writing each file on its own
//      without the batch's cache;
//  (a) Calculate's own cost per run beyond input-file writing and the kernel: the whole command with
//      /bin/true as kernel, less (b);
//  (c) throughput of 100 one-year runs of the real kernel on 1 core and on all cores but one;
//  (d) with a Slurm cluster at hand (SLURM_CONF, e.g. scripts/slurm-local.sh start build/slurm-local):
//      the batch of one-year runs, and of /bin/true, through the cluster against the local scheduler
//      on all cores, input files written beforehand: the difference is the dispatch's cost per run.
// Prints the figures; asserts nothing. Arguments: the number of runs (default 100), then "cluster"
// for (d) alone.

#include "BenchScenario.h"
#include "BenchTemplateCopy.h"
#include "CalculateCommand.h"
#include "DataModule.h"
#include "InputFile.h"
#include "KEMORegistry.h"
#include "KEMOSubstances.h"
#include "RunFolders.h"
#include "SlurmClient.h"
#include "SlurmModelList.h"
#include "TextFiles.h"
#include "VADOSModel.h"
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

class TBenchHost : public TCalculateHost
{
public:
    bool CreateOnlyInputFiles = false;
    int Cores = 1;
    bool OnlyInputFiles() override { return CreateOnlyInputFiles; }
    bool AskRunOptions(const QStringList &, TCalculateOptions &aOptions) override
    {
        aOptions = {2, false, Cores};
        return true;
    }
    QList<TKEMOAttributeList> Substances() override
    {
        return KEMOSubstanceAttributeLists(TKEMOInterface::GetSingleton());
    }
    void SetModelRunning(bool) override {}
    void BatchProgress(const TBatchProgress &) override {}
    void ShowRunStatusPage() override {}
    void RefreshControls() override {}
};

double Seconds(const std::function<void()> &aWork)
{
    QElapsedTimer timer;
    timer.start();
    aWork();
    return timer.nsecsElapsed() / 1e9;
}

// Every file below aDir with its lines, to write the same bytes again from memory.
QList<QPair<QString, QStringList>> FilesBelow(const QString &aDir)
{
    QList<QPair<QString, QStringList>> files;
    QDirIterator it(aDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".qvd")) || path.endsWith(QLatin1String(".met")) ||
            path.endsWith(QLatin1String(".bot")) || path.endsWith(QLatin1String(".irr")))
            files << qMakePair(path, ReadTextLines(path));
    }
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runCount = std::max(2, argc > 1 ? std::atoi(argv[1]) : 100);
    // A second argument "cluster": (d) alone.
    const bool clusterOnly = argc > 2 && std::strcmp(argv[2], "cluster") == 0;
    QTemporaryDir dir;
    TDACDatabase db;
    const QString path = ConnectTemplateCopy(dir, db);
    PrepareBenchScenario(db);
    for (int run = 1; run <= runCount; ++run)
        InsertBenchRun(db, run);
    SetEmptyPrintFlagsToNo(db);
    const QString substance = OpenBenchLibrary(dir.filePath("library"));
    db.ExecuteDirect(QStringLiteral("UPDATE RUNS SET SUBSTANCEGUID='%1'").arg(substance));
    db.ExecuteDirect("UPDATE PROJECTLAST SET PROJECTID = 2");
    TVersionInfo::CreateSingleton();
    {
        TdmVados dm(&TKEMOInterface::GetSingleton());
        dm.SetDB(db.FDDatabase(), path);
        TTableDataset &projects = dm.Table("PROJECTS");
        dm.OpenOrRefresh(projects);
        projects.Locate("PROJECTID", 2);
        dm.OpenOrRefresh(dm.Table("RUNS"));
        TBenchHost host;
        TCalculateCommand command(dm, host);

        if (!clusterOnly) {
            // (b) The batch's input files, then the same bytes from memory, then each run on its own.
            host.CreateOnlyInputFiles = true;
            command.Execute(); // a first pass warms the engine's page cache and the file system
            const double batch = Seconds([&] { command.Execute(); });
            const QString runsDir = QFileInfo(path).absolutePath() + "/Bench";
            const auto files = FilesBelow(runsDir);
            qint64 bytes = 0;
            for (const auto &file : files)
                bytes += QFileInfo(file.first).size();
            const QString memoryDir = dir.filePath("memory");
            QDir().mkpath(memoryDir);
            const double memory = Seconds([&] {
                int index = 0;
                for (const auto &file : files)
                    WriteTextLines(QStringLiteral("%1/%2").arg(memoryDir).arg(index++), file.second);
            });
            const double single = Seconds([&] {
                for (int run = 1; run <= runCount; ++run)
                    TInputFile(dm, run, InputFilePath(path, run, false), RunDirPath(path, run))
                        .WriteInputFile();
            });
            std::printf("(b) input files of %d runs of one station, 26 years (%lld files, %.1f MB)\n",
                        runCount, qlonglong(files.size()), bytes / 1e6);
            std::printf("    Calculate, only input files  %8.2f s  %7.1f ms per run  %.2f x memory\n", batch,
                        1000 * batch / runCount, batch / memory);
            std::printf("    same bytes from memory       %8.2f s  %7.1f ms per run\n", memory,
                        1000 * memory / runCount);
            std::printf("    each run on its own          %8.2f s  %7.1f ms per run  %.2f x memory\n", single,
                        1000 * single / runCount, single / memory);

            // (a) The whole command with a kernel that does nothing.
            host.CreateOnlyInputFiles = false;
            host.Cores = 1;
            command.SetKernelExePath("/bin/true");
            const double whole = Seconds([&] { command.Execute(); });
            std::printf("(a) Calculate with /bin/true as kernel, 1 core: %.2f s; beyond writing the input "
                        "files %.1f ms per run\n",
                        whole, 1000 * (whole - batch) / runCount);
        }

        // (c) One-year runs of the real kernel.
        db.ExecuteDirect("UPDATE RUNS SET TIMEND = '1901-12-31'");
        if (!clusterOnly) {
            command.SetKernelExePath(QDir(TRAXO_STAGE_DIR).filePath("bin/vadosmodel"));
            for (const int cores : {1, std::max(1, TVADOSModelList::MachineCoreCount() - 1)}) {
                db.ExecuteDirect("UPDATE RUNS SET SELECTEDFOREXECUTION = 'Yes'");
                dm.OpenOrRefresh(dm.Table("RUNS"));
                host.Cores = cores;
                const double seconds = Seconds([&] { command.Execute(); });
                std::printf("(c) %d one-year runs on %d core(s): %.2f s, %.2f runs per second\n", runCount,
                            cores, seconds, runCount / seconds);
            }
        }

        // (d) The batch's run alone, this machine's cores against the cluster, on models whose input
        // files are written outside the clock; three rounds in turn, the median quoted.
        if (!RunSlurmClient(QStringLiteral("scontrol"), {QStringLiteral("ping")}).Succeeded()) {
            std::printf("(d) skipped: no Slurm cluster answers (SLURM_CONF)\n");
        } else {
            const int cores = TVADOSModelList::MachineCoreCount();
            const auto runBatch = [&](const QString &aKernel, int aPollMilliseconds) {
                std::unique_ptr<TModelBatch> batch;
                if (aPollMilliseconds == 0) {
                    auto local = std::make_unique<TVADOSModelList>(true);
                    local->SetCoresToUseCount(cores);
                    batch = std::move(local);
                } else {
                    TSlurmSettings settings;
                    settings.MaxParallel = cores;
                    settings.PollMilliseconds = aPollMilliseconds;
                    batch = std::make_unique<TSlurmModelList>(settings, RunTempDir(path) + "/Slurm");
                }
                {
                    // As Calculate writes them: the station read once, the reads in one transaction.
                    TDataFileCacheScope dataFiles(dm);
                    db.FDDatabase().transaction();
                    for (int run = 1; run <= runCount; ++run) {
                        auto model = std::make_unique<TVADOSModel>(dm, run, 2, false);
                        model->SetKernelExePath(aKernel);
                        model->CreateInputFile();
                        batch->Add(model.release());
                    }
                    db.FDDatabase().commit();
                }
                const double seconds = Seconds([&] { batch->Run(); });
                for (int index = 0; index < batch->Count(); ++index)
                    if (batch->GetObjectToRun(index)->ModelRunState() != mrsFinished)
                        std::printf("    run %d did not finish cleanly (state %d)\n",
                                    batch->GetObjectToRun(index)->RunID(),
                                    batch->GetObjectToRun(index)->ModelRunState());
                return seconds;
            };
            const int polls[] = {0, 1000, 250};
            for (const QString &kernel :
                 {QDir(TRAXO_STAGE_DIR).filePath("bin/vadosmodel"), QStringLiteral("/bin/true")}) {
                std::vector<double> seconds[3];
                for (int round = 0; round < 3; ++round)
                    for (int mode = 0; mode < 3; ++mode)
                        seconds[mode].push_back(runBatch(kernel, polls[mode]));
                double median[3];
                for (int mode = 0; mode < 3; ++mode) {
                    std::sort(seconds[mode].begin(), seconds[mode].end());
                    median[mode] = seconds[mode][1];
                }
                std::printf("(d) %d runs of %s, %d at once, median of 3: local %.2f s", runCount,
                            qPrintable(QFileInfo(kernel).fileName()), cores, median[0]);
                for (int mode = 1; mode < 3; ++mode)
                    std::printf("; Slurm polled every %d ms %.2f s (%+.0f ms a run)", polls[mode],
                                median[mode], 1000 * (median[mode] - median[0]) / runCount);
                std::printf("\n");
            }
        }
    }
    TVersionInfo::DestroySingleton();
    TKEMOInterface::DestroySingleton();
    TKEMORegistry::DestroySingleton();
    db.Disconnect();
    return 0;
}
