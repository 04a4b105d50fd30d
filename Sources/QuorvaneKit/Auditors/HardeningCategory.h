#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// What part of the system a hardening check guards; several checks may share one.
enum class HardeningCategory : unsigned char {
    systemCore,
    dataAtRest,
    executionPolicy,
    networkDefense,
    remoteAccess,
    threatIntelligence,
};

namespace HardeningCategories {

inline constexpr std::array<HardeningCategory, 6> allCases = {
    HardeningCategory::systemCore,      HardeningCategory::dataAtRest,
    HardeningCategory::executionPolicy, HardeningCategory::networkDefense,
    HardeningCategory::remoteAccess,    HardeningCategory::threatIntelligence};

/// The English label a check carries and a stored report keeps ("System Core"); the screens
/// name the category from their tables.
QString rawValue(HardeningCategory category);
/// The category whose label is exactly `label`, or nothing.
std::optional<HardeningCategory> fromRawValue(const QString& label);

} // namespace HardeningCategories

} // namespace zelvix
