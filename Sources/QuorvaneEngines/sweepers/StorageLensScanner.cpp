/*
 * Measures fixed groups of folders for a storage view, and lets the user drill into a folder or
 * move an item to the Trash. `scan` gathers its inputs first, measures in background work and
 * stores the figures on delivery; `drillDown` and `navigateBack` change the breadcrumb path and
 * then load the folder at its end. Both the scan and the default folder load list entries through
 * `visibleItemsOfEach` and measure the folders among them together. A successful deletion corrects
 * the open folder's figures and asks for a new scan.
 */
#include "sweepers/StorageLensScanner.h"

#include "shared/BackgroundWork.h"
#include "applife/SoundEffects.h"
#include "applife/TCCPermissionsDetector.h"
#include "texts/Text.h"

#include "DirectoryHandle.h"
#include "FolderSize.h"
#include "ParallelEach.h"
#include "SafetyGuard.h"
#include "TrashService.h"
#include "UserFolders.h"
#include "VolumeCapacityReader.h"

#include <QDir>

#include <algorithm>

namespace zelvix {
namespace {

void sortLargestFirst(std::vector<StorageLensSubitem>& items)
{
    // Stable, so items of equal size keep the order they were listed in.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.sizeBytes > b.sizeBytes; });
}

std::int64_t sumOf(const std::vector<StorageLensSubitem>& items)
{
    std::int64_t total = 0;
    for (const auto& item : items)
        total += item.sizeBytes;
    return total;
}

// The size is passed in because a folder's figure comes from the walk, not from its entry.
StorageLensSubitem subitemOf(const platform::FileEntry& entry, std::int64_t size)
{
    return {entry.nativePath.identifier(), entry.name, entry.path, entry.path, size, entry.isDirectory(),
            entry.nativePath};
}

// Each folder's visible first-level entries (none for one that cannot be listed), all listed
// side by side. A folder is measured by the walk that follows, so only the other entries are
// described: their sizes are their own. Each folder itself is listed as it is found (a category
// folder may be a link the user made); nothing below it is followed through a link.
std::vector<std::vector<platform::FileEntry>>
visibleItemsOfEach(const std::vector<platform::NativePath>& folders)
{
    // Opened side by side too: cold, each waits for the folders on its way, and most category
    // folders are missing, which only their parents' listings tell.
    std::vector<platform::DirectoryHandle> handles(folders.size());
    // Each call writes only its own slot of a vector sized beforehand, so the calls need no lock
    // and the handles keep the order of `folders`.
    platform::ParallelEach::run(
        folders.size(),
        [&](std::size_t i) { handles[i] = platform::DirectoryHandle::open(folders[i], folders[i]); }, {},
        int(folders.size()));
    // These point into `handles`, which must not change until the listing is done. Folders that
    // did not open are passed on too, so index i means the same folder throughout.
    std::vector<const platform::DirectoryHandle*> listed;
    for (const platform::DirectoryHandle& handle : handles)
        listed.push_back(&handle);
    auto listings = platform::DirectoryHandle::entriesOfEach(
        listed, [](const platform::FileEntry& entry) { return !entry.isHidden() && !entry.isDirectory(); });
    std::vector<std::vector<platform::FileEntry>> items(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (!listings[i])
            continue;
        // The filter above only chooses which entries are described; hidden ones are still in the
        // listing and have to be taken out here.
        std::erase_if(*listings[i], [](const platform::FileEntry& entry) { return entry.isHidden(); });
        items[i] = std::move(*listings[i]);
    }
    return items;
}

struct VolumeFigures
{
    std::int64_t total = 0;
    std::int64_t free = 0;
};

// Without a reader or an answer both figures are 0, and a single figure the reader leaves out
// becomes 0 too, so 0 can also mean unknown.
VolumeFigures fetchVolumeStats(platform::VolumeCapacityReader* volumes)
{
    const auto capacity = volumes ? volumes->capacity(QStringLiteral("/")) : std::nullopt;
    if (!capacity)
        return {};
    return {capacity->total.value_or(0), capacity->availableForImportantUsage.value_or(0)};
}

// Carries everything the background work found back in one piece, so the scanner's own fields are
// touched only on delivery.
struct ScanResult
{
    std::vector<StorageLensCategory> categories;
    std::int64_t totalUserBytes = 0;
    VolumeFigures volume;
};

} // namespace

StorageLensScanner::Environment StorageLensScanner::Environment::host()
{
    Environment env;
    env.trash = &platform::TrashService::system();
    env.volumes = &platform::VolumeCapacityReader::system();
    env.fullDiskAccess = [] { return TCCPermissionsDetector::checkFullDiskAccess(); };
    env.playPoofSound = [] { SoundEffects::playPoofSound(); };
    return env;
}

StorageLensScanner::StorageLensScanner(Environment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment))
{
    // Only a missing lister is filled in, so an environment can bring its own. The default
    // captures nothing of the scanner, which lets the background work hold a plain copy of it.
    if (!m_env.listFolder)
        m_env.listFolder = [](const platform::NativePath& folder, std::int64_t minimum) {
            return inspectDirectoryItems(folder, minimum);
        };
}

