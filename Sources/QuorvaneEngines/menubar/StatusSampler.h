#pragma once

#include <QtGlobal>

#include <optional>

namespace zelvix {

/// Where the status-item text gets its two figures. Called on a worker thread, one
/// call of each per tick; implementations guard any state they keep between calls.
class StatusSampler
{
public:
    /// Physical memory and the part of it still available, in bytes.
    struct MemorySample
    {
        quint64 totalBytes = 0;
        quint64 availableBytes = 0;
    };

    virtual ~StatusSampler() = default;

    /// Absent when the memory figures cannot be read.
    virtual std::optional<MemorySample> sampleMemory() = 0;
    /// Processor load since the previous sample, 0 to 1; absent when there is none.
    virtual std::optional<double> sampleCpuLoad() = 0;
};

} // namespace zelvix
