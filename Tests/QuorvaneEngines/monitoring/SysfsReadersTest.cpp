/*
 * Runs the power readers over recorded sysfs trees and checks the battery figures that come out,
 * then checks volume capacity from statvfs. Each tree serves as the root of a Linux machine;
 * SysfsPowerSourceReader turns it into one entry per battery, and PowerCollector merges these into
 * a single reading. The registry reader goes over two of the same trees and has to arrive at
 * matching figures.
 */
#include "monitoring/PowerCollector.h"
#include "TestEnvironment.h"
#include "linux/StatvfsVolumeCapacityReader.h"
#include "linux/SysfsBatteryRegistryReader.h"
#include "linux/SysfsPowerSourceReader.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

// The fixture folder is passed as the root for host paths, so the reader sees the recorded
// batteries instead of those of the machine running the test.
platform::SysfsPowerSourceReader machine(const char* name)
{
    return platform::SysfsPowerSourceReader(platform::HostPaths(
        test::fixturePath(QStringLiteral("Monitoring/power/") + QLatin1String(name)), QDir::homePath()));
}

TEST(SysfsPowerSourceReaderTest, ADischargingLaptopWithEnergyFigures)
{
    auto reader = machine("discharging");
    const auto sources = reader.powerSources();
    ASSERT_TRUE(sources);
    ASSERT_EQ(sources->size(), 1u) << "the mouse's battery is not a power source";
    const platform::PowerSourceFacts& d = sources->front();
    EXPECT_EQ(d.chargePercent, 57);
    EXPECT_FALSE(d.isCharging);
    EXPECT_FALSE(d.onExternalPower);
    EXPECT_EQ(d.minutesToEmpty, 180) << "28.5 Wh at 9.5 W";
    EXPECT_FALSE(d.minutesToFull);
    EXPECT_EQ(d.health, QStringLiteral("Good")) << "50 of 57 Wh left";

    PowerCollector collector(reader);
    // The third field holds the minutes to empty here; in the charging test it holds the minutes
    // to full.
    EXPECT_EQ(collector.battery(), (BatteryStats{57, false, 180}));
    const auto health = collector.batteryHealth();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->cycleCount, 312);
    EXPECT_EQ(health->designCapacityMAh, 5000) << "57 Wh at 11.4 V";
    // 50 Wh at 11.4 V is 4385.96 mAh, rounded to the nearest. The 11820 mV below is the present
    // voltage, which the capacities do not use.
    EXPECT_EQ(health->maxCapacityMAh, 4386);
    EXPECT_EQ(health->amperageMA, -803) << "negative while discharging";
    EXPECT_EQ(health->voltageMV, 11820);
    EXPECT_FALSE(health->temperatureCelsius);
    EXPECT_FALSE(health->isOnAC);
}

TEST(SysfsPowerSourceReaderTest, AChargingLaptopWithChargeFigures)
{
    auto reader = machine("charging");
    PowerCollector collector(reader);
    // The full charge is 4.5 Ah, so with 2.5 Ah to go it holds 2 Ah, which is 44.4 % and shows as
    // 44. The remaining 2.5 Ah take 1.67 h, or 100 minutes.
    EXPECT_EQ(collector.battery(), (BatteryStats{44, true, 100})) << "2.5 Ah to go at 1.5 A";
    const auto health = collector.batteryHealth();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->health, QStringLiteral("Good"));
    EXPECT_TRUE(health->isOnAC);
    EXPECT_DOUBLE_EQ(*health->temperatureCelsius, 30.5);
    EXPECT_EQ(health->designCapacityMAh, 5000);
    EXPECT_EQ(health->maxCapacityMAh, 4500);
    EXPECT_EQ(health->amperageMA, 1500);
}

TEST(SysfsPowerSourceReaderTest, TwoBatteriesShowAsOneAsTheDesktopCombinesThem)
{
    // The first battery alone would read 10 % and 17 min (4 Wh at 14 W); the machine holds
    // 40 of 80 Wh at that draw, the second battery idle.
    auto reader = machine("two-batteries");
    ASSERT_EQ(reader.powerSources()->size(), 2u) << "each battery is still a source";
    PowerCollector collector(reader);
    const PowerSample sample = collector.sample();
    // The percentage comes from the summed energy, not from one battery's own figure, and 40 Wh at
    // 14 W lasts 171.4 minutes, shown as 171.
    EXPECT_EQ(sample.battery, (BatteryStats{50, false, 171}));
    ASSERT_TRUE(sample.health);
    EXPECT_EQ(sample.health->cycleCount, 420) << "the most worn battery's";
    EXPECT_EQ(sample.health->designCapacityMAh, 7895) << "90 Wh at 11.4 V";
    EXPECT_EQ(sample.health->maxCapacityMAh, 7018) << "80 Wh at 11.4 V";
    EXPECT_EQ(sample.health->voltageMV, 10900) << "the first battery's";
    EXPECT_FALSE(sample.health->isOnAC);

    // The battery-health table of the same tree agrees.
    platform::SysfsBatteryRegistryReader registry(platform::HostPaths(
        test::fixturePath(QStringLiteral("Monitoring/power/two-batteries")), QDir::homePath()));
    const auto table = registry.smartBatteryProperties();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->installed);
    EXPECT_EQ(table->fullChargeCapacityMAh, 7018);
    // 40 Wh at 11.4 V is 3508.8 mAh, rounded to 3509, so this reader sums both batteries as well.
    EXPECT_EQ(table->currentCapacityMAh, 3509);
    EXPECT_EQ(table->cycleCount, 420);
    EXPECT_FALSE(table->externalConnected);
}

