#pragma once

namespace zelvix {

/// Whether the application may show notifications.
enum class NotificationAuthorizationStatus {
    notDetermined,
    denied,
    authorized,
    provisional,
    ephemeral,
};

} // namespace zelvix
