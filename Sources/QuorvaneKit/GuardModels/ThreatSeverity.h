#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// How serious a finding or an alert is. Declared from least to most severe, so the built-in
/// comparisons, `std::max` and sorting follow severity (`info` < `low` < ... < `critical`).
enum class ThreatSeverity : unsigned char { info, low, medium, high, critical };

namespace ThreatSeverities {
/// Every case in declaration order.
inline constexpr std::array<ThreatSeverity, 5> allCases = {
    ThreatSeverity::info, ThreatSeverity::low,      ThreatSeverity::medium,
    ThreatSeverity::high, ThreatSeverity::critical,
};

/// The coded form ("critical"); stored in files, so it never changes.
QString rawValue(ThreatSeverity severity);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<ThreatSeverity> fromRawValue(const QString& raw);
/// The fixed Polish label ("Krytyczny") in the engine's own texts and report; never read back.
/// The screens name a severity from the text tables.
QString displayName(ThreatSeverity severity);
} // namespace ThreatSeverities

} // namespace zelvix
