#pragma once

#include <QString>

namespace zelvix {

/// The privileged helper daemon's memory purge. Blocking; any thread.
class HelperMemoryPurge
{
public:
    virtual ~HelperMemoryPurge() = default;
    /// Whether the daemon is installed (`HelperSystemLocations::isHelperInstalled`), tested
    /// afresh on every call.
    virtual bool isInstalled() = 0;
    /// Asks the daemon to purge; false when it is unreachable or reports failure.
    virtual bool purgeMemory() = 0;

    static HelperMemoryPurge& system();
};

} // namespace zelvix
