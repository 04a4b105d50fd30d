#include "StatvfsVolumeCapacityReader.h"

#include <QFile>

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
    const auto fragment = std::int64_t(info.f_frsize ? info.f_frsize : info.f_bsize);
    return VolumeCapacity{std::int64_t(info.f_bavail) * fragment, std::int64_t(info.f_blocks) * fragment};
}

} // namespace zelvix::platform
