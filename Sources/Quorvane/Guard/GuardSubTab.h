#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// The sub-tabs of the security module, in the order the module lists them.
enum class GuardSubTab : unsigned char { dashboard, scanner, findings, privacyNetwork, quarantine, settings };

namespace GuardSubTabs {
/// The case name ("dashboard", "privacyNetwork"…).
QString rawValue(GuardSubTab tab);
/// Exactly the six case names, case-sensitive; anything else is no tab.
std::optional<GuardSubTab> fromRawValue(const QString& raw);
QList<GuardSubTab> allCases();
} // namespace GuardSubTabs

} // namespace zelvix
