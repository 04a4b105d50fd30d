#pragma once

namespace zelvix {

/// Registers, in the QML module "Zelvix", what the window's action parts need: the presenters
/// of the tools, apps and actions parts, the palette's and the keep-awake control's state
/// types, the battery-health screen's model and the shared low-disk monitor. Idempotent;
/// call before loading a screen.
void registerWindowActionsTypes();

} // namespace zelvix
