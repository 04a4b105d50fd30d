/*
 * Polls the host on a timer and turns bad readings into notifications. Each round tests heat,
 * disk, battery and memory pressure on the calling thread, then samples processes on a worker;
 * back on this object's thread the sample is checked for heavy and hung processes, and only then
 * are applications probed. Repeats are held back by one timestamp per kind of alert, and by a set
 * of process ids for hung applications. Start times remembered with those ids keep a later force
 * quit from hitting another process that got the same pid.
 */
#include "AlertsMonitor.h"

#include "applife/AppDelegate.h"
#include "texts/ByteSizes.h"
#include "HostAlertsEnvironment.h"
#include "alerts/NotificationCenter.h"
#include "ParallelEach.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "WorkThreadPool.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

#include <csignal>
#include <memory>

namespace zelvix {
namespace {

// Together with the pid this gives a hung alert a predictable identifier, so that the quit and
// ignore handlers can withdraw it.
const QString kHungPrefix = QStringLiteral("hung-");

// Returns a pointer into the list, valid only while the list lives, or null when it is empty.
// Values 5, 9, 9 give the second entry.
const ProcessInfoEntry* topBy(const std::vector<ProcessInfoEntry>& list, double ProcessInfoEntry::*field)
{
    const ProcessInfoEntry* top = nullptr;
    for (const auto& entry : list)
        if (!top || entry.*field > top->*field) // the earliest of equals stays
            top = &entry;
    return top;
}

} // namespace

AlertsMonitor& AlertsMonitor::shared()
{
    // Created on first use as a child of the application object, which deletes it; the application
    // must therefore exist before the first call.
    static auto* monitor =
        new AlertsMonitor(HostAlertsEnvironment::shared(), NotificationCenter::current(), Settings::shared(),
                          MonitorClock::system(), QCoreApplication::instance());
    return *monitor;
}

AlertsMonitor::AlertsMonitor(AlertsEnvironment& environment, NotificationCenter& center, Settings& settings,
                             MonitorClock& clock, QObject* parent)
    : QObject(parent), m_environment(environment), m_center(center), m_settings(settings), m_clock(clock)
{
}

void AlertsMonitor::start()
{
    // Starting twice keeps the one timer, and a suspended monitor stays off. The first check comes
    // one interval after the start, not at once.
    if (m_timer || m_isSuspended)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(pollInterval);
    connect(m_timer, &QTimer::timeout, this, &AlertsMonitor::checkConditions);
    m_timer->start();
}

void AlertsMonitor::suspend()
{
    // The flag outlives the timer, so a later start() does nothing. Work already handed to a
    // worker still finishes and reports.
    m_isSuspended = true;
    delete m_timer;
    m_timer = nullptr;
}

void AlertsMonitor::checkConditions()
{
    // With alerts off the whole round is skipped, including the memory relief and the throttling,
    // not just the notifications.
    if (!m_settings.alertsEnabled())
        return;
    checkThermal();
    checkDiskSpace();
    checkBattery();
    checkMemoryPressure();

    AlertsEnvironment* environment = &m_environment;
    auto* sample = new QFutureWatcher<std::vector<ProcessInfoEntry>>(this);
    // Connected before the future is set, so that a sample finishing at once is not missed. The
    // watcher is deleted later because it is still emitting the signal handled here.
    connect(sample, &QFutureWatcherBase::finished, this, [this, sample] {
        sample->deleteLater();
        const auto list = sample->result();
        checkHighRAMProcess(list);
        checkHighCPUProcess(list);
        checkUnresponsiveApps(list);
        emit processListChecked();
        // Chained here rather than started beside the sample, so the probe can use the fresh
        // process listing.
        probeApplications();
    });
    // Nobody waits for these samples, and they come round every minute and a half while the
    // application sits in the tray: read on their worker alone, they cost the least processor
    // time (no helpers woken, and none started anew once the pool has let its idle ones go).
    sample->setFuture(QtConcurrent::run(&platform::workThreadPool(), [environment] {
        const platform::ParallelEach::CallingThreadOnly frugal;
        return environment->topProcessesByMemory(10);
    }));
}

void AlertsMonitor::probeApplications()
{
    AlertsEnvironment* environment = &m_environment;
    auto* probe = new QFutureWatcher<std::vector<AlertsEnvironment::UnresponsiveApplication>>(this);
    connect(probe, &QFutureWatcherBase::finished, this, [this, probe] {
        probe->deleteLater();
        // The pause is tested after the probe, on the results alone. An application the sample
        // already reported is dropped by the id set in postHungAppAlert.
        for (const auto& application : probe->result()) {
            // A stopped process cannot answer; it is paused, not hung.
            if (m_environment.isPaused(application.pid))
                continue;
            postHungAppAlert(application.pid, application.name,
                             m_environment.processIdentity(application.pid));
        }
        emit applicationsProbed();
    });
    // Run side by side with the sample, the listing would read every process's file a second
    // time; after it, the table's listing is moments old and is taken over.
    probe->setFuture(QtConcurrent::run(&platform::workThreadPool(), [environment] {
        const platform::ParallelEach::CallingThreadOnly frugal;
        return environment->unresponsiveApplications(std::chrono::milliseconds(1000));
    }));
}

// Answers whether to hold back, and stamps the time when it does not. Call it as the last test
// before acting, since a pass uses up the slot even if nothing is posted. With a spacing of 60
// seconds and a pass at 100, a call at 150 is held back without moving the stamp, and one at 160
// passes.
bool AlertsMonitor::coolingDown(std::optional<TimePoint>& last, std::chrono::seconds spacing)
{
    const TimePoint now = m_clock.now();
    if (last && now - *last < spacing)
        return true;
    last = now;
    return false;
}

NotificationSound AlertsMonitor::quietSound() const
{
    return m_settings.quietModeEnabled() ? NotificationSound::none : NotificationSound::defaultSound;
}

void AlertsMonitor::configureSound(NotificationContent& content, bool isCritical) const
{
    // A critical alert sounds even in quiet mode.
    content.sound = isCritical ? NotificationSound::defaultSound : quietSound();
}

void AlertsMonitor::post(NotificationContent content)
{
    // A fresh identifier each time, so alerts posted here do not replace one another.
    m_center.add({NotificationRequest::makeIdentifier(), std::move(content)});
}

void AlertsMonitor::checkThermal()
{
    using platform::ThermalState;
    const ThermalState state = m_environment.thermalState();
    if (state == ThermalState::nominal || state == ThermalState::fair)
        return;
    // The pause is tested before the cooldown, so an alert suppressed by it does not use up the
    // slot.
    const bool critical = state == ThermalState::critical;
    // A critical state is reported even while alerts are paused.
    if (!critical && m_settings.pauseAlerts())
        return;
    if (coolingDown(m_lastThermalAlertDate, cooldown))
        return;
    NotificationContent content;
    content.title = t("alertOverheatingTitle"_key);
    content.body =
        t(critical ? "alertOverheatingCritical"_key : "alertOverheatingSerious"_key);
    configureSound(content, critical);
    post(std::move(content));
}

void AlertsMonitor::checkDiskSpace()
{
    if (!m_settings.diskSpaceAlertEnabled())
        return;
    const auto disk = m_environment.disk(QStringLiteral("/"));
    // An unreadable or zero-sized disk gives no verdict and leaves the timestamp alone; it also
    // keeps the division below from a zero total.
    if (!disk || disk->totalBytes < 1)
        return;
    // With 8 GB free of 100 the fraction is 0.08, which is below a threshold of 10 percent and is
    // reported as 8. The conversion cuts decimals, so 8.9 percent also reads as 8.
    const double freeFraction = double(disk->availableBytes) / double(disk->totalBytes);
    if (!(freeFraction < m_settings.diskSpaceAlertThresholdPercent() / 100.0)) {
        m_lastDiskSpaceAlertDate.reset(); // the next crossing alerts at once
        return;
    }
    if (coolingDown(m_lastDiskSpaceAlertDate, diskCooldown))
        return;
    NotificationContent content;
    content.title = t("alertLowDiskTitle"_key);
    content.body = t("alertLowDiskBody"_key,
                     ByteSizes::text(disk->availableBytes, platform::ByteCountStyle::file),
                     std::int64_t(freeFraction * 100.0));
    content.sound = NotificationSound::defaultSound;
    post(std::move(content));
}

void AlertsMonitor::checkBattery()
{
    const auto battery = m_environment.battery();
    if (!battery)
        return;
    const auto health = m_environment.batteryHealth();
    // A battery can be on mains without charging, for example when full, so either sign counts as
    // being on power.
    const bool onPower = battery->isCharging || (health && health->isOnAC);
    const int charge = battery->percentage;

    // One alert per charge: it fires at 80 or above, and the flag is lowered again by unplugging
    // or by falling to 74. Between 75 and 79 the flag keeps its value, so a charge hovering around
    // 80 does not alert again and again.
    if (m_settings.battery80LimitAlertEnabled()) {
        if (!onPower) {
            m_hasAlerted80ForCurrentCharge = false;
        } else if (charge >= 80) {
            // While paused the flag stays down, so the alert comes once the pause ends.
            if (!m_hasAlerted80ForCurrentCharge && !m_settings.pauseAlerts()) {
                m_hasAlerted80ForCurrentCharge = true;
                NotificationContent content;
                content.title = t("alertBattery80Title"_key);
                content.body = t("alertBattery80Body"_key);
                content.sound = quietSound();
                post(std::move(content));
            }
        } else if (charge <= 74) {
            m_hasAlerted80ForCurrentCharge = false;
        }
    }

    if (m_settings.lowBatteryAlertEnabled()) {
        // The setting is cut to a whole number to compare with the charge. With a threshold of 20,
        // the alert comes at 20 or below and repeats only after the cooldown; 21 to 25 keeps the
        // timestamp, while 26 or being on power clears it, so the next drop alerts at once.
        const int threshold = int(m_settings.lowBatteryAlertThresholdPercent());
        if (onPower) {
            m_lastLowBatteryAlertDate.reset();
        } else if (charge <= threshold) {
            if (!coolingDown(m_lastLowBatteryAlertDate, batteryCooldown)) {
                NotificationContent content;
                content.title = t("alertLowBatteryTitle"_key);
                content.body = t("alertLowBatteryBody"_key, charge);
                content.sound = NotificationSound::defaultSound;
                post(std::move(content));
            }
        } else if (charge > threshold + 5) {
            m_lastLowBatteryAlertDate.reset();
        }
    }
}

void AlertsMonitor::checkMemoryPressure()
{
    if (!m_settings.autoMemoryPressureRelief())
        return;
    const auto memory = m_environment.memory();
    if (!memory)
        return;
    // Other levels return before the cooldown is touched, so it is spent only on a real attempt.
    if (memory->pressureLevel != MemoryPressureLevel::warning &&
        memory->pressureLevel != MemoryPressureLevel::critical)
        return;
    // Stamped before the relief runs, so a failing relief still waits out the cooldown.
    if (coolingDown(m_lastMemoryPressureReliefDate, cooldown))
        return;

    // Identifies this attempt, because its result and its deadline may both arrive and only the
    // first may count.
    const quint64 generation = ++m_reliefGeneration;
    const std::uint64_t availableBefore = memory->availableBytes;
    auto* watcher = new QFutureWatcher<MemoryOptimizationResult>(this);
    // A child of the watcher, so it is deleted along with it once the result has come in.
    auto* deadline = new QTimer(watcher);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this,
            [this, generation] { finishRelief(generation, std::nullopt, 0); });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, availableBefore] {
        watcher->deleteLater();
        std::optional<MemoryOptimizationResult> result;
        try {
            // Rethrows an exception raised by the relief; the empty result left behind then counts
            // as nothing freed.
            result = watcher->result();
        } catch (...) {
            // A failed relief ends silently.
        }
        finishRelief(generation, result, availableBefore);
    });
    watcher->setFuture(m_environment.optimizeMemory());
    // The deadline only stops the waiting; the relief itself is not cancelled.
    deadline->start(m_reliefTimeout);
}

