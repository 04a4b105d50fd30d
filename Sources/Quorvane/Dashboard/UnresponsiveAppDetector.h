#pragma once

#include <QFuture>
#include <QString>

namespace zelvix {

namespace platform {
class ApplicationPinger;
class WindowPinger;
struct RunningApplication;
} // namespace platform

/// Tells whether a running application still answers: it asks the application something
/// any live one answers at once and races the answer against a time-out. An application
/// with a top-level window that takes the window manager's ping is asked that way, since
/// the answer comes from its main loop (as for the desktop's own "not responding" check);
/// one without such a window is pinged at its session-bus name, which the bus library may
/// answer even while the main loop is stuck. Keeps no state between calls.
class UnresponsiveAppDetector
{
public:
    /// The time-out the dashboard state and the alerts monitor use, seconds.
    static constexpr double defaultTimeout = 1.0;

    /// The two ways to ask.
    struct Pingers
    {
        platform::ApplicationPinger& bus;
        platform::WindowPinger& windows;

        /// The session bus and the X display of this session.
        static Pingers system();
    };

    /// True when no answer came within `timeout` seconds; false as soon as any answer
    /// arrives, a failed request included (no such name, refused). The future finishes at
    /// the first of the two; an answer after the time-out is ignored. Never fails. Call on
    /// the main thread (or any thread with an event loop); several calls may run at once.
    static QFuture<bool> isUnresponsive(const QString& busName, double timeout);
    static QFuture<bool> isUnresponsive(const QString& busName, double timeout, platform::ApplicationPinger& pinger);
    /// The same for an application: its ping window when it has one, else its bus name.
    /// One it cannot ask (see `canAsk`) answers false at once.
    static QFuture<bool> isUnresponsive(const platform::RunningApplication& application, double timeout);
    static QFuture<bool> isUnresponsive(const platform::RunningApplication& application, double timeout,
                                        Pingers pingers);

    /// The same answer, blocking for at most `timeout` seconds: for workers without an
    /// event loop (run several at once on the pool to probe several applications).
    static bool isUnresponsiveNow(const QString& busName, double timeout);
    static bool isUnresponsiveNow(const QString& busName, double timeout, platform::ApplicationPinger& pinger);
    static bool isUnresponsiveNow(const platform::RunningApplication& application, double timeout,
                                  Pingers pingers);

    /// Whether an application can be asked at all: a regular one, not stopped (a paused
    /// process is paused, not hung), with a ping window or a bus name, and never this
    /// program itself.
    static bool canAsk(const platform::RunningApplication& application);
};

} // namespace zelvix
