/*
 * Runs the battery record from supply files to finished figures, then the low power switch on top
 * of it. SysfsTree writes a small /sys/class/power_supply tree in a temporary folder; its table
 * gives what the reader makes of it, and its record passes the same reader through
 * BatteryHealthMonitor::fetch with fake services. The low power tests drive setLowPowerMode and
 * PmsetLowPowerMode against fakes that note what was asked of them. The last test repeats the
 * switch over a real D-Bus connection, with a small daemon object answering from its own thread.
 */
#include "alerts/BatteryHealthMonitor.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "PrivateBus.h"
#include "fake/FakePowerProfileService.h"
#include "fake/FakeToolRunner.h"
#include "linux/PowerProfilesDaemonService.h"
#include "linux/SysfsBatteryRegistryReader.h"
#include "macos/PmsetLowPowerMode.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace zelvix {
namespace {

using platform::FakePowerProfileService;
using platform::FakeToolRunner;

// ---- sysfs fixture trees ----

class SysfsTree
{
public:
    // Writes one file per map entry. The ASSERT inside returns from this helper alone, so the
    // calling test goes on after a failed open, though it is marked as failed.
    void supply(const QString& name, const std::map<QString, QString>& files)
    {
        const QString folder = m_root.path() + QStringLiteral("/sys/class/power_supply/") + name;
        QDir().mkpath(folder);
        for (const auto& [file, text] : files) {
            // The file is closed, and so flushed, when f leaves scope at the end of the pass; the
            // reader opens it later by path.
            QFile f(folder + QLatin1Char('/') + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Sysfs attributes end in a newline, so the reader has to cope with it here as well.
            f.write((text + QLatin1Char('\n')).toUtf8());
        }
    }
    void emptySupplies() { QDir().mkpath(m_root.path() + QStringLiteral("/sys/class/power_supply")); }
    // Gives the reader's raw facts, before any fallback or percentage is worked out. A new reader
    // is made per call, so files added in between are seen.
    std::optional<platform::SmartBatteryFacts> table() const
    {
        platform::SysfsBatteryRegistryReader reader(
            platform::HostPaths(m_root.path(), m_root.path() + "/home"));
        return reader.smartBatteryProperties();
    }
    // Runs the complete fetch. The sources argument matters when the tree yields no installed
    // battery, because the record is then built from that list.
    BatteryHealthInfo record(const BatteryHealthMonitor::PowerSourceList& sources = {}) const
    {
        platform::SysfsBatteryRegistryReader reader(
            platform::HostPaths(m_root.path(), m_root.path() + "/home"));
        // With the balanced profile, low power mode reads as off in records made here.
        FakePowerProfileService profiles(QStringLiteral("balanced"));
        FakeToolRunner tools;
        return BatteryHealthMonitor::fetch({reader, [sources] { return sources; }, profiles, tools});
    }

private:
    QTemporaryDir m_root;
};

TEST(BatteryHealthSysfs, ChargeBatteryOnAdapter)
{
    SysfsTree tree;
    tree.supply("AC", {{"type", "Mains"}, {"online", "1"}});
    // Sysfs gives charge in µAh, voltage in µV and temperature in tenths of a degree: 4500000
    // becomes 4500 mAh, 12345000 becomes 12.345 V and 305 becomes 30.5 C.
    tree.supply("BAT0", {{"type", "Battery"},
                         {"present", "1"},
                         {"status", "Charging"},
                         {"charge_full", "4500000"},
                         {"charge_full_design", "5000000"},
                         {"charge_now", "3150000"},
                         {"capacity", "70"},
                         {"cycle_count", "241"},
                         {"voltage_now", "12345000"},
                         {"temp", "305"}});
    const auto table = tree.table();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->fullChargeCapacityMAh, 4500);
    EXPECT_EQ(table->designCapacityMAh, 5000);
    EXPECT_EQ(table->currentCapacityMAh, 3150);

