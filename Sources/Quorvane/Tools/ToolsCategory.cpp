/*
 * Maps each tools category to its fixed label and symbol name, and a label back to its category.
 * The way back searches `allCases` through `rawValue`, so the labels are written down only once
 * and must stay distinct.
 */
#include "ToolsCategory.h"

namespace zelvix::ToolsCategories {

QString rawValue(ToolsCategory category)
{
    switch (category) {
    case ToolsCategory::all:
        return QStringLiteral("Wszystkie");
    case ToolsCategory::maintenance:
        return QStringLiteral("Konserwacja");
    case ToolsCategory::diskPrivacy:
        return QStringLiteral("Dysk & Pliki");
    case ToolsCategory::hardwareNetwork:
        return QStringLiteral("Sprzęt & Sieć");
    case ToolsCategory::systemStartup:
        return QStringLiteral("System");
    }
    // Reached only by a value outside the enumerators, which gets a null string.
    return {};
}

std::optional<ToolsCategory> fromRawValue(const QString& raw)
{
    // The comparison respects case: "System" gives `systemStartup`, "system" gives nothing.
    for (ToolsCategory category : allCases) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

QString symbol(ToolsCategory category)
{
    switch (category) {
    case ToolsCategory::all:
        return QStringLiteral("square.grid.2x2");
    case ToolsCategory::maintenance:
        return QStringLiteral("sparkles");
    case ToolsCategory::diskPrivacy:
        return QStringLiteral("internaldrive");
    case ToolsCategory::hardwareNetwork:
        return QStringLiteral("network");
    case ToolsCategory::systemStartup:
        return QStringLiteral("gearshape.2");
    }
    return {};
}

} // namespace zelvix::ToolsCategories
