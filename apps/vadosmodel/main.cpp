// vadosmodel "<full path of R.qvd>": runs one scenario in the run folder.
#include "kernel_run.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vadosmodel \"<full path of the input file .qvd>\"\n");
        return vados::kExitUsage;
    }
    return vados::runKernel(argv[1]);
}