    const auto info = tree.record();
    EXPECT_TRUE(info.hasBattery);
    EXPECT_EQ(info.currentChargePercent, 70);
    EXPECT_EQ(info.currentCapacityMAh, 3150);
    EXPECT_EQ(info.maxCapacityMAh, 4500);
    EXPECT_EQ(info.designCapacityMAh, 5000);
    // Health is 4500 of 5000, so 90; the charge above is 3150 of 4500, so 70, which agrees with
    // the capacity file.
    EXPECT_EQ(info.healthPercentage, 90);
    EXPECT_EQ(info.cycleCount, 241);
    // The tree holds no design cycle count, so this is the parser's fallback.
    EXPECT_EQ(info.designCycleCount, 1000);
    EXPECT_DOUBLE_EQ(info.temperatureCelsius, 30.5);
    EXPECT_DOUBLE_EQ(info.voltageVolts, 12.345);
    EXPECT_TRUE(info.isCharging);
    EXPECT_TRUE(info.isPluggedIn);
    EXPECT_FALSE(info.isFullyCharged);
    EXPECT_FALSE(info.adapterWatts);
    EXPECT_FALSE(info.adapterDescription);
    EXPECT_FALSE(info.isLowPowerModeEnabled);
}

TEST(BatteryHealthSysfs, EnergyBatteryOnBatteryConvertsAtDesignVoltage)
{
    SysfsTree tree;
    tree.supply("ACAD", {{"type", "Mains"}, {"online", "0"}});
    // This battery reports energy in µWh, which needs a voltage to become mAh. 45.6 Wh at 11.4 V
    // is 4000 mAh, 57 Wh is 5000 and 22.8 Wh is 2000. Dividing by the present 11.8 V instead would
    // give about 3864 for the first, and the figure would drift as the voltage moves. There is no
    // present file either, and the battery still counts as installed.
    tree.supply("BAT1", {{"type", "Battery"},
                         {"status", "Discharging"},
                         {"energy_full", "45600000"},        // 45.6 Wh
                         {"energy_full_design", "57000000"}, // 57 Wh
                         {"energy_now", "22800000"},
                         {"voltage_min_design", "11400000"}, // 11.4 V
                         {"voltage_now", "11800000"}});
    const auto info = tree.record();
    EXPECT_TRUE(info.hasBattery);
    EXPECT_EQ(info.maxCapacityMAh, 4000);
    EXPECT_EQ(info.designCapacityMAh, 5000);
    EXPECT_EQ(info.currentCapacityMAh, 2000);
    EXPECT_EQ(info.currentChargePercent, 50);
    EXPECT_EQ(info.healthPercentage, 80);
    EXPECT_DOUBLE_EQ(info.temperatureCelsius, 25.0); // no temp file
    // The present voltage is what gets reported, though the design voltage did the conversion.
    EXPECT_DOUBLE_EQ(info.voltageVolts, 11.8);
    EXPECT_FALSE(info.isCharging);
    EXPECT_FALSE(info.isPluggedIn);
}

TEST(BatteryHealthSysfs, FullBatteryWithoutAdapterSupplyAndPercentOnly)
{
    SysfsTree tree;
    // A supply with scope Device belongs to a peripheral, such as a wireless mouse. Its 5 percent
    // must not be taken for the machine's own charge.
    tree.supply("hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}});
    tree.supply("BAT0",
                {{"type", "Battery"}, {"status", "Full"}, {"charge_full", "4000000"}, {"capacity", "100"}});
    const auto info = tree.record();
    // There is no charge_now file, so the value comes from the percentage: 100 percent of 4000
    // mAh.
    EXPECT_EQ(info.currentCapacityMAh, 4000);
    EXPECT_EQ(info.currentChargePercent, 100);
    EXPECT_TRUE(info.isFullyCharged);
    EXPECT_TRUE(info.isPluggedIn); // not discharging
}

TEST(BatteryHealthSysfs, NoBatteryFallsBackToTheDesktopRecord)
{
    const test::InLanguage polish(AppLanguage::polish);
    SysfsTree tree;
    tree.supply("AC", {{"type", "Mains"}, {"online", "1"}});
    // An adapter alone gives no table at all, unlike a battery marked as absent, which gives a
    // table with installed unset.
    EXPECT_FALSE(tree.table());
    const auto info = tree.record();
    EXPECT_FALSE(info.hasBattery);
    EXPECT_TRUE(info.isPluggedIn);
    EXPECT_EQ(info.adapterDescription, QStringLiteral("Zasilanie sieciowe AC"));

    // Two further ways to have no battery: a supply folder with nothing in it, and no supply
    // folder at all.
    SysfsTree empty;
    empty.emptySupplies();
    EXPECT_FALSE(empty.record().hasBattery);
    SysfsTree nothing;
    EXPECT_FALSE(nothing.record().hasBattery);
}

TEST(BatteryHealthSysfs, AbsentBatteryIsNotInstalled)
{
    SysfsTree tree;
    tree.supply("BAT0", {{"type", "Battery"}, {"present", "0"}});
    // The supply exists, so a table comes back, but fetch must still turn to the power sources.
    // The 42 percent appears nowhere in the tree, so it can have come just from the list.
    const auto table = tree.table();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->installed);
    platform::PowerSourceFacts present;
    present.chargePercent = 42;
    const BatteryHealthMonitor::PowerSourceList sources({present});
    EXPECT_EQ(tree.record(sources).currentChargePercent, 42);
}

// ---- Low Power Mode ----

TEST(LowPowerMode, PowerSaverProfileIsLowPowerMode)
{
    FakePowerProfileService saver(QStringLiteral("power-saver"));
    FakePowerProfileService balanced(QStringLiteral("balanced"));
    // Built without a profile, this stands for a system that has no profile service; the mode then
    // reads as off and not as an error.
    FakePowerProfileService none;
    EXPECT_TRUE(BatteryHealthMonitor::isLowPowerModeEnabled(saver));
    EXPECT_FALSE(BatteryHealthMonitor::isLowPowerModeEnabled(balanced));
    EXPECT_FALSE(BatteryHealthMonitor::isLowPowerModeEnabled(none));
}

TEST(LowPowerMode, SwitchingReportsWhatTheSystemDid)
{
    FakePowerProfileService profiles(QStringLiteral("balanced"));
    EXPECT_TRUE(BatteryHealthMonitor::setLowPowerMode(true, profiles));
    EXPECT_EQ(profiles.activeProfile(), QStringLiteral("power-saver"));
    EXPECT_TRUE(BatteryHealthMonitor::setLowPowerMode(false, profiles));
    EXPECT_EQ(profiles.activeProfile(), QStringLiteral("balanced"));

    // A refused switch must come back as false, so that a caller does not show a mode the system
    // did not enter.
    FakePowerProfileService refusing(QStringLiteral("balanced"));
    refusing.setRefusing(true);
    EXPECT_FALSE(BatteryHealthMonitor::setLowPowerMode(true, refusing));

    // Turning the mode off leaves a performance profile alone.
    FakePowerProfileService performance(QStringLiteral("performance"));
    // Low power mode is already off under this profile, so the call succeeds without a request.
    // Asking for balanced would take the user's performance setting away.
    EXPECT_TRUE(BatteryHealthMonitor::setLowPowerMode(false, performance));
    EXPECT_TRUE(performance.requests().isEmpty());
}

TEST(LowPowerMode, WithoutProfileServiceNothingSwitches)
{
    FakePowerProfileService none;
    // Without a service both directions fail, even switching off, which succeeded without a
    // request for the performance profile above.
    EXPECT_FALSE(BatteryHealthMonitor::setLowPowerMode(true, none));
    EXPECT_FALSE(BatteryHealthMonitor::setLowPowerMode(false, none));
    EXPECT_TRUE(none.requests().isEmpty());
}

TEST(PmsetLowPowerModeTest, RunsThePmsetLineAndReportsItsStatus)
{
    FakeToolRunner tools;
    // One result is queued per run. The third call below finds the queue empty, which the fake
    // treats as a missing tool.
    tools.enqueue(PmsetLowPowerMode::toolPath, FakeToolRunner::exited(0));
    EXPECT_TRUE(PmsetLowPowerMode::set(true, tools));
    tools.enqueue(PmsetLowPowerMode::toolPath, FakeToolRunner::exited(1));
    EXPECT_FALSE(PmsetLowPowerMode::set(false, tools));
    // Compared before the third call, so the list holds just the two queued runs.
    EXPECT_EQ(tools.commandLines(), (std::vector<QStringList>{{"/usr/bin/pmset", "-a", "lowpowermode", "1"},
                                                              {"/usr/bin/pmset", "-a", "lowpowermode", "0"}}));
    // Where the tool is absent the switch fails.
    EXPECT_FALSE(PmsetLowPowerMode::set(true, tools));
}

// ---- power-profiles-daemon on a private bus ----

class FakePowerProfilesDaemon : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.hadess.PowerProfiles")
    Q_PROPERTY(QString ActiveProfile READ activeProfile WRITE setActiveProfile)

public:
    QString activeProfile() const
    {
        // The test thread reads the profile directly while bus requests are served on the daemon's
        // thread, so the fields are guarded by the mutex.
        QMutexLocker lock(&m_mutex);
        return m_profile;
    }
    void setActiveProfile(const QString& profile)
    {
        QMutexLocker lock(&m_mutex);
        // While held, a write is dropped without any error, so a caller can tell just by reading
        // the profile afterwards.
        if (!m_held)
            m_profile = profile;
    }
    void hold()
    {
        QMutexLocker lock(&m_mutex);
        m_held = true;
    }

private:
    // Mutable because the const getter has to lock it too.
    mutable QMutex m_mutex;
    QString m_profile = QStringLiteral("balanced");
    bool m_held = false;
};