StorageLensScanner& StorageLensScanner::shared()
{
    // Created on first use and never deleted here, so it needs no place in the order of
    // destruction at exit.
    static auto* scanner = new StorageLensScanner(Environment::host());
    return *scanner;
}

void StorageLensScanner::scan()
{
    // A call during a running scan is dropped, not queued, and leaves the drill-down path as it
    // is.
    if (m_scan.isRunning())
        return;
    m_scan.begin();
    // With the path empty, a folder load still under way finds no matching breadcrumb on delivery
    // and its items are dropped.
    m_breadcrumbs.clear();
    m_folderItems.clear();
    emit changed();
    const bool access = m_env.fullDiskAccess ? m_env.fullDiskAccess() : false;
    const QStringList trashFolders = m_env.trash ? m_env.trash->itemFolders() : QStringList();
    // The table is built in the capture list, so before the work starts; the work then uses only
    // its own copy of the rows and the volume reader, which must outlive it.
    auto work = BackgroundWork::run(
        [rows = categoryTable(m_env.paths, trashFolders, access), volumes = m_env.volumes] {
            ScanResult result;
            result.volume = fetchVolumeStats(volumes);
            result.categories = scanAllCategories(rows);
            for (const auto& category : result.categories)
                result.totalUserBytes += category.totalBytes;
            return result;
        });
    // All figures are replaced before `changed` goes out, so a listener does not see the
    // categories of one scan beside the totals of another.
    m_scan.deliver(work, [this](ScanResult result) {
        m_categories = std::move(result.categories);
        m_totalUserBytes = result.totalUserBytes;
        m_volumeTotalBytes = result.volume.total;
        m_volumeFreeBytes = result.volume.free;
        emit changed();
        emit scanFinished();
    });
}

void StorageLensScanner::drillDown(const StorageLensSubitem& item)
{
    if (!item.isDirectory)
        return;
    // Appended before the load starts, because the delivery keeps its items only when the last
    // breadcrumb is their folder. The previous folder's items stay in place until then.
    m_breadcrumbs.push_back({item.id, item.name, item.url, item.location()});
    emit changed();
    loadDirectoryContents(item.location());
}

void StorageLensScanner::navigateBack(const std::optional<StorageLensBreadcrumb>& to)
{
    // No target means back to the categories: the path and the items are cleared and nothing is
    // loaded.
    if (!to) {
        m_breadcrumbs.clear();
        m_folderItems.clear();
        emit changed();
        return;
    }
    // Breadcrumbs compare by id alone, so a copy held by the caller finds its step; one no longer
    // on the path changes nothing.
    const auto found = std::find(m_breadcrumbs.begin(), m_breadcrumbs.end(), *to);
    if (found == m_breadcrumbs.end())
        return;
    // Only the steps after the chosen one go: from A, B, C, going back to A leaves A, whose folder
    // is then read afresh.
    m_breadcrumbs.erase(found + 1, m_breadcrumbs.end());
    emit changed();
    loadDirectoryContents(found->location());
}

void StorageLensScanner::loadDirectoryContents(const platform::NativePath& folder)
{
    m_folderLoad.begin();
    emit changed();
    auto work = BackgroundWork::run(
        [list = m_env.listFolder, folder] { return list(folder, folderItemMinimumBytes); });
    m_folderLoad.deliver(work, [this, folder](std::vector<StorageLensSubitem> items) {
        // A folder no longer at the end of the path would show its items under another title.
        if (!m_breadcrumbs.empty() && m_breadcrumbs.back().location() == folder) {
            sortLargestFirst(items);
            // The total covers just the items the lister returned, so with the default lister
            // entries below `folderItemMinimumBytes` are missing from it.
            m_folderTotalBytes = sumOf(items);
            m_folderItems = std::move(items);
        }
        // Sent even when the items were dropped, since listeners wait for the end of the load, not
        // for its content.
        emit changed();
        emit folderLoaded();
    });
}

