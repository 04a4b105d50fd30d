#include "monitoring/MemoryPartition.h"
#include "monitoring/HostVirtualMemorySource.h"
#include "monitoring/MemoryCollector.h"
#include "MemoryCounterReader.h"
#include "MemoryDetailPresenter.h"
#include "MonitoringFakes.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t GiB = 1ull << 30;

// /proc/meminfo captured on this machine in four states: as it runs (no swap), with a pool
// of 64 huge pages reserved, and with a 512 MiB swap file filled by a program held to 64 MiB
// by a memory cgroup, once with zswap off and once with zswap on.
const char* const machines[] = {"vm-24g-no-swap", "vm-24g-huge-page-pool", "vm-24g-swap-file",
                                "vm-24g-zswap"};

platform::MemoryCounters countersOf(const char* machine)
{
    const QString root = test::fixturePath(QStringLiteral("Monitoring/meminfo/") + QLatin1String(machine));
    const auto counters = platform::MemoryCounterReader(platform::HostPaths(root, QDir::homePath())).read();
    EXPECT_TRUE(counters) << machine;
    return counters.value_or(platform::MemoryCounters{});
}

MemoryStats statsOf(const platform::MemoryCounters& counters)
{
    test::FixedMemorySource source;
    source.next = HostVirtualMemorySource::fromCounters(counters);
    test::FixedPressure pressure;
    test::FixedGraphics graphics;
    test::FixedCompressor compressor;
    return MemoryCollector(source, pressure, graphics, compressor).memory().value_or(MemoryStats{});
}

TEST(MemoryPartitionTest, CapturedMachinesSplitIntoRowsThatAddUpToTheTotal)
{
    for (const char* machine : machines) {
        SCOPED_TRACE(machine);
        const platform::MemoryCounters c = countersOf(machine);
        ASSERT_TRUE(c.activeAnonymousBytes && c.slabUnreclaimableBytes && c.hugePagePoolBytes);

        // Nothing was clamped: what the listed rows leave is not negative before any floor.
        const std::int64_t remainder =
            std::int64_t(c.totalBytes) -
            std::int64_t(*c.activeAnonymousBytes + *c.inactiveAnonymousBytes + *c.activeFileBytes +
                         *c.inactiveFileBytes + *c.slabReclaimableBytes + c.zswapBytes.value_or(0) +
                         *c.freeBytes);
        EXPECT_GE(remainder, 0);

        const MemoryStats s = statsOf(c);
        EXPECT_EQ(s.appMemoryBytes, *c.activeAnonymousBytes + *c.inactiveAnonymousBytes);
        EXPECT_EQ(s.fileCacheBytes, *c.activeFileBytes + *c.inactiveFileBytes + *c.slabReclaimableBytes);
        EXPECT_EQ(s.compressedBytes, c.zswapBytes.value_or(0));
        EXPECT_EQ(s.freeBytes, *c.freeBytes);
        EXPECT_EQ(std::int64_t(s.wiredBytes), remainder);
        // The remainder holds at least what the kernel itself says it keeps outside the lists.
        const std::uint64_t kernelHeld =
            *c.slabUnreclaimableBytes + c.kernelStackBytes.value_or(0) + c.pageTableBytes.value_or(0) +
            c.secondaryPageTableBytes.value_or(0) + c.unevictableBytes.value_or(0) + *c.hugePagePoolBytes;
        EXPECT_GE(s.wiredBytes, kernelHeld);

        const QList<MemoryStructureRow> rows = MemoryDetailPresenter::structureRows(s);
        std::uint64_t sum = 0;
        for (const MemoryStructureRow& row : rows) {
            sum += row.bytes;
            // Purging drops clean page cache: only the file cache row can offer it.
            EXPECT_EQ(row.showsPurge, row.title == QStringLiteral("File Cache")) << row.title.toStdString();
        }
        EXPECT_EQ(sum, c.totalBytes);
    }
}

