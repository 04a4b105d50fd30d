#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace zelvix::platform {

/// Opens a pane of the system settings by its link ("x-apple.systempreferences:<pane>?<anchor>")
/// in the desktop's own settings program: GNOME's control centre on the matching panel (the
/// camera, the microphone, privacy for any other privacy anchor, else its start page), or
/// KDE's system settings. Started detached, by full path, with an explicit argument list.
/// Without either program nothing is opened, and screens hide the buttons that would.
/// Any thread.
namespace SettingsLinkOpener {

inline const QString gnomeControlCenterPath = QStringLiteral("/usr/bin/gnome-control-center");
inline const QString kdeSystemSettingsPath = QStringLiteral("/usr/bin/systemsettings");

/// Whether an executable program is at a full path.
using ProgramExists = std::function<bool(const QString& path)>;

/// A program to start and its arguments.
struct Launch
{
    QString program;
    QStringList arguments;
    bool operator==(const Launch&) const = default;
};

/// What opens `link` among the programs `exists` reports; none for an invalid link, a link
/// of another scheme, or when neither settings program exists.
std::optional<Launch> launchFor(const QUrl& link, const ProgramExists& exists);

/// Whether a settings program exists, by `exists`; without it, on this system.
bool isAvailable(const ProgramExists& exists);
bool isAvailable();

/// False for a link `launchFor` gives nothing for, and when the program could not be started.
bool open(const QUrl& link);

} // namespace SettingsLinkOpener

} // namespace zelvix::platform
