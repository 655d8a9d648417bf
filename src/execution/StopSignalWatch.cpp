#include "StopSignalWatch.h"

namespace
{

volatile std::sig_atomic_t NotedSignal = 0;

void Note(int aSignal)
{
    NotedSignal = aSignal;
}

} // namespace

TStopSignalWatch::TStopSignalWatch() : FWatched{{SIGINT, {}, false}, {SIGTERM, {}, false}}
{
    NotedSignal = 0;
    struct sigaction note = {};
    note.sa_handler = Note;
    sigemptyset(&note.sa_mask);
    for (TWatched &watched : FWatched) {
        ::sigaction(watched.Signal, nullptr, &watched.Before);
        if (watched.Before.sa_handler == SIG_IGN)
            continue;
        watched.Installed = ::sigaction(watched.Signal, &note, nullptr) == 0;
    }
}

TStopSignalWatch::~TStopSignalWatch()
{
    for (const TWatched &watched : FWatched)
        if (watched.Installed)
            ::sigaction(watched.Signal, &watched.Before, nullptr);
    if (const int noted = NotedSignal)
        std::raise(noted);
}

bool TStopSignalWatch::Noted() const
{
    return NotedSignal != 0;
}
