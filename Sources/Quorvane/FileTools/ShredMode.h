#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The three ways the shredder destroys a file before it is renamed and removed.
enum class ShredMode {
    /// Nothing is written: the file is unlocked, renamed and removed.
    quickForce,
    /// One pass of zero bytes over the whole length.
    secureZero,
    /// Zero bytes, then 0xFF, then random bytes, each pass flushed to the medium; then the
    /// file is cut to length 0.
    militaryDoD,
};

namespace ShredModes {
inline constexpr std::array<ShredMode, 3> allCases = {ShredMode::quickForce, ShredMode::secureZero,
                                                      ShredMode::militaryDoD};
/// The case name ("secureZero"), also the mode's identifier.
QString rawValue(ShredMode mode);
/// The case whose raw value equals `raw` exactly, or nothing.
std::optional<ShredMode> fromRawValue(const QString& raw);
} // namespace ShredModes

} // namespace zelvix
