#pragma once

#include "FileEntry.h"
#include "NativePath.h"
#include "RemovalCandidate.h"
#include "TrashService.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// One deletable file or folder of the junk scan and the space-hog zones, with its size at
/// scan time. Identified by `id`: the item's path (`NativePath::identifier`, so two names
/// that show alike stay two items), or "FinderTrash" for the Trash measured through the
/// Finder script. Two items with one path share their `id` wherever selection or deletion
/// is keyed by it. Plain value; any thread.
struct DiskScanItem
{
    QString id;
    /// The file or folder that deletion acts on, as the file system stores its name.
    platform::NativePath nativePath;
    /// Bytes measured at scan time (a folder: the files inside it); never negative.
    std::int64_t sizeBytes = 0;
    /// The producer's label; absent (or empty) means the label comes from the path.
    std::optional<QString> customDisplayName;
    /// The item stands for a Trash folder, which deletion empties in place.
    bool isTrashItem = false;
    /// For a Trash item: what the Trash held when it was scanned; deletion removes these
    /// and nothing trashed since.
    std::vector<platform::TrashEntry> trashEntries;
    /// The entry as the scan found it: deletion acts on the item only while it is still that
    /// entry, unchanged. Absent for an item no scan described (nothing is then checked).
    std::optional<platform::RemovalCandidate> listed;

    bool operator==(const DiskScanItem&) const = default;

    /// The item's path for showing and matching (lossy for a name that is not UTF-8).
    QString path() const { return nativePath.displayText(); }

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
    /// An item for an entry a scan described, its bytes and state kept for the deletion.
    static DiskScanItem ofEntry(const platform::FileEntry& entry, std::int64_t sizeBytes,
                                std::optional<QString> customDisplayName = std::nullopt);
};

size_t qHash(const DiskScanItem& item, size_t seed = 0);

} // namespace zelvix