void AlertsMonitor::finishRelief(quint64 generation, const std::optional<MemoryOptimizationResult>& result,
                                 std::uint64_t availableBefore)
{
    if (generation != m_reliefGeneration)
        return; // timed out already, or a later relief took over
    // Retires the attempt. If attempt 1 times out, the counter moves to 2, and its late result,
    // still carrying 1, is turned away above.
    ++m_reliefGeneration;
    // Without the helper daemon only a measured rise of available memory was freed by us.
    const std::int64_t freed = result ? result->provenFreedBytes(availableBefore) : 0;
    if (freed <= reliefReportBytes || m_settings.pauseAlerts()) {
        // The signal is sent on this path too, so a listener hears of the end even when there is
        // nothing to report.
        emit reliefFinished();
        return;
    }
    NotificationContent content;
    content.title = t("alertMemoryPressureReliefTitle"_key);
    content.body = t("alertMemoryPressureReliefBody"_key,
                     ByteSizes::text(freed, platform::ByteCountStyle::memory));
    content.sound = quietSound();
    // The center may call back after the monitor has been destroyed; the guarded pointer is null
    // by then.
    QPointer<AlertsMonitor> self(this);
    m_center.add({NotificationRequest::makeIdentifier(), std::move(content)},
                 [self](const std::optional<QString>&) {
                     if (self)
                         emit self->reliefFinished();
                 });
}