TEST(SysfsPowerSourceReaderTest, AnEmptyBayIsNoBatteryForEitherReader)
{
    // BAT0's bay is empty (present 0); BAT1 holds half its 4 Ah, drawing 1 A.
    auto reader = machine("absent-battery");
    const auto sources = reader.powerSources();
    ASSERT_TRUE(sources);
    // The empty bay must yield no entry, or it would count as a second battery in the combined
    // reading.
    ASSERT_EQ(sources->size(), 1u);
    EXPECT_EQ(sources->front().name, QStringLiteral("BAT1"));
    // Half of 4 Ah is 2 Ah, which lasts 120 minutes at 1 A.
    EXPECT_EQ(PowerCollector(reader).battery(), (BatteryStats{50, false, 120}));

    platform::SysfsBatteryRegistryReader registry(platform::HostPaths(
        test::fixturePath(QStringLiteral("Monitoring/power/absent-battery")), QDir::homePath()));
    const auto table = registry.smartBatteryProperties();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->installed) << "BAT1 is, whatever BAT0's bay holds";
    EXPECT_EQ(table->fullChargeCapacityMAh, 4000);
    EXPECT_EQ(table->currentCapacityMAh, 2000);
    EXPECT_EQ(table->cycleCount, 100);
}

TEST(SysfsPowerSourceReaderTest, DesktopsWornBatteriesAndMissingFolders)
{
    auto desktop = machine("desktop");
    // A machine without batteries gives an empty list, while the missing folder further down gives
    // no list at all, so a caller can tell the two apart.
    EXPECT_TRUE(desktop.powerSources()->empty());
    EXPECT_FALSE(desktop.batteryControllerProperties());
    EXPECT_FALSE(PowerCollector(desktop).battery());
    EXPECT_FALSE(PowerCollector(desktop).batteryHealth());

    auto worn = machine("worn");
    // Copied rather than bound by reference, because the list it comes from is gone after this
    // statement.
    const platform::PowerSourceFacts d = worn.powerSources()->front();
    // 60 % of the design capacity already counts as worn, whereas the 88 % of the discharging
    // laptop (50 of 57 Wh) was still good.
    EXPECT_EQ(d.health, QStringLiteral("Check Battery")) << "30 of 50 Wh left";
    EXPECT_TRUE(d.onExternalPower) << "full, so not on battery";
    EXPECT_FALSE(d.minutesToEmpty);

    auto nowhere = machine("no-such-machine");
    EXPECT_FALSE(nowhere.powerSources());
}

TEST(StatvfsVolumeCapacityReaderTest, ReadsARealVolume)
{
    QTemporaryDir dir;
    platform::StatvfsVolumeCapacityReader reader;
    const auto capacity = reader.capacity(dir.path());
    ASSERT_TRUE(capacity);
    EXPECT_GT(*capacity->total, 0);
    EXPECT_LE(*capacity->availableForImportantUsage, *capacity->total);
    // A path that does not exist gives no value rather than a capacity of zero.
    EXPECT_FALSE(reader.capacity(dir.filePath(QStringLiteral("missing/deeper"))));
}

// statvfs block counts as file systems report them, and df's figures for each:
// Use% = used ÷ (used + available), rounded up as df rounds.
TEST(StatvfsVolumeCapacityReaderTest, CountsAsDfDoesWithTheRootReserveLeftOut)
{
    struct Case
    {
        const char* what;
        std::uint64_t blocks, freeBlocks, availableBlocks, fragment;
        int dfPercent;
    };
    // With the 5 % reserve, 13107200 blocks are used and 11796480 available, so the total is
    // 24903680 instead of 26214400, and 52.6 % rounds up to 53. In the last case the free and
    // available counts exceed the 100 blocks, so both are capped: 100 available, none used.
    const Case cases[] = {
        // This machine's "/" (ext4 on /dev/vda, 4 KiB blocks): 40,968,724 blocks, 62 % of the
        // file system, are reserved for root; `df -B1 /` said 19742375936 used, 83002904576
        // available, 20 %.
        {"ext4, most of it reserved", 66053021, 61233105, 20264381, 4096, 20},
        {"ext4, the usual 5 % reserve", 26214400, 13107200, 11796480, 4096, 53},
        {"xfs, no reserve", 52428800, 26214400, 26214400, 4096, 50},
        {"full to the reserve", 1000, 50, 0, 4096, 100},
        {"empty tmpfs", 1024, 1024, 1024, 4096, 0},
        {"contradicting counts", 100, 500, 900, 512, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto v = platform::StatvfsVolumeCapacityReader::fromBlocks(c.blocks, c.freeBlocks,
                                                                         c.availableBlocks, c.fragment);
        const std::int64_t available = *v.availableForImportantUsage;
        const std::int64_t used = *v.total - available;
        EXPECT_EQ(available,
                  std::int64_t(std::min({c.availableBlocks, c.freeBlocks, c.blocks}) * c.fragment));
        // The counts are unsigned, so without the inner min 100 - 500 would wrap round to a huge
        // number.
        EXPECT_EQ(used, std::int64_t((c.blocks - std::min(c.freeBlocks, c.blocks)) * c.fragment));
        // Adding total - 1 before the division rounds up, and the check for zero keeps an empty
        // total from being divided by.
        const int percent = *v.total == 0 ? 0 : int((used * 100 + *v.total - 1) / *v.total);
        EXPECT_EQ(percent, c.dfPercent);
    }
    // In blocks this is 4819916 used plus 20264381 available, far below the 66053021 the file
    // system reports.
    EXPECT_EQ(*platform::StatvfsVolumeCapacityReader::fromBlocks(66053021, 61233105, 20264381, 4096).total -
                  19742375936 - 83002904576,
              0)
        << "the bar's total is df's used + available";
}

} // namespace
} // namespace zelvix
