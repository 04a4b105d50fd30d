/*
 * Picks one processor temperature from all sensor readings in a single pass, tracking the package
 * maximum and the overall maximum side by side.
 */
#include "monitoring/SMCReader.h"

#include "monitoring/HIDTemperatureSensors.h"
#include "TemperatureSensorReader.h"

#include <algorithm>

namespace zelvix {

std::optional<double> SMCReader::experimentalCPUTemperatureCelsius(platform::TemperatureSensorReader& reader)
{
    const auto readings = HIDTemperatureSensors::readAll(reader);
    std::optional<double> package;
    std::optional<double> hottest;
    for (const auto& r : readings) {
        // Seeding the maximum with the reading itself keeps a first value below zero, which a
        // start at 0 would hide.
        if (r.processorPackage)
            package = std::max(package.value_or(r.celsius), r.celsius);
        hottest = std::max(hottest.value_or(r.celsius), r.celsius);
    }
    return package ? package : hottest;
}

std::optional<double> SMCReader::experimentalCPUTemperatureCelsius()
{
    return experimentalCPUTemperatureCelsius(platform::TemperatureSensorReader::system());
}

} // namespace zelvix
