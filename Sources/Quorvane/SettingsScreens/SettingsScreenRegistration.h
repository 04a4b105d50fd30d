#pragma once

namespace zelvix {

/// Registers the view models of the settings, welcome and onboarding screens as the QML
/// module `Zelvix.SettingsScreens`. Once per process; main thread.
void registerSettingsScreenTypes();

} // namespace zelvix
