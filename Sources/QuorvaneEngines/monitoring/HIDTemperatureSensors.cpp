/*
 * Filters the platform reader's sensors into plain readings, and the overload without arguments
 * runs the same filter over the system reader.
 */
#include "monitoring/HIDTemperatureSensors.h"

#include "TemperatureSensorReader.h"

namespace zelvix {

std::vector<HIDTemperatureSensors::Reading>
HIDTemperatureSensors::readAll(platform::TemperatureSensorReader& reader)
{
    std::vector<Reading> readings;
    for (const platform::TemperatureSensor& sensor : reader.sensors()) {
        if (!sensor.product || !sensor.celsius)
            continue;
        const double value = *sensor.celsius;
        // Both bounds are exclusive: 0 and 150 are dropped while 149.9 stays, and a NaN fails the
        // comparisons too.
        if (value > 0 && value < 150)
            readings.push_back(Reading{*sensor.product, value, sensor.processorPackage});
    }
    return readings;
}

std::vector<HIDTemperatureSensors::Reading> HIDTemperatureSensors::readAll()
{
    return readAll(platform::TemperatureSensorReader::system());
}

} // namespace zelvix
