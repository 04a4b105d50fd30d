#include "MountBoundary.h"

#include "MountBoundary_p.h"

namespace zelvix::platform {
namespace {

bool statxAt(int dirFd, const char* name, struct statx& out)
{
    const bool self = name == nullptr || *name == '\0';
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (self ? AT_EMPTY_PATH : 0);
    return ::statx(dirFd, self ? "" : name, flags, detail::kMountMask, &out) == 0;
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

} // namespace zelvix::platform
