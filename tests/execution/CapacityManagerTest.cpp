// The counter that decides how the scheduler's job array grows.

#include "CapacityManager.h"

#include "ExpectError.h"

#include <QList>

#include <gtest/gtest.h>

TEST(CapacityManagerTest, RefusesANonPositiveInitialCount)
{
    for (const int count : {0, -1})
        EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>([count] { TCapacityManager manager(count); },
                                                        "TCapacityManager.Create: aInitialCount <= 0"));
}

TEST(CapacityManagerTest, GrowsToTheInitialCountThenByThirtyPercent)
{
    TCapacityManager manager(1000);
    EXPECT_EQ(manager.UsedCount(), 0);
    int capacity = 0;
    QList<int> capacities;
    for (int i = 0; i < 2000; ++i) {
        const int grown = manager.Inc(capacity);
        if (grown >= 0) {
            capacity = grown;
            capacities << grown;
        }
    }
    EXPECT_EQ(manager.UsedCount(), 2000);
    EXPECT_EQ(capacities, (QList<int>{1000, 1300, 1690, 2197}));
    manager.Clear();
    EXPECT_EQ(manager.UsedCount(), 0);
}

TEST(CapacityManagerTest, GrowsByAtLeastOne)
{
    // (allocated, used before Inc, expected result)
    const struct {
        int Initial, Allocated, Used, Expected;
    } cases[] = {
        {1, 1, 1, 2},   // 0.3 rounds to 0: at least one more
        {1, 2, 2, 3},   // 0.6 rounds to 1
        {1, 5, 5, 7},   // 1.5 rounds to 2
        {4, 2, 2, 4},   // below the initial count: the initial count
        {4, 10, 3, -1}, // room left: no growth
    };
    for (const auto &c : cases) {
        TCapacityManager manager(c.Initial);
        for (int i = 0; i < c.Used; ++i)
            manager.Inc(1 << 20);
        EXPECT_EQ(manager.Inc(c.Allocated), c.Expected) << c.Initial << " " << c.Allocated << " " << c.Used;
    }
}
