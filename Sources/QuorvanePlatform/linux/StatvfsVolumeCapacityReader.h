#pragma once

#include "HostPaths.h"
#include "VolumeCapacityReader.h"

namespace zelvix::platform {

/// Capacity from statvfs as `df` counts it: available = the blocks an ordinary user may
/// still write; total = the blocks in use plus those, so used ÷ total is df's "Use%". The
/// blocks reserved for root (free but not available) are in neither: counted as used they
/// made a disk whose reserve is most of the file system look nearly full.
class StatvfsVolumeCapacityReader final : public VolumeCapacityReader
{
public:
    explicit StatvfsVolumeCapacityReader(HostPaths paths = HostPaths());
    std::optional<VolumeCapacity> capacity(const QString& path) override;

    /// The figures for statvfs's block counts (`f_blocks`, `f_bfree`, `f_bavail`) in
    /// fragments of `fragmentBytes`. Counts that contradict each other (more free than
    /// there are, more available than free) are taken at their nearest sound value.
    static VolumeCapacity fromBlocks(std::uint64_t blocks, std::uint64_t freeBlocks,
                                     std::uint64_t availableBlocks, std::uint64_t fragmentBytes);

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
