#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The group of a command-palette action. It is not displayed; its raw value (a Polish
/// name) takes part in the search.
enum class CommandPaletteCategory : unsigned char {
    cleanup,
    optimization,
    diagnostics,
    security,
    navigation
};

namespace CommandPaletteCategories {
inline constexpr std::array<CommandPaletteCategory, 5> allCases = {
    CommandPaletteCategory::cleanup,     CommandPaletteCategory::optimization,
    CommandPaletteCategory::diagnostics, CommandPaletteCategory::security,
    CommandPaletteCategory::navigation,
};

/// "Czyszczenie", "Optymalizacja", "Diagnostyka & Narzędzia", "Bezpieczeństwo", "Nawigacja".
QString rawValue(CommandPaletteCategory category);
std::optional<CommandPaletteCategory> fromRawValue(const QString& raw);
} // namespace CommandPaletteCategories

} // namespace zelvix
