/*
 * Runs the junk scan as a fixed sequence of producers, one per category, and hands each result to
 * the callback before the next producer starts. Producers share two answers obtained on first need
 * and kept for one scan only: the survey of commonly read folders and whether Full Disk Access is
 * granted. Most of them list entries, measure them, drop the small ones and sort by size. The
 * position of a producer selects its category's id, titles and default selection, so the producer
 * list and `JunkTables::categories()` have to keep the same order.
 */
#include "cleanup/DiskScanner.h"

#include "maintenance/FilePackages.h"
#include "cleanup/JunkFolderSurvey.h"
#include "cleanup/JunkTables.h"
#include "cleanup/ScanFiles.h"
#include "texts/Text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zelvix {
namespace {

// The size limits are exclusive: a known folder of exactly 1,000,000 bytes is left out, one of
// 1,000,001 is listed. The Xcode and mail places use this limit as well.
constexpr std::int64_t kKnownFolderMinimum = 1'000'000;
constexpr std::int64_t kCacheEntryMinimum = 500'000;
constexpr std::int64_t kOldDownloadMinimum = 10'000'000;
constexpr int kLogAgeDays = 3;
constexpr int kDownloadAgeDays = 30;
constexpr int kScreenshotAgeDays = 7;
// What Full Disk Access guards among the container rows.
const QString kProtectedContainers = QStringLiteral("Containers/com.apple");
// Compared with the last component of a volume's root, so the Trash of "/Volumes/Macintosh HD" is
// passed over when the other volumes' Trashes are listed.
const QString kOwnVolumeName = QStringLiteral("Macintosh HD");

// `index` counts from 1, as the callback reports it: index 1 reads table element 0. An index of 0
// would wrap round to a huge subscript.
DiskScanCategory categoryAt(int index, std::vector<DiskScanItem> items)
{
    const JunkCategoryInfo& info = JunkTables::categories()[std::size_t(index - 1)];
    return DiskScanCategory{QString::fromLatin1(info.id), info.titleKey, info.subtitleKey,
                            QString::fromLatin1(info.icon), std::move(items), info.selectedByDefault};
}

// `more` is taken by value so that its items can be moved out rather than copied.
void append(std::vector<DiskScanItem>& to, std::vector<DiskScanItem> more)
{
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

std::vector<DiskScanItem> sorted(std::vector<DiskScanItem> items)
{
    ScanFiles::sortLargestFirst(items);
    return items;
}

} // namespace

DiskScanner::DiskScanner(MaintenanceEnvironment env) : m_env(std::move(env)) {}

void DiskScanner::scanIncrementally(const OnCategory& onCategory, const ShouldStop& shouldStop) const
{
    using platform::UserFolder;
    using Depth = JunkFolderSurvey::Depth;
    // The user's cache folder wherever the user keeps it ($XDG_CACHE_HOME), as Smart Care and
    // every other cleaner read it.
    const QString userCache = m_env.baseFolder(platform::XdgBaseFolder::cache);
    // The folders several categories read, listed and measured once, in one walk, when the
    // first category needs them; every category then reads the same listing.
    std::optional<JunkFolderSurvey> survey;
    // The reference stays valid until the scan returns, because the survey is built once and never
    // replaced. A scan stopped before its first category builds none.
    const auto folders = [&]() -> const JunkFolderSurvey& {
        if (!survey)
            survey.emplace(m_env, std::vector<JunkFolderSurvey::Request>{
                                      {m_env.home(QStringLiteral("Library/Caches")), Depth::visibleFolders},
                                      // Its hidden folders too: the whole folder is a developer row.
                                      {userCache, Depth::everyFolder},
                                      {m_env.home(QStringLiteral("Library/Logs")), Depth::visibleFolders},
                                      {userFolder(UserFolder::downloads), Depth::visibleFolders},
                                      {userFolder(UserFolder::desktop), Depth::listing},
                                  });
        return *survey;
    };
    // Each application's cache folder, in the Mac's place and in this system's
    // ($XDG_CACHE_HOME/<app>), by the same rule.
    const auto caches = [&] {
        // Both lists arrive sorted, but joined they are not, hence the second sort.
        std::vector<DiskScanItem> items =
            directoryCategory(m_env.home(QStringLiteral("Library/Caches")), {}, kCacheEntryMinimum, folders());
        append(items, directoryCategory(userCache, {}, kCacheEntryMinimum, folders()));
        return sorted(std::move(items));
    };
    // Asked once, when the scan reaches the first place it guards.
    std::optional<bool> access;
    const auto fullDiskAccess = [&] {
        if (!access)
            access = m_env.hasFullDiskAccess();
        return *access;
    };
    // One entry per category, in table order. An extra entry does not compile, but a forgotten one
    // leaves an empty function at the end, which throws when called. The lambdas capture locals by
    // reference, so they must not outlive this call.
    const std::function<std::vector<DiskScanItem>()> producers[JunkTables::categoryCount] = {
        caches,
        [&] { return sorted(knownFolders(JunkTables::containerRows(), fullDiskAccess(), folders())); },
        [&] { return sorted(knownFolders(JunkTables::webRows(), true, folders())); },
        [&] {
            std::vector<DiskScanItem> items = findInstallers(userFolder(UserFolder::downloads), folders());
            append(items, findInstallers(userFolder(UserFolder::desktop), folders()));
            return sorted(std::move(items));
        },
        [&] { return sorted(knownFolders(JunkTables::mediaRows(), true, folders())); },
        [&] { return sorted(knownFolders(JunkTables::developerRows(), true, folders())); },
        [&] {
            std::vector<DiskScanItem> items = findScreenRecordings(userFolder(UserFolder::desktop), folders());
            append(items, findScreenRecordings(userFolder(UserFolder::downloads), folders()));
            append(items, oldScreenshots(kScreenshotAgeDays));
            return sorted(std::move(items));
        },
        [&] { return directoryCategory(m_env.home(QStringLiteral("Library/Logs")), kLogAgeDays, 0, folders()); },
        [&] { return trashItems(); },
        [&] {
            return directoryCategory(userFolder(UserFolder::downloads), kDownloadAgeDays, kOldDownloadMinimum,
                                     folders());
        },
        [&] { return leftoverItems(); },
        [&] { return xcodeItems(); },
        [&] { return mailItems(fullDiskAccess()); },
        [&] { return emptyPreferences(); },
        [&] { return findBrokenDownloads(userFolder(UserFolder::downloads), folders()); },
        [&] { return findIOSBackups(m_env.paths.homeDirectory()); },
        [&] { return findCloudCaches(m_env.paths.homeDirectory(), folders()); },
    };
    for (int index = 1; index <= JunkTables::categoryCount; ++index) {
        // Asked only between categories: a producer that has started runs to its end and its
        // result is still delivered. After a stop the callback gets no further calls, so the
        // receiver can't count on seeing the last index.
        if (shouldStop && shouldStop())
            return;
        std::vector<DiskScanItem> items = producers[index - 1]();
        // An empty category is still reported with its index, which lets the receiver follow
        // progress through all categories.
        if (items.empty()) {
            onCategory(std::nullopt, index);
            continue;
        }
        DiskScanCategory category = categoryAt(index, std::move(items));
        // The whole cache folder holds every application's cache, not only build tools':
        // a category holding it waits for the user to tick it.
        const QString wholeCache = QDir::cleanPath(userCache);
        // Both sides are cleaned first, so "/home/u/.cache/" and "/home/u/.cache" compare equal.
        // This step can only clear the selection the table gave, never set it.
        if (std::any_of(category.items.begin(), category.items.end(),
                        [&](const DiskScanItem& item) { return QDir::cleanPath(item.path()) == wholeCache; }))
            category.selectedByDefault = false;
        onCategory(std::move(category), index);
    }
}

// Lists the folder's visible entries, filters by age, then measures the survivors and keeps those
// above `minBytes`, largest first. Without `olderThanDays` no age test is made. With `minBytes` at
// 0, as for the logs, entries measuring 0 bytes still drop out, since the comparison is strict.
std::vector<DiskScanItem> DiskScanner::directoryCategory(const QString& folder, std::optional<int> olderThanDays,
                                                         std::int64_t minBytes, const JunkFolderSurvey& survey) const
{
    // `userFolder` returns an empty path for a folder that must not be scanned.
    if (folder.isEmpty())
        return {};
    const auto cutoff = olderThanDays ? std::optional(ScanFiles::daysBefore(m_env.now(), *olderThanDays))
                                      : std::nullopt;
    std::vector<platform::FileEntry> entries = survey.visibleEntries(folder);
    // A folder is old only when nothing inside it is newer: its own date changes only when
    // an entry is added or removed directly in it, not when a file inside is written.
    if (cutoff) {
        // One flag per entry, matched by index, so `entries` must not be reordered before the loop
        // has used them.
        const std::vector<char> old = survey.olderThan(entries, *cutoff);
        std::size_t kept = 0;
        // Closes the gaps in place and keeps the order. With flags 1, 0, 1 the third entry moves
        // into slot 1 and the list is cut to two.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!old[i])
                continue;
            // Guards against moving an entry onto itself, which could leave it emptied.
            if (kept != i)
                entries[kept] = std::move(entries[i]);
            ++kept;
        }
        entries.resize(kept);
    }
    // Has to follow the age filter: sizes are matched to entries by index.
    const std::vector<std::int64_t> sizes = survey.measureAll(entries);
    std::vector<DiskScanItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (sizes[i] > minBytes)
            items.push_back(DiskScanItem::ofEntry(entries[i], sizes[i]));
    }
    return sorted(std::move(items));
}

