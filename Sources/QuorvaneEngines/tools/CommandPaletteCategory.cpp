/*
 * Gives a palette category two names: a fixed Polish identifier and a text key that t() resolves
 * in the interface language. The way back from an identifier compares it with rawValue of each
 * case, so the strings are written in one place.
 */
#include "tools/CommandPaletteCategory.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

namespace zelvix::CommandPaletteCategories {

QString rawValue(CommandPaletteCategory category)
{
    switch (category) {
    case CommandPaletteCategory::cleanup:
        return QStringLiteral("Czyszczenie");
    case CommandPaletteCategory::optimization:
        return QStringLiteral("Optymalizacja");
    case CommandPaletteCategory::diagnostics:
        return QStringLiteral("Diagnostyka & Narzędzia");
    case CommandPaletteCategory::security:
        return QStringLiteral("Bezpieczeństwo");
    case CommandPaletteCategory::navigation:
        return QStringLiteral("Nawigacja");
    }
    return {};
}

// The match is exact, letter case included: "Nawigacja" gives navigation, "nawigacja" gives
// nothing. A category left out of allCases would not be found.
std::optional<CommandPaletteCategory> fromRawValue(const QString& raw)
{
    for (CommandPaletteCategory category : allCases) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

LocalizedKey titleKey(CommandPaletteCategory category)
{
    switch (category) {
    case CommandPaletteCategory::cleanup:
        return "commandPaletteCategoryCleanup"_key;
    case CommandPaletteCategory::optimization:
        return "commandPaletteCategoryOptimization"_key;
    case CommandPaletteCategory::diagnostics:
        return "commandPaletteCategoryDiagnostics"_key;
    case CommandPaletteCategory::security:
        return "commandPaletteCategorySecurity"_key;
    case CommandPaletteCategory::navigation:
        // Leaves the switch for the last return, so a value outside the enumeration gets the
        // navigation key too.
        break;
    }
    return "commandPaletteCategoryNavigation"_key;
}

QString title(CommandPaletteCategory category)
{
    return t(titleKey(category));
}

} // namespace zelvix::CommandPaletteCategories
