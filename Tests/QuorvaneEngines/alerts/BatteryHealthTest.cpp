/*
 * Checks how BatteryHealthMonitor turns raw battery facts into a BatteryHealthInfo record, without
 * touching real hardware. One group of tests feeds hand-built SmartBatteryFacts to
 * parseBatteryData and covers missing figures, unit conversion, rounding and the adapter text. The
 * other feeds power-source lists to fetchFallbackIOPS, with and without a source. Both functions
 * take the low power flag as an argument and return the record, so the tests share no state and
 * can run in any order.
 */
#include "alerts/BatteryHealthMonitor.h"
#include "InLanguage.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::SmartBatteryFacts;

/// An installed battery with what `fill` sets.
SmartBatteryFacts installed(const std::function<void(SmartBatteryFacts&)>& fill = {})
{
    // The installed flag is set before fill runs, so a case states just the figures it is about
    // and could still override the flag.
    SmartBatteryFacts battery;
    battery.installed = true;
    // The default argument is an empty std::function, and calling one throws
    // std::bad_function_call, hence the test before the call.
    if (fill)
        fill(battery);
    return battery;
}

// ---- The registry's figures ----

TEST(BatteryHealthParse, NoFiguresOrNoInstalledBatteryGivesNone)
{
    EXPECT_FALSE(BatteryHealthMonitor::parseBatteryData(std::nullopt, false));
    // A cycle count alone does not make a battery: with the installed flag left at its default the
    // parser gives no record, just as it does for nullopt.
    SmartBatteryFacts emptyBay;
    emptyBay.cycleCount = 3;
    EXPECT_FALSE(BatteryHealthMonitor::parseBatteryData(emptyBay, false));
}

TEST(BatteryHealthParse, AnInstalledBatteryWithoutFiguresTakesEveryFallback)
{
    // The second argument is the low power flag; it comes back unchanged as isLowPowerModeEnabled
    // in the expected record.
    const auto info = BatteryHealthMonitor::parseBatteryData(installed(), true);
    ASSERT_TRUE(info);
    // The whole record is compared, so fields not set here must keep their defaults. A new field
    // that the parser fills by itself will fail this test until it is added below.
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
    SmartBatteryFacts battery;
    // Looks at just the fields the case is about; the rest of the record is not compared.
    std::function<void(const BatteryHealthInfo&)> check;
};

TEST(BatteryHealthParse, TableOfEdgeCases)
{
    // Percentages are cut, not rounded: 4499 of 5000 is 89.98 and gives 89, and 2999 of 4500 is
    // 66.6 and gives 66. A worn-in maximum above the design, 5200 of 5000, would be 104 and is
    // held at 100. A design capacity of 0 must not be divided by and gives 100.
    const std::vector<ParseCase> cases = {
        {"temperature 3050 is 30.5 C", installed([](auto& b) { b.temperatureHundredths = 3050; }),
         [](const auto& i) { EXPECT_DOUBLE_EQ(i.temperatureCelsius, 30.5); }},
        {"voltage in mV", installed([](auto& b) { b.voltageMV = 12645; }),
         [](const auto& i) { EXPECT_DOUBLE_EQ(i.voltageVolts, 12.645); }},
        {"max above design caps health at 100",
         installed([](auto& b) { b.fullChargeCapacityMAh = 5200, b.designCapacityMAh = 5000; }),
         [](const auto& i) { EXPECT_EQ(i.healthPercentage, 100); }},
        {"health truncates", installed([](auto& b) { b.fullChargeCapacityMAh = 4499, b.designCapacityMAh = 5000; }),
         [](const auto& i) { EXPECT_EQ(i.healthPercentage, 89); }},
        {"design 0 gives health 100", installed([](auto& b) { b.fullChargeCapacityMAh = 4000, b.designCapacityMAh = 0; }),
         [](const auto& i) { EXPECT_EQ(i.healthPercentage, 100); }},
        {"max 4500 without current gives 100 %", installed([](auto& b) { b.fullChargeCapacityMAh = 4500; }),
         [](const auto& i) {
             EXPECT_EQ(i.currentChargePercent, 100);
             // With no current capacity given, the full charge capacity stands in for it, which is
             // also why the charge comes out at 100.
             EXPECT_EQ(i.currentCapacityMAh, 4500);
         }},
        {"charge truncates", installed([](auto& b) { b.fullChargeCapacityMAh = 4500, b.currentCapacityMAh = 2999; }),
         [](const auto& i) { EXPECT_EQ(i.currentChargePercent, 66); }},
        {"cycles and design cycles", installed([](auto& b) { b.cycleCount = 312, b.designCycleCount = 1500; }),
         [](const auto& i) {
             EXPECT_EQ(i.cycleCount, 312);
             EXPECT_EQ(i.designCycleCount, 1500);
         }},
        {"96 W without description", installed([](auto& b) { b.adapterWatts = 96; }),
         [](const auto& i) {
             EXPECT_EQ(i.adapterWatts, 96);
             EXPECT_EQ(i.adapterDescription, QStringLiteral("96W Zasilacz"));
         }},
        {"description wins",
         installed([](auto& b) { b.adapterWatts = 96, b.adapterDescription = QStringLiteral("pd charger"); }),
         [](const auto& i) { EXPECT_EQ(i.adapterDescription, QStringLiteral("pd charger")); }},
        {"neither watts nor description", installed(), [](const auto& i) { EXPECT_FALSE(i.adapterDescription); }},
        {"external connected",
         installed([](auto& b) { b.externalConnected = true, b.isCharging = true, b.fullyCharged = false; }),
         [](const auto& i) {
             EXPECT_TRUE(i.isPluggedIn);
             EXPECT_TRUE(i.isCharging);
             EXPECT_FALSE(i.isFullyCharged);
         }},
    };
    for (const auto& c : cases) {
        // Adds the case name to a failure message, since the checks share the same few source
        // lines.
        SCOPED_TRACE(c.name);
        const auto info = BatteryHealthMonitor::parseBatteryData(c.battery, false);
        // Guards the dereference below. A missing record ends the whole test here, so later cases
        // do not run.
        ASSERT_TRUE(info);
        c.check(*info);
    }
}

