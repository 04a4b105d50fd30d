#pragma once

#include "HelperMemoryPurge.h"
#include "HostPaths.h"

namespace zelvix {

/// The daemon counts as installed when its property list exists. Until the daemon's
/// client is linked in here, a purge request answers failure, so the caller falls back to
/// its own method.
class PlistHelperMemoryPurge final : public HelperMemoryPurge
{
public:
    explicit PlistHelperMemoryPurge(platform::HostPaths paths = platform::HostPaths());
    bool isInstalled() override;
    bool purgeMemory() override { return false; }

private:
    platform::HostPaths m_paths;
};

} // namespace zelvix
