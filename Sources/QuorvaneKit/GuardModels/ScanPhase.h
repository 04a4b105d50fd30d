#pragma once

#include <QString>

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
/// The coded form, equal to the case name.
QString rawValue(ScanPhase phase);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<ScanPhase> fromRawValue(const QString& raw);
/// The fixed Polish text shown on the scan screen ("..." is three full stops).
QString displayName(ScanPhase phase);
} // namespace ScanPhases

} // namespace zelvix
