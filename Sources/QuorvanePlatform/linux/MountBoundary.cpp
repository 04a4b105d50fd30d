#include "MountBoundary.h"

#include "MountBoundary_p.h"
#include "MountTable.h"
#include "MountTableSnapshot_p.h"

#include <QFile>

#include <climits>
#include <cstdlib>

namespace zelvix::platform {
namespace {

bool statxAt(int dirFd, const char* name, struct statx& out)
{
    const bool self = name == nullptr || *name == '\0';
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (self ? AT_EMPTY_PATH : 0);
    return ::statx(dirFd, self ? "" : name, flags, STATX_TYPE | detail::kMountMask, &out) == 0;
}

} // namespace

std::optional<std::uint64_t> mountIdAt(int dirFd, const char* name)
{
    struct statx st{};
    if (!statxAt(dirFd, name, st) || (st.stx_mask & STATX_MNT_ID) == 0)
        return std::nullopt;
    return std::uint64_t(st.stx_mnt_id);
}

bool isMountPointAt(int dirFd, const char* name)
{
    struct statx entry{};
    if (!statxAt(dirFd, name, entry))
        return false;
    if ((entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    if (name == nullptr || *name == '\0')
        return false;
    struct statx folder{};
    return statxAt(dirFd, nullptr, folder) && detail::startsMount(entry, folder);
}

bool holdsMountPoint(const QByteArray& path)
{
    return !mountPointsWithin(path).isEmpty();
}

QByteArrayList mountPointsWithin(const QByteArray& path)
{
    QByteArrayList within;
    const qsizetype slash = path.lastIndexOf('/');
    if (!path.startsWith('/') || slash < 0)
        return within;
    struct statx item{};
    const bool described = statxAt(AT_FDCWD, path.constData(), item);
    if (isMountPointAt(AT_FDCWD, path.constData()))
        within.append(QByteArray());
    // Only a folder holds anything: a file or link needs no look at the table.
    if (described && (item.stx_mask & STATX_TYPE) != 0 && !S_ISDIR(item.stx_mode))
        return within;
    // The table names mount points by their resolved paths.
    char resolved[PATH_MAX];
    const QByteArray parent = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    if (::realpath(parent.constData(), resolved) == nullptr)
        return within;
    const QByteArray base(resolved);
    const QByteArray itemPath = (base == "/" ? QByteArray() : base) + path.mid(slash);
    const QByteArray inside = itemPath + '/';
    const auto table = detail::MountTableSnapshot::current();
    for (const QByteArray& point : table->nativePoints) {
        if (point != itemPath && !point.startsWith(inside))
            continue;
        const QByteArray relative = point == itemPath ? QByteArray() : point.mid(inside.size());
        if (!within.contains(relative))
            within.append(relative);
    }
    return within;
}

QStringList userMountPoints()
{
    QStringList points;
    for (const MountTableEntry& entry : detail::MountTableSnapshot::current()->entries) {
        const QString& point = entry.mountPoint;
        if (entry.fileSystemType == QLatin1String("autofs") || point == QLatin1String("/proc") ||
            point.startsWith(QLatin1String("/proc/")) || point == QLatin1String("/sys") ||
            point.startsWith(QLatin1String("/sys/")))
            continue;
        if (!points.contains(point))
            points.append(point);
    }
    return points;
}

} // namespace zelvix::platform