void AlertsMonitor::checkHighRAMProcess(const std::vector<ProcessInfoEntry>& list)
{
    if (m_settings.pauseAlerts())
        return;
    const ProcessInfoEntry* top = topBy(list, &ProcessInfoEntry::memoryPercent);
    // Falling below the threshold forgets the name, so the same process alerts at once when it
    // climbs back, even within the cooldown.
    if (!top || top->memoryPercent < m_settings.highRAMAlertThresholdPercent()) {
        m_lastHighRAMProcessName.reset();
        return;
    }
    // A forgotten name differs from any other, so this branch also covers the first alert. If A
    // leads, then B, then A again, each change alerts, while A staying on top waits out the
    // cooldown.
    if (m_lastHighRAMProcessName != top->name) {
        m_lastHighRAMAlertDate.reset(); // another process may alert at once
        m_lastHighRAMProcessName = top->name;
    }
    if (coolingDown(m_lastHighRAMAlertDate, cooldown))
        return;
    NotificationContent content;
    content.title = t("alertHighRAMTitle"_key);
    content.body = t("alertHighRAMBody"_key, top->name, top->memoryPercent);
    content.sound = quietSound();
    post(std::move(content));
}

void AlertsMonitor::checkHighCPUProcess(const std::vector<ProcessInfoEntry>& list)
{
    if (m_settings.pauseAlerts())
        return;
    // The sample was requested by memory use, so this is the busiest process among those entries,
    // not necessarily of the whole system.
    const ProcessInfoEntry* top = topBy(list, &ProcessInfoEntry::cpuPercent);
    if (!top || top->cpuPercent < highCPUAlertThresholdPercent) {
        m_lastHighCPUProcessName.reset();
        return;
    }
    // The name and timestamp follow the same rules as in the RAM check but are kept apart, so one
    // kind of alert does not delay the other.
    if (m_lastHighCPUProcessName != top->name) {
        m_lastHighCPUAlertDate.reset();
        m_lastHighCPUProcessName = top->name;
    }
    if (coolingDown(m_lastHighCPUAlertDate, cooldown))
        return;

    bool throttled = false;
    // Stopping a process is intrusive, so each of these tests must pass first; when one fails, the
    // user still gets the plain high-CPU alert.
    if (m_settings.autoThrottleBackgroundApps() && !m_environment.isActiveForegroundApplication(top->id) &&
        top->canTerminate() &&
        !m_environment.isProtectedDeveloperProcess(top->name, m_settings.protectedProcessNames()) &&
        !m_environment.isTerminalChild(top->parentPid)) {
        // A sampled start time of 0 counts as unknown and skips the comparison; the identity read
        // here is still handed on with the signal.
        const auto identity = m_environment.processIdentity(top->id);
        // Only the process that was sampled: a pid taken over since is left alone.
        if (identity && (top->startTime == 0 || identity->startTime == top->startTime) &&
            m_environment.sendSignal(top->id, *identity, SIGSTOP)) {
            throttled = true;
            // The cached listing may still show the process as running.
            m_environment.invalidateProcessCache();
        }
    }
    // Worded by what happened: a signal that could not be sent leaves the ordinary alert, not a
    // claim of throttling.
    NotificationContent content;
    content.title = t(throttled ? "alertAutoThrottleTitle"_key : "alertHighCPUTitle"_key);
    content.body = t(throttled ? "alertAutoThrottleBody"_key : "alertHighCPUBody"_key,
                     top->name, top->cpuPercent);
    content.sound = quietSound();
    post(std::move(content));
}

