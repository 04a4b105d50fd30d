#pragma once

#include "FanSensorReader.h"

namespace zelvix::platform {

/// Fan speeds set by a test; `speeds` absent reads as a machine without sensors.
class FakeFanSensorReader final : public FanSensorReader
{
public:
    std::optional<std::vector<FanSpeed>> speeds = std::vector<FanSpeed>{};

    std::optional<std::vector<FanSpeed>> fanSpeeds() override { return speeds; }
};

} // namespace zelvix::platform
