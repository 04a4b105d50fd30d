#pragma once

#include <QString>
#include <QStringList>

namespace zelvix::platform {

/// The freedesktop autostart folders: the user's, where changes go, and the system's in
/// precedence order. A user entry overrides a system entry of the same file name.
struct AutostartFolders
{
    QString user;
    QStringList system;

    /// "$XDG_CONFIG_HOME/autostart", then each "$XDG_CONFIG_DIRS" folder's "autostart"
    /// ("/etc/xdg/autostart" when unset).
    static AutostartFolders standard();
};

} // namespace zelvix::platform
