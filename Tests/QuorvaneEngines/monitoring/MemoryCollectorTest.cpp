/*
 * These tests check how raw memory counters become the figures the program shows. The fixture
 * feeds a hand-filled snapshot through fake readers into a collector, and the tests change the
 * fakes between calls to see which figures follow. The other tests start one step earlier: they
 * parse a meminfo text from a temporary root, map counters onto a snapshot record, or turn kernel
 * pressure values and pressure text into levels. A recurring theme is absence, where a missing
 * input must give an empty result or a stated fallback and not a made-up number.
 */
#include "monitoring/MemoryCollector.h"
#include "monitoring/HostVirtualMemorySource.h"
#include "MonitoringFakes.h"
#include "linux/PsiMemoryPressureReader.h"

#include "MemoryCompressorReader.h"
#include "MemoryCounterReader.h"
#include "PagingActivityReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::FixedCompressor;
using test::FixedGraphics;
using test::FixedMemorySource;
using test::FixedPressure;

constexpr std::uint64_t GiB = 1ull << 30;

class MemoryCollectorTest : public ::testing::Test
{
protected:
    // The body runs after the members are built, so the collector already exists when the snapshot
    // is stored. The figures still reach it because it asks the fake source at each call.
    // availableBytes and the swap fields are left unset on purpose, since the first test depends
    // on that.
    MemoryCollectorTest()
    {
        VirtualMemorySnapshot s;
        s.totalBytes = 16 * GiB;
        s.freeBytes = 2 * GiB;
        s.activeBytes = 6 * GiB;
        s.inactiveBytes = 3 * GiB;
        s.wiredBytes = 1 * GiB;
        s.compressedBytes = 512 << 20;
        s.fileBackedBytes = 4 * GiB;
        s.anonymousBytes = 5 * GiB;
        s.pageIns = 123;
        s.pageOuts = 45;
        memorySource.next = s;
        pressure.level = 1;
    }

    // The fakes must stay declared above the collector: members are initialized in declaration
    // order, and the collector is handed these four objects.
    FixedMemorySource memorySource;
    FixedPressure pressure;
    FixedGraphics graphics;
    FixedCompressor compressor;
    MemoryCollector collector{memorySource, pressure, graphics, compressor};
};

TEST_F(MemoryCollectorTest, WithoutSwapFiguresOnlyTheSwapFieldsAreAbsent)
{
    const auto stats = collector.memory();
    ASSERT_TRUE(stats);
    EXPECT_FALSE(stats->swapUsedBytes);
    EXPECT_FALSE(stats->swapTotalBytes);
    EXPECT_EQ(stats->totalBytes, 16 * GiB);
    EXPECT_EQ(stats->availableBytes, 5 * GiB) << "free + inactive without the kernel's estimate";
    EXPECT_EQ(stats->appMemoryBytes, 7 * GiB);
    EXPECT_EQ(stats->compressedBytes, 512u << 20);
    EXPECT_EQ(stats->fileCacheBytes, 4 * GiB);
    EXPECT_EQ(stats->appHeapBytes, 5 * GiB);
    EXPECT_EQ(stats->pageIns, 123u);
    EXPECT_EQ(stats->pageOuts, 45u);
    EXPECT_EQ(stats->pressureLevel, MemoryPressureLevel::normal);

    // With an estimate present it wins over the sum: 9 GiB is reported, although free plus
    // inactive would still give 2 + 3 = 5 GiB.
    memorySource.next->availableBytes = 9 * GiB;
    memorySource.next->swapUsedBytes = GiB;
    memorySource.next->swapTotalBytes = 4 * GiB;
    const auto withSwap = collector.memory();
    EXPECT_EQ(withSwap->availableBytes, 9 * GiB);
    EXPECT_EQ(withSwap->swapUsedBytes, GiB);
    EXPECT_EQ(withSwap->swapTotalBytes, 4 * GiB);

    // An empty snapshot stands for a failed read, and the collector then gives no stats at all,
    // not a record of zeros.
    memorySource.next.reset();
    EXPECT_FALSE(collector.memory());
}

TEST_F(MemoryCollectorTest, AvailabilityGivesTheFullReadingsTotalAndAvailableFigures)
{
    // The first pass has no estimate, so both calls must fall back to the same 5 GiB; the second
    // must give 9 GiB from both. Comparing the two results with each other guards against the
    // short reading drifting from the full one.
    const std::optional<std::uint64_t> estimates[] = {std::nullopt, 9 * GiB};
    for (const auto& estimate : estimates) {
        memorySource.next->availableBytes = estimate;
        const auto full = collector.memory();
        const auto availability = collector.availability();
        ASSERT_TRUE(full && availability);
        EXPECT_EQ(availability->totalBytes, full->totalBytes);
        EXPECT_EQ(availability->availableBytes, full->availableBytes);
    }
    memorySource.next.reset();
    EXPECT_FALSE(collector.availability());
}

