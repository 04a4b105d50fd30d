#pragma once

#include "alerts/AlertsEnvironment.h"
#include "monitoring/MonitorClock.h"
#include "alerts/NotificationContent.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <optional>

namespace zelvix {

class NotificationCenter;
class Settings;

/// Watches the machine every 90 s and posts notifications: overheating, low disk space,
/// battery at 80 % while charging, low battery, one process using much memory or
/// processor (optionally pausing it), automatic memory-pressure relief, and applications
/// that stopped responding (with Force Quit and Ignore). Switches and thresholds are read
/// from the settings at every check. Main thread; the process sample and the application
/// probe run on workers and come back here.
class AlertsMonitor : public QObject
{
    Q_OBJECT

public:
    using Identity = AlertsEnvironment::ProcessIdentity;

    static constexpr std::chrono::seconds pollInterval{90};
    static constexpr std::chrono::seconds cooldown{600};
    static constexpr std::chrono::seconds diskCooldown{3600};
    static constexpr std::chrono::seconds batteryCooldown{1800};
    static constexpr double highCPUAlertThresholdPercent = 90;
    /// More than this many bytes freed by a relief is worth a notification (100 MiB).
    static constexpr std::int64_t reliefReportBytes = 104'857'600;
    /// A relief still running after this counts as failed, so a hung purge cannot
    /// hold the monitor for the rest of the session.
    static constexpr std::chrono::seconds reliefTimeout{120};

    /// The process-wide monitor, over this machine.
    static AlertsMonitor& shared();

    /// Everything injected must outlive the monitor.
    AlertsMonitor(AlertsEnvironment& environment, NotificationCenter& center, Settings& settings,
                  MonitorClock& clock, QObject* parent = nullptr);

    /// Starts the 90 s timer; the first check comes one interval later. Does nothing while
    /// running or suspended.
    void start();
    /// Before sleep: stops the timer and refuses `start()` until the flag is cleared.
    void suspend();
    bool isSuspended() const { return m_isSuspended; }
    void setSuspended(bool suspended) { m_isSuspended = suspended; }
    bool isRunning() const { return m_timer != nullptr; }

    /// The answers to a hung-application notification.
    void forceQuitHungPID(qint32 pid);
    void ignoreHungPID(qint32 pid);

    /// One check, as the timer runs it.
    void checkConditions();

    /// Processes that were alerted as hung, forced or ignored.
    QSet<qint32> alertedHungPIDs() const { return m_alertedHungPIDs; }
    bool hasAlerted80ForCurrentCharge() const { return m_hasAlerted80ForCurrentCharge; }
    /// Tests shorten the relief time-out.
    void setReliefTimeout(std::chrono::milliseconds timeout) { m_reliefTimeout = timeout; }

signals:
    /// The checks of one process sample are done.
    void processListChecked();
    /// The hung-application probe of one tick is done.
    void applicationsProbed();
    /// An automatic relief finished (successfully, failed or timed out).
    void reliefFinished();

private:
    using TimePoint = MonitorClock::TimePoint;

    void checkThermal();
    void checkDiskSpace();
    void checkBattery();
    void checkMemoryPressure();
    void checkHighRAMProcess(const std::vector<ProcessInfoEntry>& list);
    void checkHighCPUProcess(const std::vector<ProcessInfoEntry>& list);
    void checkUnresponsiveApps(const std::vector<ProcessInfoEntry>& list);
    /// Asks the running applications whether they answer; started once the process sample
    /// is in, so their listing can take the process table's listing that sample just made.
    void probeApplications();
    void postHungAppAlert(qint32 pid, const QString& name, const std::optional<Identity>& identity);
    void configureSound(NotificationContent& content, bool isCritical) const;
    NotificationSound quietSound() const;

    /// True when the last date is within `spacing` of now; otherwise stamps now.
    bool coolingDown(std::optional<TimePoint>& last, std::chrono::seconds spacing);
    void post(NotificationContent content);
    void rememberIdentity(qint32 pid, const std::optional<Identity>& identity);
    void finishRelief(quint64 generation, const std::optional<MemoryOptimizationResult>& result,
                      std::uint64_t availableBefore);

    AlertsEnvironment& m_environment;
    NotificationCenter& m_center;
    Settings& m_settings;
    MonitorClock& m_clock;

    QTimer* m_timer = nullptr;
    std::optional<TimePoint> m_lastThermalAlertDate;
    std::optional<TimePoint> m_lastHighRAMAlertDate;
    std::optional<QString> m_lastHighRAMProcessName;
    std::optional<TimePoint> m_lastHighCPUAlertDate;
    std::optional<QString> m_lastHighCPUProcessName;
    std::optional<TimePoint> m_lastDiskSpaceAlertDate;
    bool m_hasAlerted80ForCurrentCharge = false;
    std::optional<TimePoint> m_lastLowBatteryAlertDate;
    std::optional<TimePoint> m_lastMemoryPressureReliefDate;
    QSet<qint32> m_alertedHungPIDs;
    bool m_isSuspended = false;

    // The process each alerted id named when it was alerted, so a later answer signals
    // only that process and the id is forgotten only once that process has ended.
    QHash<qint32, Identity> m_hungIdentities;
    std::chrono::milliseconds m_reliefTimeout = reliefTimeout;
    quint64 m_reliefGeneration = 0;
};

} // namespace zelvix
