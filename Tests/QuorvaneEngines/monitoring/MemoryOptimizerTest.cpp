/*
 * These tests follow one memory optimization from the sample before the purge to the sample after
 * it. The optimizer takes its samples from a queue, purges through the helper if one is installed
 * and succeeds, and otherwise works through the fake reclaimer. A manual clock records the pause,
 * so no test really waits. The sizing of the memory region and the arithmetic on the two samples
 * are also checked directly through static functions, without a run.
 */
#include "monitoring/MemoryOptimizer.h"
#include "monitoring/HelperMemoryPurge.h"
#include "MonitoringFakes.h"
#include "monitoring/PlistHelperMemoryPurge.h"
#include "fake/FakeMemoryReclaimer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <gtest/gtest.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
constexpr std::uint64_t MiB = 1ull << 20;

/// The installed-daemon test of the real purge route, over a temporary system root.
class ScriptedHelper final : public HelperMemoryPurge
{
public:
    // Only the installed check goes to the real class, which looks below the given root; the purge
    // itself is scripted, so no daemon is contacted.
    explicit ScriptedHelper(const QString& root) : m_probe(platform::HostPaths(root, QDir::homePath())) {}
    bool isInstalled() override { return m_probe.isInstalled(); }
    bool purgeMemory() override
    {
        ++purges;
        return succeeds;
    }
    bool succeeds = true;
    int purges = 0;

private:
    PlistHelperMemoryPurge m_probe;
};

// Sets the three figures the result is computed from and leaves the other fields at their
// defaults.
MemoryStats memoryWith(std::uint64_t available, std::uint64_t inactive, std::uint64_t fileCache)
{
    MemoryStats m;
    m.availableBytes = available;
    m.inactiveBytes = inactive;
    m.fileCacheBytes = fileCache;
    return m;
}

class MemoryOptimizerTest : public ::testing::Test
{
protected:
    MemoryOptimizer optimizer()
    {
        // Each call builds a new optimizer over the same fakes, so the queue is shared and the
        // counts add up across runs. A run takes the before sample first and the after sample
        // second; an exhausted queue acts like a failed reading.
        return MemoryOptimizer(
            [this]() -> std::optional<MemoryStats> {
                if (samples.empty())
                    return std::nullopt;
                auto next = samples.front();
                samples.pop_front();
                return next;
            },
            reclaimer, helper, clock);
    }
    void installHelper()
    {
        // The application's own installer puts the socket unit in the administrator's folder.
        QDir(root.path()).mkpath(QStringLiteral("etc/systemd/system"));
        // Opening for writing creates an empty file, and that is enough, since the check depends
        // on the unit being there and not on its content. If the assertion fails it ends this
        // function only, and the calling test goes on.
        QFile unit(root.filePath(QStringLiteral("etc/systemd/system/com.zelvix.helper.socket")));
        ASSERT_TRUE(unit.open(QIODevice::WriteOnly));
    }

    // Must stay above the helper, whose initializer reads the path of this directory.
    QTemporaryDir root;
    std::deque<std::optional<MemoryStats>> samples;
    platform::FakeMemoryReclaimer reclaimer;
    ScriptedHelper helper{root.path()};
    test::ManualClock clock;
};

TEST_F(MemoryOptimizerTest, WithoutTheHelperPlistTheInProcessMethodRuns)
{
    // The gain of available memory is 900,000,000 - 800,000,000. Inactive and cache are 0 in both
    // samples, so nothing else can add to the freed figure.
    samples = {memoryWith(800'000'000, 0, 0), memoryWith(900'000'000, 0, 0)};
    const auto result = optimizer().runBlocking();
    EXPECT_EQ(helper.purges, 0);
    EXPECT_EQ(reclaimer.inProcessChunks, std::vector<std::uint64_t>{256 * MiB});
    EXPECT_EQ(reclaimer.flushes, 1);
    EXPECT_EQ(reclaimer.allocatorReliefs, 1);
    EXPECT_EQ(clock.sleeps(), std::vector<std::chrono::nanoseconds>{120ms});
    EXPECT_EQ(result.freedBytes, 100'000'000);
    EXPECT_EQ(result.availableBytesAfter, 900'000'000);
    EXPECT_FALSE(result.purgedByHelper);
}

