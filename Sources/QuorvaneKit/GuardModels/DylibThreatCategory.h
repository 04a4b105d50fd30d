#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The kind of library injection a dylib audit item reports. Carries no severity: the item does.
enum class DylibThreatCategory : unsigned char {
    envInsertLaunchItem,
    envInsertAppBundle,
    loadedFromTemporaryDir,
    loadedUnsignedDylib,
    reexportProxy,
    rpathHijackCandidate,
};

namespace DylibThreatCategories {
/// Every case in declaration order.
inline constexpr std::array<DylibThreatCategory, 6> allCases = {
    DylibThreatCategory::envInsertLaunchItem,    DylibThreatCategory::envInsertAppBundle,
    DylibThreatCategory::loadedFromTemporaryDir, DylibThreatCategory::loadedUnsignedDylib,
    DylibThreatCategory::reexportProxy,          DylibThreatCategory::rpathHijackCandidate,
};

/// The coded form: the fixed Polish label ("Biblioteka proxy (LC_REEXPORT_DYLIB)"); case names are not
/// accepted.
QString rawValue(DylibThreatCategory category);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<DylibThreatCategory> fromRawValue(const QString& raw);
/// The same text as the raw value.
QString displayName(DylibThreatCategory category);
} // namespace DylibThreatCategories

} // namespace zelvix
