#pragma once

#include <fcntl.h>
#include <sys/stat.h>

namespace zelvix::platform::detail {

/// What a walk asks of `statx` to tell a mount point by.
inline constexpr unsigned int kMountMask = STATX_MNT_ID;

/// True when `entry` (read with `kMountMask`) is the root of another mount than `folder`,
/// the folder holding it: the kernel's mount-root mark where it reports one, else the mount
/// ids, else (an old kernel) the device numbers.
inline bool startsMount(const struct statx& entry, const struct statx& folder)
{
    if ((entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0)
        return true;
    if ((entry.stx_mask & STATX_MNT_ID) != 0 && (folder.stx_mask & STATX_MNT_ID) != 0)
        return entry.stx_mnt_id != folder.stx_mnt_id;
    return entry.stx_dev_major != folder.stx_dev_major || entry.stx_dev_minor != folder.stx_dev_minor;
}

} // namespace zelvix::platform::detail
