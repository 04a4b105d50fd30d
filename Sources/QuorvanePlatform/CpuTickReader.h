#pragma once

#include "CpuTickSample.h"
#include "HostPaths.h"

#include <optional>

namespace zelvix::platform {

/// Reads the processor time counters of the host. Stateless and cheap (one small
/// file read); safe to call from any thread.
class CpuTickReader
{
public:
    explicit CpuTickReader(HostPaths paths = HostPaths::real());

    /// The current counters; absent when the host does not give them.
    std::optional<CpuTickSample> read() const;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
