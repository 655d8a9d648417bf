// A groundwater run of maize at the standard location Cork in a copy of the
// template, its station cut to the 26 years 1901-1926 of daily weather, with
// the standard substance EXEMPLOR and its two metabolites from a substance
// library of its own (settings redirected to a temporary folder). Writes the run's
// input file (with the ".met" and ".bot" files) several times through
// TInputFile, then writes the same lines from memory to other files, and
// prints milliseconds per write for both. The repetitions are the first argument.

#include "BenchScenario.h"
#include "BenchTemplateCopy.h"
#include "DACDatabase.h"
#include "DataModule.h"
#include "EngineSettings.h"
#include "InputFile.h"
#include "KEMOInterface.h"
#include "KEMORegistry.h"
#include "TextFiles.h"
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

double Median(std::vector<double> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues[aValues.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repetitions = std::max(1, argc > 1 ? std::atoi(argv[1]) : 7);
    QTemporaryDir dir;
    TDACDatabase db;
    const QString path = ConnectTemplateCopy(dir, db);
    PrepareOneBenchRun(db, dir.filePath("library"));
    TVersionInfo::CreateSingleton();
    const QString runDir = dir.filePath("run") + "/";
    const QString memoryDir = dir.filePath("memory") + "/";
    QDir().mkpath(runDir);
    QDir().mkpath(memoryDir);
    {
        TdmVados dm;
        dm.SetDB(db.FDDatabase(), path);
        std::vector<double> writer;
        for (int i = 0; i < repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            TInputFile(dm, 1, runDir + "1.qvd", runDir).WriteInputFile();
            writer.push_back(timer.nsecsElapsed() / 1e6);
        }
        // The same lines, already in memory, written to files of the same names elsewhere.
        const QStringList names = QDir(runDir).entryList(QDir::Files);
        std::vector<QStringList> contents;
        qint64 bytes = 0;
        int lines = 0;
        for (const QString &name : names) {
            contents.push_back(ReadTextLines(runDir + name));
            bytes += QFile(runDir + name).size();
            lines += contents.back().size();
        }
        std::vector<double> memory;
        for (int i = 0; i < repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            for (size_t f = 0; f < contents.size(); ++f)
                WriteTextLines(memoryDir + names[int(f)], contents[f]);
            memory.push_back(timer.nsecsElapsed() / 1e6);
        }
        // Where the time goes: each section on its own (side files included).
        TInputFile sections(dm, 1, runDir + "1.qvd", runDir);
        for (const auto &section : sections.Sections()) {
            QStringList sectionLines;
            QElapsedTimer timer;
            timer.start();
            section->AddSectionStrings(&sectionLines, 1);
            std::printf("  section %-3s %-36s %8.1f ms\n", qPrintable(section->Nr()),
                        qPrintable(section->Name()), timer.nsecsElapsed() / 1e6);
        }
        std::printf("files written: %s (%d lines, %lld bytes)\n", qPrintable(names.join(", ")), lines, bytes);
        std::printf("%-44s %8.1f ms (median of %d, fastest %.1f)\n",
                    "TInputFile.WriteInputFile, 26 years daily", Median(writer), repetitions,
                    *std::min_element(writer.begin(), writer.end()));
        std::printf("%-44s %8.1f ms (median of %d, fastest %.1f)\n", "same lines from memory", Median(memory),
                    repetitions, *std::min_element(memory.begin(), memory.end()));
    }
    TVersionInfo::DestroySingleton();
    TKEMOInterface::DestroySingleton();
    TKEMORegistry::DestroySingleton();
    db.Disconnect();
    return 0;
}
