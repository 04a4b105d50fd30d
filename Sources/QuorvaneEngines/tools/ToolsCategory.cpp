/*
 * Ties each chip of the tools tab to its fixed identifier, its text key and its symbol through one
 * switch apiece. Only the title depends on the interface language, because it goes through t();
 * the identifier and symbol stay the same in every language.
 */
#include "tools/ToolsCategory.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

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
    return {};
}

// Tries the identifiers in the order of allCases, so a new category must be added there as well as
// to the switches. "System" gives systemStartup, "system" gives nothing.
std::optional<ToolsCategory> fromRawValue(const QString& raw)
{
    for (ToolsCategory category : allCases) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

LocalizedKey titleKey(ToolsCategory category)
{
    switch (category) {
    case ToolsCategory::all:
        return "toolsCategoryAll"_key;
    case ToolsCategory::maintenance:
        return "toolsCategoryMaintenance"_key;
    case ToolsCategory::diskPrivacy:
        // This key says DiskFiles where the case says diskPrivacy; the literal has to match the
        // key list, not the case.
        return "toolsCategoryDiskFiles"_key;
    case ToolsCategory::hardwareNetwork:
        return "toolsCategoryHardwareNetwork"_key;
    case ToolsCategory::systemStartup:
        // Shares the last return with values outside the enumeration, so a key is returned for any
        // input.
        break;
    }
    return "toolsCategorySystem"_key;
}

QString title(ToolsCategory category)
{
    return t(titleKey(category));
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
