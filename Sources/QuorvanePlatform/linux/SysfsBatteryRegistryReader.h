#pragma once

#include "BatteryRegistryReader.h"
#include "HostPaths.h"

namespace zelvix::platform {

/// The battery from /sys/class/power_supply (`SysfsPowerSupplies`): the present
/// batteries of the machine's own, combined as UPower's display device combines them
/// (`SysfsPowerSupplies::combined`). With only absent batteries (empty bays) the figures say
/// not installed; with no battery at all there are none. Capacities in mAh from
/// `charge_*` (µAh) or `energy_*` (µWh) converted at `voltage_min_design` (else
/// `voltage_now`), so the current, full and design figures share one unit; without a
/// current charge the current figure is `capacity` percent of the full one. The temperature
/// is `temp` (tenths) × 10, the voltage `voltage_now` ÷ 1000, charging status "Charging",
/// fully charged status "Full", external power a mains or USB supply online (without such a
/// supply: status other than "Discharging"). Adapter watts and a
/// description are not reported by Linux drivers.
class SysfsBatteryRegistryReader final : public BatteryRegistryReader
{
public:
    explicit SysfsBatteryRegistryReader(HostPaths paths = HostPaths());

    std::optional<SmartBatteryFacts> smartBatteryProperties() override;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
