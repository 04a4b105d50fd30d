#pragma once

#include <sys/types.h>

namespace zelvix::platform {

/// Names one file object on the system (device and inode), independent of its path.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

} // namespace zelvix::platform
