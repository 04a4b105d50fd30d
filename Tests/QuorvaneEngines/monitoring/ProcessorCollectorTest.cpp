/*
 * Drives the processor collector with scripted tick samples, a fake host and test clocks, and
 * checks the fractions, host figures and refusals that come back. A first reading takes two
 * samples around one short sleep; later readings take one and measure it against the sample kept
 * from before, so the order of the queue decides each expected number. The fixture shares its
 * fakes with the collector, which lets a test change them between calls. Other tests give samples
 * straight to the calculation, overlap two threads on a special clock, or fold raw host counters.
 */
#include "monitoring/ProcessorCollector.h"
#include "monitoring/HostProcessorTickSource.h"
#include "MachineArchitecture.h"
#include "MonitoringFakes.h"
#include "fake/FakeHostInformation.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using test::ManualClock;
using test::QueuedTickSource;

class ProcessorCollectorTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the collector exists before the host has its
    // figures. That works because the collector asks the host only when a reading needs it.
    ProcessorCollectorTest()
    {
        host.logicalProcessors = 8;
        host.brand = QStringLiteral("  Intel(R) Core(TM) i7-1260P \n");
        host.topology = {4, 8};
        host.averages = std::array<double, 3>{1.5, 1.0, 0.5};
        host.processes = 412;
        host.threads = 1700;
    }

    platform::FakeHostInformation host;
    ManualClock clock;
    QueuedTickSource ticks;
    // Declared last because it is built from the three fakes above, and members are initialised in
    // order of declaration.
    ProcessorCollector collector{ticks, host, clock};
};

TEST_F(ProcessorCollectorTest, FirstCallWaitsOnceThenRefusesWithinAFifthOfASecondThenMeasuresTheGap)
{
    // The figures run user, system, idle, nice. The refused call uses up the third sample, which
    // therefore repeats the second; if it were still queued, the later reading would see no ticks
    // pass and return nothing.
    ticks.queue = {QueuedTickSource::sample({100, 50, 800, 50}), QueuedTickSource::sample({110, 55, 830, 55}),
                   QueuedTickSource::sample({110, 55, 830, 55}),
                   QueuedTickSource::sample({410, 155, 1330, 105})};

    const auto first = collector.cpuLoad();
    ASSERT_TRUE(first);
    ASSERT_EQ(clock.sleeps().size(), 1u);
    EXPECT_EQ(clock.sleeps()[0], 50ms);
    // 10 user + 5 nice + 5 system over 50 ticks.
    EXPECT_DOUBLE_EQ(first->load, 20.0 / 50.0);
    // Nice time is counted as user time here: 10 + 5 of the 50 ticks.
    EXPECT_DOUBLE_EQ(first->userFraction, 15.0 / 50.0);
    EXPECT_DOUBLE_EQ(first->systemFraction, 5.0 / 50.0);
    EXPECT_DOUBLE_EQ(first->idleFraction, 30.0 / 50.0);
    EXPECT_EQ(first->coreCount, 8);
    EXPECT_EQ(first->performanceCores, 4);
    EXPECT_EQ(first->efficiencyCores, 8);
    // The padding spaces and the line break in the fixture's brand are trimmed away.
    EXPECT_EQ(first->brandString, QStringLiteral("Intel(R) Core(TM) i7-1260P"));
    EXPECT_EQ(first->loadAverages, (LoadAverages{1.5, 1.0, 0.5}));
    EXPECT_EQ(first->totalProcesses, 412);
    EXPECT_EQ(first->totalThreads, 1700);

    // 150 ms is less than the 0.2 s a stored sample must age, so the call returns nothing instead
    // of sleeping again.
    clock.advance(150ms);
    EXPECT_FALSE(collector.cpuLoad());

    clock.advance(3s);
    const auto later = collector.cpuLoad();
    ASSERT_TRUE(later);
    EXPECT_EQ(clock.sleeps().size(), 1u) << "only the very first call sleeps";
    // Measured against the sample stored after the sleep, over the 3 s since.
    EXPECT_DOUBLE_EQ(later->load, (300.0 + 100.0 + 50.0) / 950.0);
}

