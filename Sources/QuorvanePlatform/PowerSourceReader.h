#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// One power source (a battery or UPS, not an adapter) as one reading saw it; a figure the
/// hardware does not report is absent.
struct PowerSourceFacts
{
    QString name;
    /// The charge, in percent of full.
    std::optional<int> chargePercent;
    bool isCharging = false;
    /// A mains or USB supply feeds the machine.
    bool onExternalPower = false;
    std::optional<int> minutesToEmpty;
    std::optional<int> minutesToFull;
    /// The health word ("Good", "Check Battery", or the driver's own); empty when unknown.
    QString health;

    bool operator==(const PowerSourceFacts&) const = default;
};

/// The battery controller's figures; a figure the hardware does not report is absent.
struct BatteryControllerFacts
{
    std::optional<int> cycleCount;
    /// Hundredths of a degree Celsius.
    std::optional<int> temperatureHundredths;
    std::optional<int> designCapacityMAh;
    /// The charge a full battery holds now.
    std::optional<int> fullChargeCapacityMAh;
    /// Negative while discharging.
    std::optional<int> amperageMA;
    std::optional<int> voltageMV;

    bool operator==(const BatteryControllerFacts&) const = default;
};

/// What one sample of the machine's power needs, read at once.
struct PowerSourceSnapshot
{
    /// As `PowerSourceReader::powerSources()`.
    std::optional<std::vector<PowerSourceFacts>> sources;
    /// The machine's batteries as one source, as the desktop's own power tools show them
    /// (UPower's display device: energies summed, one percentage and one time for all);
    /// absent without a battery.
    std::optional<PowerSourceFacts> display;
    /// As `PowerSourceReader::batteryControllerProperties()`, over the same batteries.
    std::optional<BatteryControllerFacts> controller;
};

/// The machine's power sources and its battery controller. Any thread; every call reads
/// afresh.
class PowerSourceReader
{
public:
    virtual ~PowerSourceReader() = default;

    /// One description per power source (batteries and UPSs, not adapters), in the
    /// system's order, each present; absent when the power-source information cannot be
    /// read at all.
    virtual std::optional<std::vector<PowerSourceFacts>> powerSources() = 0;

    /// The battery controller's figures; absent when there is none.
    virtual std::optional<BatteryControllerFacts> batteryControllerProperties() = 0;

    /// Sources, display source and controller from one reading. This default suits a
    /// machine with one internal battery: the display source is the first.
    virtual PowerSourceSnapshot snapshot()
    {
        PowerSourceSnapshot snapshot;
        snapshot.sources = powerSources();
        if (snapshot.sources && !snapshot.sources->empty())
            snapshot.display = snapshot.sources->front();
        snapshot.controller = batteryControllerProperties();
        return snapshot;
    }

    static PowerSourceReader& system();
};

} // namespace zelvix::platform
