// libFuzzer target: any bytes given to the input reader and the side-file
// readers must end in a problem listing, never in a crash or a hang.
#include "scenario_reader.h"
#include "side_files.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    {
        vados::RunInput input;
        vados::Diagnostics diag;
        // A folder that does not exist: side files are reported missing, nothing is read from disk.
        vados::readScenarioText(text, "fuzz.qvd", "/nonexistent-vados-fuzz-dir", input, diag);
    }
    {
        vados::Diagnostics diag;
        vados::readMeteoFile(text, "fuzz.met", size % 2 == 1, diag);
        vados::readDatedTable(text, "fuzz.bot", "GrwLev", diag);
    }
    return 0;
}