void StorageLensScanner::deleteItem(const StorageLensSubitem& item)
{
    auto work = BackgroundWork::run(
        [trash = m_env.trash, path = item.location()] {
            // The order matters: the guard is asked before the Trash moves anything, and a missing
            // Trash or a path it does not admit counts as not moved.
            return trash && SafetyGuard::shared().admits(path) && trash->moveNativeToTrash(path.bytes());
        });
    whenResult(work, this, [this, item](bool moved) {
        if (moved) {
            if (m_env.playPoofSound)
                m_env.playPoofSound();
            std::erase_if(m_folderItems, [&item](const auto& listed) { return listed.id == item.id; });
            // Held at 0, because another folder may have been opened while the item was moved: a
            // total of 300 less an item of 500 gives 0, not -200.
            m_folderTotalBytes = std::max<std::int64_t>(m_folderTotalBytes - item.sizeBytes, 0);
            emit changed();
            // This also clears the drill-down path and the items, unless a scan is already
            // running; then the corrected list stays.
            scan();
        }
        emit deleteFinished(moved);
    });
}

std::vector<StorageLensCategoryRow> StorageLensScanner::categoryTable(const platform::HostPaths& paths,
                                                                      const QStringList& trashItemFolders,
                                                                      bool fullDiskAccess)
{
    // Cleaned like the user folders below, so the two compare as text despite a trailing slash or
    // a doubled one.
    const QString home = QDir::cleanPath(paths.homeDirectory());
    const platform::UserFolders userFolders(paths);
    // A user folder switched off points at the home itself, which is no category of its own.
    const auto user = [&](std::initializer_list<platform::UserFolder> wanted) {
        QStringList folders;
        for (const auto folder : wanted) {
            const QString path = QDir::cleanPath(userFolders.path(folder));
            if (path != home)
                folders << path;
        }
        return folders;
    };
    const auto inHome = [&](std::initializer_list<const char*> relative) {
        QStringList folders;
        for (const char* path : relative)
            folders << paths.home(QString::fromUtf8(path));
        return folders;
    };
    QStringList caches = inHome({"Library/Caches"});
    // Without Full Disk Access the containers are left out of the caches; the group containers are
    // added either way.
    if (fullDiskAccess)
        caches << paths.home(QStringLiteral("Library/Containers"));
    caches << paths.home(QStringLiteral("Library/Group Containers"));

    using F = platform::UserFolder;
    // The row order decides between categories of equal size, as the final sort is stable.
    return {
        {"apps", t("storageLensZoneApps"_key), "app.badge", Tint::blue,
         QStringList{paths.map(QStringLiteral("/Applications"))} + inHome({"Applications"})},
        {"developer", t("storageLensZoneDeveloper"_key), "hammer.fill", Tint::orange,
         inHome({"Library/Developer", ".npm", ".pnpm-store", ".cargo", ".cache", "go", ".m2"})},
        {"downloads", t("storageLensZoneDownloads"_key), "arrow.down.circle.fill", Tint::teal, user({F::downloads})},
        {"documents", t("storageLensZoneDocuments"_key), "doc.text.fill", Tint::indigo, user({F::documents, F::desktop})},
        {"media", t("storageLensZoneMedia"_key), "photo.stack.fill", Tint::pink,
         user({F::pictures, F::movies, F::music})},
        {"ai_models", t("storageLensZoneAIModels"_key), "cpu.fill", Tint::mint,
         inHome({".ollama", ".cache/huggingface", ".cache/lm-studio", ".cache/whisper",
                 "Library/Application Support/Ollama", ".cursor",
                 "Library/Caches/com.anthropic.claudedesktop"})},
        {"caches", t("storageLensZoneCaches"_key), "archivebox.fill", Tint::purple, caches},
        {"trash", t("storageLensZoneTrash"_key), "trash.fill", Tint::gray, trashItemFolders},
    };
}

