#pragma once

#include "LocalizedKeyFwd.h"

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The sub-tab chips of the apps tab. The raw value identifies a sub-tab (the window keeps the
/// chosen one by it); the chip shows `title`.
enum class AppsSubTab : unsigned char { uninstaller, languages, devProjects };

namespace AppsSubTabs {
inline constexpr std::array<AppsSubTab, 3> allCases = {
    AppsSubTab::uninstaller,
    AppsSubTab::languages,
    AppsSubTab::devProjects,
};

/// The identifier, the sub-tab's Polish name: "Deinstalator", "Języki aplikacji", "Projekty Dev".
QString rawValue(AppsSubTab subTab);
/// The sub-tab whose raw value equals `raw` exactly, or nothing.
std::optional<AppsSubTab> fromRawValue(const QString& raw);
/// The key of the chip's text.
LocalizedKey titleKey(AppsSubTab subTab);
/// The chip's text in the interface language ("App Languages").
QString title(AppsSubTab subTab);
/// The chip's system symbol name.
QString symbol(AppsSubTab subTab);
} // namespace AppsSubTabs

} // namespace zelvix
