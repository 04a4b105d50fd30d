#pragma once

#include <QFuture>
#include <QString>

namespace zelvix {

namespace platform {
class ApplicationPinger;
}

/// Tells whether a running application still answers: it pings the application at its
/// session-bus name and races the answer against a time-out. Keeps no state between calls.
class UnresponsiveAppDetector
{
public:
    /// The time-out the dashboard state and the alerts monitor use, seconds.
    static constexpr double defaultTimeout = 1.0;

    /// True when no answer came within `timeout` seconds; false as soon as any answer
    /// arrives, a failed request included (no such name, refused). The future finishes at
    /// the first of the two; an answer after the time-out is ignored. Never fails. Call on
    /// the main thread (or any thread with an event loop); several calls may run at once.
    static QFuture<bool> isUnresponsive(const QString& busName, double timeout);
    static QFuture<bool> isUnresponsive(const QString& busName, double timeout, platform::ApplicationPinger& pinger);

    /// The same answer, blocking for at most `timeout` seconds: for workers without an
    /// event loop (run several at once on the pool to probe several applications).
    static bool isUnresponsiveNow(const QString& busName, double timeout);
    static bool isUnresponsiveNow(const QString& busName, double timeout, platform::ApplicationPinger& pinger);
};

} // namespace zelvix
