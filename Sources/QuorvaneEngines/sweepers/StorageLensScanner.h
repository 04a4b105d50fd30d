#pragma once

#include "sweepers/StorageLensItems.h"

#include "FolderSize.h"
#include "HostPaths.h"
#include "shared/ScanJob.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
class VolumeCapacityReader;
} // namespace platform

/// Where the home's space goes: eight fixed categories of folders with their largest items,
/// a drill-down into folders level by level, and moving an item to the Trash. It only reads
/// the file system, apart from that move. State changes on the main thread; measuring,
/// listing and the move run on the pool.
class StorageLensScanner : public QObject
{
    Q_OBJECT

public:
    /// First-level items of a category folder below this size are left out.
    static constexpr std::int64_t categoryItemMinimumBytes = 1000000;
    /// Items of a drilled-into folder below this size are left out.
    static constexpr std::int64_t folderItemMinimumBytes = 10000;
    /// A folder's size is measured from at most this many files.
    static constexpr std::int64_t measuredFiles = 5001;
    /// A category shows at most this many items.
    static constexpr std::size_t topItemCount = 5;

    struct Environment
    {
        platform::HostPaths paths;
        platform::TrashService* trash = nullptr;
        /// The start-up volume's figures.
        platform::VolumeCapacityReader* volumes = nullptr;
        std::function<bool()> fullDiskAccess;
        std::function<void()> playPoofSound;
        /// Lists a folder's items of at least a size; `inspectDirectoryItems` unless a test
        /// needs to hold a listing back.
        std::function<std::vector<StorageLensSubitem>(const platform::NativePath&, std::int64_t)> listFolder;

        /// This user's home folder and Trash, the root volume, the access probe, the poof.
        static Environment host();
    };

    explicit StorageLensScanner(Environment environment, QObject* parent = nullptr);

    /// The instance the screen observes, over this host.
    static StorageLensScanner& shared();

    bool isScanning() const { return m_scan.isRunning(); }
    bool isDrillingDown() const { return m_folderLoad.isRunning(); }
    const std::vector<StorageLensCategory>& categories() const { return m_categories; }
    std::int64_t totalUserBytes() const { return m_totalUserBytes; }
    std::int64_t volumeTotalBytes() const { return m_volumeTotalBytes; }
    std::int64_t volumeFreeBytes() const { return m_volumeFreeBytes; }
    const std::vector<StorageLensBreadcrumb>& navigationBreadcrumbs() const { return m_breadcrumbs; }
    const std::vector<StorageLensSubitem>& currentFolderItems() const { return m_folderItems; }
    std::int64_t currentFolderTotalBytes() const { return m_folderTotalBytes; }

    /// Measures every category afresh unless a scan runs; the path and listing empty.
    void scan();
    /// Appends a folder to the path and lists it; a file does nothing.
    void drillDown(const StorageLensSubitem& item);
    /// Without a breadcrumb, back to the overview; with one on the path, cuts the path back
    /// to it and lists that folder again; with one off the path, nothing.
    void navigateBack(const std::optional<StorageLensBreadcrumb>& to);
    /// Moves the item to the Trash (on the pool), then emits `deleteFinished`. After a move
    /// the item leaves the listing and a scan starts; a refused move changes nothing.
    void deleteItem(const StorageLensSubitem& item);

    /// The categories' folders on the host under `paths`; "Library/Containers" only with
    /// `fullDiskAccess`, the Trash being `trashItemFolders`.
    static std::vector<StorageLensCategoryRow>
    categoryTable(const platform::HostPaths& paths, const QStringList& trashItemFolders, bool fullDiskAccess);
    /// Measures the rows: categories with anything in them, largest first.
    static std::vector<StorageLensCategory>
    scanAllCategories(const std::vector<StorageLensCategoryRow>& rows);
    /// A folder's size from at most `measuredFiles` visible non-folder entries, measured by
    /// `sizeOptions`. Never fails; any thread.
    static std::int64_t directorySize(const platform::NativePath& folder);
    static std::int64_t directorySize(const QString& folder);
    /// How the lens measures folders.
    static platform::FolderSizeOptions sizeOptions();
    /// A folder's visible first-level items of at least `minSizeBytes`, in listing order;
    /// folders measured by `directorySize`, all in one walk. Empty when the folder cannot be listed.
    static std::vector<StorageLensSubitem> inspectDirectoryItems(const platform::NativePath& folder,
                                                                 std::int64_t minSizeBytes);
    static std::vector<StorageLensSubitem> inspectDirectoryItems(const QString& folder,
                                                                 std::int64_t minSizeBytes);

signals:
    void changed();
    void scanFinished();
    /// A folder's listing has been published or dropped.
    void folderLoaded();
    /// A move to the Trash has ended.
    void deleteFinished(bool moved);

private:
    void loadDirectoryContents(const platform::NativePath& folder);

    Environment m_env;
    /// A start while a scan runs is refused, so scans never overlap.
    ScanJob m_scan{this, {}};
    /// Only the newest folder load is shown: an older one would show another folder's items
    /// under the title.
    ScanJob m_folderLoad{this, {}};
    std::vector<StorageLensCategory> m_categories;
    std::int64_t m_totalUserBytes = 0;
    std::int64_t m_volumeTotalBytes = 0;
    std::int64_t m_volumeFreeBytes = 0;
    std::vector<StorageLensBreadcrumb> m_breadcrumbs;
    std::vector<StorageLensSubitem> m_folderItems;
    std::int64_t m_folderTotalBytes = 0;
};

} // namespace zelvix
