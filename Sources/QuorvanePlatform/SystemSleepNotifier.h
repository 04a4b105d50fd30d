#pragma once

#include <QObject>

#include <memory>

namespace zelvix::platform {

/// Tells the application that the machine is about to sleep and that it woke again.
/// `willSleep` is emitted while the system still waits for the application (as far as
/// the system allows), so that work stopped in its handlers stops before the sleep.
/// Signals arrive on the thread that created the notifier (the main thread).
class SystemSleepNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SystemSleepNotifier() override = default;

    /// Begins listening; false when the system's power service cannot be reached
    /// (then nothing is ever emitted). Calling it again does nothing.
    virtual bool start() = 0;

    /// The host's notifier, on the system's own channel. It holds the application's one delay
    /// lock: the system waits for its `willSleep` handlers.
    static std::unique_ptr<SystemSleepNotifier> system();
    /// The host's notifier for a listener that only needs to hear the wake: no delay lock, so
    /// the system never waits for it and the application holds one lock, not one per listener.
    static std::unique_ptr<SystemSleepNotifier> systemWithoutDelay();

signals:
    void willSleep();
    void didWake();
};

} // namespace zelvix::platform
