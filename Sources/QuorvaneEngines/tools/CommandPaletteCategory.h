#pragma once

#include "texts/LocalizedKey.h"

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The group of a command-palette action. It is not displayed; its name in the interface
/// language and its raw value (the Polish name, like the rows' own texts) take part in the search.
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
/// The key of the group's name.
LocalizedKey titleKey(CommandPaletteCategory category);
/// The group's name in the interface language ("Security").
QString title(CommandPaletteCategory category);
} // namespace CommandPaletteCategories

} // namespace zelvix
