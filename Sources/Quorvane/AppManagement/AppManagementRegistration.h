#pragma once

namespace zelvix {

/// Makes the application-management screens' types known to QML ("Zelvix" 1.0).
void registerAppManagementTypes();

} // namespace zelvix
