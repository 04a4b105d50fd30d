/*
 * Reads entries from the disk for the scan and turns them into measured items. Lookups go through
 * a handle on the parent folder, so an entry is described as itself and a link is not followed.
 * Listing, measuring and item building rest on those descriptions, and the age check walks a
 * folder's contents. Failure shows as an absent value, an empty list or a size of 0, without a
 * reason.
 */
#include "cleanup/ScanFiles.h"

#include "maintenance/FilePackages.h"

#include "DirectoryHandle.h"
#include "FolderSize.h"
#include "ParallelTreeWalker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace zelvix::ScanFiles {

std::optional<platform::FileEntry> describe(const MaintenanceEnvironment& env, const QString& path)
{
    // Cleaning drops a closing slash, so "/a/b/" still yields the name "b". The root has no name
    // and is answered as absent.
    const QString file = QDir::cleanPath(path);
    const QFileInfo info(file);
    if (info.fileName().isEmpty())
        return std::nullopt;
    const platform::DirectoryHandle parent = env.openFolder(info.path());
    if (!parent.isOpen())
        return std::nullopt;
    return parent.entry(QFile::encodeName(info.fileName()));
}

std::optional<platform::FileEntry> describe(const MaintenanceEnvironment& env, const platform::NativePath& path)
{
    const QByteArray name = path.fileName();
    // "." and ".." would describe the folder itself or its parent instead of an entry in it.
    if (name.isEmpty() || name == "." || name == "..")
        return std::nullopt;
    const platform::NativePath folder = path.parentPath();
    // The folder is opened by its stored bytes; its display text serves only to find the anchor.
    const platform::DirectoryHandle parent =
        platform::DirectoryHandle::open(folder, platform::NativePath::fromText(env.anchorFor(folder.displayText())));
    if (!parent.isOpen())
        return std::nullopt;
    return parent.entry(name);
}

std::vector<platform::FileEntry> visibleEntries(const MaintenanceEnvironment& env, const QString& folder)
{
    // The folder is described first so that a link to a folder gives an empty list instead of the
    // target's entries.
    const auto self = describe(env, folder);
    if (!self || !self->isDirectory())
        return {};
    const auto entries = env.openFolder(folder).entries();
    if (!entries)
        return {};
    std::vector<platform::FileEntry> visible;
    for (const platform::FileEntry& entry : *entries) {
        if (entry.isHidden() || entry.isSymbolicLink())
            continue;
        visible.push_back(entry);
    }
    return visible;
}

std::int64_t measure(const MaintenanceEnvironment& env, const platform::FileEntry& entry)
{
    return platform::FolderSize::entryBytes(entry, env.sizeOptions(entry.path));
}

std::vector<std::int64_t> measureAll(const MaintenanceEnvironment& env, const std::vector<platform::FileEntry>& entries)
{
    std::vector<std::int64_t> sizes(entries.size(), 0);
    // Folders are grouped by their anchor, so each group is one walk with one set of options.
    std::vector<std::pair<QString, std::vector<std::size_t>>> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const platform::FileEntry& entry = entries[i];
        // Anything but a folder needs no walk and is measured at once, straight into its own slot.
        if (!entry.isDirectory()) {
            sizes[i] = measure(env, entry);
            continue;
        }
        const QString anchor = env.anchorFor(entry.path);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == anchor; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {anchor, {}});
        group->second.push_back(i);
    }
    // Results return to their slots through the stored indexes. For a file followed by two folders
    // with one anchor, the group holds 1 and 2, so figure 0 goes to slot 1 and figure 1 to slot 2.
    // A group is created only to receive an index, so `members.front()` exists.
    for (const auto& [anchor, members] : groups) {
        std::vector<platform::NativePath> folders;
        for (const std::size_t i : members)
            folders.push_back(entries[i].nativePath);
        const auto figures = platform::FolderSize::measureEach(folders, env.sizeOptions(entries[members.front()].path));
        for (std::size_t k = 0; k < members.size(); ++k)
            sizes[members[k]] = figures[k].bytes;
    }
    return sizes;
}

std::int64_t itemSize(const MaintenanceEnvironment& env, const QString& path)
{
    const auto entry = describe(env, path);
    return entry ? measure(env, *entry) : 0;
}

std::optional<DiskScanItem> listedItem(const MaintenanceEnvironment& env, const QString& path,
                                       std::optional<QString> label, std::optional<std::int64_t> measured)
{
    const auto entry = describe(env, QDir::cleanPath(path));
    if (!entry || entry->isSymbolicLink())
        return std::nullopt;
    // A size passed in is taken as it is and spares the walk; the state kept in the item is still
    // read now.
    return DiskScanItem::ofEntry(*entry, measured ? *measured : measure(env, *entry), std::move(label));
}

QString lowerExtension(const QString& name)
{
    return FilePackages::pathExtension(name).toLower();
}

void sortLargestFirst(std::vector<DiskScanItem>& items)
{
    // The comparison must stay strict: with `>=`, equal sizes would each come before the other,
    // which the sort does not allow.
    std::stable_sort(items.begin(), items.end(),
                     [](const DiskScanItem& a, const DiskScanItem& b) { return a.sizeBytes > b.sizeBytes; });
}

bool isOlderThan(const MaintenanceEnvironment& env, const platform::FileEntry& entry,
                 MaintenanceEnvironment::Clock::time_point cutoff)
{
    // An entry changed exactly at the cutoff does not count as older.
    if (!(entry.modified < cutoff))
        return false;
    // A folder's own time does not move when a file inside it is rewritten, so for folders the
    // contents have to be checked too.
    if (!entry.isDirectory())
        return true;
    // Spread over threads: on a cold disk a walk of one folder at a time waits for each
    // folder in turn, and the answer (is everything older?) does not depend on the order.
    std::atomic<bool> old{true};
    platform::ParallelTreeWalker::walk(entry.nativePath, env.walkOptions(entry.path),
                                       [&](const platform::FileEntry& inside, const platform::DirectoryHandle&) {
                                           if (inside.modified < cutoff)
                                               return platform::WalkStep::proceed;
                                           // Several threads may get here at once. The flag only
                                           // ever goes from true to false, so their order is
                                           // irrelevant, and one recent entry is enough to end the
                                           // walk. An empty folder leaves it true.
                                           old = false;
                                           return platform::WalkStep::stop;
                                       });
    return old;
}

MaintenanceEnvironment::Clock::time_point daysBefore(MaintenanceEnvironment::Clock::time_point now, int days)
{
    // Widening before the multiplication avoids 32-bit overflow, which would begin at 24,856 days.
    // Thirty days give 2,592,000 seconds, whatever clock changes fall between.
    return now - std::chrono::seconds(std::int64_t(days) * 86'400);
}

} // namespace zelvix::ScanFiles
