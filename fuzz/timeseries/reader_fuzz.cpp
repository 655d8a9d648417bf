// libFuzzer target: any bytes read as a time-series import file of each of the
// five layouts must end in rows whose every value lies in its plausible range,
// or in an ETraxoError whose message prints nothing a terminal obeys; never a
// crash, a sanitizer report or a hang. The first byte chooses how many bytes
// the reader takes at once, so line ends fall across the blocks' borders.
#include "Exceptions.h"
#include "PlausibleRanges.h"
#include "TimeSeriesFileReader.h"
#include "TimeSeriesImport.h"
#include "TimeSeriesRows.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

// The input as a regular file that never touches the disk.
QString MemoryFile(const uint8_t *aData, size_t aSize)
{
    static const int handle = memfd_create("timeseries-fuzz", MFD_CLOEXEC);
    if (handle < 0 || ftruncate(handle, 0) != 0 ||
        (aSize > 0 && pwrite(handle, aData, aSize, 0) != static_cast<ssize_t>(aSize)))
        abort();
    return QStringLiteral("/proc/self/fd/%1").arg(handle);
}

// A message fit for a terminal: no control character but the import's own line breaks.
void CheckPrintable(const QString &aMessage)
{
    for (QChar c : aMessage) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != '\r') || (code >= 0x7F && code <= 0x9F))
            abort();
    }
}

void CheckRow(const TTimeSeriesImportKind &aKind, const TTimeSeriesRow &aRow)
{
    if (!aRow.Date.isValid() || aRow.Values.size() != qsizetype(aKind.ValueColumns.size()))
        abort();
    if (aKind.HourWord >= 0 && !PlausibleRanges::Hour.Holds(aRow.Hour))
        abort();
    for (qsizetype i = 0; i < aRow.Values.size(); ++i)
        if (!std::isfinite(aRow.Values[i]) || !aKind.ValueColumns[i].Range.Holds(aRow.Values[i]))
            abort();
}

void ReadAs(TTimeSeriesKind aKind, const QString &aFile, qsizetype aBlockSize)
{
    const TTimeSeriesImportKind &kind = TimeSeriesImportKind(aKind);
    try {
        TTimeSeriesFileReader reader(aFile, QStringLiteral("fuzz"), aBlockSize);
        TTimeSeriesRowReader rows(kind);
        while (reader.NextDataLine()) {
            CheckPrintable(reader.LineLocation());
            if (reader.WordCount() != kind.WordCount())
                continue; // the import stops here; the fuzzer reads on for more lines
            if (kind.CodeInFile)
                reader.Word(0);
            CheckRow(kind, rows.Read(reader));
        }
        if (reader.Position() > reader.Size())
            abort();
    } catch (const ETraxoError &error) {
        CheckPrintable(error.message());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype blockSize = data[0] < 0x80 ? TTimeSeriesFileReader::DefaultBlockSize : 1 + data[0] % 64;
    const QString file = MemoryFile(data + 1, size - 1);
    for (TTimeSeriesKind kind : {tkMeteoDaily, tkMeteoHourly, tkIrrigation, tkGroundWater, tkPressureHead})
        ReadAs(kind, file, blockSize);
    return 0;
}
