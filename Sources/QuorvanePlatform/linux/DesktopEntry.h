#pragma once

#include <QString>
#include <QStringList>

namespace zelvix::platform {

/// One application's launcher entry (a freedesktop ".desktop" file of type Application).
struct DesktopEntry
{
    /// The desktop file identifier without ".desktop" ("org.gnome.Nautilus"); a file in a
    /// sub-folder has the folder names joined with "-" in front.
    QString id;
    QString filePath;
    /// The name for the user's language, else the plain name.
    QString name;
    /// The Exec value after the general escapes, field codes still in place.
    QString exec;
    QString tryExec;
    /// The window class its windows carry, when the entry names it.
    QString startupWMClass;
    /// The working folder to start it in; empty for the caller's own.
    QString workingDirectory;
    QString icon;
    /// The file name of the program it runs, after "env" and variable assignments; empty
    /// when that program is a shell, an interpreter or a launcher that runs something else.
    QString program;
    /// Hidden from launchers: a helper rather than an application of its own.
    bool noDisplay = false;
    /// Marked deleted (Hidden=true): launchers and the autostart treat it as absent.
    bool hidden = false;
    /// Runs in a terminal.
    bool terminal = false;
    /// Switched off for the login by "X-GNOME-Autostart-enabled=false" (an autostart entry).
    bool autostartDisabled = false;

    /// Whether the session starts this autostart entry at login.
    bool startsAtLogin() const { return !hidden && !autostartDisabled; }

    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

} // namespace zelvix::platform
