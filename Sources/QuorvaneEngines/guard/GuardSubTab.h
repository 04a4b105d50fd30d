#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace zelvix {

/// The sub-tabs of the security module, in the order the module lists them (QML: the
/// namespace `GuardSubTabs`, whose enumeration the controller keeps as the chosen sub-tab and
/// the selector's pills carry, `GuardSubTabs.SCANNER`).
namespace GuardSubTabs {
Q_NAMESPACE

enum class GuardSubTab : unsigned char { DASHBOARD, SCANNER, FINDINGS, PRIVACY_NETWORK, QUARANTINE, SETTINGS };
Q_ENUM_NS(GuardSubTab)

/// The case name ("dashboard", "privacyNetwork"…), which names the selector's buttons.
QString rawValue(GuardSubTab tab);
/// Exactly the six case names, case-sensitive; anything else is no tab.
std::optional<GuardSubTab> fromRawValue(const QString& raw);
QList<GuardSubTab> allCases();
} // namespace GuardSubTabs

using GuardSubTab = GuardSubTabs::GuardSubTab;

} // namespace zelvix
