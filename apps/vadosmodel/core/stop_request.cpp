/*
 * Keeps one process-wide flag that the signal handler or requestStop() sets and stopRequested()
 * polls; nothing here clears it, so a stop is final.
 */
#include "stop_request.h"

#include <csignal>

namespace vados
{
namespace
{
volatile std::sig_atomic_t g_stop = 0;
extern "C" void onStopSignal(int)
{
    g_stop = 1;
}
} // namespace

void installStopHandlers()
{
    struct sigaction sa {
    };
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool stopRequested()
{
    return g_stop != 0;
}
void requestStop()
{
    g_stop = 1;
}

} // namespace vados
