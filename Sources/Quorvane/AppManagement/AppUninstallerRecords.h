#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// One application bundle found in an application folder.
struct InstalledApp
{
    /// The bundle's full path (also its location).
    QString id;
    /// The bundle's file name without ".app".
    QString name;
    /// Absent when the bundle declares none or its Info.plist cannot be read.
    std::optional<QString> bundleIdentifier;
    /// The logical size of the regular files inside the bundle.
    std::int64_t sizeBytes = 0;

    const QString& path() const { return id; }
    bool operator==(const InstalledApp&) const = default;
};

/// One file or folder of an application's data in the user's Library (also the item of an
/// orphaned group).
struct AppLeftover
{
    /// The item's full path (also its location).
    QString id;
    std::int64_t sizeBytes = 0;

    const QString& path() const { return id; }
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
    /// The recorded sizes of the items actually moved.
    std::int64_t bytesMoved = 0;
    /// The bundle is gone from its folder; false when its move failed.
    bool bundleRemoved = false;
    bool operator==(const UninstallResult&) const = default;
};

} // namespace zelvix
