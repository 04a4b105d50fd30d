#pragma once

namespace zelvix {

/// Registers the menu-bar window's QML types in the "Zelvix" module: `MenuBarView` (the
/// window's state, with its `Tab` and `Screen` enumerations) and the `DashboardPresenters`
/// singleton (one per engine).
void registerWindowTypes();

} // namespace zelvix
