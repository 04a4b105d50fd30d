/*
 * Tests how processor load and memory in use are derived from the /proc readings. Load is a share
 * of the ticks between two readings, so the sampler keeps its last one and compares the next with
 * it. The first call has nothing to compare with and takes two readings around a short pause;
 * later calls give nothing until the kept reading is old enough. Most of this runs on a temporary
 * host tree with a clock and a pause supplied by the test, so samples age without real waiting.
 */
#include "ProcStatusSampler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using platform::CpuTicks;
using Clock = std::chrono::steady_clock;

// A host whose /proc/stat and /proc/meminfo the test rewrites, and a clock it moves.
class ProcStatusSamplerTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir(m_root.path()).mkpath(QStringLiteral("proc")); }

    void writeProc(const char* name, const QByteArray& content)
    {
        QFile file(m_root.filePath(QStringLiteral("proc/") + QLatin1String(name)));
        // A fatal failure here leaves this helper but not the calling test, which would go on with
        // the old file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // user nice system idle: the busy share of a step is (user + nice + system) / sum.
    void writeTicks(quint64 user, quint64 nice, quint64 system, quint64 idle)
    {
        // The numbered markers occur twice, so one chain of arguments fills the aggregate and cpu0
        // with equal figures. The later columns are zero and do not affect the share.
        writeProc("stat", QStringLiteral("cpu  %1 %2 %3 %4 0 0 0 0 0 0\ncpu0 %1 %2 %3 %4 0 0 0 0 0 0\n")
                              .arg(user)
                              .arg(nice)
                              .arg(system)
                              .arg(idle)
                              .toUtf8());
    }

    std::unique_ptr<ProcStatusSampler> makeSampler(ProcStatusSampler::Pause pause)
    {
        // The clock reads m_now through the fixture, so moving that field ages the kept sample at
        // once.
        return std::make_unique<ProcStatusSampler>(
            platform::HostPaths(m_root.path(), QDir::homePath()), [this] { return m_now; }, std::move(pause));
    }

    QTemporaryDir m_root;
    Clock::time_point m_now{};
};

TEST_F(ProcStatusSamplerTest, FirstCallMeasuresAcrossAShortPauseThenOnlySamplesOldEnough)
{
    writeTicks(100, 0, 100, 800);
    std::vector<std::chrono::milliseconds> pauses;
    auto sampler = makeSampler([&](std::chrono::milliseconds pause) {
        pauses.push_back(pause);
        m_now += pause;
        writeTicks(110, 0, 115, 875); // 25 busy of 100
    });

    // The steps across the pause are 10 user, 15 system and 75 idle, so 25 / 100.
    EXPECT_EQ(sampler->sampleCpuLoad(), 0.25);
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{50ms});

    writeTicks(200, 0, 200, 900);
    m_now += 100ms; // the kept sample is 0.1 s old
    // A refused call leaves the kept sample alone. The 200/0/200/900 text is not adopted, and the
    // next result still counts from 110/0/115/875.
    EXPECT_FALSE(sampler->sampleCpuLoad());

    m_now += 3s;
    writeTicks(150, 10, 140, 1000); // since the kept sample: 40 + 10 + 25 busy, 125 idle
    EXPECT_EQ(sampler->sampleCpuLoad(), 75.0 / 200.0);
    EXPECT_EQ(pauses.size(), 1u);

    m_now += 200ms; // exactly the minimum age counts as old enough
    writeTicks(150, 10, 140, 1100);
    // Idle alone advanced, by 100 ticks. That is a measured load of 0, which differs from having
    // no result.
    EXPECT_EQ(sampler->sampleCpuLoad(), 0.0);
}

TEST_F(ProcStatusSamplerTest, AFailedSecondReadingKeepsTheFirstForTheNextCall)
{
    writeTicks(100, 0, 100, 800);
    auto sampler = makeSampler([&](std::chrono::milliseconds pause) {
        m_now += pause;
        // Removing the file during the pause makes the second reading fail after the first has
        // succeeded.
        QFile::remove(m_root.filePath(QStringLiteral("proc/stat")));
    });
    EXPECT_FALSE(sampler->sampleCpuLoad());

    m_now += 1s;
    writeTicks(150, 0, 150, 900);
    // Measured from the first reading, 100/0/100/800: 50 user and 50 system out of 200 ticks. Had
    // that reading been dropped, this call would have paused and removed the file again, giving
    // nothing.
    EXPECT_EQ(sampler->sampleCpuLoad(), 0.5);
}

