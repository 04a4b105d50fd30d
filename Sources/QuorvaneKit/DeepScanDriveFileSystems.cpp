#include "DeepFileSystemScanner.h"

#include "linux/MountinfoVolumeSource.h"

#include <QFile>

#include <algorithm>

namespace zelvix {

namespace {

// File systems in user space: the commonest ones reach other machines (sshfs, rclone).
bool isUserSpace(const platform::MountTableEntry& entry)
{
    return entry.fileSystemType.startsWith(QLatin1String("fuse"));
}


QList<platform::MountTableEntry> mountTable(const platform::HostPaths& paths)
{
    QFile file(paths.map(QStringLiteral("/proc/self/mountinfo")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return platform::MountTable::parse(file.readAll());
}

} // namespace

QStringList DeepFileSystemScanner::mountPoints() const
{
    QStringList points;
    for (const platform::MountTableEntry& entry : mountTable(m_hostPaths))
        points.append(entry.mountPoint);
    return points;
}

QList<DeepFileSystemScanner::DriveFileSystem> DeepFileSystemScanner::driveFileSystems() const
{
    const QString table = m_hostPaths.map(QStringLiteral("/proc/self/mountinfo"));
    const QList<platform::MountTableEntry> entries = mountTable(m_hostPaths);
    const platform::MountinfoVolumeSource volumes(table, m_hostPaths.map(QStringLiteral("/sys")),
                                                  m_hostPaths.map(QStringLiteral("/dev")));
    const QList<platform::MountedVolume> described = volumes.mountedVolumes().value_or(QList<platform::MountedVolume>{});
    QList<DriveFileSystem> fileSystems;
    for (const platform::MountTableEntry& entry : entries) {
        // Only a device's own root: pseudo and network file systems name no device.
        if (!platform::MountinfoVolumeSource::isVisible(entry) || isUserSpace(entry))
            continue;
        const auto volume = std::find_if(described.cbegin(), described.cend(), [&](const platform::MountedVolume& v) {
            return v.mountPoint == entry.mountPoint;
        });
        // Removable media are audited by the volume sentry; a mounted image is no local disk.
        if (volume != described.cend() && (volume->isRemovable.value_or(false) || volume->isInternal == false))
            continue;
        if (std::any_of(fileSystems.cbegin(), fileSystems.cend(),
                        [&](const DriveFileSystem& known) { return known.mountPoint == entry.mountPoint; }))
            continue;
        fileSystems.append({entry.mountPoint, entry.fileSystemType});
    }
    return fileSystems;
}

} // namespace zelvix
