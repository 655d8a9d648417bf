#include "EngineSignals.h"

#include "StopSignals.h"

namespace
{

// Read as the library loads, before anything can have attached: what the program was started with
// (a shell starts background jobs with SIGINT ignored, for example).
const TStopSignalDispositions Inherited = TStopSignalDispositions::Current();

} // namespace

void RestoreStopSignals()
{
    Inherited.Restore();
}

bool OpenOnEngine(QSqlDatabase aDatabase)
{
    const bool opened = aDatabase.open();
    RestoreStopSignals();
    return opened;
}
