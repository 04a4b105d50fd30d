#pragma once

#include "texts/LocalizedKey.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The sub-tab chips of the apps tab (QML: the namespace `AppsSubTabs`, whose enumeration the
/// chips carry and the window keeps as the chosen sub-tab, `AppsSubTabs.AppsSubTab.uninstaller`).
namespace AppsSubTabs {
Q_NAMESPACE

enum class AppsSubTab { uninstaller, languages, devProjects };
Q_ENUM_NS(AppsSubTab)

inline constexpr std::array<AppsSubTab, 3> allCases = {
    AppsSubTab::uninstaller,
    AppsSubTab::languages,
    AppsSubTab::devProjects,
};

/// The sub-tab's stable identifier, its Polish name: "Deinstalator", "Języki aplikacji",
/// "Projekty Dev". Never shown; see `title`.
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

using AppsSubTab = AppsSubTabs::AppsSubTab;

} // namespace zelvix
