#pragma once

#include "SystemSleepNotifier.h"

#include <QDBusConnection>

namespace zelvix::platform {

/// Sleep and wake from systemd-logind's PrepareForSleep(b) signal. While running it holds
/// one "delay" inhibitor lock for "sleep", so logind waits (up to its InhibitDelayMaxSec)
/// until `willSleep` has been handled; the lock is released right after the handlers
/// return and taken again after wake. Without the lock (refused, no descriptor passing)
/// the signals still arrive, only without the wait. A notifier made with `DelayLock::none`
/// never asks for one.
class LogindSleepNotifier final : public SystemSleepNotifier
{
    Q_OBJECT

public:
    enum class DelayLock { take, none };

    /// `connection` is normally the system bus; tests pass a private bus.
    explicit LogindSleepNotifier(QDBusConnection connection, DelayLock delayLock = DelayLock::take,
                                 QObject* parent = nullptr);
    ~LogindSleepNotifier() override;

    bool start() override;

    /// Whether a delay lock is held now.
    bool holdsDelayLock() const { return m_lock >= 0; }

signals:
    /// A delay lock was taken or released (for tests and diagnostics).
    void delayLockChanged();

private slots:
    void onPrepareForSleep(bool start);

private:
    void takeDelayLock();
    void releaseDelayLock();

    QDBusConnection m_connection;
    DelayLock m_delayLock;
    bool m_started = false;
    int m_lock = -1;
    // Bumped on every release, so a lock granted after it is no longer wanted is dropped.
    quint64 m_lockGeneration = 0;
};

} // namespace zelvix::platform