// The readers a whole snapshot adds to the counters, counting their reads.
class CountingPaging final : public platform::PagingActivityReader
{
public:
    int reads = 0;
    std::optional<platform::PagingActivity> paging() override
    {
        ++reads;
        // An empty but present reading, so the count goes up without adding any paging figures.
        return platform::PagingActivity{};
    }
};

class CountingCompressor final : public platform::MemoryCompressorReader
{
public:
    int reads = 0;
    std::optional<platform::MemoryCompressorFigures> compressor() override
    {
        ++reads;
        return std::nullopt;
    }
};

TEST(HostVirtualMemorySourceTest, TotalsReadTheCountersAloneAndAgreeWithTheSnapshot)
{
    // The temporary directory plays the system root, so the reader finds proc/meminfo below it and
    // the host's real memory has no influence.
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("proc")));
    QFile file(root.path() + QStringLiteral("/proc/meminfo"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The kB of meminfo are units of 1024 bytes, so 16777216 kB is 16 GiB and 9437184 kB is 9 GiB.
    // Free plus inactive would be 2 + 3 = 5 GiB, which makes 9 GiB below proof that the
    // MemAvailable line was used.
    file.write("MemTotal:       16777216 kB\nMemFree:         2097152 kB\nMemAvailable:    9437184 kB\n"
               "Active:          6291456 kB\nInactive:        3145728 kB\n");
    // Closing flushes the buffered text; without it the reader could find an empty file.
    file.close();
    CountingPaging paging;
    CountingCompressor compressor;
    HostVirtualMemorySource source(platform::MemoryCounterReader(platform::HostPaths(root.path(), QDir::homePath())),
                                   paging, compressor);

    const auto totals = source.totals();
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->totalBytes, 16 * GiB);
    EXPECT_EQ(totals->availableOrEstimate(), 9 * GiB);
    // Both counts only rise, so a sum of 0 shows that neither reader was touched. This has to be
    // checked before snapshot(), which does read the paging activity.
    EXPECT_EQ(paging.reads + compressor.reads, 0);

    const auto snapshot = source.snapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->totalBytes, totals->totalBytes);
    EXPECT_EQ(snapshot->availableOrEstimate(), totals->availableOrEstimate());
    EXPECT_EQ(paging.reads, 1);
}

TEST(MemoryPressureLevelTest, KernelValuesMapAsTheScaleSays)
{
    // Just 2 and 4 leave the normal level. The values 0 and 3 fall back to normal, while a missing
    // value is unknown, so a failed read is not shown as good news.
    const std::pair<std::optional<int>, MemoryPressureLevel> table[] = {
        {1, MemoryPressureLevel::normal},   {0, MemoryPressureLevel::normal},
        {3, MemoryPressureLevel::normal},   {2, MemoryPressureLevel::warning},
        {4, MemoryPressureLevel::critical}, {std::nullopt, MemoryPressureLevel::unknown},
    };
    for (const auto& [value, level] : table)
        EXPECT_EQ(MemoryCollector::pressureLevelFromKernelValue(value), level) << value.value_or(-1);
}

TEST(PsiMemoryPressureReaderTest, ThresholdsStayNormalUnderOrdinaryLoad)
{
    // Builds the two-line pressure text with the ten-second averages as the variable part. The
    // other averages stay at 0.00, so the expected level can come from avg10 alone.
    auto psi = [](double some, double full) {
        return QByteArray("some avg10=") + QByteArray::number(some, 'f', 2) +
               " avg60=0.00 avg300=0.00 total=1\nfull avg10=" + QByteArray::number(full, 'f', 2) +
               " avg60=0.00 avg300=0.00 total=1\n";
    };
    using R = platform::PsiMemoryPressureReader;
    // The rows sit on both sides of each limit. Warning starts at some 10 or full 2, critical at
    // some 40 or full 10, and either figure is enough: 3.00 with 2.00 warns through full alone,
    // and 12.00 with 10.00 is critical though some is far below 40.
    const std::tuple<double, double, int> table[] = {
        {0.00, 0.00, R::normal},    {0.35, 0.00, R::normal},     {9.99, 1.99, R::normal},
        {10.00, 0.00, R::warning},  {3.00, 2.00, R::warning},    {39.99, 9.99, R::warning},
        {40.00, 0.00, R::critical}, {12.00, 10.00, R::critical},
    };
    for (const auto& [some, full, level] : table)
        EXPECT_EQ(R::levelFromContent(psi(some, full)), level) << some << " " << full;
    EXPECT_FALSE(R::levelFromContent("garbage\n"));
}

