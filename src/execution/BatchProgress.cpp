/*
 * Thins out progress reports: the first counts and changed ones pass at once, equal ones after 5
 * seconds, and only when Report is called, as no timer runs here.
 */
#include "BatchProgress.h"

namespace
{

constexpr auto KProgressInterval = std::chrono::seconds(5);

} // namespace

bool operator==(const TBatchProgress &aLeft, const TBatchProgress &aRight)
{
    return aLeft.Finished == aRight.Finished && aLeft.Running == aRight.Running &&
           aLeft.Waiting == aRight.Waiting;
}

void TProgressReporter::Report(const TBatchProgress &aProgress)
{
    if (!FCallback)
        return;
    const TClock::time_point now = TClock::now();
    if (FCalled && aProgress == FLast && now - FLastCall < KProgressInterval)
        return;
    // Stored before the callback, so a nested Report compares with these counts.
    FCalled = true;
    FLast = aProgress;
    FLastCall = now;
    FCallback(aProgress);
}