TEST_F(ProcessorCollectorTest, LoadAloneMeasuresAgainstTheSampleTheFullReadingKeptAndTheOtherWayRound)
{
    // Both kinds of reading replace one shared stored sample. The first call takes two samples,
    // load() the third, and the last call measures the fourth against that third one.
    ticks.queue = {QueuedTickSource::sample({100, 50, 800, 50}), QueuedTickSource::sample({110, 55, 830, 55}),
                   QueuedTickSource::sample({410, 155, 1330, 105}), QueuedTickSource::sample({420, 160, 1340, 110})};
    ASSERT_TRUE(collector.cpuLoad());

    clock.advance(3s);
    const auto load = collector.load();
    ASSERT_TRUE(load);
    EXPECT_DOUBLE_EQ(*load, (300.0 + 100.0 + 50.0) / 950.0);

    clock.advance(3s);
    const auto full = collector.cpuLoad();
    ASSERT_TRUE(full);
    // 10 user + 5 nice + 5 system over 30 ticks since the sample the load alone kept.
    EXPECT_DOUBLE_EQ(full->load, 20.0 / 30.0);
    EXPECT_EQ(full->totalProcesses, 412);
    EXPECT_EQ(clock.sleeps().size(), 1u);
}

TEST_F(ProcessorCollectorTest, ACallAtExactlyAFifthOfASecondMeasures)
{
    ticks.queue = {QueuedTickSource::sample({0, 0, 10, 0}), QueuedTickSource::sample({5, 0, 15, 0}),
                   QueuedTickSource::sample({10, 0, 20, 0})};
    ASSERT_TRUE(collector.cpuLoad());
    // The limit is inclusive: a sample aged exactly 200 ms is old enough.
    clock.advance(200ms);
    EXPECT_TRUE(collector.cpuLoad());
}

TEST_F(ProcessorCollectorTest, NoTicksGiveNothingAndAFailedSecondReadKeepsTheFirstSample)
{
    EXPECT_FALSE(collector.cpuLoad());

    // The empty optional plays a read that fails after the sleep, when the first sample is already
    // stored.
    ticks.queue = {QueuedTickSource::sample({0, 0, 10, 0}), std::nullopt};
    EXPECT_FALSE(collector.cpuLoad());
    ticks.queue = {QueuedTickSource::sample({5, 0, 15, 0})};
    clock.advance(1s);
    const auto stats = collector.cpuLoad();
    ASSERT_TRUE(stats) << "the first sample stayed stored";
    // From {0, 0, 10, 0} to {5, 0, 15, 0} there are 5 user ticks and 5 idle ones, so half the time
    // was busy.
    EXPECT_DOUBLE_EQ(stats->load, 0.5);
    // The one sleep belongs to the call whose second read failed. The call without any sample had
    // nothing to wait for, and the last one found a stored sample.
    EXPECT_EQ(clock.sleeps().size(), 1u);
}

TEST(ComputeCPUStatsTest, CountersThatWentBackwardsContributeNothing)
{
    CPUSample older = QueuedTickSource::sample({1000, 500, 9000, 10});
    CPUSample newer = QueuedTickSource::sample({1100, 400, 9300, 10}); // system went back
    const auto stats = ProcessorCollector::computeCPUStats(older, newer);
    ASSERT_TRUE(stats);
    EXPECT_DOUBLE_EQ(stats->systemFraction, 0.0);
    // The system counter's step of -100 is raised to 0 before the total is summed, so 100 user and
    // 300 idle ticks make 400.
    EXPECT_DOUBLE_EQ(stats->load, 100.0 / 400.0);

    EXPECT_FALSE(ProcessorCollector::computeCPUStats(newer, newer)) << "no tick passed";
}

TEST(ComputeCPUStatsTest, CoreLoadsCoverOnlyTheCoresInBothSamples)
{
    const CPUSample older = QueuedTickSource::sample({10, 0, 10, 0}, {{5, 0, 5, 0}, {5, 0, 5, 0}});
    // The third core has no older counterpart and is left out. The first gains 10 user ticks and
    // no idle ones, hence 1.0.
    const CPUSample newer =
        QueuedTickSource::sample({30, 0, 30, 0}, {{15, 0, 5, 0}, {5, 0, 5, 0}, {100, 0, 0, 0}});
    const auto stats = ProcessorCollector::computeCPUStats(older, newer);
    ASSERT_TRUE(stats);
    ASSERT_EQ(stats->coreLoads.size(), 2);
    EXPECT_DOUBLE_EQ(stats->coreLoads[0], 1.0);
    EXPECT_DOUBLE_EQ(stats->coreLoads[1], 0.0) << "a core without ticks counts 0";
}

