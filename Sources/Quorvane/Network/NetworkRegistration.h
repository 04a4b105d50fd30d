#pragma once

namespace zelvix {

/// Registers the network doctor's QML types in the "Zelvix" module. Called by
/// `registerQmlTypes()`.
void registerNetworkTypes();

} // namespace zelvix
