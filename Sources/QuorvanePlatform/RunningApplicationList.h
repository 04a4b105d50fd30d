#pragma once

#include "RunningApplication.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// The user's running desktop applications and the few things done to them: ask one to
/// quit, end it, and start one again from its launcher entry. Blocking (it reads the
/// process table, the launcher entries and the window list); any thread.
class RunningApplicationList
{
public:
    virtual ~RunningApplicationList() = default;

    /// Every running application of this user, with its session-bus name and its ping
    /// window, in pid order.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    /// The application whose topmost process is `pid`; absent when none is. Its `busName`
    /// is left absent: only the full listing asks the bus.
    virtual std::optional<RunningApplication> application(qint32 pid) = 0;
    /// The application that owns the focused window; absent when none does or it cannot
    /// be known.
    virtual std::optional<RunningApplication> activeApplication() = 0;
    /// Asks the application to quit; true when the request was delivered.
    virtual bool terminate(const RunningApplication& application) = 0;
    /// Ends the application at once; true when it was told to.
    virtual bool forceTerminate(const RunningApplication& application) = 0;
    /// True once the application's process has ended (its pid gone or reused).
    virtual bool isTerminated(const RunningApplication& application) = 0;
    /// Starts the application of the launcher entry at `bundleURL`; true when it started.
    /// Only entries the listing itself reports are started.
    virtual bool openApplication(const QString& bundleURL) = 0;
};

} // namespace zelvix::platform
