#pragma once
// The counts of a running batch of kernel runs and their report to whoever
// started it, whichever scheduler runs the batch.

#include <chrono>
#include <functional>

struct TBatchProgress {
    int Finished = 0;
    int Running = 0;
    int Waiting = 0;
};
using TBatchProgressCallback = std::function<void(const TBatchProgress &)>;

bool operator==(const TBatchProgress &aLeft, const TBatchProgress &aRight);

// Calls the progress callback when the counts changed or the last call is 5 s old.
class TProgressReporter
{
public:
    explicit TProgressReporter(const TBatchProgressCallback &aCallback) : FCallback(aCallback) {}

    void Report(const TBatchProgress &aProgress);

private:
    using TClock = std::chrono::steady_clock;

    const TBatchProgressCallback &FCallback;
    bool FCalled = false;
    TBatchProgress FLast;
    TClock::time_point FLastCall;
};
