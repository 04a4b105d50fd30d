#pragma once

namespace zelvix {

/// Registers the vault and settings screens' types in the "Zelvix" module: the
/// `GuardScreenPresenters` singleton and `GuardSettingsModel` (made by the presenters' factory
/// or by a test). Safe to call more than once.
void registerGuardVaultAndSettingsTypes();

} // namespace zelvix
