#pragma once

#include "cleanup/DiskScanCategory.h"
#include "cleanup/DiskScanDeleteResult.h"
#include "cleanup/DiskScanItem.h"
#include "cleanup/KnownFolderRow.h"
#include "maintenance/MaintenanceEnvironment.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zelvix {

class JunkFolderSurvey;

/// The junk scan over the user's home folder: seventeen category producers run one after
/// another, each delivered as soon as it is done; the finders they share; and the deletion
/// of what the user selected. Reads and removes only through its environment (this host
/// by default; a fixture home, fake tools and a fixed clock in tests). Keeps no state
/// between calls. Every operation blocks: call it from a worker, never the main thread.
class DiskScanner
{
public:
    /// Receives each category (absent when its producer found nothing) with its index 1–17.
    using OnCategory = std::function<void(std::optional<DiskScanCategory> category, int index)>;
    using ShouldStop = std::function<bool()>;
    /// Items handled so far and bytes freed so far.
    using OnProgress = std::function<void(int handled, std::int64_t freedBytes)>;

    explicit DiskScanner(MaintenanceEnvironment env = MaintenanceEnvironment::host());

    /// Runs the seventeen producers in order and hands each result to `onCategory` on the
    /// calling thread. Asked before each producer, a true `shouldStop` ends the scan there.
    /// Nothing on disk changes.
    void scanIncrementally(const OnCategory& onCategory, const ShouldStop& shouldStop = {}) const;

    /// Deletes `items` one after another (see JunkDeletion.cpp). `shouldStop` is asked
    /// before each item; `onProgress` follows every item, in order, on the calling thread.
    DiskScanDeleteResult deleteItems(const std::vector<DiskScanItem>& items, const ShouldStop& shouldStop = {},
                                     const OnProgress& onProgress = {}) const;

    // The finders the producers (and the space-hog zones) share. All read only.

    /// 0 when nothing (or a link) is there; a folder by the size walker; a file by its size.
    std::int64_t itemSize(const QString& path) const;
    /// Disk images and installer packages of any size, archives above 50,000,000 bytes, among
    /// the folder's direct entries, in listing order.
    std::vector<DiskScanItem> findInstallers(const QString& folder) const;
    /// Screen recordings (".mov", ".mp4" named as one) among the folder's direct entries.
    std::vector<DiskScanItem> findScreenRecordings(const QString& folder) const;
    /// Screenshots from the Spotlight index older than `days`, largest first.
    std::vector<DiskScanItem> oldScreenshots(int days) const;
    /// The number of items in the user's Trash folder and their size, counted from the
    /// folder itself (items without their information file too); (0, 0) when it has none.
    std::pair<int, std::int64_t> inspectHomeTrashFolder() const;
    /// Partial downloads older than a day or empty, largest first.
    std::vector<DiskScanItem> findBrokenDownloads(const QString& folder) const;
    /// Device backups above 50,000,000 bytes and firmware files above 100,000,000, largest first.
    std::vector<DiskScanItem> findIOSBackups(const QString& home) const;
    /// The four cloud clients' caches above 1,000,000 bytes, largest first.
    std::vector<DiskScanItem> findCloudCaches(const QString& home) const;

    const MaintenanceEnvironment& environment() const { return m_env; }

private:
    // The same finders reading the scan's shared listings (`JunkFolderSurvey`).
    std::vector<DiskScanItem> findInstallers(const QString& folder, const JunkFolderSurvey& survey) const;
    std::vector<DiskScanItem> findScreenRecordings(const QString& folder, const JunkFolderSurvey& survey) const;
    std::vector<DiskScanItem> findBrokenDownloads(const QString& folder, const JunkFolderSurvey& survey) const;
    std::vector<DiskScanItem> findCloudCaches(const QString& home, const JunkFolderSurvey& survey) const;

    std::vector<DiskScanItem> directoryCategory(const QString& folder, std::optional<int> olderThanDays,
                                                std::int64_t minBytes, const JunkFolderSurvey& survey) const;
    std::vector<DiskScanItem> knownFolders(std::span<const KnownFolderRow> rows, bool withProtectedPlaces,
                                           const JunkFolderSurvey& survey) const;
    std::vector<DiskScanItem> trashItems() const;
    std::vector<DiskScanItem> leftoverItems() const;
    std::vector<DiskScanItem> xcodeItems() const;
    std::vector<DiskScanItem> mailItems(bool fullDiskAccess) const;
    std::vector<DiskScanItem> emptyPreferences() const;
    /// A standard folder, or empty when it is switched off (it points at the home folder or
    /// above), so that no producer lists the whole home folder as one of its places.
    QString userFolder(platform::UserFolder folder) const;

    MaintenanceEnvironment m_env;
};

} // namespace zelvix