TEST(MemoryPartitionTest, TheCapturesShowWhatEachMachineWasCapturedFor)
{
    EXPECT_EQ(*countersOf("vm-24g-huge-page-pool").hugePagePoolBytes, 64 * 2048 * KiB);
    EXPECT_GE(statsOf(countersOf("vm-24g-huge-page-pool")).wiredBytes, 64 * 2048 * KiB);
    const MemoryStats zswap = statsOf(countersOf("vm-24g-zswap"));
    EXPECT_EQ(zswap.compressedBytes, 146396 * KiB);
    EXPECT_GT(*zswap.swapUsedBytes, 0u);
    const MemoryStats disk = statsOf(countersOf("vm-24g-swap-file"));
    EXPECT_EQ(disk.compressedBytes, 0u);
    EXPECT_GT(*disk.swapUsedBytes, 0u);
    // Without swap, the kernel keeps nearly all anonymous memory on its inactive list: it
    // is application memory still, and not on the inactive row beside a Purge chip.
    const platform::MemoryCounters noSwap = countersOf("vm-24g-no-swap");
    EXPECT_GT(*noSwap.inactiveAnonymousBytes, 3 * GiB);
    EXPECT_EQ(statsOf(noSwap).inactiveBytes, 0u);
}

TEST(MemoryPartitionTest, CountersReadAtDifferentMomentsNeverTakeMoreThanTheTotal)
{
    platform::MemoryCounters c;
    c.totalBytes = 8 * GiB;
    c.activeAnonymousBytes = 3 * GiB;
    c.inactiveAnonymousBytes = 1 * GiB;
    c.activeFileBytes = 2 * GiB;
    c.inactiveFileBytes = 1 * GiB;
    c.slabReclaimableBytes = GiB / 2;
    c.zswapBytes = GiB / 4;
    c.freeBytes = GiB / 2;
    const auto p = MemoryPartition::fromCounters(c);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->wiredBytes, 0u);
    EXPECT_EQ(p->freeBytes, GiB / 4) << "the last row takes only what is left";
    EXPECT_EQ(p->applicationBytes + p->cachedFileBytes + p->compressedBytes + p->freeBytes + p->wiredBytes,
              c.totalBytes);

    c.inactiveFileBytes.reset();
    EXPECT_FALSE(MemoryPartition::fromCounters(c)) << "no split page lists, no partition";
}

TEST(MemoryPartitionTest, ReclaimableCacheLeavesOutMappedDirtyAndWritebackPages)
{
    struct Case
    {
        std::uint64_t files, mapped, dirty, writeback, expected;
    };
    for (const Case& k : {Case{5 * GiB, GiB, GiB / 2, 0, 5 * GiB - GiB - GiB / 2},
                          Case{GiB, GiB, GiB, GiB, 0}, Case{GiB, 0, 0, 0, GiB}}) {
        platform::MemoryCounters c;
        c.totalBytes = 16 * GiB;
        c.activeAnonymousBytes = c.inactiveAnonymousBytes = 0;
        c.activeFileBytes = k.files / 2;
        c.inactiveFileBytes = k.files - k.files / 2;
        c.slabReclaimableBytes = GiB; // the purge drops no slab (drop_caches level 1)
        c.mappedBytes = k.mapped;
        c.dirtyBytes = k.dirty;
        c.writebackBytes = k.writeback;
        EXPECT_EQ(MemoryPartition::fromCounters(c)->reclaimableFileCacheBytes, k.expected) << k.files;
        EXPECT_EQ(statsOf(c).reclaimableBytes, k.expected);
    }
}

TEST(MemoryPartitionTest, OldKernelsGiveTheHugePagePoolFromItsPageCount)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("proc")));
    QFile file(root.path() + QStringLiteral("/proc/meminfo"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MemTotal:  4194304 kB\nHugePages_Total:      16\nHugepagesize:       2048 kB\n");
    file.close();
    const auto counters =
        platform::MemoryCounterReader(platform::HostPaths(root.path(), QDir::homePath())).read();
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->hugePagePoolBytes, 16 * 2048 * KiB);
}

} // namespace
} // namespace zelvix
