/*
 * Checks the parsing of /proc/stat and /proc/meminfo into tick counters and byte counts. The
 * readers are pointed at a captured host tree, at small trees written by the tests, or at the
 * running machine. Parsing succeeds or fails as a whole on the essential line, the aggregate "cpu"
 * line or MemTotal, while lesser gaps leave a zero, an absent value or a shorter list. A reader is
 * also used repeatedly while its file changes, since it must not carry anything over from an
 * earlier read.
 */
#include "CpuTickReader.h"
#include "MemoryCounterReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::CpuTickReader;
using platform::CpuTicks;
using platform::HostPaths;
using platform::MemoryCounterReader;

// Memory counters are given in kB, meaning 1024 bytes, and the readers return bytes.
constexpr quint64 KiB = 1024;

HostPaths capturedHost()
{
    // The macro is a string literal joined with "/host" at compile time, so the fixture location
    // is fixed by the build.
    return HostPaths(QStringLiteral(ZELVIX_MENUBAR_FIXTURES "/host"), QDir::homePath());
}

// A host tree holding one /proc file with the given text.
class ProcFile
{
public:
    // The directory is made first because opening a QFile does not create missing parents. The
    // check is EXPECT because a fatal gtest assertion returns from the function, which a
    // constructor does not allow.
    ProcFile(const char* name, const QByteArray& content)
    {
        QDir(m_root.path()).mkpath(QStringLiteral("proc"));
        QFile file(m_root.filePath(QStringLiteral("proc/") + QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The tree is deleted together with this object, so it has to outlive the readers built on
    // these paths.
    HostPaths paths() const { return HostPaths(m_root.path(), QDir::homePath()); }
    /// New text in the same file, as the kernel renders a /proc file afresh.
    void rewrite(const char* name, const QByteArray& content)
    {
        QFile file(m_root.filePath(QStringLiteral("proc/") + QLatin1String(name)));
        // Truncates the existing file in place instead of replacing it, so a descriptor that a
        // reader already holds sees the new text. The content is flushed when the QFile is
        // destroyed at the end of the call.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        file.write(content);
    }

private:
    QTemporaryDir m_root;
};

TEST(CpuTickReaderTest, ReadsTheAggregateAndEveryProcessorOfACapturedHost)
{
    const auto sample = CpuTickReader(capturedHost()).read();
    ASSERT_TRUE(sample);
    // The values follow the column order of the line: user, nice, system, idle, iowait, irq,
    // softirq, steal.
    EXPECT_EQ(sample->totals, (CpuTicks{153836, 0, 25585, 719177, 932, 0, 775, 1070}));
    ASSERT_EQ(sample->perCore.size(), 8u);
    EXPECT_EQ(sample->perCore[0], (CpuTicks{17434, 0, 2734, 92181, 37, 0, 311, 175}));
    EXPECT_EQ(sample->perCore[7], (CpuTicks{21115, 0, 5165, 85280, 730, 0, 125, 159}));
}

TEST(CpuTickReaderTest, ToleratesShortLinesAndMissingProcessors)
{
    // An old kernel's seven columns; processor 1 offline (no line); "cpufreq" is no processor.
    const ProcFile stat("stat", "cpu  10 1 20 300 4 5 6\n"
                                "cpu0 5 1 10 150 2 3 3\n"
                                "cpu2 5 0 10 150 2 2 3\n"
                                "cpufreq 1 2 3 4\n"
                                "intr 0\n");
    const auto sample = CpuTickReader(stat.paths()).read();
    ASSERT_TRUE(sample);
    // The line has seven columns, so the eighth value, steal, is filled with 0.
    EXPECT_EQ(sample->totals, (CpuTicks{10, 1, 20, 300, 4, 5, 6, 0}));
    // Processors are packed in the order found, not indexed by number: with cpu1 missing, entry 1
    // holds the figures of cpu2.
    ASSERT_EQ(sample->perCore.size(), 2u);
    EXPECT_EQ(sample->perCore[1], (CpuTicks{5, 0, 10, 150, 2, 2, 3, 0}));
}

TEST(CpuTickReaderTest, GivesNothingWithoutAUsableAggregate)
{
    // The aggregate needs at least its first four columns, user to idle. Three are refused here,
    // while the test of repeated reads accepts "cpu  10 0 5 100". A good per-processor line does
    // not make up for a missing aggregate.
    const std::pair<const char*, QByteArray> cases[] = {
        {"no aggregate line", "cpu0 1 2 3 4\nintr 0\n"},
        {"too few columns", "cpu  1 2 3\n"},
        {"not a number", "cpu  1 2 x 4 5\n"},
        {"empty file", ""},
    };
    for (const auto& [name, content] : cases) {
        const ProcFile stat("stat", content);
        EXPECT_FALSE(CpuTickReader(stat.paths()).read()) << name;
    }
    EXPECT_FALSE(CpuTickReader(HostPaths(QStringLiteral("/nonexistent-root"), QDir::homePath())).read());
}

TEST(MemoryCounterReaderTest, ReadsACapturedHostInBytes)
{
    // 24682116 kB in the file, for example, becomes 24682116 * 1024 bytes.
    const auto counters = MemoryCounterReader(capturedHost()).read();
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->totalBytes, 24682116 * KiB);
    EXPECT_EQ(counters->availableBytes, 24215744 * KiB);
    EXPECT_EQ(counters->freeBytes, 22285776 * KiB);
    EXPECT_EQ(counters->activeBytes, 879588 * KiB);
    EXPECT_EQ(counters->inactiveBytes, 1003536 * KiB);
    EXPECT_EQ(counters->unevictableBytes, 23280 * KiB);
    EXPECT_EQ(counters->cachedBytes, 1825456 * KiB);
    EXPECT_EQ(counters->swapTotalBytes, 0u);
    EXPECT_EQ(counters->swapFreeBytes, 0u);
}

TEST(MemoryCounterReaderTest, LeavesUnreportedCountersAbsent)
{
    // An old kernel without MemAvailable; "Active(anon)" must not be taken for "Active".
    const ProcFile meminfo("meminfo", "MemTotal:        2048 kB\n"
                                      "MemFree:          512 kB\n"
                                      "Active(anon):     100 kB\n"
                                      "Inactive:         256 kB\n"
                                      "SwapTotal:       1024 kB\n"
                                      "SwapFree:         bogus\n");
    const auto counters = MemoryCounterReader(meminfo.paths()).read();
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->totalBytes, 2048 * KiB);
    // Missing is kept apart from zero, so a caller can tell that the kernel reported no estimate
    // and choose another way.
    EXPECT_FALSE(counters->availableBytes);
    EXPECT_EQ(counters->freeBytes, 512 * KiB);
    EXPECT_FALSE(counters->activeBytes);
    EXPECT_EQ(counters->inactiveBytes, 256 * KiB);
    EXPECT_EQ(counters->swapTotalBytes, 1024 * KiB);
    // An unreadable number makes that one counter absent and does not spoil the others.
    EXPECT_FALSE(counters->swapFreeBytes);
}

TEST(MemoryCounterReaderTest, GivesNothingWithoutATotal)
{
    const ProcFile meminfo("meminfo", "MemFree: 512 kB\nMemAvailable: 600 kB\n");
    EXPECT_FALSE(MemoryCounterReader(meminfo.paths()).read());
    // The number is the largest 64-bit value, so multiplying it by 1024 would wrap. The reading is
    // refused instead of giving a wrong total.
    const ProcFile overflowing("meminfo", "MemTotal: 18446744073709551615 kB\n");
    EXPECT_FALSE(MemoryCounterReader(overflowing.paths()).read());
}

TEST(ProcReadersTest, EveryReadOfOneReaderTakesTheFileAsItIsThen)
{
    // The readers keep their file open between samples: each read starts again at the top
    // and takes the whole text, longer or shorter than the last.
    ProcFile stat("stat", "cpu  10 0 5 100\ncpu0 10 0 5 100\n");
    // One reader serves all the rewrites below; a new one for each text would not exercise the
    // file it keeps open.
    const CpuTickReader ticks(stat.paths());
    ASSERT_TRUE(ticks.read());
    EXPECT_EQ(ticks.read()->totals.user, 10u);
    stat.rewrite("stat", "cpu  20 1 7 200 3\ncpu0 12 0 5 150\ncpu1 8 1 2 50\nintr 1 2 3\n");
    const auto grown = ticks.read();
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->totals.user, 20u);
    EXPECT_EQ(grown->totals.iowait, 3u);
    EXPECT_EQ(grown->perCore.size(), 2u);
    // Shorter than the text before it: leftover bytes would show up here as processors that the
    // file no longer lists.
    stat.rewrite("stat", "cpu  30 1 7 300\n");
    ASSERT_TRUE(ticks.read());
    EXPECT_EQ(ticks.read()->totals.user, 30u);
    EXPECT_TRUE(ticks.read()->perCore.empty());

