#pragma once

#include "MainAppLoginService.h"

#include <QString>

namespace zelvix::platform {

/// Launch at login through the freedesktop autostart folder: one desktop entry
/// ("com.zelvix.app.desktop") that starts the application's executable. The entry counts
/// as enabled while it exists and is not marked hidden; registering writes it atomically
/// (replacing an older one), unregistering removes it.
class XdgAutostartLoginService final : public MainAppLoginService
{
public:
    static inline const QString entryFileName = QStringLiteral("com.zelvix.app.desktop");

    /// `autostartFolder` is normally "$XDG_CONFIG_HOME/autostart"; `executable` the
    /// absolute path of the program to start.
    XdgAutostartLoginService(QString autostartFolder, QString executable);

    /// "$XDG_CONFIG_HOME/autostart" ("~/.config/autostart" when unset).
    static QString userAutostartFolder();

    Status status() override;
    void registerApplication() override;
    void unregisterApplication() override;

    QString entryPath() const;
    /// The desktop entry that starts `executable`. Throws `LoginServiceError` for a path
    /// that an Exec line cannot carry (not absolute, or holding a control character).
    static QByteArray desktopEntry(const QString& executable);
    /// `executable` as one quoted Exec argument, escaped by the entry's quoting and
    /// string rules ("\"/opt/My \\\\\"Apps\\\\\"/Quorvane\"" for /opt/My "Apps"/Quorvane).
    static QString execArgument(const QString& executable);

private:
    QString m_folder;
    QString m_executable;
};

} // namespace zelvix::platform
