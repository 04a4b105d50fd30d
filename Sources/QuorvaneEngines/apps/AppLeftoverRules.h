#pragma once

#include "apps/AppUninstallerRecords.h"

#include <QSet>
#include <QString>

#include <vector>

namespace zelvix::AppLeftoverRules {

/// True when the Library entry `entryName` holds data of `app`: its base name is the
/// application's name or identifier, or begins with the identifier and a dot (case ignored).
bool belongsTo(const QString& entryName, const InstalledApp& app);

/// What the installed applications are known by, lower-cased.
struct InstalledNames
{
    QSet<QString> identifiers;
    QSet<QString> names;
    /// Every dot-separated part of every identifier ("example" of "com.example.editor").
    QSet<QString> identifierParts;

    static InstalledNames of(const std::vector<InstalledApp>& apps);
};

/// The name an orphan candidate is compared and shown by: the entry's base name after a
/// leading "group." and, in "Library/Group Containers", a ten-character team prefix
/// ("ABCDE12345.") are removed from the entry name, since both only wrap an identifier.
QString orphanBaseName(const QString& entryName, const QString& searchFolder);

/// True when the entry cannot be orphaned data: the system's or our own, per-host
/// preferences, or data whose base name (`orphanBaseName`) points at an installed application.
bool isClaimed(const QString& entryName, const QString& base, const InstalledNames& installed);

} // namespace zelvix::AppLeftoverRules
