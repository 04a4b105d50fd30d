#pragma once

namespace zelvix {

/// Registers the Guard screens' types with module "Zelvix" 1.0: the `GuardPresenters` and
/// `DialogPathPicker` singletons and the `GuardClipboard` type.
void registerGuardScreenTypes();

} // namespace zelvix
