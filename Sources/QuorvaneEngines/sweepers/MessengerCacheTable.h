#pragma once

#include "texts/LocalizedKey.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelvix {

/// One chat application the messenger sweeper knows.
struct MessengerCacheRow
{
    QString id;
    QString appName;
    QString icon;
    /// Cache folders relative to the home folder, in order: the Mac places, then this
    /// system's (its own configuration folder, its Flatpak's, its Snap's). Empty for
    /// Telegram, whose folders are searched for.
    QStringList cacheFolders;
    /// What its caches hold, in the interface language of the scan that finds them.
    LocalizedKey description;
};

/// The thirteen applications, in scan order (also the tie-break of equal sizes).
const std::vector<MessengerCacheRow>& messengerCacheTable();

/// The folders (relative to home) that hold an application's own data, message stores
/// included, beside its caches: only what is certainly not kept data leaves them, and only
/// to the Trash.
const QStringList& messengerOwnDataFolders();

/// Telegram's fixed cache folders relative to home, after the per-account media folders: the
/// Mac places, then this system's.
const QStringList& telegramFixedCacheFolders();

} // namespace zelvix