// Results come in table order; the callers sort them. With `withProtectedPlaces` false, the
// guarded container rows are skipped before their paths are looked up on disk.
std::vector<DiskScanItem> DiskScanner::knownFolders(std::span<const KnownFolderRow> rows, bool withProtectedPlaces,
                                                    const JunkFolderSurvey& survey) const
{
    std::vector<platform::FileEntry> entries;
    QStringList labels;
    for (const KnownFolderRow& row : rows) {
        const QString relative = QString::fromUtf8(row.relativePath);
        if (!withProtectedPlaces && relative.contains(kProtectedContainers))
            continue;
        // A row in a base folder's default place (".cache/pip") is read where the user keeps it.
        const QString path = m_env.userPlace(relative);
        auto entry = survey.describe(path);
        // A place that does not exist is passed over, and so is one that is a symbolic link, so a
        // cache folder replaced by a link is neither measured nor offered.
        if (!entry || entry->isSymbolicLink())
            continue;
        // Entry and label are added together, after all the skips, so `labels[i]` always belongs
        // to `entries[i]`.
        entries.push_back(std::move(*entry));
        labels.push_back(QString::fromUtf8(row.label));
    }
    const std::vector<std::int64_t> sizes = survey.measureAll(entries);
    std::vector<DiskScanItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (sizes[i] > kKnownFolderMinimum)
            items.push_back(DiskScanItem::ofEntry(entries[i], sizes[i], labels[i]));
    }
    return items;
}

