#include "StatvfsVolumeCapacityReader.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include <sys/statvfs.h>

namespace zelvix::platform {

StatvfsVolumeCapacityReader::StatvfsVolumeCapacityReader(HostPaths paths) : m_paths(std::move(paths)) {}

VolumeCapacityReader& VolumeCapacityReader::system()
{
    static StatvfsVolumeCapacityReader reader;
    return reader;
}

std::optional<VolumeCapacity> StatvfsVolumeCapacityReader::capacity(const QString& path)
{
    struct statvfs info
    {
    };
    if (path.isEmpty() || ::statvfs(QFile::encodeName(m_paths.map(path)).constData(), &info) != 0)
        return std::nullopt;
    return fromBlocks(info.f_blocks, info.f_bfree, info.f_bavail,
                      info.f_frsize ? info.f_frsize : info.f_bsize);
}

VolumeCapacity StatvfsVolumeCapacityReader::fromBlocks(std::uint64_t blocks, std::uint64_t freeBlocks,
                                                       std::uint64_t availableBlocks,
                                                       std::uint64_t fragmentBytes)
{
    freeBlocks = std::min(freeBlocks, blocks);
    availableBlocks = std::min(availableBlocks, freeBlocks);
    const std::uint64_t used = blocks - freeBlocks;
    const auto bytes = [fragmentBytes](std::uint64_t count) {
        const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max());
        return std::int64_t(fragmentBytes != 0 && count > limit / fragmentBytes ? limit
                                                                                : count * fragmentBytes);
    };
    return VolumeCapacity{bytes(availableBlocks), bytes(used + availableBlocks)};
}

} // namespace zelvix::platform