TEST_F(ProcStatusSamplerTest, ACallerArrivingDuringTheFirstPauseGetsNothing)
{
    writeTicks(100, 0, 100, 800);
    std::promise<void> paused;
    ProcStatusSampler sampler(platform::HostPaths(m_root.path(), QDir::homePath()), {},
                              [&](std::chrono::milliseconds pause) {
                                  // The new ticks are written before the signal, so the first
                                  // caller's second reading finds 100 busy of 200. The promise can
                                  // be set once; a second pause would throw from set_value().
                                  writeTicks(150, 0, 150, 900);
                                  paused.set_value();
                                  std::this_thread::sleep_for(pause);
                              });

    auto first = std::async(std::launch::async, [&] { return sampler.sampleCpuLoad(); });
    // Makes sure the first caller is already inside its pause before the second one is launched.
    paused.get_future().wait();
    auto second = std::async(std::launch::async, [&] { return sampler.sampleCpuLoad(); });
    EXPECT_EQ(first.get(), 0.5);
    EXPECT_FALSE(second.get());
}

struct LoadCase
{
    const char* name;
    CpuTicks older;
    CpuTicks newer;
    std::optional<double> load;
};

TEST(ProcStatusLoadTest, CountsBusyTimeAndIgnoresCountersGoingBackwards)
{
    //                        user nice system idle iowait irq softirq steal
    const LoadCase cases[] = {
        {"plain", {0, 0, 0, 0}, {30, 10, 10, 50}, 0.5},
        {"iowait is idle, interrupts and steal are busy",
         {0, 0, 0, 0, 0, 0, 0, 0},
         {10, 0, 10, 40, 20, 5, 5, 10},
         0.4},
        {"no time passed", {5, 5, 5, 5}, {5, 5, 5, 5}, std::nullopt},
        {"every counter went backwards", {50, 50, 50, 50, 5, 5, 5, 5}, {40, 40, 40, 40, 1, 1, 1, 1}, std::nullopt},
        {"one counter went backwards", {100, 0, 0, 0}, {50, 0, 20, 80}, 0.2},
        {"iowait went backwards", {0, 0, 0, 100, 50}, {10, 0, 0, 190, 40}, 0.1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcStatusSampler::loadBetween(c.older, c.newer), c.load) << c.name;
}

TEST_F(ProcStatusSamplerTest, MemoryUsesTheKernelsAvailableEstimate)
{
    writeProc("meminfo", "MemTotal: 1000 kB\nMemFree: 100 kB\nMemAvailable: 640 kB\nInactive: 200 kB\n");
    // No pause function is supplied because this test never asks for the load.
    auto sampler = makeSampler({});
    const auto memory = sampler->sampleMemory();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->totalBytes, 1000u * 1024);
    // Free plus inactive would give 300 kB, so 640 shows that the kernel's own figure takes
    // precedence.
    EXPECT_EQ(memory->availableBytes, 640u * 1024);
}

TEST_F(ProcStatusSamplerTest, MemoryWithoutAnEstimateIsFreePlusInactive)
{
    writeProc("meminfo", "MemTotal: 1000 kB\nMemFree: 100 kB\nInactive: 200 kB\n");
    auto sampler = makeSampler({});
    const auto memory = sampler->sampleMemory();
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->availableBytes, 300u * 1024);

    writeProc("meminfo", "MemTotal: 1000 kB\nMemAvailable: 1200 kB\n");
    EXPECT_EQ(sampler->sampleMemory()->availableBytes, 1000u * 1024); // never above the total

    writeProc("meminfo", "MemTotal: 1000 kB\n");
    // With no estimate and neither free nor inactive reported, nothing is returned, although the
    // total is known.
    EXPECT_FALSE(sampler->sampleMemory());
    QFile::remove(m_root.filePath(QStringLiteral("proc/meminfo")));
    EXPECT_FALSE(sampler->sampleMemory());
}

TEST(ProcStatusSamplerOnThisHostTest, GivesBothFiguresOnTheFirstCall)
{
    ProcStatusSampler sampler;
    const auto memory = sampler.sampleMemory();
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->totalBytes, 0u);
    EXPECT_LE(memory->availableBytes, memory->totalBytes);
    const auto load = sampler.sampleCpuLoad();
    ASSERT_TRUE(load);
    EXPECT_GE(*load, 0.0);
    EXPECT_LE(*load, 1.0);
    EXPECT_FALSE(sampler.sampleCpuLoad()); // 0.05 s later: too soon
}

} // namespace
} // namespace zelvix
