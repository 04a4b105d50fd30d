/*
 * Drives the battery screen model against a scripted battery that stands in for the system. The
 * model gets its reads and switches as functions that work on one mutex-guarded record, which the
 * test changes while the model runs. Optional gates hold a read or a switch halfway, so a test can
 * fix the order in which answers arrive. Tests then turn the event loop until the expected count
 * or signal comes, because refreshes and switches finish on other threads.
 */
#include "BatteryHealthScreenModel.h"
#include "battery/BatteryHealthPresenter.h"
#include "EventWait.h"
#include "InLanguage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>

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
    // Guards the fields below once a model is running. Tests fill the record without it only
    // before the model is made, when nothing else can read it.
    std::mutex mutex;
    BatteryHealthInfo info;
    // Counts reads begun, not reads delivered: it goes up before the gate, so a held read is
    // already included.
    int fetches = 0;
    QList<bool> requests;
    bool systemTakesChanges = false;
    /// Runs inside every read after the record is taken (a slow read holds here).
    std::function<void()> gate;
    /// Runs inside every switch before the system answers (a slow switch holds here).
    std::function<void()> switchGate;

    // The functions capture this object, so it must outlive the model; the tests declare it first
    // for that reason. Tests that need timer reads pass an interval of a few dozen milliseconds
    // instead of the default.
    BatteryHealthScreenModel::Services services(std::chrono::milliseconds interval = std::chrono::seconds(5))
    {
        BatteryHealthScreenModel::Services s;
        s.fetch = [this] {
            BatteryHealthInfo read;
            std::function<void()> hold;
            {
                std::lock_guard lock(mutex);
                ++fetches;
                // The record is copied before the gate, so a held read later returns the old
                // values even if the test has changed them meanwhile.
                read = info;
                hold = gate;
            }
            // Runs on a copy and with the mutex free. Holding the lock here would block the test
            // as soon as it tried to change the record or clear the gate.
            if (hold)
                hold();
            return read;
        };
        s.isLowPowerModeEnabled = [this] {
            std::lock_guard lock(mutex);
            // Gives the state at the moment of the call, unlike a held read, which returns its
            // earlier copy.
            return info.isLowPowerModeEnabled;
        };
        s.setLowPowerMode = [this](bool enabled) {
            std::function<void()> hold;
            {
                std::lock_guard lock(mutex);
                hold = switchGate;
            }
            if (hold)
                hold();
            // Locked again only after the gate, so the request is recorded, and the system's
            // answer chosen, when the switch is let go and not when it was asked.
            std::lock_guard lock(mutex);
            requests.append(enabled);
            // A refused request still appears in the list but leaves the record as it was.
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

// The figures agree with each other: 4500 of 5000 mAh is the 90 percent given as health. Nothing
// here derives one from the other, so change them together.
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
    const test::InLanguage polish(AppLanguage::polish);
    ScriptedBattery battery;
    battery.info = laptop();
    BatteryHealthScreenModel model(battery.services());
    // Checked with no event processing in between, so the first read must be complete when the
    // constructor returns.
    EXPECT_EQ(battery.fetchCount(), 1);
    // Making the model reads once but starts no repeated reading; that takes setActive(true).
    EXPECT_FALSE(model.isRefreshing());
    EXPECT_EQ(model.chargeText(), "85%");
    EXPECT_STREQ(Tints::name(model.batteryTint()), "green");
    EXPECT_STREQ(Tints::name(model.healthTint()), "green");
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
    // One read comes from the constructor, so four means at least three since the model became
    // active.
    ASSERT_TRUE(waitUntil([&] { return battery.fetchCount() >= 4; }));

    model.setActive(false);
    EXPECT_FALSE(model.isRefreshing());
    QCoreApplication::processEvents();
    const int afterHiding = battery.fetchCount();
    QElapsedTimer pause;
    pause.start();
    // 200 ms is five intervals of 40 ms, so a timer left running would add several reads and break
    // the limit of one.
    while (pause.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_LE(battery.fetchCount(), afterHiding + 1); // at most one read already under way

    // Showing again reads at once and keeps exactly one timer.
    model.setActive(true);
    model.setActive(true);
    EXPECT_TRUE(model.isRefreshing());
    {
        std::lock_guard lock(battery.mutex);
        battery.info.currentChargePercent = 20;
    }
    // Waits for the value and not for a read count, since a read begun before the change may still
    // deliver 85.
    ASSERT_TRUE(waitUntil([&] { return model.chargePercent() == 20; }));
    EXPECT_STREQ(Tints::name(model.batteryTint()), "red");
}

TEST(BatteryHealthScreenModelTest, ARefusedSwitchShowsTheSystemsStateWithTheFailureText)
{
    const test::InLanguage polish(AppLanguage::polish);
    ScriptedBattery battery;
    battery.info = laptop();
    BatteryHealthScreenModel model(battery.services(std::chrono::milliseconds(30)));
    int answers = 0;
    QObject::connect(&model, &BatteryHealthScreenModel::lowPowerModeSwitched, [&] { ++answers; });
    EXPECT_FALSE(model.isLowPower());

    // Starts with no permits, so the switch stops in its gate until the test releases one.
    QSemaphore answer;
    {
        std::lock_guard lock(battery.mutex);
        battery.switchGate = [&] { answer.acquire(); };
    }
    model.setLowPower(true);
    EXPECT_TRUE(model.isLowPower()) << "the user's choice shows while it is asked";
    EXPECT_TRUE(model.isSwitching());
    EXPECT_TRUE(model.lowPowerFailureText().isEmpty());
    // Turns the event loop while the switch is held, so that anything queued that would undo the
    // shown choice has time to run.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(model.isLowPower());
    {
        std::lock_guard lock(battery.mutex);
        // The held switch runs its own copy of the gate, so clearing this does not free it; the
        // release below does. Left in place, the gate would also stop the second switch further
        // down.
        battery.switchGate = nullptr;
    }
    answer.release();
    ASSERT_TRUE(waitUntil([&] { return answers == 1; }));
    EXPECT_FALSE(model.isSwitching());
    EXPECT_FALSE(model.isLowPower()) << "as the system reports it after the call";
    EXPECT_EQ(model.lowPowerFailureText(), BatteryHealthPresenter::lowPowerFailureText());
    EXPECT_EQ(model.lowPowerFailureText(),
              QString::fromUtf8("Nie udało się zmienić trybu niskiego zużycia energii."));

    // Refreshes read; they never switch.
    model.setActive(true);
    const int before = battery.fetchCount();
    ASSERT_TRUE(waitUntil([&] { return battery.fetchCount() >= before + 3; }));
    // At least three more reads have begun and the list still holds just the one request made by
    // the user.
    EXPECT_EQ(battery.requested(), QList<bool>{true});

    // A change the system takes stays on, and the failure text goes with the new change.
    {
        std::lock_guard lock(battery.mutex);
        battery.systemTakesChanges = true;
    }
    model.setLowPower(true);
    // Checked before the answer arrives: the old failure text goes when the new change is asked,
    // not when it succeeds.
    EXPECT_TRUE(model.lowPowerFailureText().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return answers == 2; }));
    EXPECT_TRUE(model.isLowPower());
    const int after = battery.fetchCount();
    ASSERT_TRUE(waitUntil([&] { return battery.fetchCount() >= after + 3; }));
    // The count rises before a read's result is delivered, so results still queued are handled
    // before the state is checked again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.isLowPower());
    EXPECT_EQ(battery.requested(), (QList<bool>{true, true}));
    model.setActive(false);
}

