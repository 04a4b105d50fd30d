#pragma once

#include "HostPaths.h"
#include "PowerSourceReader.h"

#include <QStringList>

namespace zelvix::platform {

/// Power sources from /sys/class/power_supply. Every supply of type "Battery" that is
/// present and not a peripheral's (scope "Device") is a source, sorted by name.
/// Description: "Current Capacity" is `capacity` (or charge/energy now ÷ full, in percent),
/// "Max Capacity" 100, "Is Charging" status "Charging", "Power Source State" "AC Power" when
/// a mains or USB supply is online (or, with no such supply, the battery is not
/// discharging) else "Battery Power", times in minutes from energy (or charge) ÷ power (or
/// current), "BatteryHealth" from `health` or, without it, "Good" while the full capacity
/// is at least 80 % of the design capacity and "Check Battery" below.
/// Controller: charge figures in mAh (energy figures converted at the design voltage),
/// "Temperature" in hundredths of a degree, "InstantAmperage" in mA, negative while
/// discharging, "Voltage" in mV, "CycleCount".
class SysfsPowerSourceReader final : public PowerSourceReader
{
public:
    explicit SysfsPowerSourceReader(HostPaths paths = HostPaths());

    std::optional<std::vector<QVariantMap>> powerSources() override;
    std::optional<QVariantMap> batteryControllerProperties() override;

private:
    QString supplyFolder() const;
    QStringList batteries() const;
    bool externalPowerOnline(bool* known) const;

    HostPaths m_paths;
};

} // namespace zelvix::platform