TEST_F(MemoryCollectorTest, CompressorFiguresWithFewerUncompressedThanCompressedBytesGiveNothing)
{
    // The fields are compressed bytes, page count and page size. Uncompressed bytes are count
    // times size, here 100 × 4096.
    compressor.figures = platform::MemoryCompressorFigures{1'000'000, 100, 4096};
    EXPECT_FALSE(collector.hardwareCompressionStats()) << "409,600 uncompressed < 1,000,000 compressed";

    // Without a page size, 1000 pages count as 1000 × 16384 = 16,384,000 bytes. Divided by
    // 1,000,000 that is a ratio of 16.384, and the difference is the saving.
    compressor.figures = platform::MemoryCompressorFigures{1'000'000, 1000, std::nullopt};
    const auto stats = collector.hardwareCompressionStats();
    ASSERT_TRUE(stats) << "16384-byte pages assumed";
    EXPECT_EQ(stats->uncompressedBytes, 16'384'000u);
    EXPECT_DOUBLE_EQ(stats->ratio, 16.384);
    EXPECT_EQ(stats->savedBytes, 15'384'000u);

    // Zero compressed bytes would leave the ratio without a divisor, and zero pages would put the
    // uncompressed size below the compressed one; both give no result.
    compressor.figures = platform::MemoryCompressorFigures{0, 1000, 4096};
    EXPECT_FALSE(collector.hardwareCompressionStats());
    compressor.figures = platform::MemoryCompressorFigures{10, 0, 4096};
    EXPECT_FALSE(collector.hardwareCompressionStats());
}

TEST_F(MemoryCollectorTest, AnAcceleratorReportingNothingIsSkippedForTheNextOne)
{
    using Figures = platform::GraphicsAcceleratorFigures;
    // An entry whose utilization is 0.0 and whose other figures are zero or absent counts as
    // reporting nothing, just like a missing entry. The third is the first with real activity and
    // is taken; the fourth is not reached, or its 1 GiB could show up in the memory figures below.
    graphics.statistics = {
        std::nullopt,
        Figures{0, std::nullopt, 0.0, std::nullopt, std::nullopt},
        Figures{0, std::nullopt, 12.5, 10.0, std::nullopt},
        Figures{std::uint64_t(1) << 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    const auto gpu = collector.gpuStats();
    ASSERT_TRUE(gpu);
    EXPECT_DOUBLE_EQ(gpu->deviceUtilizationPercent, 12.5);
    EXPECT_DOUBLE_EQ(gpu->rendererUtilizationPercent, 10.0);
    EXPECT_EQ(gpu->inUseMemoryBytes, 0u) << "a figure the driver does not publish";
    EXPECT_EQ(gpu->allocatedMemoryBytes, 0u);

    graphics.statistics = {Figures{}};
    EXPECT_FALSE(collector.gpuStats());
}

TEST(HostVirtualMemorySourceTest, MapsTheKernelCountersOntoTheRecord)
{
    platform::MemoryCounters c;
    c.totalBytes = 16 * GiB;
    c.availableBytes = 10 * GiB;
    c.freeBytes = 3 * GiB;
    c.activeBytes = 5 * GiB;
    c.inactiveBytes = 4 * GiB;
    c.unevictableBytes = 64 << 20;
    c.cachedBytes = 6 * GiB;
    c.activeFileBytes = 2 * GiB;
    c.inactiveFileBytes = 3 * GiB;
    c.anonymousBytes = 4 * GiB;
    c.swapTotalBytes = 8 * GiB;
    c.swapFreeBytes = 7 * GiB;
    // File-backed memory is the active and inactive file lists, 2 + 3 = 5 GiB, and used swap is
    // total minus free, 8 - 7 = 1 GiB.
    const VirtualMemorySnapshot s = HostVirtualMemorySource::fromCounters(c);
    EXPECT_EQ(s.availableBytes, 10 * GiB);
    EXPECT_EQ(s.wiredBytes, 64u << 20);
    EXPECT_EQ(s.fileBackedBytes, 5 * GiB) << "file pages, not Cached with its shmem";
    EXPECT_EQ(s.anonymousBytes, 4 * GiB);
    EXPECT_EQ(s.swapUsedBytes, GiB);
    EXPECT_EQ(s.swapTotalBytes, 8 * GiB);

    // Losing one of the two file lists is enough to fall back to the 6 GiB of Cached. Losing the
    // free swap figure drops the swap total too, though that counter is still set, so the two swap
    // fields appear or vanish together.
    c.activeFileBytes.reset();
    c.swapFreeBytes.reset();
    const VirtualMemorySnapshot older = HostVirtualMemorySource::fromCounters(c);
    EXPECT_EQ(older.fileBackedBytes, 6 * GiB);
    EXPECT_FALSE(older.swapUsedBytes);
    EXPECT_FALSE(older.swapTotalBytes);
}

} // namespace
} // namespace zelvix