std::vector<StorageLensCategory>
StorageLensScanner::scanAllCategories(const std::vector<StorageLensCategoryRow>& rows)
{
    // Every category folder's items are listed first and their folders measured in one
    // walk, so the threads of the walk are shared by all of them.
    std::vector<platform::NativePath> folders;
    // Runs parallel to `folders` and tells which row each came from: two folders in row 0 and one
    // in row 1 give 0, 0, 1.
    std::vector<std::size_t> rowOf;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A folder that is missing (or no folder) lists nothing.
        for (const QString& folder : rows[r].folders) {
            folders.push_back(platform::NativePath::fromText(folder));
            rowOf.push_back(r);
        }
    }
    std::vector<std::vector<platform::FileEntry>> items = visibleItemsOfEach(folders);
    std::vector<std::vector<std::pair<platform::FileEntry, std::size_t>>> listed(rows.size());
    std::vector<platform::NativePath> measured;
    for (std::size_t f = 0; f < folders.size(); ++f) {
        for (platform::FileEntry& entry : items[f]) {
            // The length before the push is the index the folder is about to get in `measured`,
            // and so in `figures`. Other entries get -1, the largest `size_t`, as the mark for no
            // slot: a folder, a file and a folder give 0, -1, 1.
            const std::size_t slot = entry.isDirectory() ? measured.size() : std::size_t(-1);
            if (entry.isDirectory())
                measured.push_back(entry.nativePath);
            // The entry is moved away last, after its kind and path have been read.
            listed[rowOf[f]].emplace_back(std::move(entry), slot);
        }
    }
    const std::vector<platform::FolderSizeFigure> figures =
        platform::FolderSize::measureEach(measured, sizeOptions());

    std::vector<StorageLensCategory> categories;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const StorageLensCategoryRow& row = rows[r];
        StorageLensCategory category{row.id, row.title, row.icon, row.tint, 0, {}};
        std::vector<StorageLensSubitem> items;
        for (const auto& [entry, slot] : listed[r]) {
            const std::int64_t size = slot == std::size_t(-1) ? entry.sizeBytes : figures[slot].bytes;
            // Dropped before the sum, so small items are missing from the category's total as well
            // as from its list.
            if (size >= categoryItemMinimumBytes)
                items.push_back(subitemOf(entry, size));
        }
        // Summed before the list is cut, so the total also covers items beyond the first
        // `topItemCount`.
        category.totalBytes = sumOf(items);
        sortLargestFirst(items);
        // The check keeps `resize` from padding a shorter list with empty items.
        if (items.size() > topItemCount)
            items.resize(topItemCount);
        category.topItems = std::move(items);
        // A category with no item large enough is left out, so the result can be shorter than
        // `rows`.
        if (category.totalBytes > 0)
            categories.push_back(std::move(category));
    }
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return a.totalBytes > b.totalBytes; });
    return categories;
}

std::int64_t StorageLensScanner::directorySize(const QString& folder)
{
    return directorySize(platform::NativePath::fromText(folder));
}

std::int64_t StorageLensScanner::directorySize(const platform::NativePath& folder)
{
    // Uses the same options as the scan, so a figure from here can be set beside a listed one.
    return platform::FolderSize::measure(folder, sizeOptions()).bytes;
}

platform::FolderSizeOptions StorageLensScanner::sizeOptions()
{
    // A quick estimate: the logical sizes of the first `measuredFiles` visible entries, a
    // link by its own length; no link is followed and mounts below are entered.
    platform::FolderSizeOptions options;
    options.includeHidden = false;
    options.links = platform::FolderSizeOptions::Links::ownSize;
    // The cap bounds the time a huge folder takes; entries past it are not counted, so such a
    // folder shows less than it holds.
    options.fileCap = measuredFiles;
    return options;
}

std::vector<StorageLensSubitem> StorageLensScanner::inspectDirectoryItems(const QString& folder,
                                                                          std::int64_t minSizeBytes)
{
    return inspectDirectoryItems(platform::NativePath::fromText(folder), minSizeBytes);
}

std::vector<StorageLensSubitem> StorageLensScanner::inspectDirectoryItems(const platform::NativePath& folder,
                                                                          std::int64_t minSizeBytes)
{
    // One folder in gives one list out, empty when it cannot be opened, so `front` is there to
    // take.
    const std::vector<platform::FileEntry> entries = std::move(visibleItemsOfEach({folder}).front());
    std::vector<platform::NativePath> measured;
    for (const platform::FileEntry& entry : entries) {
        if (entry.isDirectory())
            measured.push_back(entry.nativePath);
    }
    const std::vector<platform::FolderSizeFigure> figures = platform::FolderSize::measureEach(measured, sizeOptions());
    std::vector<StorageLensSubitem> items;
    std::size_t next = 0;
    for (const platform::FileEntry& entry : entries) {
        // `figures` has one figure for each folder, in listing order, so `next` must advance at
        // every folder, even one then dropped as too small. For a file, a folder and a folder, the
        // folders read figures 0 and 1.
        const std::int64_t size = entry.isDirectory() ? figures[next++].bytes : entry.sizeBytes;
        if (size >= minSizeBytes)
            items.push_back(subitemOf(entry, size));
    }
    // Still in listing order; `loadDirectoryContents` does the sorting.
    return items;
}

} // namespace zelvix
