// Runs one program through RunAndWait and exits: the process a test kills to
// see that the program it started dies with it.
//   run_and_wait_helper <program> <argument> <work folder>
#include "RunAndWait.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: run_and_wait_helper <program> <argument> <work folder>\n");
        return 2;
    }
    return RunAndWait(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                      QString::fromLocal8Bit(argv[3]), 2)
               ? 0
               : 1;
}
