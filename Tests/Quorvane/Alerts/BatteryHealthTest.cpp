#include "BatteryHealthMonitor.h"
#include "InLanguage.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

QVariantMap installed(QVariantMap table)
{
    table.insert(QStringLiteral("BatteryInstalled"), true);
    return table;
}

// ---- The property table, as dictionaries ----

TEST(BatteryHealthParse, NoTableOrNoInstalledBatteryGivesNone)
{
    EXPECT_FALSE(BatteryHealthMonitor::parseBatteryData(std::nullopt, false));
    EXPECT_FALSE(BatteryHealthMonitor::parseBatteryData(QVariantMap(), false));
    EXPECT_FALSE(BatteryHealthMonitor::parseBatteryData(QVariantMap{{"CycleCount", 3}}, false));
    EXPECT_FALSE(BatteryHealthMonitor::parseBatteryData(QVariantMap{{"BatteryInstalled", false}}, false));
    // A number is not a Bool.
    EXPECT_FALSE(BatteryHealthMonitor::parseBatteryData(QVariantMap{{"BatteryInstalled", 1}}, false));
}

TEST(BatteryHealthParse, EmptyInstalledTableTakesEveryFallback)
{
    const auto info = BatteryHealthMonitor::parseBatteryData(installed({}), true);
    ASSERT_TRUE(info);
    BatteryHealthInfo expected;
    expected.hasBattery = true;
    expected.currentChargePercent = 100;
    expected.healthPercentage = 100;
    expected.designCycleCount = 1000;
    expected.temperatureCelsius = 25.0;
    expected.voltageVolts = 12.0;
    expected.isLowPowerModeEnabled = true;
    EXPECT_EQ(*info, expected);
}

struct ParseCase
{
    const char* name;
    QVariantMap table;
    std::function<void(const BatteryHealthInfo&)> check;
};

