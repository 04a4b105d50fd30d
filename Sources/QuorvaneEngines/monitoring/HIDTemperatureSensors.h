#pragma once

#include <QString>

#include <vector>

namespace zelvix {

namespace platform {
class TemperatureSensorReader;
}

/// The temperature sensors the system publishes, with plausible readings only.
class HIDTemperatureSensors
{
public:
    struct Reading
    {
        /// The sensor's product name.
        QString name;
        double celsius = 0;
        /// The sensor measures the processor package.
        bool processorPackage = false;

        friend bool operator==(const Reading&, const Reading&) = default;
    };

    /// Sensors in the system's order that have a name and a reading above 0 and below
    /// 150 °C. Blocking.
    static std::vector<Reading> readAll(platform::TemperatureSensorReader& reader);
    static std::vector<Reading> readAll();
};

} // namespace zelvix
