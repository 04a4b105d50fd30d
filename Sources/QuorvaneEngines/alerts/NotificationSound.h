#pragma once

namespace zelvix {

/// The sound a notification plays when it appears.
enum class NotificationSound {
    /// Silent.
    none,
    /// The desktop's usual notification sound.
    defaultSound,
};

} // namespace zelvix
