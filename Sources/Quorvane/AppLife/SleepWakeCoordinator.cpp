#include "SleepWakeCoordinator.h"

#include "AlertsMonitor.h"
#include "AutoPurgeMonitor.h"
#include "MenuBarStatsMonitor.h"
#include "preferences/Settings.h"

#include <QCoreApplication>

namespace zelvix {

SleepWakeCoordinator::MonitorParticipants::MonitorParticipants(AutoPurgeMonitor& autoPurge,
                                                               AlertsMonitor& alerts,
                                                               MenuBarStatsMonitor& statusText)
    : m_autoPurge(autoPurge), m_alerts(alerts), m_statusText(statusText)
{
}

void SleepWakeCoordinator::MonitorParticipants::suspendAutoPurge()
{
    m_autoPurge.suspend();
}

void SleepWakeCoordinator::MonitorParticipants::suspendAlerts()
{
    m_alerts.suspend();
}

void SleepWakeCoordinator::MonitorParticipants::suspendStatusText()
{
    m_statusText.suspend();
}

void SleepWakeCoordinator::MonitorParticipants::resumeAutoPurge(bool enabled)
{
    m_autoPurge.setSuspended(false);
    m_autoPurge.updateTimerState(enabled);
}

void SleepWakeCoordinator::MonitorParticipants::resumeAlerts()
{
    m_alerts.setSuspended(false);
    m_alerts.start();
}

void SleepWakeCoordinator::MonitorParticipants::resumeStatusText()
{
    m_statusText.resumeAfterWake();
}

SleepWakeCoordinator& SleepWakeCoordinator::shared()
{
    static auto* coordinator = new SleepWakeCoordinator(
        platform::SystemSleepNotifier::system(),
        std::make_unique<MonitorParticipants>(AutoPurgeMonitor::shared(), AlertsMonitor::shared(),
                                              MenuBarStatsMonitor::shared()),
        Settings::shared(), QCoreApplication::instance());
    return *coordinator;
}

SleepWakeCoordinator::SleepWakeCoordinator(std::unique_ptr<platform::SystemSleepNotifier> notifier,
                                           std::unique_ptr<Participants> participants, Settings& settings,
                                           QObject* parent)
    : QObject(parent), m_notifier(std::move(notifier)), m_participants(std::move(participants)),
      m_settings(settings)
{
}

void SleepWakeCoordinator::start()
{
    if (!m_observers.empty())
        return;
    // Handled as they arrive: the system waits for the sleep handler before it sleeps.
    m_observers.push_back(connect(m_notifier.get(), &platform::SystemSleepNotifier::willSleep, this,
                                  &SleepWakeCoordinator::willSleep));
    m_observers.push_back(connect(m_notifier.get(), &platform::SystemSleepNotifier::didWake, this,
                                  &SleepWakeCoordinator::resume));
    m_notifier->start();
}

void SleepWakeCoordinator::willSleep()
{
    m_participants->suspendAutoPurge();
    m_participants->suspendAlerts();
    m_participants->suspendStatusText();
}

void SleepWakeCoordinator::resume()
{
    // The relief setting is read only when automatic purge is off.
    const bool purgeEnabled = m_settings.autoPurgeEnabled() || m_settings.autoMemoryPressureRelief();
    m_participants->resumeAutoPurge(purgeEnabled);
    m_participants->resumeAlerts();
    m_participants->resumeStatusText();
}

} // namespace zelvix