void AlertsMonitor::checkUnresponsiveApps(const std::vector<ProcessInfoEntry>& list)
{
    QSet<qint32> listed;
    for (const auto& entry : list) {
        listed.insert(entry.id);
        // A paused process cannot answer; it is not hung.
        if ((entry.isUnresponsive || entry.isZombie) && entry.canTerminate() && !entry.isPaused) {
            // If the start times differ, the pid has changed hands since the sample. The alert is
            // still posted, but without an identity, so its force quit has nothing to signal.
            auto identity = m_environment.processIdentity(entry.id);
            if (identity && entry.startTime != 0 && identity->startTime != entry.startTime)
                identity.reset();
            postHungAppAlert(entry.id, entry.name, identity);
        }
    }
    // An id is forgotten only when its process has ended, so "Ignore" holds for as long
    // as the process lives, whether or not it is among the sampled ones.
    for (auto it = m_alertedHungPIDs.begin(); it != m_alertedHungPIDs.end();) {
        const qint32 pid = *it;
        // A sampled id is kept without another lookup. For the others the start time decides:
        // known as 500 and now 900 means a new process, so the id is dropped and may alert again.
        // Without a remembered identity, a living process is enough to keep it.
        bool keep = listed.contains(pid);
        if (!keep) {
            const auto current = m_environment.processIdentity(pid);
            const auto known = m_hungIdentities.constFind(pid);
            keep =
                current && (known == m_hungIdentities.constEnd() || known->startTime == current->startTime);
        }
        if (keep) {
            ++it;
        } else {
            m_hungIdentities.remove(pid);
            // erase returns the next position; advancing the old iterator would be invalid after
            // the removal.
            it = m_alertedHungPIDs.erase(it);
        }
    }
}

