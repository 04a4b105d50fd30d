#pragma once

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

} // namespace zelvix::platform
