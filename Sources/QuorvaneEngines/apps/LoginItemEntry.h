#pragma once

#include <QString>

namespace zelvix {

/// One login item as the login-items facility reports it.
struct LoginItemEntry
{
    /// The item's path; its name when the path is empty. Two entries with one path share it.
    QString id;
    /// Never empty in a read entry.
    QString name;
    /// As reported; may be empty.
    QString path;

    bool operator==(const LoginItemEntry&) const = default;
};

} // namespace zelvix
