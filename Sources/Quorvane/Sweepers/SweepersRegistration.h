#pragma once

namespace zelvix {

/// Registers the sweepers' state types in the QML module "Zelvix" 1.0.
void registerSweepersTypes();

} // namespace zelvix
