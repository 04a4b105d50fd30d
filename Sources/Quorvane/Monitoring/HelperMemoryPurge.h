#pragma once

#include <QString>

namespace zelvix {

/// The privileged helper daemon's memory purge. Blocking; any thread.
class HelperMemoryPurge
{
public:
    /// Where the daemon's launchd property list sits once the daemon is installed.
    static inline const QString helperPlistPath =
        QStringLiteral("/Library/LaunchDaemons/com.zelvix.helper.plist");

    virtual ~HelperMemoryPurge() = default;
    /// Tested afresh on every call.
    virtual bool isInstalled() = 0;
    /// Asks the daemon to purge; false when it is unreachable or reports failure.
    virtual bool purgeMemory() = 0;

    static HelperMemoryPurge& system();
};

} // namespace zelvix
