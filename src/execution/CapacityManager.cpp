/*
 * Keeps the count of used entries and works out the next array size; the allocating is left to the
 * caller.
 */
#include "CapacityManager.h"

#include "Exceptions.h"

#include <algorithm>
#include <cmath>

TCapacityManager::TCapacityManager(int aInitialCount) : FInitialCount(aInitialCount)
{
    TRAXO_ASSERT(aInitialCount > 0, QStringLiteral("TCapacityManager.Create: aInitialCount <= 0"));
}

int TCapacityManager::Inc(int aAllocatedCount)
{
    ++FUsedCount;
    if (FUsedCount <= aAllocatedCount)
        return -1;
    if (aAllocatedCount < FInitialCount)
        return FInitialCount;
    // 10 allocated give 10 + 3 = 13; for 1 allocated 0.3 rounds to 0, so the minimum of 1 makes it
    // 2.
    return aAllocatedCount + std::max(1, int(std::lround(0.3 * aAllocatedCount)));
}
