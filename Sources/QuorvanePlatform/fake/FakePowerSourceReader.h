#pragma once

#include "PowerSourceReader.h"

namespace zelvix::platform {

/// Power sources and controller figures set by a test.
class FakePowerSourceReader final : public PowerSourceReader
{
public:
    std::optional<std::vector<PowerSourceFacts>> sources;
    std::optional<BatteryControllerFacts> controller;

    std::optional<std::vector<PowerSourceFacts>> powerSources() override { return sources; }
    std::optional<BatteryControllerFacts> batteryControllerProperties() override { return controller; }
};

} // namespace zelvix::platform
