#pragma once

#include "HostPaths.h"
#include "PowerSourceReader.h"

namespace zelvix::platform {

struct SysfsBattery;
struct SysfsPowerSupplies;

/// Power sources from /sys/class/power_supply (`SysfsPowerSupplies`: present batteries of
/// the machine's own, by name). Description: "Current Capacity" is `capacity` (or charge
/// now ÷ full, in percent), "Max Capacity" 100, "Is Charging" status "Charging", "Power
/// Source State" "AC Power" when a mains or USB supply is online (or, with no such supply,
/// the battery is not discharging) else "Battery Power", times in minutes from energy ÷
/// power (charge figures at the design voltage), "BatteryHealth" from `health` or, without
/// it, "Good" while the full capacity is at least 80 % of the design capacity and "Check
/// Battery" below. The display source describes every battery combined
/// (`SysfsPowerSupplies::combined`), the controller its figures: charges in mAh, "Temperature"
/// in hundredths of a degree, "InstantAmperage" in mA, negative while discharging, "Voltage"
/// in mV, "CycleCount".
class SysfsPowerSourceReader final : public PowerSourceReader
{
public:
    explicit SysfsPowerSourceReader(HostPaths paths = HostPaths());

    std::optional<std::vector<QVariantMap>> powerSources() override;
    std::optional<QVariantMap> batteryControllerProperties() override;
    PowerSourceSnapshot snapshot() override;

    static QVariantMap describe(const SysfsBattery& battery, const SysfsPowerSupplies& supplies);
    static QVariantMap controllerOf(const SysfsBattery& battery);

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
