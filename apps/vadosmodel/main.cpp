// vadosmodel "<full path of R.qvd>": runs one scenario in the run folder.
#include "kernel_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vadosmodel \"<full path of the input file .qvd>\"\n");
        return vados::kExitUsage;
    }
    // A folder would be read as an empty input file and fail on its first key.
    std::error_code error;
    if (std::filesystem::is_directory(argv[1], error)) {
        std::fprintf(stderr,
                     "vadosmodel: \"%s\" is a folder, not an input file; give the full path of the run's "
                     ".qvd file\n",
                     argv[1]);
        return vados::kExitUsage;
    }
    return vados::runKernel(argv[1]);
}