// A refresh that read the system before the user's toggle answers after it: the switch must
// end as the user chose, and the refresh must not switch anything itself.
TEST(BatteryHealthScreenModelTest, AToggleDuringASlowRefreshEndsAsTheUserChose)
{
    // The round where the system agrees is the telling one: the late refresh carries "off" while
    // the right state is "on". In the other round the failure text must survive the refresh.
    for (const bool systemTakesChanges : {true, false}) {
        ScriptedBattery battery;
        battery.info = laptop();
        battery.systemTakesChanges = systemTakesChanges;
        BatteryHealthScreenModel model(battery.services());
        int answers = 0;
        int refreshes = 0;
        QObject::connect(&model, &BatteryHealthScreenModel::lowPowerModeSwitched, [&] { ++answers; });
        QObject::connect(&model, &BatteryHealthScreenModel::refreshed, [&] { ++refreshes; });

        QSemaphore readTaken;
        QSemaphore release;
        {
            std::lock_guard lock(battery.mutex);
            // Set after the constructor's own read, which would otherwise stop here too. The first
            // semaphore tells the test that the old record is copied, the second lets the read
            // return.
            battery.gate = [&] {
                readTaken.release();
                release.acquire();
            };
        }
        model.setActive(true); // a refresh begins and reads "off"
        // Blocks this thread without turning the event loop, which works because the read runs on
        // another one.
        ASSERT_TRUE(readTaken.tryAcquire(1, 10000));

        model.setLowPower(true);
        // The switch is answered while the refresh is still held, which gives the order under
        // test: old read, toggle, answer, late result.
        ASSERT_TRUE(waitUntil([&] { return answers == 1; }));
        EXPECT_EQ(model.isLowPower(), systemTakesChanges);

        {
            std::lock_guard lock(battery.mutex);
            battery.gate = nullptr;
        }
        release.release(); // the slow refresh answers with what it read before the toggle
        ASSERT_TRUE(waitUntil([&] { return refreshes == 1; }));
        EXPECT_EQ(model.isLowPower(), systemTakesChanges) << "the refresh did not undo the answer";
        EXPECT_EQ(battery.requested(), QList<bool>{true});
        EXPECT_EQ(model.lowPowerFailureText().isEmpty(), systemTakesChanges);
        model.setActive(false);
    }
}

// External power is reported even without a battery, and the missing battery decides the condition
// text although the charge says 100.
TEST(BatteryHealthScreenModelTest, DesktopHasNoBattery)
{
    const test::InLanguage polish(AppLanguage::polish);
    ScriptedBattery battery;
    battery.info.hasBattery = false;
    battery.info.isPluggedIn = true;
    battery.info.currentChargePercent = 100;
    BatteryHealthScreenModel model(battery.services());
    EXPECT_FALSE(model.hasBattery());
    EXPECT_EQ(model.powerSourceText(), QString::fromUtf8("Zasilacz podłączony"));
    EXPECT_EQ(model.conditionText(), QString::fromUtf8("Brak baterii (komputer stacjonarny)"));
}
