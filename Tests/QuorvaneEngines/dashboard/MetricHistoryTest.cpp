/*
 * Checks that a full MetricHistory drops its oldest sample, and that a capacity of zero or below
 * becomes zero and keeps nothing.
 */
#include "dashboard/MetricHistory.h"

#include <gtest/gtest.h>

using zelvix::MetricHistory;

TEST(MetricHistoryTest, KeepsTheNewestSamplesUpToCapacity)
{
    MetricHistory three(3);
    for (double v : {1.0, 2.0, 3.0, 4.0})
        three.record(v);
    EXPECT_EQ(three.samples(), QList<double>({2.0, 3.0, 4.0}));

    MetricHistory none(0);
    none.record(1.0);
    EXPECT_TRUE(none.samples().isEmpty());

    MetricHistory negative(-5);
    EXPECT_EQ(negative.capacity(), 0);
}
