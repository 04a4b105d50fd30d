#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The stage a security scan is in. Not ordered; nothing here tells whether a scan is running.
enum class ScanPhase : unsigned char {
    idle,
    preparing,
    enumeratingPersistence,
    validatingSignatures,
    evaluatingSignatures,
    scanningFileSystem,
    finalizing,
    completed,
    cancelled,
    failed,
};

namespace ScanPhases {
/// Every case in declaration order.
inline constexpr std::array<ScanPhase, 10> allCases = {
    ScanPhase::idle,
    ScanPhase::preparing,
    ScanPhase::enumeratingPersistence,
    ScanPhase::validatingSignatures,
    ScanPhase::evaluatingSignatures,
    ScanPhase::scanningFileSystem,
    ScanPhase::finalizing,
    ScanPhase::completed,
    ScanPhase::cancelled,
    ScanPhase::failed,
};

/// The coded form, equal to the case name.
QString rawValue(ScanPhase phase);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<ScanPhase> fromRawValue(const QString& raw);
/// The fixed Polish text of the phase ("..." is three full stops); the screens read theirs from
/// the text tables.
QString displayName(ScanPhase phase);
} // namespace ScanPhases

} // namespace zelvix
