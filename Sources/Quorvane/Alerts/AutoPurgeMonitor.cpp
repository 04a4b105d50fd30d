/*
 * Runs the memory optimizer when a periodic check finds too little free memory or raised memory
 * pressure, and turns the outcome into a notification. The two settings switches drive the timer,
 * each tick samples memory and may start a purge, and the purge ends through one finishing step
 * reached from the result, an exception or the deadline. A generation number ties each ending to
 * its purge, so the second of two endings has no effect. The purging flag and the time of the last
 * success hold back further ticks. After a suspension the flag has to be cleared before the timer
 * is armed again.
 */
#include "AutoPurgeMonitor.h"

#include "texts/ByteSizes.h"
#include "ErrorDescription.h"
#include "monitoring/MemoryOptimizer.h"
#include "alerts/NotificationCenter.h"
#include "preferences/Settings.h"
#include "monitoring/SystemStats.h"
#include "texts/Text.h"
#include "UserFacingError.h"

#include <QCoreApplication>
#include <QException>
#include <QFutureWatcher>

#include <exception>

namespace zelvix {
namespace {

QString memoryText(std::uint64_t bytes)
{
    return ByteSizes::text(std::int64_t(bytes), platform::ByteCountStyle::memory);
}

} // namespace

AutoPurgeMonitor& AutoPurgeMonitor::shared()
{
    // The application object owns the monitor and deletes it as a child, so the first call has to
    // come after that object exists.
    static auto* monitor = new AutoPurgeMonitor(
        Settings::shared(), NotificationCenter::current(), [] { return SystemStats::memory(); },
        [] { return MemoryOptimizer::optimizeMemory(); }, MonitorClock::system(),
        QCoreApplication::instance());
    return *monitor;
}

AutoPurgeMonitor::AutoPurgeMonitor(Settings& settings, NotificationCenter& center, MemorySampler memory,
                                   Optimizer optimizer, MonitorClock& clock, QObject* parent)
    : QObject(parent), m_settings(settings), m_center(center), m_memory(std::move(memory)),
      m_optimizer(std::move(optimizer)), m_clock(clock)
{
    // One timer serves both features, so it stays armed until both switches are off.
    const auto follow = [this] {
        updateTimerState(m_settings.autoPurgeEnabled() || m_settings.autoMemoryPressureRelief());
    };
    connect(&m_settings, &Settings::autoPurgeEnabledChanged, this, follow);
    connect(&m_settings, &Settings::autoMemoryPressureReliefChanged, this, follow);
    follow();
}

void AutoPurgeMonitor::updateTimerState(bool enabled)
{
    // Each call starts a full interval again: flipping a switch 50 s into a wait puts the next
    // check 60 s away, not 10 s.
    delete m_timer;
    m_timer = nullptr;
    if (!enabled || m_isSuspended)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(pollInterval);
    connect(m_timer, &QTimer::timeout, this, &AutoPurgeMonitor::checkAndPurgeIfNeeded);
    m_timer->start();
}

void AutoPurgeMonitor::suspend()
{
    // The flag is what stops a settings change during suspension from arming the timer again
    // through updateTimerState(). A purge already running is left to finish.
    m_isSuspended = true;
    delete m_timer;
    m_timer = nullptr;
}

void AutoPurgeMonitor::checkAndPurgeIfNeeded()
{
    const bool purgeOn = m_settings.autoPurgeEnabled();
    const bool reliefOn = m_settings.autoMemoryPressureRelief();
    if (!purgeOn && !reliefOn)
        return;
    // A purge may last up to its 120 s time-out, longer than the 60 s between ticks, so a tick can
    // arrive while one is still running.
    if (m_isPurging)
        return;
    // Counted from the end of the last successful purge. If that was 5 s after a tick, the next
    // tick sees 55 s and is skipped, and the one after sees 115 s and may purge.
    if (m_lastPurgeTime && m_clock.now() - *m_lastPurgeTime < cooldown)
        return;
    const auto memory = m_memory();
    if (!memory)
        return;

    bool below = false;
    if (purgeOn) {
        // With 2 GiB available of 16 GiB this gives 12.5, which is below a threshold of 15 but not
        // below one of 12.5. A total of zero counts as 0 % free, which also avoids a division by
        // zero.
        const double freePercent = memory->totalBytes == 0
                                       ? 0.0
                                       : double(memory->availableBytes) / double(memory->totalBytes) * 100.0;
        below = freePercent < m_settings.autoPurgeThresholdPercent();
    }
    const bool pressure = reliefOn && (memory->pressureLevel == MemoryPressureLevel::warning ||
                                       memory->pressureLevel == MemoryPressureLevel::critical);
    // Pressure is tested first, so when both conditions hold the notification uses the pressure
    // wording.
    if (pressure)
        purge(memory->availableBytes, true);
    else if (below)
        purge(memory->availableBytes, false);
}

void AutoPurgeMonitor::purge(std::uint64_t beforeBytes, bool triggeredByPressure)
{
    setPurging(true);
    // Both endings below capture this number, and finishPurge() accepts an ending only while it is
    // still the current one.
    const quint64 generation = ++m_purgeGeneration;
    auto* watcher = new QFutureWatcher<MemoryOptimizationResult>(this);
    // As a child of the watcher, the deadline is destroyed with it once the result is in.
    auto* deadline = new QTimer(watcher);
    deadline->setSingleShot(true);
    // Running out of time does not cancel the worker. The watcher stays until the future finishes,
    // then deletes itself, and that late result is dropped as stale.
    connect(deadline, &QTimer::timeout, this, [this, generation, beforeBytes, triggeredByPressure] {
        finishPurge(generation, beforeBytes, triggeredByPressure, std::nullopt,
                    t("errorHelperConnectionFailed"_key));
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [=, this] {
        watcher->deleteLater();
        try {
            // result() rethrows an exception stored by the worker, which the catch below turns
            // into a failure text.
            finishPurge(generation, beforeBytes, triggeredByPressure, watcher->result(), {});
        } catch (...) {
            finishPurge(generation, beforeBytes, triggeredByPressure, std::nullopt,
                        platform::describeError(std::current_exception(), t("errorHelperConnectionFailed"_key)));
        }
    });
    // The future is set after the connections are made, so the signal of one that finishes at once
    // is not missed.
    watcher->setFuture(m_optimizer());
    deadline->start(m_purgeTimeout);
}

void AutoPurgeMonitor::finishPurge(quint64 generation, std::uint64_t beforeBytes, bool triggeredByPressure,
                                   const std::optional<MemoryOptimizationResult>& result,
                                   const QString& error)
{
    if (generation != m_purgeGeneration)
        return; // already ended by its time-out
    // Retires this purge: if the time-out ends purge 5, the counter becomes 6, and the result that
    // still carries 5 returns above.
    ++m_purgeGeneration;
    if (result) {
        // Two records of the same moment: the monitor's clock serves the cooldown, the UTC date is
        // the one shown to QML.
        m_lastPurgeTime = m_clock.now();
        m_lastPurgeDate = QDateTime::currentDateTimeUtc();
        emit lastPurgeDateChanged();
        // Logged once per monitor, as the same message would otherwise come back with each later
        // purge.
        if (!result->purgedByHelper && !m_toldHelperMissing) {
            m_toldHelperMissing = true;
            qInfo("Automatic memory purge: the privileged helper is not installed or did not answer, so only "
                  "Zelvix's own heap is trimmed; a notification follows only when available memory rises.");
        }
        // Only what was really freed is reported; a purge that freed nothing says nothing.
        if (result->provenFreedBytes(beforeBytes) > 0)
            notifyPurgeCompleted(beforeBytes,
                                 std::uint64_t(std::max<std::int64_t>(result->availableBytesAfter, 0)),
                                 triggeredByPressure);
    } else {
        // No cooldown after a failure: the next tick may try again.
        notifyPurgeFailed(error);
    }
    // The flag drops before the signal, so a listener of purgeFinished() already sees isPurging as
    // false and may start a new check.
    setPurging(false);
    emit purgeFinished();
}

void AutoPurgeMonitor::notifyPurgeCompleted(std::uint64_t beforeBytes,
                                            std::optional<std::uint64_t> afterBytes, bool triggeredByPressure)
{
    NotificationContent content;
    if (triggeredByPressure) {
        content.title = t("alertAutoPressureReliefTitle"_key);
        content.body = t("alertAutoPressureReliefBody"_key);
        // The amount is appended to the translated sentence and left out when the value after the
        // purge is unknown.
        if (afterBytes)
            content.body += QStringLiteral(" (") + memoryText(*afterBytes) + QStringLiteral(" wolne)");
    } else {
        content.title = t("alertAutoPurgeTitle"_key);
        content.body =
            afterBytes ? t("alertAutoPurgeBody"_key, memoryText(beforeBytes), memoryText(*afterBytes))
                       : t("alertAutoPurgeBeforeOnly"_key, memoryText(beforeBytes));
    }
    content.sound = m_settings.quietModeEnabled() ? NotificationSound::none : NotificationSound::defaultSound;
    m_center.add({NotificationRequest::makeIdentifier(), std::move(content)});
}

void AutoPurgeMonitor::notifyPurgeFailed(const QString& errorDescription)
{
    NotificationContent content;
    content.title = t("alertAutoPurgeFailedTitle"_key);
    content.body = errorDescription;
    content.sound = NotificationSound::none;
    m_center.add({NotificationRequest::makeIdentifier(), std::move(content)});
}

void AutoPurgeMonitor::setPurging(bool purging)
{
    // Notifies on real changes only, so QML bindings are not evaluated again for nothing.
    if (m_isPurging == purging)
        return;
    m_isPurging = purging;
    emit isPurgingChanged();
}

} // namespace zelvix
