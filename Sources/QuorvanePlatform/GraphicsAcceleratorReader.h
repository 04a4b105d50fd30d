#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// What one graphics accelerator reports of its load; each figure absent when the driver
/// does not publish it.
struct GraphicsAcceleratorFigures
{
    /// System memory set aside for the device.
    std::optional<std::uint64_t> allocatedSystemMemoryBytes;
    /// The part of it in use.
    std::optional<std::uint64_t> inUseSystemMemoryBytes;
    std::optional<double> deviceUtilizationPercent;
    std::optional<double> rendererUtilizationPercent;
    std::optional<double> tilerUtilizationPercent;
};

/// The graphics accelerators' performance figures, one entry per accelerator in the
/// system's order; an accelerator without figures is an absent entry.
class GraphicsAcceleratorReader
{
public:
    virtual ~GraphicsAcceleratorReader() = default;
    virtual std::vector<std::optional<GraphicsAcceleratorFigures>> performanceStatistics() = 0;

    static GraphicsAcceleratorReader& system();
};

} // namespace zelvix::platform
