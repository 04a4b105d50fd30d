#pragma once

namespace zelvix {

/// Registers the shared widgets' C++ side as the QML module "Zelvix.DesignSystem": the
/// singletons `DashboardPalette`, `LiquidGlass`, `LiquidGlassTypography`, `SystemColors`,
/// `DesignGeometry` and the types `SymbolIcon` and `PellumoPromoSlotState`. The widgets
/// themselves are QML files under "qrc:/zelvix/designsystem/". Safe to call more than once.
void registerDesignSystemTypes();

} // namespace zelvix
