#pragma once
// Decides how a job array grows: first to the initial count, then by 30 %.

class TCapacityManager
{
public:
    // aInitialCount must be positive.
    explicit TCapacityManager(int aInitialCount);

    int UsedCount() const { return FUsedCount; }
    void Clear() { FUsedCount = 0; }
    // Counts one more; returns the new capacity when the used count now
    // exceeds aAllocatedCount, otherwise -1.
    int Inc(int aAllocatedCount);

private:
    int FUsedCount = 0;
    int FInitialCount;
};