// Yields at most one item for the home Trash, followed by one for each other Trash folder that
// holds at least a byte. Each item takes along the listing its size was computed from, except that
// the home Trash may take its size from `inspectHomeTrashFolder`.
std::vector<DiskScanItem> DiskScanner::trashItems() const
{
    std::vector<DiskScanItem> items;
    const std::vector<platform::TrashFolder> folders = m_env.trash->trashFolders();
    const auto home = std::find_if(folders.begin(), folders.end(),
                                   [](const platform::TrashFolder& f) { return f.isHomeTrash(); });
    // A home Trash that is itself a link is not ours to measure or empty.
    const auto homeEntry = home == folders.end() ? std::nullopt : ScanFiles::describe(m_env, home->path);
    if (homeEntry && homeEntry->isDirectory()) {
        std::vector<platform::TrashEntry> listed = platform::TrashService::entriesOf(*home);
        const std::int64_t size = platform::TrashService::measuredTotal(listed);
        if (size >= 1) {
            DiskScanItem item = DiskScanItem::atPath(home->path, size, t("scanItemTrash"_key), true);
            item.trashEntries = std::move(listed);
            items.push_back(std::move(item));
        } else {
            // Reached only when the direct listing adds up to nothing; the second measurement then
            // decides whether the home Trash appears at all.
            const auto [count, finderSize] = inspectHomeTrashFolder();
            if (finderSize >= 1) {
                DiskScanItem item = DiskScanItem::atPath(
                    home->path, finderSize, t("scanItemFinderTrash"_key, count), true);
                // Replaces the path that `atPath` used as the id, so this form of the Trash can be
                // told from the directly measured one, although both act on the same folder.
                item.id = QStringLiteral("FinderTrash");
                item.trashEntries = std::move(listed);
                items.push_back(std::move(item));
            }
        }
    }
    for (const platform::TrashFolder& folder : folders) {
        if (folder.isHomeTrash())
            continue;
        // The file name of "/" is empty, so the root volume keeps "/" as its name;
        // "/Volumes/Backup" becomes "Backup".
        const QString name = folder.volumeRoot == QLatin1String("/") ? folder.volumeRoot
                                                                     : QFileInfo(folder.volumeRoot).fileName();
        if (name == kOwnVolumeName)
            continue;
        std::vector<platform::TrashEntry> listed = platform::TrashService::entriesOf(folder);
        const std::int64_t size = platform::TrashService::measuredTotal(listed);
        if (size >= 1) {
            DiskScanItem item = DiskScanItem::atPath(folder.path, size, t("scanItemVolumeTrash"_key, name), true);
            item.trashEntries = std::move(listed);
            items.push_back(std::move(item));
        }
    }
    return items;
}