// The first identity recorded for a pid wins, so a later call cannot quietly move the entry to
// another process.
void AlertsMonitor::rememberIdentity(qint32 pid, const std::optional<Identity>& identity)
{
    if (identity && !m_hungIdentities.contains(pid))
        m_hungIdentities.insert(pid, *identity);
}

void AlertsMonitor::postHungAppAlert(qint32 pid, const QString& name, const std::optional<Identity>& identity)
{
    // Both the sample and the probe can find the same application; whichever comes first posts the
    // alert.
    if (m_alertedHungPIDs.contains(pid))
        return;
    // Recorded before the pause test: an id found while paused is not alerted later.
    m_alertedHungPIDs.insert(pid);
    rememberIdentity(pid, identity);
    if (m_settings.pauseAlerts())
        return;
    NotificationContent content;
    content.title = t("hungAppsCleanHeader"_key);
    content.body = t("alertHungAppBody"_key, name);
    content.categoryIdentifier = QString::fromLatin1(AppDelegate::hungAppCategory);
    // Carried along so that a response to the notification can tell which process was meant.
    content.userInfo = {pid, name};
    content.sound = quietSound();
    m_center.add({kHungPrefix + QString::number(pid), std::move(content)});
}

void AlertsMonitor::forceQuitHungPID(qint32 pid)
{
    // Marked as alerted so that a process which survives or is slow to die is not announced again.
    m_alertedHungPIDs.insert(pid);
    // Only the process the notification was about: without its identity, or when the
    // pid now names another process, nothing is signalled.
    const auto known = m_hungIdentities.constFind(pid);
    // Pids of 0 and below address process groups and 1 is the init process, so none of them may
    // reach the signal call.
    if (pid > 1 && known != m_hungIdentities.constEnd())
        m_environment.sendSignal(pid, *known, SIGKILL);
    // The notification is withdrawn whether or not a signal was sent.
    m_center.removeDeliveredNotifications({kHungPrefix + QString::number(pid)});
    m_environment.invalidateProcessCache();
}

void AlertsMonitor::ignoreHungPID(qint32 pid)
{
    m_alertedHungPIDs.insert(pid);
    // Has an effect only when no identity was stored with the alert. It lets the clean-up in
    // checkUnresponsiveApps tell this process from a later one with the same pid.
    rememberIdentity(pid, m_environment.processIdentity(pid));
    m_center.removeDeliveredNotifications({kHungPrefix + QString::number(pid)});
}

} // namespace zelvix
