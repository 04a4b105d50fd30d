#pragma once

#include "apps/AppUninstallerRecords.h"
#include "HostPaths.h"
#include "XdgBaseFolders.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace zelvix::LinuxLeftoverRules {

/// The user's data folders an application's leftovers are looked for in, in search order:
/// the base folders for settings, caches, data and state, then Flatpak's per-application
/// data (`flatpakDataFolder`). Full paths, each once.
QStringList dataFolders(const platform::XdgBaseFolders& baseFolders, const platform::HostPaths& paths);
/// Flatpak's per-application data, one folder per application id ("~/.var/app").
QString flatpakDataFolder(const platform::HostPaths& paths);

/// A folder name a well-known program keeps its data under, which is not one of its ids
/// ("Code" for Visual Studio Code).
struct WellKnownFolder
{
    QString folderName;
    QString appName;
    /// The lower-case desktop ids, Flatpak ids and programs of the program's installs.
    QStringList installedAs;
};
const std::vector<WellKnownFolder>& wellKnownFolders();

/// The lower-case names the application's data may carry: its own data names and the
/// well-known folders of the program it is.
QSet<QString> namesOf(const InstalledApp& app);

/// True when the data folder entry `entryName` belongs to `app`: its whole name is one of
/// `namesOf(app)`, case ignored ("foo" never takes "foobar" or "foo-old"). Names the desktop
/// shares between programs ("applications", "autostart") never belong to one.
bool belongsTo(const QString& entryName, const InstalledApp& app);

/// What the installed applications' data may be called: every name of every application,
/// lower-case.
QSet<QString> claimedNames(const std::vector<InstalledApp>& apps);

/// The name of an orphaned group for a data entry of a program no longer installed; empty
/// when the entry is not known to be such data. Only entries that say whose they are count:
/// the Flatpak data of an id no installed application has (`orphanedIds` gathers those,
/// lower-case, and their namesakes in the XDG folders follow them), and well-known folders
/// of programs none of whose installs is present. Anything else may be the desktop's own.
/// `inFlatpakData` says the entry is one of `flatpakDataFolder`.
QString orphanedAppName(const QString& entryName, bool inFlatpakData, const QSet<QString>& claimed,
                        const QSet<QString>& orphanedIds);

} // namespace zelvix::LinuxLeftoverRules