TEST_F(ProcessorCollectorTest, HostFiguresFallBackAsTheCollectorRulesSay)
{
    host.brand = QStringLiteral(" \n\t");
    // A missing core count and a negative one both become 0.
    host.topology = {std::nullopt, -3};
    host.averages.reset();
    host.processes = 0;
    host.threads.reset();
    EXPECT_EQ(collector.cpuBrandString(), platform::MachineArchitecture::name()) << "no made-up processor";
    EXPECT_EQ(collector.cpuCoreTopology(), (CoreTopology{0, 0}));
    EXPECT_EQ(collector.loadAverage(), (LoadAverages{0, 0, 0}));
    // The process count is at least 1, and a missing thread count is estimated at six per process:
    // 1 gives 6, and 50 gives 300 below.
    EXPECT_EQ(collector.systemProcessAndThreadCounts(), (ProcessAndThreadCounts{1, 6}));

    host.processes = 50;
    EXPECT_EQ(collector.systemProcessAndThreadCounts(), (ProcessAndThreadCounts{50, 300}));
    EXPECT_FALSE(collector.uptime());
    host.boot = std::chrono::system_clock::now() - 3600s;
    // The tolerance allows for the wall clock moving on between setting the boot time and reading
    // the uptime.
    EXPECT_NEAR(*collector.uptime(), 3600.0, 5.0);

    host.brand = QStringLiteral("Changed");
    EXPECT_EQ(collector.cpuBrandString(), platform::MachineArchitecture::name())
        << "fixed after the first use";
    EXPECT_EQ(host.brandReads, 1);
}

TEST(ProcessorCollectorConcurrencyTest, ASecondCallerDuringTheFirstSleepWaitsAndGetsNothing)
{
    // The first caller's sleep lasts until the second caller has noted its time and gone
    // for the lock, so the two always overlap as they would in the 0.05 s window.
    class OverlapClock final : public MonitorClock
    {
    public:
        TimePoint now() override
        {
            std::lock_guard lock(m_mutex);
            ++m_nowCalls;
            m_changed.notify_all();
            return m_now;
        }
        void sleep(std::chrono::nanoseconds d) override
        {
            // Waiting on the condition variable releases the mutex, so the second caller can get
            // into now(). The 5 s limit keeps a missed signal from hanging the test.
            std::unique_lock lock(m_mutex);
            m_now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
            m_sleeping = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, 5s, [this] { return m_nowCalls >= 2; });
        }
        void waitUntilSleeping()
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait_for(lock, 5s, [this] { return m_sleeping; });
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        TimePoint m_now{std::chrono::hours(1)};
        int m_nowCalls = 0;
        bool m_sleeping = false;
    };

    platform::FakeHostInformation host;
    QueuedTickSource ticks;
    ticks.queue = {QueuedTickSource::sample({0, 0, 100, 0}), QueuedTickSource::sample({50, 0, 150, 0})};
    OverlapClock clock;
    ProcessorCollector collector(ticks, host, clock);

    std::optional<CPUStats> first, second;
    std::thread a([&] { first = collector.cpuLoad(); });
    // The second thread may start only once the first is asleep; otherwise either could become the
    // first caller. Both results are read after the joins, so no access to them races.
    clock.waitUntilSleeping();
    std::thread b([&] { second = collector.cpuLoad(); });
    a.join();
    b.join();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "the stored sample is younger than 0.2 s when the lock comes free";
}

TEST(HostProcessorTickSourceTest, FoldsInterruptsAndStealIntoSystemAndIoWaitIntoIdle)
{
    platform::CpuTicks t;
    t.user = 10;
    t.nice = 2;
    t.system = 5;
    t.idle = 100;
    t.iowait = 7;
    t.irq = 1;
    t.softirq = 3;
    t.steal = 40;
    // System is 5 + 1 + 3 + 40 = 49 and idle is 100 + 7 = 107, while nice stays separate.
    EXPECT_EQ(HostProcessorTickSource::fold(t), (CPUTicks{10, 49, 107, 2}));
}

} // namespace
} // namespace zelvix
