#pragma once

#include "texts/LocalizedKey.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The category chips of the tools tab (QML: the namespace `ToolsCategories`, whose enumeration
/// the chips carry and the tools list takes).
namespace ToolsCategories {
Q_NAMESPACE

enum class ToolsCategory { all, maintenance, diskPrivacy, hardwareNetwork, systemStartup };
Q_ENUM_NS(ToolsCategory)

inline constexpr std::array<ToolsCategory, 5> allCases = {
    ToolsCategory::all,           ToolsCategory::maintenance,
    ToolsCategory::diskPrivacy,   ToolsCategory::hardwareNetwork,
    ToolsCategory::systemStartup,
};

/// The category's stable identifier, its Polish name: "Wszystkie", "Konserwacja",
/// "Dysk & Pliki", "Sprzęt & Sieć", "System". Never shown; see `title`.
QString rawValue(ToolsCategory category);
/// The category whose raw value equals `raw` exactly, or nothing.
std::optional<ToolsCategory> fromRawValue(const QString& raw);
/// The key of the chip's text.
LocalizedKey titleKey(ToolsCategory category);
/// The chip's text in the interface language ("Hardware & Network").
QString title(ToolsCategory category);
/// The chip's system symbol name.
QString symbol(ToolsCategory category);
} // namespace ToolsCategories

using ToolsCategory = ToolsCategories::ToolsCategory;

} // namespace zelvix
