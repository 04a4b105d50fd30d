#pragma once

#include <QString>

namespace zelvix {

/// A button of a notification category: the identifier reported back when the user
/// presses it and the title shown on it.
struct NotificationAction
{
    QString identifier;
    QString title;
    /// The action destroys something (drawn as such where the desktop can).
    bool destructive = false;

    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

} // namespace zelvix
