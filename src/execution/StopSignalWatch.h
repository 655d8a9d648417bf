#pragma once
// While a batch waits on work that goes on without the program (a cluster's job), a Ctrl-C or a
// termination signal must first stop that work: ending the program at once would leave the job to
// run. While a watch lives, SIGINT and SIGTERM are noted instead of ending the program (where they
// would end it; an inherited "ignore" stays); when it goes, the dispositions come back and a noted
// signal is raised again, so the program then ends as by that signal.

#include "StopSignals.h"

class TStopSignalWatch
{
public:
    TStopSignalWatch();
    ~TStopSignalWatch();
    TStopSignalWatch(const TStopSignalWatch &) = delete;
    TStopSignalWatch &operator=(const TStopSignalWatch &) = delete;

    // Whether SIGINT or SIGTERM came since the watch began.
    bool Noted() const;

private:
    const TStopSignalDispositions FBefore;
};
