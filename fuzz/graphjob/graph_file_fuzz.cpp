// libFuzzer target: any bytes as a job or set file (GRAPH_FILE_NAME says which the parser is told) are
// parsed, their data read from a run folder holding the sample R.out and R.sum, and the series written
// as the data table, as xyvados and sdwin32 do. Every input must end in a graph or messages: no crash,
// no sanitizer report, no hang, no unbounded memory.
#include "DataTable.h"
#include "GraphData.h"
#include "GraphFileParser.h"
#include "OutputFileSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

QTemporaryDir *RunFolder = nullptr;

void WriteSample(const QString &aName, const QByteArray &aBytes)
{
    QFile file(QDir(RunFolder->path()).filePath(aName));
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    RunFolder = new QTemporaryDir;
    if (!RunFolder->isValid())
        std::abort();
    WriteSample(QStringLiteral("7.out"), SmallOutFile());
    WriteSample(QStringLiteral("7.sum"), SmallSumFile());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const TParsedGraphFile parsed = ParseGraphText(text, QStringLiteral(GRAPH_FILE_NAME));
    const TGraphData graph = ReadGraphData(parsed.Definition, parsed.Messages, RunFolder->path());
    for (const TGraphMessage &message : graph.Messages)
        (void)message.Formatted();
    if (!graph.IsRefused())
        (void)SeriesTable(graph);
    return 0;
}
