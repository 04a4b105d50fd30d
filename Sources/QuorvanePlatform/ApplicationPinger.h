#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace zelvix::platform {

/// Sends an application a request that any live application answers at once (on the
/// session bus: `org.freedesktop.DBus.Peer.Ping`). `ping` needs a thread with an event
/// loop (the main thread); `answersWithin` blocks and suits workers.
class ApplicationPinger
{
public:
    virtual ~ApplicationPinger() = default;
    /// `answered` runs exactly once when the application replies or the request fails
    /// (no such name, refused, malformed), and never while the application stays silent.
    virtual void ping(const QString& busName, std::function<void()> answered) = 0;
    /// Blocks until the application replies or the request fails (true), or `timeout`
    /// passes in silence (false).
    virtual bool answersWithin(const QString& busName, std::chrono::milliseconds timeout) = 0;
};

} // namespace zelvix::platform
