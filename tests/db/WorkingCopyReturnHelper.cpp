// A second program that brings a working copy back and is killed right after
// the numbered step, for the tests that a kill at any moment of a close loses
// nothing: traxo_working_copy_return_helper <step> <working copy> <target> <busy file>.

#include "WorkingCopyReturn.h"

#include "Exceptions.h"

#include <csignal>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr << "usage: traxo_working_copy_return_helper <step> <working copy> <target> <busy file>\n";
        return 2;
    }
    const int killStep = std::atoi(argv[1]);
    try {
        ReturnWorkingCopy(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                          QString::fromLocal8Bit(argv[4]), [&](TWorkingCopyReturnStep aStep) {
                              if (static_cast<int>(aStep) == killStep)
                                  std::raise(SIGKILL);
                          });
    } catch (const ETraxoError &error) {
        std::cerr << error.message().toStdString() << "\n";
        return 3;
    }
    return 0;
}
