/*
 * Checks how battery figures are worked out from loosely typed dictionaries, and that disk figures
 * are given when both numbers are known. The power tests fill a fake reader with a list of sources
 * and, for battery health, a separate controller dictionary. Missing, mistyped or implausible
 * entries must lead to an absent result, a zero or another key, depending on the field.
 */
#include "PowerCollector.h"
#include "MonitoringFakes.h"
#include "SystemStats.h"
#include "fake/FakePowerSourceReader.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

struct BatteryCase
{
    const char* what;
    QVariantMap description;
    // Absent when the dictionary cannot give a percentage; otherwise the percentage, the charging
    // flag and the time estimate, if there is one.
    std::optional<BatteryStats> expected;
};

TEST(PowerCollectorTest, BatteryDictionaries)
{
    // The percentage is current * 100 / maximum, rounded: 1 of 200 is 0.5 and becomes 1, and 2000
    // of 4000 is 50. Text is refused although a QVariant could convert "50" to a number. A
    // positive time to empty is taken first, even while charging; the time to full counts only
    // when charging. Estimates of -1 or 0 mean none.
    const BatteryCase cases[] = {
        {"max capacity 0", {{"Current Capacity", 50}, {"Max Capacity", 0}}, std::nullopt},
        {"no current capacity", {{"Max Capacity", 100}}, std::nullopt},
        {"capacity as text",
         {{"Current Capacity", QStringLiteral("50")}, {"Max Capacity", 100}},
         std::nullopt},
        {"half rounds away from zero",
         {{"Current Capacity", 1}, {"Max Capacity", 200}},
         BatteryStats{1, false, {}}},
        {"charging with an estimate to full",
         {{"Current Capacity", 40},
          {"Max Capacity", 100},
          {"Is Charging", true},
          {"Time to Empty", -1},
          {"Time to Full Charge", 40}},
         BatteryStats{40, true, 40}},
        {"the same while not charging",
         {{"Current Capacity", 40},
          {"Max Capacity", 100},
          {"Is Charging", false},
          {"Time to Empty", -1},
          {"Time to Full Charge", 40}},
         BatteryStats{40, false, {}}},
        {"time to empty wins",
         {{"Current Capacity", 80},
          {"Max Capacity", 100},
          {"Time to Empty", 95},
          {"Time to Full Charge", 10},
          {"Is Charging", true}},
         BatteryStats{80, true, 95}},
        {"zero estimates",
         {{"Current Capacity", 80}, {"Max Capacity", 100}, {"Time to Empty", 0}},
         BatteryStats{80, false, {}}},
        {"a maximum that is not 100",
         {{"Current Capacity", 2000}, {"Max Capacity", 4000}},
         BatteryStats{50, false, {}}},
    };
    for (const BatteryCase& c : cases) {
        platform::FakePowerSourceReader reader;
        // The second source lacks a maximum; the expected figures come from the first in the list.
        reader.sources = std::vector<QVariantMap>{c.description, QVariantMap{{"Current Capacity", 1}}};
        EXPECT_EQ(PowerCollector(reader).battery(), c.expected) << c.what;
    }

    // A reader with no list at all and one with an empty list are separate cases with the same
    // outcome.
    platform::FakePowerSourceReader none;
    EXPECT_FALSE(PowerCollector(none).battery()) << "no snapshot";
    none.sources = std::vector<QVariantMap>{};
    EXPECT_FALSE(PowerCollector(none).battery()) << "an empty list";
}

TEST(PowerCollectorTest, BatteryHealthFromDescriptionAndController)
{
    platform::FakePowerSourceReader reader;
    reader.sources = std::vector<QVariantMap>{{{"BatteryHealth", QStringLiteral("Good")},
                                               {"Power Source State", QStringLiteral("AC Power")},
                                               {"DesignCycleCount", 1000}}};
    // The collector refers to the reader and asks it anew on each call, so the changes made to the
    // reader below take effect.
    PowerCollector collector(reader);

    auto health = collector.batteryHealth();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->health, QStringLiteral("Good"));
    // A missing condition gives an empty text and does not invalidate the rest.
    EXPECT_EQ(health->condition, QString());
    EXPECT_EQ(health->designCycleCount, 1000);
    EXPECT_TRUE(health->isOnAC);
    EXPECT_EQ(health->cycleCount, 0) << "no controller";
    EXPECT_FALSE(health->temperatureCelsius) << "absent, not 0";
    EXPECT_FALSE(health->amperageMA);

    // The temperature is in hundredths of a degree, so 3055 becomes 30.55. The nominal capacity of
    // 95 is passed over for MaxCapacity, and the current keeps its negative sign.
    reader.controller = QVariantMap{
        {"NominalChargeCapacity", 95}, {"MaxCapacity", 4500},      {"Temperature", 3055}, {"CycleCount", 312},
        {"DesignCapacity", 5000},      {"InstantAmperage", -1234}, {"Voltage", 12600}};
    health = collector.batteryHealth();
    EXPECT_EQ(health->maxCapacityMAh, 4500) << "95 is a percentage";
    EXPECT_DOUBLE_EQ(*health->temperatureCelsius, 30.55);
    EXPECT_EQ(health->cycleCount, 312);
    EXPECT_EQ(health->designCapacityMAh, 5000);
    EXPECT_EQ(health->amperageMA, -1234);
    EXPECT_EQ(health->voltageMV, 12600);

    reader.controller = QVariantMap{{"MaxCapacity", 100}};
    // With a bare 100, taken as a percentage, the capacity is 0 and not 100 mAh.
    EXPECT_EQ(collector.batteryHealth()->maxCapacityMAh, 0);
    reader.controller = QVariantMap{{"AppleRawMaxCapacity", 4321}, {"MaxCapacity", 100}};
    // The raw key supplies the capacity when MaxCapacity is a mere percentage.
    EXPECT_EQ(collector.batteryHealth()->maxCapacityMAh, 4321);

    reader.sources = std::vector<QVariantMap>{{{"Power Source State", QStringLiteral("Battery Power")}}};
    // The controller dictionary is still set, but it cannot replace the health word from the
    // description.
    EXPECT_FALSE(collector.batteryHealth()) << "no health word";
}

TEST(DiskStatsTest, AVolumeNeedsBothFigures)
{
    test::FixedVolumes volumes;
    EXPECT_FALSE(SystemStats::disk(QStringLiteral("/"), volumes));
    // One figure is missing, which is enough to give no result at all, not a partly filled one.
    volumes.answer = platform::VolumeCapacity{std::nullopt, 1000};
    EXPECT_FALSE(SystemStats::disk(QStringLiteral("/"), volumes));
    volumes.answer = platform::VolumeCapacity{250, 1000};
    EXPECT_EQ(SystemStats::disk(QStringLiteral("/data"), volumes), (DiskStats{250, 1000}));
    // The path reaches the volume reader unchanged.
    EXPECT_EQ(volumes.askedPath, QStringLiteral("/data"));
}

} // namespace
} // namespace zelvix
