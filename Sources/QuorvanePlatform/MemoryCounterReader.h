#pragma once

#include "HostPaths.h"
#include "MemoryCounters.h"

#include <memory>
#include <optional>

namespace zelvix::platform {

class KeptKernelFile;

/// Reads the host's memory counters. Cheap (one small file read, through a descriptor kept
/// from the first read); safe to call from any thread.
class MemoryCounterReader
{
public:
    explicit MemoryCounterReader(HostPaths paths = HostPaths::real());

    /// The current counters; absent when the host gives no total.
    std::optional<MemoryCounters> read() const;

private:
    std::shared_ptr<const KeptKernelFile> m_meminfo;
};

} // namespace zelvix::platform
