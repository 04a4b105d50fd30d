/*
 * Checks how the battery screen's model reads its record, words it, refreshes while shown and
 * handles the Low Power switch. The model reaches the battery only through callbacks built by a
 * scripted battery, which counts the reads and keeps the requests. Tests change the record or the
 * answer under the battery's mutex, then wait until the model has caught up, because refreshes
 * arrive on a timer.
 */
#include "BatteryHealthScreenModel.h"
#include "EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

using namespace zelvix;

namespace {

using zelvix::test::waitUntil;

/// A battery whose record the test sets, and a Low Power switch that records every request
/// and takes it or not.
struct ScriptedBattery
{
    // Guards every field below once a model is running, so the callbacks may come from a thread
    // other than the test's. The tests fill the record without it only before they make the model.
    std::mutex mutex;
    BatteryHealthInfo info;
    int fetches = 0;
    QList<bool> requests;
    bool systemTakesChanges = false;

    // The callbacks hold a bare pointer to this battery, so it must outlive the model; each test
    // declares it first and so destroys it last. The default of five seconds keeps a second read
    // out of the tests that expect one.
    BatteryHealthScreenModel::Services services(std::chrono::milliseconds interval = std::chrono::seconds(5))
    {
        BatteryHealthScreenModel::Services s;
        s.fetch = [this] {
            std::lock_guard lock(mutex);
            ++fetches;
            return info;
        };
        s.isLowPowerModeEnabled = [this] {
            std::lock_guard lock(mutex);
            return info.isLowPowerModeEnabled;
        };
        s.setLowPowerMode = [this](bool enabled) {
            std::lock_guard lock(mutex);
            // Recorded before the answer is chosen, so refused requests are listed as well.
            requests.append(enabled);
            if (systemTakesChanges)
                info.isLowPowerModeEnabled = enabled;
            return systemTakesChanges;
        };
        s.interval = interval;
        return s;
    }
    int fetchCount()
    {
        std::lock_guard lock(mutex);
        return fetches;
    }
    QList<bool> requested()
    {
        std::lock_guard lock(mutex);
        return requests;
    }
};

// A plugged-in battery whose numbers agree: 4500 of 5000 mAh is the 90% health given.
BatteryHealthInfo laptop()
{
    BatteryHealthInfo info;
    info.hasBattery = true;
    info.currentChargePercent = 85;
    info.maxCapacityMAh = 4500;
    info.designCapacityMAh = 5000;
    info.healthPercentage = 90;
    info.cycleCount = 312;
    info.designCycleCount = 1000;
    info.temperatureCelsius = 30.5;
    info.voltageVolts = 12.6;
    info.isPluggedIn = true;
    info.adapterWatts = 96;
    return info;
}

} // namespace

TEST(BatteryHealthScreenModelTest, ReadsOnceWhenMadeAndShowsTheRecord)
{
    ScriptedBattery battery;
    battery.info = laptop();
    BatteryHealthScreenModel model(battery.services());
    // Checked without waiting for anything: the first read must be finished when the constructor
    // returns.
    EXPECT_EQ(battery.fetchCount(), 1);
    EXPECT_FALSE(model.isRefreshing());
    EXPECT_EQ(model.chargeText(), "85%");
    EXPECT_EQ(model.batteryColor(), "green");
    EXPECT_EQ(model.healthColor(), "green");
    EXPECT_EQ(model.conditionText(), QString::fromUtf8("Normalna (Dobra kondycja)"));
    EXPECT_EQ(model.cyclesText(), "312 / 1000");
    EXPECT_EQ(model.temperatureText(), QString::fromUtf8("30.5 °C"));
    EXPECT_EQ(model.voltageText(), "12.60 V");
    EXPECT_EQ(model.adapterText(), "96W PD");
    EXPECT_EQ(model.headerSymbol(), "battery.100.bolt");
}

TEST(BatteryHealthScreenModelTest, RefreshesOnlyWhileShownWithOneTimer)
{
    ScriptedBattery battery;
    battery.info = laptop();
    BatteryHealthScreenModel model(battery.services(std::chrono::milliseconds(40)));
    model.setActive(true);
    EXPECT_TRUE(model.isRefreshing());
    // One read comes from making the model, so reaching four takes at least three more from being
    // shown.
    ASSERT_TRUE(waitUntil([&] { return battery.fetchCount() >= 4; }));

    model.setActive(false);
    EXPECT_FALSE(model.isRefreshing());
    QCoreApplication::processEvents();
    const int afterHiding = battery.fetchCount();
    QElapsedTimer pause;
    pause.start();
    // At 40 ms a timer still running would read about five times in these 200 ms, well over the
    // one read allowed below.
    while (pause.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_LE(battery.fetchCount(), afterHiding + 1); // at most one read already under way

    // Showing again reads at once and keeps exactly one timer.
    model.setActive(true);
    model.setActive(true);
    EXPECT_TRUE(model.isRefreshing());
    {
        // The lock ends with this block. Held during the wait below, it would block the fetch
        // callback and the new charge could never arrive.
        std::lock_guard lock(battery.mutex);
        battery.info.currentChargePercent = 20;
    }
    ASSERT_TRUE(waitUntil([&] { return model.chargePercent() == 20; }));
    EXPECT_EQ(model.batteryColor(), "red");
}

TEST(BatteryHealthScreenModelTest, ARefusedSwitchIsUndoneByTheNextRefreshWhichAsksAgain)
{
    ScriptedBattery battery;
    battery.info = laptop();
    BatteryHealthScreenModel model(battery.services(std::chrono::milliseconds(30)));
    EXPECT_FALSE(model.isLowPower());

    model.setLowPower(true);
    // The switch shows the wanted state at once, before the system's refusal is known.
    EXPECT_TRUE(model.isLowPower());
    ASSERT_TRUE(waitUntil([&] { return battery.requested().size() == 1; }));
    EXPECT_EQ(battery.requested(), QList<bool>{true});

    model.setActive(true);
    // The record still says off, so a refresh turns the switch back, and that change goes out as a
    // request of its own: true, then false.
    ASSERT_TRUE(waitUntil([&] { return !model.isLowPower(); }));
    ASSERT_TRUE(waitUntil([&] { return battery.requested().size() == 2; }));
    EXPECT_EQ(battery.requested(), (QList<bool>{true, false}));

    // A switch the system takes stays on, and the refreshes ask nothing more.
    {
        std::lock_guard lock(battery.mutex);
        battery.systemTakesChanges = true;
    }
    model.setLowPower(true);
    ASSERT_TRUE(waitUntil([&] { return battery.requested().size() == 3; }));
    // Three more reads at 30 ms give a repeated request time to show up as a fourth entry.
    const int before = battery.fetchCount();
    ASSERT_TRUE(waitUntil([&] { return battery.fetchCount() >= before + 3; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.isLowPower());
    EXPECT_EQ(battery.requested(), (QList<bool>{true, false, true}));
    model.setActive(false);
}

TEST(BatteryHealthScreenModelTest, DesktopHasNoBattery)
{
    ScriptedBattery battery;
    battery.info.hasBattery = false;
    battery.info.isPluggedIn = true;
    battery.info.currentChargePercent = 100;
    BatteryHealthScreenModel model(battery.services());
    EXPECT_FALSE(model.hasBattery());
    EXPECT_EQ(model.powerSourceText(), QString::fromUtf8("Zasilacz podłączony"));
    EXPECT_EQ(model.conditionText(), QString::fromUtf8("Brak baterii (Mac stacjonarny)"));
}
