/*
 * Builds one battery record from two places, tried in order: the battery registry's figures, then
 * the list of power sources when the registry has no installed battery. The overloads without a
 * source argument look up the host's objects and pass them to the ones that take them, so both
 * forms share one logic. The active power profile is read before either place and its answer is
 * copied into whichever record results. Switching the mode goes through the same profile service,
 * and nothing is cached between calls.
 */
#include "alerts/BatteryHealthMonitor.h"

#include "texts/Text.h"
#include "BatteryRegistryReader.h"
#include "PowerProfileService.h"
#include "PowerSourceReader.h"
#include "ToolRunner.h"

#include <algorithm>

namespace zelvix {
namespace {

int percentOf(double part, double whole)
{
    return int(std::min(100.0, part / whole * 100.0)); // truncated toward zero
}

} // namespace

BatteryHealthMonitor::Sources BatteryHealthMonitor::Sources::system()
{
    // The power-source reader lists present batteries only.
    const auto powerSources = []() -> PowerSourceList { return platform::PowerSourceReader::system().powerSources(); };
    // Three members are references, so the host's objects must outlive the returned value. The
    // power sources are a function, so their list is read only if the fallback needs it.
    return {platform::BatteryRegistryReader::system(), powerSources, platform::PowerProfileService::system(),
            platform::ToolRunner::system()};
}

std::optional<platform::SmartBatteryFacts> BatteryHealthMonitor::readIORegistryBattery()
{
    return readIORegistryBattery(platform::BatteryRegistryReader::system());
}

std::optional<platform::SmartBatteryFacts>
BatteryHealthMonitor::readIORegistryBattery(platform::BatteryRegistryReader& registry)
{
    return registry.smartBatteryProperties();
}

std::optional<BatteryHealthInfo>
BatteryHealthMonitor::parseBatteryData(const std::optional<platform::SmartBatteryFacts>& battery, bool isLowPower)
{
    // A missing record and one without an installed battery both give none, which is what sends
    // fetch() on to the power sources.
    if (!battery || !battery->installed)
        return std::nullopt;
    const platform::SmartBatteryFacts& b = *battery;

    const qint64 maxCapacity = b.fullChargeCapacityMAh.value_or(0);
    const qint64 designCapacity = b.designCapacityMAh.value_or(0);
    // Without a current figure the battery counts as full: the current capacity equals the
    // maximum, and the charge below comes to 100.
    const qint64 currentCapacity = b.currentCapacityMAh.value_or(int(maxCapacity));

    BatteryHealthInfo info;
    info.hasBattery = true;
    info.currentCapacityMAh = int(currentCapacity);
    info.maxCapacityMAh = int(maxCapacity);
    info.designCapacityMAh = int(designCapacity);
    // With no design capacity there is nothing to divide by, so the health reads 100. 2500 of 5000
    // mAh gives 50.
    info.healthPercentage =
        designCapacity >= 1 ? percentOf(double(maxCapacity), double(designCapacity)) : 100;
    info.currentChargePercent =
        maxCapacity > 0 ? percentOf(double(currentCapacity), double(maxCapacity)) : 100;
    info.cycleCount = b.cycleCount.value_or(0);
    info.designCycleCount = b.designCycleCount.value_or(1000);
    // Hundredths of a degree become degrees: the substitute 2500 reads as 25.0. The voltage goes
    // from millivolts to volts the same way, 12000 to 12.0.
    info.temperatureCelsius = double(b.temperatureHundredths.value_or(2500)) / 100.0;
    info.voltageVolts = double(b.voltageMV.value_or(12000)) / 1000.0;
    info.isCharging = b.isCharging;
    info.isPluggedIn = b.externalConnected;
    info.isFullyCharged = b.fullyCharged;
    info.adapterWatts = b.adapterWatts;
    // The source's own text wins. An adapter with only a rating gets one built from it, 65 giving
    // "65W Zasilacz"; with neither, the description stays absent.
    if (!b.adapterDescription.isEmpty())
        info.adapterDescription = b.adapterDescription;
    else if (info.adapterWatts)
        info.adapterDescription = QString::number(*info.adapterWatts) + QStringLiteral("W Zasilacz");
    info.isLowPowerModeEnabled = isLowPower;
    return info;
}

BatteryHealthInfo BatteryHealthMonitor::fetchFallbackIOPS(bool isLowPower)
{
    const Sources sources = Sources::system();
    return fetchFallbackIOPS(sources.powerSources ? sources.powerSources() : PowerSourceList(), isLowPower);
}

BatteryHealthInfo BatteryHealthMonitor::fetchFallbackIOPS(const PowerSourceList& sources, bool isLowPower)
{
    if (sources) {
        // Returns in the first pass, so the first source decides the record. An absent or empty
        // list falls through to the record without a battery.
        for (const platform::PowerSourceFacts& source : *sources) {
            const int current = source.chargePercent.value_or(100);
            const int maximum = 100;
            BatteryHealthInfo info;
            info.hasBattery = true;
            info.currentChargePercent = current;
            // Only a percentage is read here, so the capacities are expressed on a scale of 100
            // rather than in mAh.
            info.currentCapacityMAh = current;
            info.maxCapacityMAh = maximum;
            info.designCapacityMAh = maximum;
            info.healthPercentage = 100;
            info.cycleCount = 0;
            info.designCycleCount = 1000;
            info.temperatureCelsius = 28.0;
            info.voltageVolts = 12.0;
            info.isCharging = source.isCharging;
            info.isPluggedIn = source.onExternalPower;
            // 99 and 100 count as full, 98 does not.
            info.isFullyCharged = current > 98;
            info.isLowPowerModeEnabled = isLowPower;
            return info;
        }
    }
    // A machine without a battery reads as plugged in and full, so callers get usable figures and
    // tell the case apart by hasBattery.
    BatteryHealthInfo none;
    none.hasBattery = false;
    none.currentChargePercent = 100;
    none.healthPercentage = 100;
    none.isPluggedIn = true;
    none.isFullyCharged = true;
    none.adapterDescription = t("batteryHealthNoBatteryAdapter"_key);
    none.isLowPowerModeEnabled = isLowPower;
    return none;
}

BatteryHealthInfo BatteryHealthMonitor::fetch()
{
    return fetch(Sources::system());
}

BatteryHealthInfo BatteryHealthMonitor::fetch(const Sources& sources)
{
    const bool isLowPower = isLowPowerModeEnabled(sources.powerProfiles);
    if (auto info = parseBatteryData(readIORegistryBattery(sources.registry), isLowPower))
        return *info;
    return fetchFallbackIOPS(sources.powerSources ? sources.powerSources() : PowerSourceList(), isLowPower);
}

bool BatteryHealthMonitor::isLowPowerModeEnabled()
{
    return isLowPowerModeEnabled(platform::PowerProfileService::system());
}

bool BatteryHealthMonitor::isLowPowerModeEnabled(platform::PowerProfileService& profiles)
{
    // An absent profile equals no name, so without a profile service the mode reads as off.
    return profiles.activeProfile() == QString::fromLatin1(platform::PowerProfileService::powerSaver);
}

bool BatteryHealthMonitor::setLowPowerMode(bool enabled)
{
    return setLowPowerMode(enabled, platform::PowerProfileService::system());
}

bool BatteryHealthMonitor::setLowPowerMode(bool enabled, platform::PowerProfileService& profiles)
{
    using Outcome = platform::PowerProfileService::Outcome;
    // Without a power-profile service there is nothing to switch.
    const auto active = profiles.activeProfile();
    if (!active)
        return false;
    const QString powerSaver = QString::fromLatin1(platform::PowerProfileService::powerSaver);
    // Turning the mode off leaves a profile the user chose ("performance") alone.
    if (!enabled && *active != powerSaver)
        return true;
    // Switching off gets here only from power saver, so "balanced" never overwrites another
    // choice.
    const QString wanted = enabled ? powerSaver : QString::fromLatin1(platform::PowerProfileService::balanced);
    return profiles.setActiveProfile(wanted) == Outcome::switched;
}

} // namespace zelvix
