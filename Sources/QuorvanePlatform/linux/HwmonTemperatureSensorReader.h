#pragma once

#include "HostPaths.h"
#include "TemperatureSensorReader.h"

namespace zelvix::platform {

/// Temperatures from /sys/class/hwmon/hwmon*/temp*_input (millidegrees), named
/// "<chip> <label>" (or "<chip> temp<N>"); without any hwmon temperature, from
/// /sys/class/thermal/thermal_zone*/temp named by the zone's type. The processor
/// package's own sensor (coretemp "Package id N", k10temp/zenpower "Tctl"/"Tdie", the
/// thermal zones "x86_pkg_temp" and "cpu-thermal") is marked as the processor package.
class HwmonTemperatureSensorReader final : public TemperatureSensorReader
{
public:
    explicit HwmonTemperatureSensorReader(HostPaths paths = HostPaths());
    std::vector<TemperatureSensor> sensors() override;

    /// Whether a chip's sensor measures the processor package.
    static bool isProcessorPackage(const QString& chip, const QString& label);

private:
    std::vector<TemperatureSensor> hwmonSensors() const;
    std::vector<TemperatureSensor> thermalZones() const;

    HostPaths m_paths;
};

} // namespace zelvix::platform
