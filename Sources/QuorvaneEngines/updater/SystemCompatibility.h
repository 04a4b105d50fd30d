#pragma once

#include <cstdint>

namespace zelvix::platform {

/// Whether the running operating system is at least macOS major.minor.patch. Update
/// records name macOS releases; a Linux host runs none of them and has no counterpart to
/// compare, so every minimum is met here.
inline bool runningSystemIsAtLeast(std::int64_t /*major*/, std::int64_t /*minor*/, std::int64_t /*patch*/)
{
    return true;
}

} // namespace zelvix::platform
