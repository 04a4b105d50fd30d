#pragma once

#include "SystemSleepNotifier.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace zelvix {

class AlertsMonitor;
class AutoPurgeMonitor;
class MenuBarStatsMonitor;
class Settings;

/// Pauses the automatic purge, the alerts and the status-text monitors before the
/// machine sleeps and brings them back after it wakes, in that order. Started once by
/// the start-up sequence; there is no stop. Main thread.
class SleepWakeCoordinator : public QObject
{
    Q_OBJECT

public:
    /// What the coordinator does to the three monitors; tests record it.
    class Participants
    {
    public:
        virtual ~Participants() = default;
        virtual void suspendAutoPurge() = 0;
        virtual void suspendAlerts() = 0;
        /// Keeps the status text as it is and remembers whether it was running.
        virtual void suspendStatusText() = 0;
        /// Clears the suspension, then re-arms the timer only when `enabled`.
        virtual void resumeAutoPurge(bool enabled) = 0;
        /// Clears the suspension, then starts.
        virtual void resumeAlerts() = 0;
        /// Clears the suspension; starts again only if it ran before sleep.
        virtual void resumeStatusText() = 0;
    };

    /// The application's three monitors.
    class MonitorParticipants final : public Participants
    {
    public:
        MonitorParticipants(AutoPurgeMonitor& autoPurge, AlertsMonitor& alerts,
                            MenuBarStatsMonitor& statusText);
        void suspendAutoPurge() override;
        void suspendAlerts() override;
        void suspendStatusText() override;
        void resumeAutoPurge(bool enabled) override;
        void resumeAlerts() override;
        void resumeStatusText() override;

    private:
        AutoPurgeMonitor& m_autoPurge;
        AlertsMonitor& m_alerts;
        MenuBarStatsMonitor& m_statusText;
    };

    /// The process-wide coordinator, on logind and the shared monitors.
    static SleepWakeCoordinator& shared();

    SleepWakeCoordinator(std::unique_ptr<platform::SystemSleepNotifier> notifier,
                         std::unique_ptr<Participants> participants, Settings& settings,
                         QObject* parent = nullptr);

    /// Registers the sleep and wake observers; a second call registers nothing.
    void start();
    /// The observers registered: none before `start()`, then the sleep and the wake one.
    int observerCount() const { return int(m_observers.size()); }

private:
    void willSleep();
    void resume();

    std::unique_ptr<platform::SystemSleepNotifier> m_notifier;
    std::unique_ptr<Participants> m_participants;
    Settings& m_settings;
    std::vector<QMetaObject::Connection> m_observers;
};

} // namespace zelvix
