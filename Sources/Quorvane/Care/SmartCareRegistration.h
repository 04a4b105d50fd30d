#pragma once

namespace zelvix {

/// Registers `SmartCareCardModel` in the "Zelvix" module (creatable; made over the shared
/// scanner). Safe to call more than once.
void registerSmartCareTypes();

} // namespace zelvix