// Turns the leftover scan's findings into items labelled with the application's name and the kind
// in brackets. They keep that scan's sizes and order, and no minimum size applies. If an entry
// can't be described any more, the item falls back to the bare path and has no recorded state for
// deletion to compare.
std::vector<DiskScanItem> DiskScanner::leftoverItems() const
{
    std::vector<DiskScanItem> items;
    for (const AppLeftoverItem& leftover : m_env.scanLeftovers()) {
        const QString label =
            leftover.appName + QStringLiteral(" (") + AppLeftoverItem::rawValue(leftover.kind) + QLatin1Char(')');
        // Described now, so the deletion acts on this very entry or leaves it.
        DiskScanItem item = ScanFiles::listedItem(m_env, leftover.path, label, leftover.sizeBytes)
                                .value_or(DiskScanItem::atPath(leftover.path, leftover.sizeBytes, label));
        // Set last, over the path-based id, so that selection and the deletion result refer to the
        // leftover by its own id.
        item.id = leftover.id;
        items.push_back(std::move(item));
    }
    return items;
}

// Both places are looked up directly, not through the shared survey, and stay in this fixed order
// whatever their sizes.
std::vector<DiskScanItem> DiskScanner::xcodeItems() const
{
    std::vector<DiskScanItem> items;
    const std::pair<const char*, LocalizedKey> places[] = {
        {"Library/Developer/Xcode/Archives", "scanItemXcodeArchives"_key},
        {"Library/Developer/Xcode/iOS DeviceSupport", "scanItemDeviceSupport"_key},
    };
    for (const auto& [relative, label] : places) {
        const auto item = ScanFiles::listedItem(m_env, m_env.home(QString::fromUtf8(relative)), t(label));
        if (item && item->sizeBytes > kKnownFolderMinimum)
            items.push_back(*item);
    }
    return items;
}

// Returns before touching the mail container when access is not granted. The size test is the
// usual one turned round: exactly 1,000,000 bytes still gives an empty list.
std::vector<DiskScanItem> DiskScanner::mailItems(bool fullDiskAccess) const
{
    if (!fullDiskAccess)
        return {};
    const auto item =
        ScanFiles::listedItem(m_env, m_env.home(QStringLiteral("Library/Containers/com.apple.mail/Data/Library/Mail Downloads")),
                              t("scanItemMailDownloads"_key));
    if (!item || item->sizeBytes <= kKnownFolderMinimum)
        return {};
    return {*item};
}

// Collects visible preference files of zero bytes. They add nothing to the category's total, so no
// size limit can apply here.
std::vector<DiskScanItem> DiskScanner::emptyPreferences() const
{
    const QString folder = m_env.home(QStringLiteral("Library/Preferences"));
    std::vector<DiskScanItem> items;
    for (const platform::FileEntry& entry : ScanFiles::visibleEntries(m_env, folder)) {
        // The extension test is case-sensitive; only a file has a size to read.
        if (FilePackages::pathExtension(entry.name) != QLatin1String("plist") || !entry.isRegularFile() ||
            entry.sizeBytes != 0)
            continue;
        // The full file name is passed as the label; otherwise "com.spotify.client.plist" would be
        // shown just as "Spotify".
        items.push_back(DiskScanItem::ofEntry(entry, 0, entry.name));
    }
    return items;
}

// Gives an empty path when the folder is the home folder or lies above it. If Downloads were set
// to home itself, the old-downloads category would otherwise offer the user's own large, old
// folders for deletion.
QString DiskScanner::userFolder(platform::UserFolder folder) const
{
    const QString path = m_env.userFolder(folder);
    return m_env.isHomeOrAbove(path) ? QString() : path;
}

} // namespace zelvix
