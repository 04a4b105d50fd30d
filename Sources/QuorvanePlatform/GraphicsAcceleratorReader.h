#pragma once

#include <QVariantMap>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// The graphics accelerators' performance statistics, one dictionary per accelerator in
/// the system's order, keyed as the accelerator registry keys them ("Alloc system memory",
/// "In use system memory", "Device Utilization %", "Renderer Utilization %",
/// "Tiler Utilization %"). An accelerator without statistics is an absent entry.
class GraphicsAcceleratorReader
{
public:
    virtual ~GraphicsAcceleratorReader() = default;
    virtual std::vector<std::optional<QVariantMap>> performanceStatistics() = 0;

    static GraphicsAcceleratorReader& system();
};

} // namespace zelvix::platform
