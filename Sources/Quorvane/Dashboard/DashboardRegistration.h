#pragma once

namespace zelvix {

/// Makes `DashboardViewModel` known to QML as the uncreatable type `DashboardViewModel` of
/// the module "Zelvix" 1.0 (its `ActionKey` cases become readable there). The one
/// instance is handed to the window by whoever creates it (`DashboardViewModel::current()`).
void registerDashboardTypes();

} // namespace zelvix