TEST_F(MemoryOptimizerTest, AnInstalledHelperThatSucceedsReplacesTheInProcessMethod)
{
    installHelper();
    samples = {memoryWith(1, 1, 1), memoryWith(1, 1, 1)};
    EXPECT_TRUE(optimizer().runBlocking().purgedByHelper);
    EXPECT_EQ(helper.purges, 1);
    EXPECT_TRUE(reclaimer.inProcessChunks.empty());

    // The helper is still installed, so it is asked again and its count goes to 2 before the
    // fallback runs. The one recorded chunk comes from this second run, as the first left the list
    // empty.
    helper.succeeds = false;
    samples = {memoryWith(1, 1, 1), memoryWith(1, 1, 1)};
    EXPECT_FALSE(optimizer().runBlocking().purgedByHelper);
    EXPECT_EQ(helper.purges, 2);
    EXPECT_EQ(reclaimer.inProcessChunks.size(), 1u) << "a failing helper falls back";
}

TEST(MemoryOptimizerChunkTest, RegionSizeFollowsTheMemoryBeforeThePurge)
{
    // A small first argument gives the smallest region even when the second is large. With
    // 2,000,000,000 as the first, the second decides between 512 and 768 MiB.
    EXPECT_EQ(MemoryOptimizer::chunkSize(800'000'000, 9'000'000'000), 256 * MiB);
    EXPECT_EQ(MemoryOptimizer::chunkSize(2'000'000'000, 4'000'000'000), 768 * MiB);
    EXPECT_EQ(MemoryOptimizer::chunkSize(2'000'000'000, 1'000'000'000), 512 * MiB);
    EXPECT_EQ(MemoryOptimizer::chunkSize(0, 0), 256 * MiB) << "missing figures count 0";
}

TEST(MemoryOptimizerResultTest, FreedIsTheLargerOfTheGainAndTheInactiveReclaimed)
{
    // Available memory fell by 100 MiB, but inactive memory shrank by 300 MiB, and the larger of
    // the two is reported.
    auto fell = MemoryOptimizer::result(memoryWith(4000 * MiB, 1000 * MiB, 900 * MiB),
                                        memoryWith(3900 * MiB, 700 * MiB, 800 * MiB));
    EXPECT_EQ(fell.freedBytes, std::int64_t(300 * MiB));
    EXPECT_EQ(fell.inactiveReclaimedBytes, std::int64_t(300 * MiB));
    EXPECT_EQ(fell.fileCacheReclaimedBytes, std::int64_t(100 * MiB));

    // Here available fell by 10 MiB while inactive and cache grew; the changes are floored at 0
    // and do not turn negative. The available figure is still the one measured afterwards.
    auto nothing = MemoryOptimizer::result(memoryWith(4000 * MiB, 1000 * MiB, 900 * MiB),
                                           memoryWith(3990 * MiB, 1010 * MiB, 950 * MiB));
    EXPECT_EQ(nothing, (MemoryOptimizationResult{0, std::int64_t(3990 * MiB), 0, 0}));

    auto noAfter = MemoryOptimizer::result(memoryWith(5, 5, 5), std::nullopt);
    EXPECT_EQ(noAfter, (MemoryOptimizationResult{0, 5, 0, 0})) << "the after figures are the before figures";
    // A missing before sample counts as zeros, so the whole 7 available bytes appear as freed.
    auto noBefore = MemoryOptimizer::result(std::nullopt, memoryWith(7, 0, 0));
    EXPECT_EQ(noBefore.freedBytes, 7);
}

TEST(MemoryOptimizerResultTest, WithoutTheHelperOnlyARiseOfAvailableMemoryCountsAsFreed)
{
    struct Case
    {
        const char* what;
        MemoryOptimizationResult result;
        std::uint64_t availableBefore;
        std::int64_t proven;
    };
    // With the helper, 300 stands although available memory fell from 1000 to 900. Without it the
    // figure is recomputed from available memory: 1040 - 1000 = 40, 1000 - 1000 = 0 despite a
    // freed figure of 300, and 950 - 1000 is floored at 0.
    const Case cases[] = {
        {"helper: the optimizer's figure", {300, 900, 300, 0, true}, 1000, 300},
        {"alone, available rose", {40, 1040, 0, 0, false}, 1000, 40},
        {"alone, only inactive memory fell", {300, 1000, 300, 0, false}, 1000, 0},
        {"alone, available fell", {0, 950, 0, 0, false}, 1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.provenFreedBytes(c.availableBefore), c.proven) << c.what;
}

TEST_F(MemoryOptimizerTest, RunsOnThePool)
{
    samples = {std::nullopt, std::nullopt};
    // The optimizer is a temporary that is gone at the end of this statement, so the task must not
    // depend on it still being there. The wait below comes before the fakes are inspected, as the
    // task writes to them.
    auto future = optimizer().run();
    future.waitForFinished();
    EXPECT_EQ(future.result(), MemoryOptimizationResult{});
    EXPECT_EQ(reclaimer.inProcessChunks, std::vector<std::uint64_t>{256 * MiB});
}

} // namespace
} // namespace zelvix