    ProcFile meminfo("meminfo", "MemTotal: 1000 kB\nMemAvailable: 600 kB\n");
    const MemoryCounterReader counters(meminfo.paths());
    ASSERT_TRUE(counters.read());
    EXPECT_EQ(counters.read()->availableBytes, 600 * KiB);
    meminfo.rewrite("meminfo", "MemTotal: 1000 kB\nMemAvailable: 40 kB\n");
    EXPECT_EQ(counters.read()->availableBytes, 40 * KiB);
    meminfo.rewrite("meminfo", "MemAvailable: 40 kB\n");
    // The total from the previous read is not reused once the line has gone.
    EXPECT_FALSE(counters.read());
}

TEST(ProcReadersOnThisHostTest, ReadTheLiveKernelFiles)
{
    // Built without paths, the reader uses the files of the machine the test runs on.
    const CpuTickReader tickReader;
    const auto ticks = tickReader.read();
    ASSERT_TRUE(ticks);
    EXPECT_FALSE(ticks->perCore.empty());
    // Read again through the kept descriptor, the kernel renders the counters afresh: the
    // processors' time never runs backwards.
    const auto again = tickReader.read();
    ASSERT_TRUE(again);
    // Equality is allowed because two quick reads can fall within the same clock tick.
    EXPECT_GE(again->totals.user + again->totals.system + again->totals.idle,
              ticks->totals.user + ticks->totals.system + ticks->totals.idle);
    const MemoryCounterReader memoryReader;
    const auto memory = memoryReader.read();
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->totalBytes, 0u);
    ASSERT_TRUE(memoryReader.read());
    EXPECT_EQ(memoryReader.read()->totalBytes, memory->totalBytes);
}

} // namespace
} // namespace zelvix
