#pragma once

#include "SleepInhibitor.h"

#include <QDBusConnection>

#include <chrono>
#include <map>

namespace zelvix::platform {

/// Holds systemd-logind inhibitor locks ("idle:sleep", mode "block"). logind hands
/// back a file descriptor per lock and keeps the lock while any copy of it is open,
/// so a hold is exactly one descriptor we own; closing it releases the lock, and so
/// does the end of the process.
class LogindSleepInhibitor final : public SleepInhibitor
{
public:
    /// `connection` is normally the system bus; tests pass a private bus.
    explicit LogindSleepInhibitor(QDBusConnection connection,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~LogindSleepInhibitor() override;

    LogindSleepInhibitor(const LogindSleepInhibitor&) = delete;
    LogindSleepInhibitor& operator=(const LogindSleepInhibitor&) = delete;

    std::optional<quint32> acquire(const QString& who, const QString& why) override;
    void release(quint32 id) override;

private:
    QDBusConnection m_connection;
    std::chrono::milliseconds m_timeout;
    std::map<quint32, int> m_descriptors;
    quint32 m_lastId = 0;
};

} // namespace zelvix::platform