// ---- The power-source fallback ----

platform::PowerSourceFacts source(int percent, bool charging, bool external)
{
    platform::PowerSourceFacts facts;
    facts.chargePercent = percent;
    facts.isCharging = charging;
    facts.onExternalPower = external;
    return facts;
}

TEST(BatteryHealthFallback, NoSourceIsAMachineWithoutBattery)
{
    // The expected adapter text below is the Polish one, so the language has to be held for the
    // length of the test.
    const test::InLanguage polish(AppLanguage::polish);
    BatteryHealthInfo desktop;
    desktop.hasBattery = false;
    desktop.currentChargePercent = 100;
    desktop.healthPercentage = 100;
    desktop.isPluggedIn = true;
    desktop.isFullyCharged = true;
    desktop.adapterDescription = QStringLiteral("Zasilanie sieciowe AC");
    for (const BatteryHealthMonitor::PowerSourceList& list :
         {BatteryHealthMonitor::PowerSourceList(), BatteryHealthMonitor::PowerSourceList({})}) {
        EXPECT_EQ(BatteryHealthMonitor::fetchFallbackIOPS(list, false), desktop);
    }
}

TEST(BatteryHealthFallback, FirstSourceFillsTheRecord)
{
    // The second source differs from the first in all three values, so a record that took anything
    // from it would fail below.
    const BatteryHealthMonitor::PowerSourceList list({source(99, true, true), source(10, false, false)});
    const auto info = BatteryHealthMonitor::fetchFallbackIOPS(list, true);
    EXPECT_TRUE(info.hasBattery);
    EXPECT_EQ(info.currentChargePercent, 99);
    // A source carries a percentage but no mAh, so the capacities are on a scale of 100: 99
    // percent becomes 99 out of 100.
    EXPECT_EQ(info.currentCapacityMAh, 99);
    EXPECT_EQ(info.maxCapacityMAh, 100);
    EXPECT_EQ(info.designCapacityMAh, 100);
    EXPECT_EQ(info.healthPercentage, 100);
    EXPECT_EQ(info.designCycleCount, 1000);
    EXPECT_DOUBLE_EQ(info.temperatureCelsius, 28.0);
    EXPECT_DOUBLE_EQ(info.voltageVolts, 12.0);
    EXPECT_TRUE(info.isCharging);
    EXPECT_TRUE(info.isPluggedIn);
    // The record counts as full at 99 while still charging on external power; the 98 percent
    // source below, off external power, does not.
    EXPECT_TRUE(info.isFullyCharged);
    EXPECT_FALSE(info.adapterDescription);
    EXPECT_TRUE(info.isLowPowerModeEnabled);

    const auto at98 =
        BatteryHealthMonitor::fetchFallbackIOPS(BatteryHealthMonitor::PowerSourceList({source(98, false, false)}), false);
    EXPECT_FALSE(at98.isFullyCharged);
    EXPECT_FALSE(at98.isPluggedIn);
}

} // namespace
} // namespace zelvix
