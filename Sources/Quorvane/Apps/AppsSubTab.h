#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The sub-tab chips of the apps tab. Raw values are the chips' fixed Polish labels, shown
/// as they stand in every interface language.
enum class AppsSubTab : unsigned char { uninstaller, languages, devProjects };

namespace AppsSubTabs {
inline constexpr std::array<AppsSubTab, 3> allCases = {
    AppsSubTab::uninstaller,
    AppsSubTab::languages,
    AppsSubTab::devProjects,
};

/// "Deinstalator", "Języki aplikacji", "Projekty Dev".
QString rawValue(AppsSubTab subTab);
/// The sub-tab whose raw value equals `raw` exactly, or nothing.
std::optional<AppsSubTab> fromRawValue(const QString& raw);
/// The chip's system symbol name.
QString symbol(AppsSubTab subTab);
} // namespace AppsSubTabs

} // namespace zelvix
