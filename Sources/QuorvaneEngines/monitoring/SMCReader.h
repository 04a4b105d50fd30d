#pragma once

#include <optional>

namespace zelvix {

namespace platform {
class TemperatureSensorReader;
}

/// The processor temperature, derived from the temperature sensors.
class SMCReader
{
public:
    /// The hottest sensor marked as the processor package, else the hottest sensor; absent
    /// without readings. Degrees Celsius. Blocking.
    static std::optional<double> experimentalCPUTemperatureCelsius(platform::TemperatureSensorReader& reader);
    static std::optional<double> experimentalCPUTemperatureCelsius();
};

} // namespace zelvix