TEST(PowerProfilesDaemon, ReadsAndSwitchesTheActiveProfileOverTheBus)
{
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    // QDBusConnection names are shared across the process, so the counter keeps a repeated run of
    // this test from picking up an earlier connection.
    static std::atomic<int> counter{0};
    const QString serviceName = QStringLiteral("ppd-") + QString::number(++counter);
    // Reads the counter without raising it again, so both names carry the same number.
    const QString clientName = QStringLiteral("ppd-client-") + QString::number(counter);
    {
        // The inner block destroys this connection object and the services holding it before the
        // name is disconnected at the end.
        QDBusConnection client = QDBusConnection::connectToBus(bus.address(), clientName);
        // Asked before anything owns the bus name, to check that a missing daemon gives no profile
        // and the outcome unavailable.
        platform::PowerProfilesDaemonService absent(client, std::chrono::seconds(2));
        EXPECT_FALSE(absent.activeProfile());
        EXPECT_EQ(absent.setActiveProfile(QStringLiteral("power-saver")),
                  platform::PowerProfileService::Outcome::unavailable);

        QThread thread;
        FakePowerProfilesDaemon daemon;
        // The test thread blocks while it waits for replies, so a daemon living there could not
        // answer. Its own thread with a running event loop can.
        daemon.moveToThread(&thread);
        thread.start();
        QDBusConnection service = QDBusConnection::connectToBus(bus.address(), serviceName);
        // The object goes up before the name is claimed, so a client that sees the name also finds
        // the object. Without ExportAllProperties the ActiveProfile property would not be
        // reachable.
        ASSERT_TRUE(service.registerObject(QStringLiteral("/net/hadess/PowerProfiles"), &daemon,
                                           QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(service.registerService(QStringLiteral("net.hadess.PowerProfiles")));

        platform::PowerProfilesDaemonService profiles(client, std::chrono::seconds(2));
        EXPECT_EQ(profiles.activeProfile(), QStringLiteral("balanced"));
        EXPECT_TRUE(BatteryHealthMonitor::setLowPowerMode(true, profiles));
        EXPECT_EQ(daemon.activeProfile(), QStringLiteral("power-saver"));
        EXPECT_TRUE(BatteryHealthMonitor::isLowPowerModeEnabled(profiles));
        daemon.hold();
        // The daemon now ignores the write and stays on power-saver, and the switch has to report
        // that as a failure.
        EXPECT_FALSE(BatteryHealthMonitor::setLowPowerMode(false, profiles));

        // Taken off the bus before its thread stops, so no further request is directed at an
        // object whose event loop has ended.
        service.unregisterObject(QStringLiteral("/net/hadess/PowerProfiles"));
        QDBusConnection::disconnectFromBus(serviceName);
        thread.quit();
        // Destroying a QThread that is still running aborts the program, so the thread must have
        // finished before the block ends.
        thread.wait();
        daemon.moveToThread(QThread::currentThread());
    }
    QDBusConnection::disconnectFromBus(clientName);
}

} // namespace
} // namespace zelvix

#include "BatterySysfsTest.moc"
