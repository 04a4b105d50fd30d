#pragma once

#include "HostPaths.h"
#include "MemoryCounters.h"

#include <optional>

namespace zelvix::platform {

/// Reads the host's memory counters. Stateless and cheap (one small file read);
/// safe to call from any thread.
class MemoryCounterReader
{
public:
    explicit MemoryCounterReader(HostPaths paths = HostPaths::real());

    /// The current counters; absent when the host gives no total.
    std::optional<MemoryCounters> read() const;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
