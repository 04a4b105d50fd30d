#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The category chips of the tools tab. Raw values are the chips' fixed Polish labels,
/// shown as they stand in every interface language.
enum class ToolsCategory : unsigned char { all, maintenance, diskPrivacy, hardwareNetwork, systemStartup };

namespace ToolsCategories {
inline constexpr std::array<ToolsCategory, 5> allCases = {
    ToolsCategory::all,           ToolsCategory::maintenance,
    ToolsCategory::diskPrivacy,   ToolsCategory::hardwareNetwork,
    ToolsCategory::systemStartup,
};

/// "Wszystkie", "Konserwacja", "Dysk & Pliki", "Sprzęt & Sieć", "System".
QString rawValue(ToolsCategory category);
/// The category whose raw value equals `raw` exactly, or nothing.
std::optional<ToolsCategory> fromRawValue(const QString& raw);
/// The chip's system symbol name.
QString symbol(ToolsCategory category);
} // namespace ToolsCategories

} // namespace zelvix
