#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// Where one mount ends and another begins, told by the mount itself rather than by the
/// device number: a bind mount of a folder from the same disk carries the same `st_dev`
/// as its parent, so only the kernel's mount id (or its mount-root mark) tells it apart.
/// Every walk that removes, measures or shreds stops where `isMountPointAt` says so.

/// The id of the mount holding the entry `name` of the open folder `dirFd` (the folder
/// itself for an empty name), the entry judged as it is (a link is not followed, nothing
/// is automounted); absent when the entry cannot be read or the kernel cannot tell.
std::optional<std::uint64_t> mountIdAt(int dirFd, const char* name);

/// True when the entry `name` of the open folder `dirFd` is the root of a mount: the kernel
/// marks it so, or its mount id differs from the folder's own. Where neither is known the
/// device numbers decide, as the last resort. False for an entry that cannot be read.
bool isMountPointAt(int dirFd, const char* name);

/// True when the item at the absolute `path` is a mount point or a mount point lies
/// anywhere below it (from this process's mount table, the folders above the item resolved
/// first): moving such an item would carry the mount, and what it shows, along.
bool holdsMountPoint(const QByteArray& path);

/// The mount points at or below the item at the absolute `path` (read as for
/// `holdsMountPoint`), each as a path relative to the item: empty for the item itself,
/// "a/b" for one two folders down. Empty list when none lies there.
QByteArrayList mountPointsWithin(const QByteArray& path);

/// The mount points of this process's mount table where a user may keep files, in the
/// table's order: every mount but automount triggers (reading below one would mount it)
/// and the kernel's own trees under "/proc" and "/sys".
QStringList userMountPoints();

} // namespace zelvix::platform
