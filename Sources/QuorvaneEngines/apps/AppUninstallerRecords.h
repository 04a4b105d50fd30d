#pragma once

#include "RemovalCandidate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// Where an installed application came from, which decides whether we may remove it.
enum class AppOrigin {
    /// An ".app" bundle in an application folder.
    bundle,
    /// A desktop entry of the user's own (and what it points at in the home).
    userEntry,
    /// An AppImage file in one of the user's folders.
    appImage,
    /// A Flatpak installed for this user: removed through the flatpak tool.
    flatpakUser,
    /// Installed for every user (a Flatpak of the system, a snap, a system entry or
    /// package): listed, never removed by us.
    system,
};

/// One installed application: a bundle found in an application folder, or on Linux a
/// desktop entry, an AppImage or a Flatpak.
struct InstalledApp
{
    /// The bundle's full path (also its location); on Linux the desktop entry, the AppImage
    /// or the Flatpak's folder.
    QString id;
    /// The bundle's file name without ".app".
    QString name;
    /// Absent when the bundle declares none or its Info.plist cannot be read.
    std::optional<QString> bundleIdentifier;
    /// The logical size of the regular files inside the bundle.
    std::int64_t sizeBytes = 0;

    AppOrigin origin = AppOrigin::bundle;
    /// Absent when none of its files says.
    std::optional<QString> version = {};
    /// A theme icon name or an absolute icon file; empty for a bundle.
    QString iconName = {};
    /// The names its data folders carry (desktop id, reverse-DNS id, program, window class),
    /// compared whole and case-insensitively; empty for a bundle.
    QStringList dataNames = {};
    /// What else is the application itself and goes to the Trash with it (its desktop
    /// entry, the program and the program's folder in the home).
    QStringList ownItems = {};
    /// The package it came in ("vim", a snap's name); empty when none is known.
    QString packageName = {};
    /// The command a user would run to remove an application we do not remove ourselves;
    /// empty when there is none to give.
    QString removalCommand = {};
    /// When it was last used, as its files tell (a Linux application's program and entry
    /// read, a Flatpak's data changed); absent when nothing tells.
    std::optional<QDateTime> lastUse = {};
    /// What an uninstall moves as the application itself, each as the listing found it (the
    /// bundle; a user's desktop entry or AppImage first, then its own items): nothing else
    /// goes, and an item changed or gone since stays and fails. Empty for an application we
    /// do not move ourselves.
    std::vector<platform::RemovalCandidate> listedItems = {};

    const QString& path() const { return id; }
    /// Whether an uninstall may remove the application itself (else only its data goes).
    bool canUninstall() const { return origin != AppOrigin::system; }
    bool operator==(const InstalledApp&) const = default;
};

/// One file or folder of an application's data in the user's Library (also the item of an
/// orphaned group).
struct AppLeftover
{
    /// The item's identity: its full path, or for a path that is not text a form naming its
    /// bytes (`NativePath::identifier`).
    QString id;
    /// What moving it takes off the disk, as the listing measured it.
    std::int64_t sizeBytes = 0;
    /// The item as the listing found it, by its bytes: a move takes it only while it is so.
    platform::RemovalCandidate listed = {};

    /// The item as found in `entry`'s folder, measured as a removal counts.
    static AppLeftover of(const platform::FileEntry& entry);
    /// The full path for showing.
    QString path() const { return listed.nativePath.isEmpty() ? id : listed.nativePath.displayText(); }
    bool operator==(const AppLeftover&) const = default;
};

/// The orphaned items attributed to one application name.
struct OrphanedAppGroup
{
    /// The display name in lower case.
    QString id;
    QString appName;
    /// In the order they were found.
    std::vector<AppLeftover> items;

    std::int64_t totalBytes() const;
    bool operator==(const OrphanedAppGroup&) const = default;
};

/// What an uninstall moved to the Trash.
struct UninstallResult
{
    /// The bytes that left with the items actually moved (or removed by the flatpak tool).
    std::int64_t bytesMoved = 0;
    /// The application itself is gone: every listed item of it moved; false when one
    /// failed, changed or was already gone.
    bool bundleRemoved = false;
    bool operator==(const UninstallResult&) const = default;
};

} // namespace zelvix
