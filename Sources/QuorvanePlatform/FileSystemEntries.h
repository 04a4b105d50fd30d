#pragma once

#include "NativePath.h"

#include <cstdint>
#include <optional>

namespace zelvix::platform::FileSystemEntries {

/// How many files, folders and links the file system holding `hostPath` has in use (its
/// inodes in use), which a walk of the whole file system meets about once each; absent when
/// the file system does not count them (btrfs, network and pseudo file systems report none).
std::optional<std::int64_t> inUse(const NativePath& hostPath);

} // namespace zelvix::platform::FileSystemEntries
