#pragma once

#include "monitoring/HelperMemoryPurge.h"
#include "HostPaths.h"

namespace zelvix {

/// The daemon counts as installed when its property list exists; a purge goes through
/// the helper client and waits for the daemon's answer (or the client's time-out).
class PlistHelperMemoryPurge final : public HelperMemoryPurge
{
public:
    explicit PlistHelperMemoryPurge(platform::HostPaths paths = platform::HostPaths());
    bool isInstalled() override;
    bool purgeMemory() override;

private:
    platform::HostPaths m_paths;
};

} // namespace zelvix
