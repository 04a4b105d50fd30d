#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// One battery of /sys/class/power_supply, its files read once. Energies in µWh and the
/// rate in µW: `energy_*` and `power_now` as the driver gives them, or `charge_*` (µAh) and
/// `current_now` (µA) at the battery's design voltage (`voltage_min_design`, else
/// `voltage_now`). Charges in µAh likewise, from `charge_*` or from `energy_*` at that
/// voltage, so every battery gives both.
struct SysfsBattery
{
    QString name;
    /// `status`: "Charging", "Discharging", "Full", "Not charging", "Unknown", or empty.
    QString status;
    /// `health`, empty when the driver gives none or says "Unknown".
    QString health;
    /// `capacity`, the driver's own percentage.
    std::optional<int> capacityPercent;
    std::optional<double> energyNow, energyFull, energyFullDesign, energyRate;
    std::optional<double> chargeNow, chargeFull, chargeFullDesign;
    std::optional<std::int64_t> cycleCount;
    /// `temp`, tenths of a degree Celsius.
    std::optional<std::int64_t> temperatureTenths;
    /// `voltage_now` in µV; `current_now` in µA, unsigned as most drivers write it.
    std::optional<std::int64_t> voltageNow, currentNow;

    bool isCharging() const { return status == QLatin1String("Charging"); }
    bool isDischarging() const { return status == QLatin1String("Discharging"); }
};

/// What /sys/class/power_supply holds for the machine's own power: its batteries that are
/// present (type "Battery", not a peripheral's — scope "Device" — and `present` not 0), by
/// name, and whether a mains or USB adapter is online. An absent battery (an empty bay) is
/// no battery here, for every reader alike.
struct SysfsPowerSupplies
{
    std::vector<SysfsBattery> batteries;
    /// Some supply of the machine's own is a battery, present or not.
    bool hasBatterySlot = false;
    /// Whether a mains or USB supply is online; absent when none reports `online`.
    std::optional<bool> adapterOnline;

    /// The folder's supplies; absent when the folder does not exist.
    static std::optional<SysfsPowerSupplies> read(const QString& folder);

    /// The batteries as one, as UPower's display device combines them: energies, charges,
    /// rates and currents summed, the most cycles any battery has; the state "Discharging" when any battery
    /// discharges, else "Charging" when any charges, else the first's; the percentage
    /// (`capacityPercent`) the summed energy over the summed full energy (the mean of the
    /// drivers' percentages when a battery gives no energy); temperature, voltage and
    /// health those of the first battery that gives them ("Check Battery"-like health of
    /// any battery wins over "Good"). One battery is itself; none gives nothing.
    std::optional<SysfsBattery> combined() const;

    /// On external power: an adapter online, or without an adapter that tells, a battery
    /// that is not discharging.
    bool onExternalPower(const SysfsBattery& battery) const;
};

} // namespace zelvix::platform
