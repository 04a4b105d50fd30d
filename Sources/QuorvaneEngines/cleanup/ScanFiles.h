#pragma once

#include "cleanup/DiskScanItem.h"
#include "maintenance/MaintenanceEnvironment.h"

#include "FileEntry.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// How the junk scan and the space-hog zones look at files, shared by every producer. Paths
/// are the host's own (the home folder, the Trash's folders, what Spotlight lists); the
/// entry itself is described (a link is a link, never its target), links are never
/// measured or listed, and folders are measured by the shared size walker. Read-only.
/// Blocking; any thread.
namespace ScanFiles {

/// The entry at `path` as it describes itself; absent when nothing is there, when it cannot
/// be read, or when a folder on the way is a link.
std::optional<platform::FileEntry> describe(const MaintenanceEnvironment& env, const QString& path);
/// The same for a path as the file system stores it.
std::optional<platform::FileEntry> describe(const MaintenanceEnvironment& env, const platform::NativePath& path);

/// The folder's direct entries that are neither hidden nor links, in listing order, each
/// with the bytes of its name (a name that is not UTF-8 is listed and acted on by those).
/// Empty when the folder cannot be listed.
std::vector<platform::FileEntry> visibleEntries(const MaintenanceEnvironment& env, const QString& folder);

/// A folder by the shared measure (as `MaintenanceEnvironment::sizeOptions` says), a
/// regular file by its size, anything else 0.
std::int64_t measure(const MaintenanceEnvironment& env, const platform::FileEntry& entry);
/// `measure` of each entry, in order, the folders all in one walk.
std::vector<std::int64_t> measureAll(const MaintenanceEnvironment& env, const std::vector<platform::FileEntry>& entries);

/// The size at `path`: 0 when nothing (or a link) is there.
std::int64_t itemSize(const MaintenanceEnvironment& env, const QString& path);

/// An item for the entry at `path` as it is now, its state kept for the deletion; absent
/// when nothing (or a link) is there. `measured` is its size unless given.
std::optional<DiskScanItem> listedItem(const MaintenanceEnvironment& env, const QString& path,
                                       std::optional<QString> label = std::nullopt,
                                       std::optional<std::int64_t> measured = std::nullopt);

/// The lower-cased path extension of a name ("tar.gz" gives "gz").
QString lowerExtension(const QString& name);

/// Largest first; equal sizes keep their order.
void sortLargestFirst(std::vector<DiskScanItem>& items);

/// True when the entry was last changed before `cutoff` and, for a folder, so was everything
/// below it (up to a mount point): a log written today inside an old folder keeps the folder.
bool isOlderThan(const MaintenanceEnvironment& env, const platform::FileEntry& entry,
                 MaintenanceEnvironment::Clock::time_point cutoff);

/// `now` minus whole days of 86,400 s.
MaintenanceEnvironment::Clock::time_point daysBefore(MaintenanceEnvironment::Clock::time_point now, int days);

} // namespace ScanFiles

} // namespace zelvix
