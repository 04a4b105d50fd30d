#pragma once

#include "TrashService.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// One deletable file or folder of the junk scan and the space-hog zones, with its size at
/// scan time. Identified by `id`: the item's path, or "FinderTrash" for the Trash measured
/// through the Finder script. Two items with one path share their `id` wherever selection
/// or deletion is keyed by it. Plain value; any thread.
struct DiskScanItem
{
    QString id;
    /// The file or folder that deletion acts on.
    QUrl url;
    /// Bytes measured at scan time (a folder: the files inside it); never negative.
    std::int64_t sizeBytes = 0;
    /// The producer's label; absent (or empty) means the label comes from the path.
    std::optional<QString> customDisplayName;
    /// The item stands for a Trash folder, which deletion empties in place.
    bool isTrashItem = false;
    /// For a Trash item: what the Trash held when it was scanned; deletion removes these
    /// and nothing trashed since.
    std::vector<platform::TrashEntry> trashEntries;

    bool operator==(const DiskScanItem&) const = default;

    /// The item's path (its URL's local file).
    QString path() const { return url.toLocalFile(); }

    /// The label every list shows: `customDisplayName` when present and not empty, else
    /// `humanReadableName` of the last path component.
    QString label() const;

    /// The name of the application or tool that owns a cache or support folder named
    /// `name` ("com.spotify.client" → "Spotify"); unknown names lose one each of the
    /// prefixes "com.", "org.", "net." and "io.". Pure; any thread.
    static QString humanReadableName(const QString& name);

    /// An item for a path (its `id`), as the producers make them.
    static DiskScanItem atPath(const QString& path, std::int64_t sizeBytes,
                               std::optional<QString> customDisplayName = std::nullopt, bool isTrashItem = false);
};

size_t qHash(const DiskScanItem& item, size_t seed = 0);

} // namespace zelvix
