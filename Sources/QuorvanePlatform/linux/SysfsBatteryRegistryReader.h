#pragma once

#include "BatteryRegistryReader.h"
#include "HostPaths.h"

namespace zelvix::platform {

/// The battery table from /sys/class/power_supply: the first supply (by name) of type
/// "Battery" that is not a peripheral's (scope "Device"). "BatteryInstalled" is its
/// `present` (true when the file is missing); capacities come from `charge_*` (µAh) or,
/// for drivers that report `energy_*` (µWh), are converted at `voltage_min_design`
/// (else `voltage_now`), so the current, full and design figures share one unit;
/// without `charge_now`/`energy_now` the current figure is `capacity` percent of the
/// full one. "Temperature" is `temp` (tenths) × 10, "Voltage" `voltage_now` ÷ 1000,
/// "IsCharging" status "Charging", "FullyCharged" status "Full", "ExternalConnected"
/// a mains or USB supply online (without such a supply: status other than
/// "Discharging"). Adapter watts and a description are not reported by Linux drivers.
class SysfsBatteryRegistryReader final : public BatteryRegistryReader
{
public:
    explicit SysfsBatteryRegistryReader(HostPaths paths = HostPaths());

    std::optional<QVariantMap> smartBatteryProperties() override;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
