/*
 * Turns SIGINT and SIGTERM into a flag while a watch lives, and replays the last one noted when it
 * goes.
 */
#include "StopSignalWatch.h"

#include <utility>

namespace
{

// This type may be written from a signal handler.
volatile std::sig_atomic_t NotedSignal = 0;

void Note(int aSignal)
{
    NotedSignal = aSignal;
}

} // namespace

TStopSignalWatch::TStopSignalWatch() : FBefore(TStopSignalDispositions::Current())
{
    NotedSignal = 0;
    struct sigaction note = {};
    note.sa_handler = Note;
    sigemptyset(&note.sa_mask);
    for (const auto &[signal, before] :
         {std::pair{SIGINT, &FBefore.Interrupt}, {SIGTERM, &FBefore.Terminate}})
        if (before->sa_handler != SIG_IGN)
            ::sigaction(signal, &note, nullptr);
}

TStopSignalWatch::~TStopSignalWatch()
{
    // Restoring comes first, so that the raised signal meets the earlier disposition instead of
    // Note.
    FBefore.Restore();
    if (const int noted = NotedSignal)
        std::raise(noted);
}

bool TStopSignalWatch::Noted() const
{
    return NotedSignal != 0;
}
