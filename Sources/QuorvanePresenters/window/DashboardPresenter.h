#pragma once

#include "monitoring/BatteryHealth.h"
#include "design/Tint.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix {

/// What the battery-health tile shows.
struct BatteryHealthTileContent
{
    /// The localized "Good", or the reported health word unchanged.
    QString trailingText;
    Tint trailingTint = Tint::green;
    /// "Charge cycles: 312/1000".
    QString cyclesText;
    /// cycles ÷ design cycles, 0 when the design count is 0.
    double cycleFraction = 0;
    /// Red above 0.9, else green.
    Tint barTint = Tint::green;

    friend bool operator==(const BatteryHealthTileContent&, const BatteryHealthTileContent&) = default;
};

/// The dashboard column's own rules: the bottom bar's title, the battery-health tile and
/// advice, and the details toggle.
namespace DashboardPresenter {

/// "Disk scan" below 1 byte of junk (or before any scan), else "Clean up to %@ of junk"
/// with the bytes in the file style.
QString junkPromptTitle(std::optional<std::int64_t> totalJunkBytes);
BatteryHealthTileContent batteryHealthTile(const BatteryHealth& health);
/// The calibration tip (its doubled percent signs shown as one) when a condition is
/// reported or at least 80 % of the design cycles are used; else the healthy note.
QString batteryAdviceText(const BatteryHealth& health);
/// "chevron.up" while the details are shown, else "chevron.down".
QString detailsToggleSymbol(bool showsDetails);
/// "Hide details" while the details are shown, else "Show details".
QString detailsToggleTitle(bool showsDetails);

} // namespace DashboardPresenter

} // namespace zelvix
