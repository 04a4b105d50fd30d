#pragma once

namespace zelvix {

/// Registers the detail flyout's QML types in the "Zelvix" module: the `DetailPresenters`
/// singleton, `HostWindowReader` and the uncreatable `DetailFlyoutContent`. Idempotent.
void registerDetailPanelTypes();

} // namespace zelvix
