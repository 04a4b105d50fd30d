#pragma once

#include "AlertsMonitor.h"
#include "EventWait.h"
#include "FakeAlertsEnvironment.h"
#include "FakeNotificationCenter.h"
#include "preferences/Settings.h"
#include "UserDefaults.h"
#include "WorkThreadPool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zelvix::test {

/// An alerts monitor on fake samples, a fake notification centre, a hand-moved clock and
/// settings of its own (alerts on, quiet mode and automatic relief off unless a test
/// turns them on).
class AlertsFixture
{
    // First, so they outlive the settings built on them.
    QTemporaryDir m_folder;
    std::unique_ptr<platform::UserDefaults> m_defaults;

public:
    AlertsFixture()
    {
        m_defaults = std::make_unique<platform::UserDefaults>(
            QStringLiteral("com.zelvix.app"), m_folder.filePath(QStringLiteral("defaults.plist")));
        settings = std::make_unique<Settings>(*m_defaults);
        settings->setQuietModeEnabled(false);
        settings->setAutoMemoryPressureRelief(false);
        monitor = std::make_unique<AlertsMonitor>(environment, center, *settings, clock);
        QObject::connect(monitor.get(), &AlertsMonitor::processListChecked, [this] { ++m_listed; });
        QObject::connect(monitor.get(), &AlertsMonitor::applicationsProbed, [this] { ++m_probed; });
        QObject::connect(monitor.get(), &AlertsMonitor::reliefFinished, [this] { ++m_reliefs; });
    }
    ~AlertsFixture()
    {
        monitor.reset();
        zelvix::platform::workThreadPool().waitForDone();
    }

    /// One check, waited for to the end of its background parts.
    void tick()
    {
        const int listed = m_listed;
        const int probed = m_probed;
        monitor->checkConditions();
        if (!settings->alertsEnabled())
            return;
        EXPECT_TRUE(waitUntil([&] {
            return m_listed > listed && m_probed > probed && m_reliefs == environment.optimizerRuns();
        }));
    }
    /// Moves the clock, then checks.
    void tickAfter(std::chrono::seconds elapsed)
    {
        clock.advance(elapsed);
        tick();
    }

    size_t posted() const { return center.added().size(); }
    const NotificationRequest& last() const { return center.added().back(); }

    FakeAlertsEnvironment environment;
    FakeNotificationCenter center;
    ManualClock clock;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<AlertsMonitor> monitor;

private:
    int m_listed = 0;
    int m_probed = 0;
    int m_reliefs = 0;
};

} // namespace zelvix::test
