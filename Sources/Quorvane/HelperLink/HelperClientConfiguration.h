#pragma once

#include "HelperSystemLocations.h"
#include "HelperWire.h"

#include <QList>
#include <QString>

#include <chrono>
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
};

} // namespace zelvix
