#pragma once

#include "alerts/NotificationSound.h"
#include "alerts/NotificationSubject.h"

#include <QString>

namespace zelvix {

/// What a notification shows and carries: title, body, sound, its category (which
/// decides its buttons; empty for none) and the process it speaks of, handed back with the
/// user's answer.
struct NotificationContent
{
    QString title;
    QString body;
    NotificationSound sound = NotificationSound::none;
    QString categoryIdentifier;
    NotificationSubject userInfo;

    friend bool operator==(const NotificationContent&, const NotificationContent&) = default;
};

} // namespace zelvix
