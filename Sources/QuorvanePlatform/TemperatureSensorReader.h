#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// One temperature sensor as the system publishes it; either part may be missing.
struct TemperatureSensor
{
    /// The sensor's product name.
    std::optional<QString> product;
    /// The current reading in degrees Celsius.
    std::optional<double> celsius;
    /// Whether the sensor measures the processor package itself, so that it answers for
    /// the processor before a hotter drive or graphics chip.
    bool processorPackage = false;
};

/// Lists the machine's temperature sensors in the system's order. Any thread.
class TemperatureSensorReader
{
public:
    virtual ~TemperatureSensorReader() = default;
    /// Empty when the sensor service cannot be reached.
    virtual std::vector<TemperatureSensor> sensors() = 0;

    static TemperatureSensorReader& system();
};

} // namespace zelvix::platform
