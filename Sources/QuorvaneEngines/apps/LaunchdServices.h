#pragma once

#include "apps/LaunchAgentItem.h"

#include <QString>

namespace zelvix {

/// What launchd answers about the services of its folders and does to one of them. This
/// system runs no launchd, so its build gives `LaunchAgentManager` none; the Mac's road is
/// `MacLaunchctl` (macos/), which only tests link.
class LaunchdServices
{
public:
    virtual ~LaunchdServices() = default;

    /// The services launchd reports running; empty when it cannot be asked.
    virtual RunningServices running() const = 0;
    /// Stops the service `label`. Throws `LaunchAgentError` when it could not.
    virtual void stop(const QString& label) const = 0;
    /// Lets go of the property list at `plistPath` before it moves away; best effort.
    virtual void unload(const QString& plistPath) const = 0;
};

} // namespace zelvix
