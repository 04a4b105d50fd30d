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

    /// The host's notifier, on the system's own channel.
    static std::unique_ptr<SystemSleepNotifier> system();

signals:
    void willSleep();
    void didWake();
};

} // namespace zelvix::platform