TEST(BatteryHealthParse, TableOfEdgeCases)
{
    const std::vector<ParseCase> cases = {
        {"temperature 3050 is 30.5 C", installed({{"Temperature", 3050}}),
         [](const auto& i) { EXPECT_DOUBLE_EQ(i.temperatureCelsius, 30.5); }},
        {"voltage in mV", installed({{"Voltage", 12645}}),
         [](const auto& i) { EXPECT_DOUBLE_EQ(i.voltageVolts, 12.645); }},
        {"max above design caps health at 100",
         installed({{"AppleRawMaxCapacity", 5200}, {"DesignCapacity", 5000}}),
         [](const auto& i) { EXPECT_EQ(i.healthPercentage, 100); }},
        {"health truncates", installed({{"AppleRawMaxCapacity", 4499}, {"DesignCapacity", 5000}}),
         [](const auto& i) { EXPECT_EQ(i.healthPercentage, 89); }},
        {"design 0 gives health 100", installed({{"AppleRawMaxCapacity", 4000}, {"DesignCapacity", 0}}),
         [](const auto& i) { EXPECT_EQ(i.healthPercentage, 100); }},
        {"max 4500 without current gives 100 %", installed({{"AppleRawMaxCapacity", 4500}}),
         [](const auto& i) {
             EXPECT_EQ(i.currentChargePercent, 100);
             EXPECT_EQ(i.currentCapacityMAh, 4500);
         }},
        {"charge truncates", installed({{"AppleRawMaxCapacity", 4500}, {"CurrentCapacity", 2999}}),
         [](const auto& i) { EXPECT_EQ(i.currentChargePercent, 66); }},
        {"nominal capacity when raw max is missing",
         installed({{"NominalChargeCapacity", 4000}, {"CurrentCapacity", 1000}}),
         [](const auto& i) {
             EXPECT_EQ(i.maxCapacityMAh, 4000);
             EXPECT_EQ(i.currentChargePercent, 25);
         }},
        {"raw max wins over nominal",
         installed(
             {{"AppleRawMaxCapacity", 3000}, {"NominalChargeCapacity", 4000}, {"CurrentCapacity", 1500}}),
         [](const auto& i) { EXPECT_EQ(i.currentChargePercent, 50); }},
        {"a mistyped key takes the fallback",
         installed({{"Temperature", QStringLiteral("3050")}, {"CycleCount", 1.5}}),
         [](const auto& i) {
             EXPECT_DOUBLE_EQ(i.temperatureCelsius, 25.0);
             EXPECT_EQ(i.cycleCount, 0);
         }},
        {"cycles and design cycles", installed({{"CycleCount", 312}, {"DesignCycleCount9C", 1500}}),
         [](const auto& i) {
             EXPECT_EQ(i.cycleCount, 312);
             EXPECT_EQ(i.designCycleCount, 1500);
         }},
        {"96 W without description", installed({{"AdapterWatts", 96}}),
         [](const auto& i) {
             EXPECT_EQ(i.adapterWatts, 96);
             EXPECT_EQ(i.adapterDescription, QStringLiteral("96W Zasilacz"));
         }},
        {"description wins", installed({{"AdapterWatts", 96}, {"Description", QStringLiteral("pd charger")}}),
         [](const auto& i) { EXPECT_EQ(i.adapterDescription, QStringLiteral("pd charger")); }},
        {"neither watts nor description", installed({}),
         [](const auto& i) { EXPECT_FALSE(i.adapterDescription); }},
        {"raw external connected wins",
         installed({{"AppleRawExternalConnected", false}, {"ExternalConnected", true}}),
         [](const auto& i) { EXPECT_FALSE(i.isPluggedIn); }},
        {"external connected",
         installed({{"ExternalConnected", true}, {"IsCharging", true}, {"FullyCharged", false}}),
         [](const auto& i) {
             EXPECT_TRUE(i.isPluggedIn);
             EXPECT_TRUE(i.isCharging);
             EXPECT_FALSE(i.isFullyCharged);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = BatteryHealthMonitor::parseBatteryData(c.table, false);
        ASSERT_TRUE(info);
        c.check(*info);
    }
}

// ---- The power-source fallback ----

TEST(BatteryHealthFallback, NoPresentSourceIsAMachineWithoutBattery)
{
    const test::InLanguage polish(AppLanguage::polish);
    BatteryHealthInfo desktop;
    desktop.hasBattery = false;
    desktop.currentChargePercent = 100;
    desktop.healthPercentage = 100;
    desktop.isPluggedIn = true;
    desktop.isFullyCharged = true;
    desktop.adapterDescription = QStringLiteral("Zasilanie sieciowe AC");
    for (const BatteryHealthMonitor::PowerSourceList& list :
         {BatteryHealthMonitor::PowerSourceList(), BatteryHealthMonitor::PowerSourceList({}),
          BatteryHealthMonitor::PowerSourceList({std::nullopt, QVariantMap{{"Is Present", false}}})}) {
        EXPECT_EQ(BatteryHealthMonitor::fetchFallbackIOPS(list, false), desktop);
    }
}

TEST(BatteryHealthFallback, FirstPresentSourceFillsTheRecord)
{
    const BatteryHealthMonitor::PowerSourceList list({
        QVariantMap{{"Is Present", false}, {"Current Capacity", 10}},
        QVariantMap{{"Is Present", true},
                    {"Current Capacity", 99},
                    {"Max Capacity", 100},
                    {"Is Charging", true},
                    {"Power Source State", QStringLiteral("AC Power")}},
    });
    const auto info = BatteryHealthMonitor::fetchFallbackIOPS(list, true);
    EXPECT_TRUE(info.hasBattery);
    EXPECT_EQ(info.currentChargePercent, 99);
    EXPECT_EQ(info.currentCapacityMAh, 99);
    EXPECT_EQ(info.maxCapacityMAh, 100);
    EXPECT_EQ(info.designCapacityMAh, 100);
    EXPECT_EQ(info.healthPercentage, 100);
    EXPECT_EQ(info.designCycleCount, 1000);
    EXPECT_DOUBLE_EQ(info.temperatureCelsius, 28.0);
    EXPECT_DOUBLE_EQ(info.voltageVolts, 12.0);
    EXPECT_TRUE(info.isCharging);
    EXPECT_TRUE(info.isPluggedIn);
    EXPECT_TRUE(info.isFullyCharged);
    EXPECT_FALSE(info.adapterDescription);
    EXPECT_TRUE(info.isLowPowerModeEnabled);

    const auto at98 = BatteryHealthMonitor::fetchFallbackIOPS(
        BatteryHealthMonitor::PowerSourceList(
            {QVariantMap{{"Is Present", true},
                         {"Current Capacity", 98},
                         {"Power Source State", QStringLiteral("Battery Power")}}}),
        false);
    EXPECT_FALSE(at98.isFullyCharged);
    EXPECT_FALSE(at98.isPluggedIn);
}

} // namespace
} // namespace zelvix
