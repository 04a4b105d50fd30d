#pragma once

#include "HostPaths.h"
#include "VolumeCapacityReader.h"

namespace zelvix::platform {

/// Capacity from statvfs: blocks available to unprivileged users and all blocks, each
/// times the fragment size.
class StatvfsVolumeCapacityReader final : public VolumeCapacityReader
{
public:
    explicit StatvfsVolumeCapacityReader(HostPaths paths = HostPaths());
    std::optional<VolumeCapacity> capacity(const QString& path) override;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
