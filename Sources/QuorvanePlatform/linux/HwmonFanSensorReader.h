#pragma once

#include "FanSensorReader.h"
#include "HostPaths.h"

namespace zelvix::platform {

/// Fans from hwmon: `/sys/class/hwmon/hwmon<N>/fan<M>_input` in revolutions per minute,
/// chips by N and fans by M in numeric order. No hwmon folder reads as absent.
class HwmonFanSensorReader final : public FanSensorReader
{
public:
    explicit HwmonFanSensorReader(HostPaths paths = HostPaths());

    std::optional<std::vector<FanSpeed>> fanSpeeds() override;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
