/*
 * Tells how many inodes are in use on the file system holding a path, as total minus free.
 */
#include "FileSystemEntries.h"

#include <sys/statvfs.h>

namespace zelvix::platform::FileSystemEntries {

std::optional<std::int64_t> inUse(const NativePath& hostPath)
{
    struct statvfs info
    {
    };
    // A total of zero gives no usable count, and more free than total would wrap the unsigned
    // subtraction.
    if (::statvfs(hostPath.data(), &info) != 0 || info.f_files == 0 || info.f_ffree > info.f_files)
        return std::nullopt;
    return std::int64_t(info.f_files - info.f_ffree);
}

} // namespace zelvix::platform::FileSystemEntries
