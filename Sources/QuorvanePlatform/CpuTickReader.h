#pragma once

#include "CpuTickSample.h"
#include "HostPaths.h"

#include <memory>
#include <optional>

namespace zelvix::platform {

class KeptKernelFile;

/// Reads the processor time counters of the host. Cheap (one small file read, through a
/// descriptor kept from the first read); safe to call from any thread.
class CpuTickReader
{
public:
    explicit CpuTickReader(HostPaths paths = HostPaths::real());

    /// The current counters; absent when the host does not give them.
    std::optional<CpuTickSample> read() const;

private:
    std::shared_ptr<const KeptKernelFile> m_stat;
};

} // namespace zelvix::platform
