#pragma once

#include "GraphicsAcceleratorReader.h"
#include "HostPaths.h"

namespace zelvix::platform {

/// Accelerators from /sys/class/drm/card<N>/device. Drivers that publish their load
/// (amdgpu: gpu_busy_percent, mem_info_gtt_total, mem_info_gtt_used) get statistics:
/// the GTT is the system memory set aside for the device and the part of it in use; the
/// busy percentage is the device utilisation. Cards that publish none of these have no statistics.
class DrmGraphicsAcceleratorReader final : public GraphicsAcceleratorReader
{
public:
    explicit DrmGraphicsAcceleratorReader(HostPaths paths = HostPaths());
    std::vector<std::optional<GraphicsAcceleratorFigures>> performanceStatistics() override;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
