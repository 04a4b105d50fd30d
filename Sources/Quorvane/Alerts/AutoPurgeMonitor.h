#pragma once

#include "monitoring/MemoryOptimizationResult.h"
#include "monitoring/MemoryStats.h"
#include "monitoring/MonitorClock.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace zelvix {

class NotificationCenter;
class Settings;

/// Frees memory without being asked: every 60 s, while automatic purge or automatic
/// pressure relief is on, it compares the free share of memory with the user's
/// threshold and looks at the memory pressure, runs the memory optimizer when either
/// calls for it and reports the result in a notification, but only when memory was really
/// freed (without the helper daemon: when available memory rose). Follows both settings as
/// they change; suspended for system sleep. Main thread; the purge runs on a worker.
class AutoPurgeMonitor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The automatic purge monitor is made once by the start-up sequence.")
    /// End of the last purge that succeeded; invalid before the first.
    Q_PROPERTY(QDateTime lastPurgeDate READ lastPurgeDateValue NOTIFY lastPurgeDateChanged)
    Q_PROPERTY(bool isPurging READ isPurging NOTIFY isPurgingChanged)

public:
    using MemorySampler = std::function<std::optional<MemoryStats>()>;
    using Optimizer = std::function<QFuture<MemoryOptimizationResult>()>;

    static constexpr std::chrono::seconds pollInterval{60};
    static constexpr std::chrono::seconds cooldown{90};
    /// A purge still running after this counts as failed, so a hung helper daemon
    /// cannot disable purging for the rest of the session.
    static constexpr std::chrono::seconds purgeTimeout{120};

    /// The process-wide monitor, over this machine; created by the start-up sequence.
    static AutoPurgeMonitor& shared();

    /// Arms itself at once from the settings and follows them. Everything injected must
    /// outlive the monitor.
    AutoPurgeMonitor(Settings& settings, NotificationCenter& center, MemorySampler memory,
                     Optimizer optimizer, MonitorClock& clock, QObject* parent = nullptr);

    std::optional<QDateTime> lastPurgeDate() const { return m_lastPurgeDate; }
    QDateTime lastPurgeDateValue() const { return m_lastPurgeDate.value_or(QDateTime()); }
    bool isPurging() const { return m_isPurging; }
    bool isTimerActive() const { return m_timer != nullptr; }

    /// Drops the timer; then, when enabled and not suspended, starts a new 60 s one.
    void updateTimerState(bool enabled);
    /// Before sleep: drops the timer until the flag is cleared and the timer re-armed.
    void suspend();
    bool isSuspended() const { return m_isSuspended; }
    void setSuspended(bool suspended) { m_isSuspended = suspended; }

    /// One check, as the timer runs it.
    void checkAndPurgeIfNeeded();

    void notifyPurgeCompleted(std::uint64_t beforeBytes, std::optional<std::uint64_t> afterBytes,
                              bool triggeredByPressure);
    void notifyPurgeFailed(const QString& errorDescription);

    /// Tests shorten the purge time-out.
    void setPurgeTimeout(std::chrono::milliseconds timeout) { m_purgeTimeout = timeout; }

signals:
    void lastPurgeDateChanged();
    void isPurgingChanged();
    /// A purge ended: succeeded, failed or timed out.
    void purgeFinished();

private:
    void purge(std::uint64_t beforeBytes, bool triggeredByPressure);
    void finishPurge(quint64 generation, std::uint64_t beforeBytes, bool triggeredByPressure,
                     const std::optional<MemoryOptimizationResult>& result, const QString& error);
    void setPurging(bool purging);

    Settings& m_settings;
    NotificationCenter& m_center;
    MemorySampler m_memory;
    Optimizer m_optimizer;
    MonitorClock& m_clock;

    std::optional<QDateTime> m_lastPurgeDate;
    std::optional<MonitorClock::TimePoint> m_lastPurgeTime;
    bool m_isPurging = false;
    QTimer* m_timer = nullptr;
    bool m_isSuspended = false;
    std::chrono::milliseconds m_purgeTimeout = purgeTimeout;
    quint64 m_purgeGeneration = 0;
    bool m_toldHelperMissing = false;
};

} // namespace zelvix
