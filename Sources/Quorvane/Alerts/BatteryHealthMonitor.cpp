/*
 * Builds one battery summary from the best source available and switches the system's low-power
 * mode. Reading tries the detailed battery registry first; when that has no installed battery, the
 * list of power sources supplies a simpler summary, and with no battery there either, a fixed
 * mains-powered one is returned. The low-power flag is read once per fetch and passed into
 * whichever path builds the result. Overloads without sources use the system ones, while the
 * others take them as arguments. Switching the mode goes through the power profiles, with a
 * command-line tool as the fallback.
 */
#include "BatteryHealthMonitor.h"

#include "Text.h"
#include "BatteryRegistryReader.h"
#include "PowerProfileService.h"
#include "PowerSourceReader.h"
#include "ToolRunner.h"

#include <algorithm>

namespace zelvix {
namespace {

// A value counts only when it has the expected type; anything else takes the fallback.
std::optional<qint64> intValue(const QVariantMap& table, const char* key)
{
    // A missing key yields an invalid variant, whose type matches no case, so absent and wrongly
    // typed values both end as nullopt. Floating-point numbers and numeric text are refused as
    // well.
    const QVariant value = table.value(QLatin1String(key));
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

std::optional<bool> boolValue(const QVariantMap& table, const char* key)
{
    const QVariant value = table.value(QLatin1String(key));
    // Checked strictly because QVariant would otherwise convert: the number 1 or the text "true"
    // would pass as a flag.
    if (value.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<QString> stringValue(const QVariantMap& table, const char* key)
{
    const QVariant value = table.value(QLatin1String(key));
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// The caller must make sure that whole is not zero. 4499 of 5000 is 89.98 and gives 89, while 5200
// of 5000 is capped at 100.
int percentOf(double part, double whole)
{
    return int(std::min(100.0, part / whole * 100.0)); // truncated toward zero
}

const QString kPmset = QStringLiteral("/usr/bin/pmset");

} // namespace

BatteryHealthMonitor::Sources BatteryHealthMonitor::Sources::system()
{
    // The power-source reader lists present batteries only, so each one it lists is present.
    const auto powerSources = []() -> PowerSourceList {
        const auto sources = platform::PowerSourceReader::system().powerSources();
        // A failed reading stays distinct from an empty list here, though fetchFallbackIOPS() ends
        // in the no-battery summary for both.
        if (!sources)
            return std::nullopt;
        std::vector<std::optional<QVariantMap>> descriptions;
        // Taken by value because the presence flag is added to the copy. Without that flag
        // fetchFallbackIOPS() would skip the entry.
        for (QVariantMap description : *sources) {
            description.insert(QStringLiteral("Is Present"), true);
            descriptions.emplace_back(std::move(description));
        }
        return descriptions;
    };
    return {platform::BatteryRegistryReader::system(), powerSources, platform::PowerProfileService::system(),
            platform::ToolRunner::system()};
}

std::optional<QVariantMap> BatteryHealthMonitor::readIORegistryBattery()
{
    return readIORegistryBattery(platform::BatteryRegistryReader::system());
}

std::optional<QVariantMap>
BatteryHealthMonitor::readIORegistryBattery(platform::BatteryRegistryReader& registry)
{
    return registry.smartBatteryProperties();
}

std::optional<BatteryHealthInfo>
BatteryHealthMonitor::parseBatteryData(const std::optional<QVariantMap>& table, bool isLowPower)
{
    // Comparing the optional with true also rejects a missing flag, so a table that does not say a
    // battery is installed sends fetch() to the power sources.
    if (!table || table->isEmpty() || boolValue(*table, "BatteryInstalled") != true)
        return std::nullopt;
    const QVariantMap& t = *table;

    // The nominal figure stands in only when the raw one is absent or not an integer; a raw value
    // of 0 is kept.
    const qint64 maxCapacity =
        intValue(t, "AppleRawMaxCapacity").value_or(intValue(t, "NominalChargeCapacity").value_or(0));
    const qint64 designCapacity = intValue(t, "DesignCapacity").value_or(0);
    // Without a current reading the battery is taken as full: it equals the maximum, so the charge
    // below comes out as 100.
    const qint64 currentCapacity = intValue(t, "CurrentCapacity").value_or(maxCapacity);

    BatteryHealthInfo info;
    info.hasBattery = true;
    info.currentCapacityMAh = int(currentCapacity);
    info.maxCapacityMAh = int(maxCapacity);
    info.designCapacityMAh = int(designCapacity);
    // The test keeps a zero or missing design capacity out of the division and reports full health
    // instead. With 4300 of 5000 the health is 86.
    info.healthPercentage =
        designCapacity >= 1 ? percentOf(double(maxCapacity), double(designCapacity)) : 100;
    info.currentChargePercent =
        maxCapacity > 0 ? percentOf(double(currentCapacity), double(maxCapacity)) : 100;
    info.cycleCount = int(intValue(t, "CycleCount").value_or(0));
    info.designCycleCount = int(intValue(t, "DesignCycleCount9C").value_or(1000));
    // The registry value is divided by 100, so 3050 becomes 30.5 degrees; a missing one becomes
    // 25.0. The voltage is divided by 1000 in the same way, with 12.0 as its default.
    info.temperatureCelsius = double(intValue(t, "Temperature").value_or(2500)) / 100.0;
    info.voltageVolts = double(intValue(t, "Voltage").value_or(12000)) / 1000.0;
    info.isCharging = boolValue(t, "IsCharging").value_or(false);
    // The raw flag wins whenever it is present, even when it is false; the second key is consulted
    // only in its absence.
    info.isPluggedIn =
        boolValue(t, "AppleRawExternalConnected").value_or(boolValue(t, "ExternalConnected").value_or(false));
    info.isFullyCharged = boolValue(t, "FullyCharged").value_or(false);
    if (const auto watts = intValue(t, "AdapterWatts"))
        info.adapterWatts = int(*watts);
    // The adapter's own description is preferred. Failing that, a known wattage is used, so 65
    // gives "65W Zasilacz"; with neither, the field keeps its default.
    if (const auto description = stringValue(t, "Description"))
        info.adapterDescription = *description;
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

// The first present battery decides the result and later ones are not looked at. Health, cycle
// counts, temperature and voltage are fixed placeholders here, not measurements.
BatteryHealthInfo BatteryHealthMonitor::fetchFallbackIOPS(const PowerSourceList& sources, bool isLowPower)
{
    if (sources) {
        for (const auto& description : *sources) {
            if (!description || boolValue(*description, "Is Present") != true)
                continue;
            const int current = int(intValue(*description, "Current Capacity").value_or(100));
            const int maximum = int(intValue(*description, "Max Capacity").value_or(100));
            BatteryHealthInfo info;
            info.hasBattery = true;
            // Used directly as the percentage, without dividing by the maximum; a missing value
            // counts as 100.
            info.currentChargePercent = current;
            info.currentCapacityMAh = current;
            info.maxCapacityMAh = maximum;
            info.designCapacityMAh = maximum;
            info.healthPercentage = 100;
            info.cycleCount = 0;
            info.designCycleCount = 1000;
            info.temperatureCelsius = 28.0;
            info.voltageVolts = 12.0;
            info.isCharging = boolValue(*description, "Is Charging").value_or(false);
            info.isPluggedIn = stringValue(*description, "Power Source State") == QStringLiteral("AC Power");
            // Full starts at 99, so a battery that rests just under 100 still counts as fully
            // charged.
            info.isFullyCharged = current > 98;
            info.isLowPowerModeEnabled = isLowPower;
            return info;
        }
    }
    // A machine without a battery is described as plugged in and full, so its charge of 100 does
    // not look like a low battery. Callers tell the cases apart by hasBattery.
    BatteryHealthInfo none;
    none.hasBattery = false;
    none.currentChargePercent = 100;
    none.healthPercentage = 100;
    none.isPluggedIn = true;
    none.isFullyCharged = true;
    none.adapterDescription = t(LocalizedKey::batteryHealthNoBatteryAdapter);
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
    // The power sources are queried only when this yields nothing, which spares that reading on
    // machines with a usable registry entry.
    if (auto info = parseBatteryData(readIORegistryBattery(sources.registry), isLowPower))
        return *info;
    // An unset source function is treated like a failed reading, as calling an empty function
    // would throw.
    return fetchFallbackIOPS(sources.powerSources ? sources.powerSources() : PowerSourceList(), isLowPower);
}

bool BatteryHealthMonitor::isLowPowerModeEnabled()
{
    return isLowPowerModeEnabled(platform::PowerProfileService::system());
}

bool BatteryHealthMonitor::isLowPowerModeEnabled(platform::PowerProfileService& profiles)
{
    // When no active profile can be read, the comparison is false and the mode is reported as off.
    return profiles.activeProfile() == QString::fromLatin1(platform::PowerProfileService::powerSaver);
}

bool BatteryHealthMonitor::setLowPowerMode(bool enabled)
{
    return setLowPowerMode(enabled, platform::PowerProfileService::system(), platform::ToolRunner::system());
}

bool BatteryHealthMonitor::setLowPowerMode(bool enabled, platform::PowerProfileService& profiles,
                                           platform::ToolRunner& tools)
{
    using Outcome = platform::PowerProfileService::Outcome;
    const auto active = profiles.activeProfile();
    if (active) {
        const QString powerSaver = QString::fromLatin1(platform::PowerProfileService::powerSaver);
        // Turning the mode off leaves a profile the user chose ("performance") alone.
        if (!enabled && *active != powerSaver)
            return true;
        const QString wanted =
            enabled ? powerSaver : QString::fromLatin1(platform::PowerProfileService::balanced);
        const Outcome outcome = profiles.setActiveProfile(wanted);
        // Only an unavailable service falls through to the tool. A switch that the service
        // answered but did not carry out returns false at once, with no second attempt.
        if (outcome != Outcome::unavailable)
            return outcome == Outcome::switched;
    }
    platform::ToolRequest request;
    request.executable = kPmset;
    // Reached when no profile could be read or the service became unavailable during the switch.
    // Success then depends on the tool's own result.
    request.arguments = {QStringLiteral("-a"), QStringLiteral("lowpowermode"),
                         enabled ? QStringLiteral("1") : QStringLiteral("0")};
    return tools.run(request).succeeded();
}

} // namespace zelvix
