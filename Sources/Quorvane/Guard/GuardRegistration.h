#pragma once

namespace zelvix {

/// The singleton `GuardViewModel` of module "Zelvix" 1.0; its controller is made when QML
/// first reads it, that is when the Guard tab is first shown.
void registerGuardTypes();

} // namespace zelvix
