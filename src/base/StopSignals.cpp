/*
 * Reads what SIGINT and SIGTERM do without changing it, so that a later Restore can put both back.
 */
#include "StopSignals.h"

TStopSignalDispositions TStopSignalDispositions::Current()
{
    TStopSignalDispositions current;
    ::sigaction(SIGINT, nullptr, &current.Interrupt);
    ::sigaction(SIGTERM, nullptr, &current.Terminate);
    return current;
}

void TStopSignalDispositions::Restore() const
{
    ::sigaction(SIGINT, &Interrupt, nullptr);
    ::sigaction(SIGTERM, &Terminate, nullptr);
}
