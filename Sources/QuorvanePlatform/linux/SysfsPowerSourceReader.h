#pragma once

#include "HostPaths.h"
#include "PowerSourceReader.h"

namespace zelvix::platform {

struct SysfsBattery;
struct SysfsPowerSupplies;

/// Power sources from /sys/class/power_supply (`SysfsPowerSupplies`: present batteries of
/// the machine's own, by name). The charge is `capacity` (or charge now ÷ full, in percent),
/// charging is status "Charging", external power a mains or USB supply online (or, with no
/// such supply, a battery that is not discharging), times in minutes from energy ÷ power
/// (charge figures at the design voltage), the health `health` or, without it, "Good" while
/// the full capacity is at least 80 % of the design capacity and "Check Battery" below. The
/// display source describes every battery combined (`SysfsPowerSupplies::combined`), the
/// controller its figures: charges in mAh, temperature in hundredths of a degree, current in
/// mA, negative while discharging, voltage in mV, cycle count.
class SysfsPowerSourceReader final : public PowerSourceReader
{
public:
    explicit SysfsPowerSourceReader(HostPaths paths = HostPaths());

    std::optional<std::vector<PowerSourceFacts>> powerSources() override;
    std::optional<BatteryControllerFacts> batteryControllerProperties() override;
    PowerSourceSnapshot snapshot() override;

    static PowerSourceFacts describe(const SysfsBattery& battery, const SysfsPowerSupplies& supplies);
    static BatteryControllerFacts controllerOf(const SysfsBattery& battery);

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
