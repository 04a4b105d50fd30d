/*
 * Feeds PowerCollector fixed snapshots through a fake reader and checks the battery and health
 * figures it derives; a last test does the same for disk capacity with a fake volume source. The
 * health test changes the reader while one collector stays alive, so each call has to reflect the
 * reader's facts at that moment. Absent input must stay distinguishable from a real figure, either
 * as an empty optional or as a documented zero.
 */
#include "monitoring/PowerCollector.h"
#include "MonitoringFakes.h"
#include "monitoring/SystemStats.h"
#include "fake/FakePowerSourceReader.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

struct BatteryCase
{
    const char* what;
    platform::PowerSourceFacts source;
    std::optional<BatteryStats> expected;
};

platform::PowerSourceFacts charged(std::optional<int> percent, bool charging, std::optional<int> toEmpty,
                                   std::optional<int> toFull)
{
    platform::PowerSourceFacts source;
    source.chargePercent = percent;
    source.isCharging = charging;
    source.minutesToEmpty = toEmpty;
    source.minutesToFull = toFull;
    return source;
}

TEST(PowerCollectorTest, BatteryFromTheDisplaySource)
{
    // Minutes to full count only while charging: 40 is shown when charging and dropped when not.
    // Minutes to empty come first even while charging, so 95 is shown and not 10. A zero estimate
    // gives no time at all.
    const BatteryCase cases[] = {
        {"no charge figure", charged(std::nullopt, false, 30, std::nullopt), std::nullopt},
        {"charging with an estimate to full", charged(40, true, std::nullopt, 40), BatteryStats{40, true, 40}},
        {"the same while not charging", charged(40, false, std::nullopt, 40), BatteryStats{40, false, {}}},
        {"time to empty wins", charged(80, true, 95, 10), BatteryStats{80, true, 95}},
        {"zero estimates", charged(80, false, 0, 0), BatteryStats{80, false, {}}},
    };
    for (const BatteryCase& c : cases) {
        platform::FakePowerSourceReader reader;
        // The second source, at 1 percent, must never show: the first one decides, even when it
        // has no charge figure and the answer is therefore empty.
        reader.sources = std::vector<platform::PowerSourceFacts>{c.source, charged(1, false, {}, {})};
        EXPECT_EQ(PowerCollector(reader).battery(), c.expected) << c.what;
    }

    platform::FakePowerSourceReader none;
    EXPECT_FALSE(PowerCollector(none).battery()) << "no snapshot";
    none.sources = std::vector<platform::PowerSourceFacts>{};
    EXPECT_FALSE(PowerCollector(none).battery()) << "an empty list";
}

TEST(PowerCollectorTest, BatteryHealthFromDescriptionAndController)
{
    platform::FakePowerSourceReader reader;
    platform::PowerSourceFacts source;
    source.health = QStringLiteral("Good");
    source.onExternalPower = true;
    reader.sources = std::vector<platform::PowerSourceFacts>{source};
    PowerCollector collector(reader);

    auto health = collector.batteryHealth();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->health, QStringLiteral("Good"));
    EXPECT_EQ(health->condition, QString());
    EXPECT_TRUE(health->isOnAC);
    EXPECT_EQ(health->cycleCount, 0) << "no controller";
    EXPECT_FALSE(health->temperatureCelsius) << "absent, not 0";
    EXPECT_FALSE(health->amperageMA);

    // The temperature arrives in hundredths of a degree, so 3055 becomes 30.55. The current keeps
    // its sign.
    reader.controller = platform::BatteryControllerFacts{312, 3055, 5000, 4500, -1234, 12600};
    health = collector.batteryHealth();
    EXPECT_EQ(health->maxCapacityMAh, 4500);
    EXPECT_DOUBLE_EQ(*health->temperatureCelsius, 30.55);
    EXPECT_EQ(health->cycleCount, 312);
    EXPECT_EQ(health->designCapacityMAh, 5000);
    EXPECT_EQ(health->amperageMA, -1234);
    EXPECT_EQ(health->voltageMV, 12600);

    // A controller that is present but knows nothing must not borrow the design capacity or
    // another figure.
    reader.controller = platform::BatteryControllerFacts{};
    EXPECT_EQ(collector.batteryHealth()->maxCapacityMAh, 0) << "unknown, not made up";

    source.health.clear();
    // The reader holds its own copy of the source, so the cleared word has to be stored again.
    reader.sources = std::vector<platform::PowerSourceFacts>{source};
    EXPECT_FALSE(collector.batteryHealth()) << "no health word";
}

TEST(DiskStatsTest, AVolumeNeedsBothFigures)
{
    test::FixedVolumes volumes;
    EXPECT_FALSE(SystemStats::disk(QStringLiteral("/"), volumes));
    // One known figure is not enough for an answer.
    volumes.answer = platform::VolumeCapacity{std::nullopt, 1000};
    EXPECT_FALSE(SystemStats::disk(QStringLiteral("/"), volumes));
    volumes.answer = platform::VolumeCapacity{250, 1000};
    EXPECT_EQ(SystemStats::disk(QStringLiteral("/data"), volumes), (DiskStats{250, 1000}));
    EXPECT_EQ(volumes.askedPath, QStringLiteral("/data"));
}

} // namespace
} // namespace zelvix
