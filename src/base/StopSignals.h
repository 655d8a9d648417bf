#pragma once
// What SIGINT and SIGTERM do in this process: read once, given back later.

#include <csignal>

struct TStopSignalDispositions {
    struct sigaction Interrupt = {}, Terminate = {};

    static TStopSignalDispositions Current();
    void Restore() const;
};
