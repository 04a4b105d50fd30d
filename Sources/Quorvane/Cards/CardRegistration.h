#pragma once

namespace zelvix {

/// Registers the dashboard cards' QML types in the "Zelvix" module: the `CardPresenters`
/// singleton (one per engine) and the network tile's `NetworkSectionState`.
void registerCardTypes();

} // namespace zelvix
