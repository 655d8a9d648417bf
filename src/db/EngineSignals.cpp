#include "EngineSignals.h"

#include <csignal>

namespace
{

struct TStopSignals {
    struct sigaction Interrupt = {}, Terminate = {};
};

// Read as the library loads, before anything can have attached: what the program was started with
// (a shell starts background jobs with SIGINT ignored, for example).
TStopSignals InheritedStopSignals()
{
    TStopSignals inherited;
    ::sigaction(SIGINT, nullptr, &inherited.Interrupt);
    ::sigaction(SIGTERM, nullptr, &inherited.Terminate);
    return inherited;
}

const TStopSignals Inherited = InheritedStopSignals();

} // namespace

void RestoreStopSignals()
{
    ::sigaction(SIGINT, &Inherited.Interrupt, nullptr);
    ::sigaction(SIGTERM, &Inherited.Terminate, nullptr);
}

bool OpenOnEngine(QSqlDatabase aDatabase)
{
    const bool opened = aDatabase.open();
    RestoreStopSignals();
    return opened;
}
