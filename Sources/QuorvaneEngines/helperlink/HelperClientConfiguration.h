#pragma once

#include "HelperSystemLocations.h"
#include "HelperWire.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <sys/types.h>

namespace zelvix {

/// Where the helper client finds the daemon and how long it waits for it. The defaults
/// are the installed daemon's; tests point a client of their own at a test daemon.
struct HelperClientConfiguration
{
    QString socketPath = HelperSystemLocations::socketPath;
    /// The users the daemon's socket may belong to; root only for the installed daemon.
    QList<uid_t> daemonUids = {0};
    /// A call not answered by then fails with `connectionFailed`, so a hung daemon cannot
    /// hold its caller (and everything waiting on that caller) for ever.
    std::chrono::milliseconds callTimeout = HelperWire::defaultCallTimeout;
    /// The same for a call that changes the system: the daemon has the system's authority
    /// decide it first, which may ask the user for a password, so it waits long enough for
    /// a person to type one.
    std::chrono::milliseconds authorizationTimeout = std::chrono::minutes(5);
    /// A changing call unanswered this long is most likely waiting for the user.
    std::chrono::milliseconds authorizationNoticeDelay = std::chrono::seconds(1);
    /// Told `true` when a changing call has waited `authorizationNoticeDelay`, and `false`
    /// when that wait ends, however it ends; on the client's own thread. Empty: nobody is.
    std::function<void(bool waiting)> authorizationWaitNotice;
};

} // namespace zelvix
