#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// The process a notification speaks of, handed back with the user's answer so the answer
/// reaches that process; empty for a notification about no process.
struct NotificationSubject
{
    std::optional<qint32> pid;
    QString name;

    friend bool operator==(const NotificationSubject&, const NotificationSubject&) = default;
};

} // namespace zelvix
