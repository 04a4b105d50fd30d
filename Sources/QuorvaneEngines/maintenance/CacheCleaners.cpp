/*
 * Clears caches, Finder metadata, empty folders, dangling links and old diagnostic reports.
 * Folders, sizes and the clock come from m_env. The cleaners do not depend on one another or on
 * any order; the one two-step path is listUserCaches feeding removeListed, which cleanUserCaches
 * joins. Sweeps over the user's standard folders first rule out a folder that is the home folder
 * or lies above it. Results count what was removed, in bytes for caches and reports and in items
 * for the rest.
 */
#include "maintenance/CacheCleaners.h"

#include "maintenance/FilePackages.h"
#include "maintenance/MaintenanceClock_p.h"

#include "FileRemover.h"
#include "PathProbe.h"
#include "XdgBaseFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zelvix {
namespace {

using platform::UserFolder;

const QString kFinderMetadata = QStringLiteral(".DS_Store");

// Also true for an empty list, so the empty-folder sweep treats a bare folder and one holding just
// this file alike. A folder that happens to carry the name does not count as metadata.
bool isMetadataOnly(const std::vector<platform::FileEntry>& entries)
{
    return std::all_of(entries.begin(), entries.end(), [](const platform::FileEntry& e) {
        return e.name == kFinderMetadata && !e.isDirectory();
    });
}

// A link whose destination is missing, not merely unreachable: a destination on a volume
// that may simply not be mounted, or behind a folder we may not search, is left alone.
bool isBroken(const QString& destination)
{
    // Cleaned first so that ".." cannot hide a mount folder: "/home/u/../../mnt/disk" is tested as
    // "/mnt/disk".
    const QString clean = QDir::cleanPath(destination);
    for (const char* removable : {"/media/", "/mnt/", "/run/media/", "/Volumes/"}) {
        if (clean.startsWith(QLatin1String(removable)))
            return false;
    }
    // Any state other than missing keeps the link.
    return platform::PathProbe::state(clean) == platform::PathState::missing;
}

} // namespace

// Paths are relative to the home folder. Their spelling matters beyond locating them:
// listUserCaches recognises the guarded ones by the text "Containers/com.apple".
const QStringList& CacheCleaners::containerCacheFolders()
{
    static const QStringList folders = {
        QStringLiteral("Library/Containers/com.apple.mediaanalysisd/Data/Library/Caches"),
        QStringLiteral("Library/Containers/com.apple.wallpaper.agent/Data/Library/Caches"),
        QStringLiteral("Library/Containers/com.apple.AMPArtworkAgent/Data/Library/Caches"),
        QStringLiteral("Library/Containers/com.microsoft.teams2.agent/Data/Library/Caches"),
        QStringLiteral("Library/Containers/com.apple.Safari/Data/Library/Caches"),
    };
    return folders;
}

// Paths are relative to the home folder, and cleanBrowserAICaches empties whichever of them exist.
// Browser profiles are named one by one, so a profile not written here is not touched.
const QStringList& CacheCleaners::browserCacheFolders()
{
    static const QStringList folders = {
        QStringLiteral("Library/Application Support/Google/Chrome/OptGuideOnDeviceModel"),
        QStringLiteral("Library/Application Support/Google/Chrome/OptGuideOnDeviceClassifierModel"),
        QStringLiteral("Library/Application Support/Google/Chrome/optimization_guide_model_store"),
        QStringLiteral("Library/Application Support/Google/Chrome/component_crx_cache"),
        QStringLiteral("Library/Application Support/Google/Chrome/extensions_crx_cache"),
        QStringLiteral("Library/Application Support/Google/Chrome/screen_ai"),
        QStringLiteral("Library/Application Support/Google/Chrome/WasmTtsEngine"),
        QStringLiteral("Library/Application Support/Google/Chrome/GraphiteDawnCache"),
        QStringLiteral("Library/Application Support/Google/Chrome/OnDeviceHeadSuggestModel"),
        QStringLiteral("Library/Application Support/Google/Chrome/Crashpad"),
        QStringLiteral("Library/Application Support/Google/Chrome/Default/Service Worker"),
        QStringLiteral("Library/Application Support/Google/Chrome/Default/GPUCache"),
        QStringLiteral("Library/Application Support/Google/Chrome/Default/DawnWebGPUCache"),
        QStringLiteral("Library/Application Support/Google/Chrome/Profile 1/Service Worker"),
        QStringLiteral("Library/Application Support/Google/Chrome/Profile 2/Service Worker"),
        QStringLiteral("Library/Application Support/Google/GoogleUpdater"),
        QStringLiteral("Library/Caches/Google"),
        QStringLiteral("Library/Caches/com.operasoftware.Opera"),
        QStringLiteral("Library/Caches/com.brave.Browser"),
        QStringLiteral("Library/Application Support/Microsoft Edge/Default/Service Worker"),
        QStringLiteral("Library/Application Support/Microsoft Edge/Default/GPUCache"),
        QStringLiteral("Library/Caches/termius-updater"),
        QStringLiteral("Library/Caches/us.zoom.xos"),
        // Zoom keeps its folder under its web address.
        QStringLiteral("Library/Application Support/zoom.us/data"),
        QStringLiteral("Library/Caches/GeoServices"),
        QStringLiteral("Library/Caches/CloudKit"),
        QStringLiteral("Library/Caches/com.apple.Safari/WebKitCache"),
        QStringLiteral("Library/Caches/com.microsoft.VSCode.ShipIt"),
        QStringLiteral("Library/Caches/com.tinyspeck.slackmacgap.ShipIt"),
        QStringLiteral("Library/Caches/com.hnc.Discord.ShipIt"),
        QStringLiteral("Library/Application Support/Spotify/PersistentCache"),
    };
    return folders;
}

// Only lists; nothing is removed here. The entries lying directly in the cache folders become
// candidates, each with its measured size, and a folder that cannot be read is passed over.
std::vector<platform::RemovalCandidate> CacheCleaners::listUserCaches() const
{
    std::vector<platform::RemovalCandidate> listed;
    // An empty kept name means that nothing is held back.
    const auto listFolder = [&](const QString& path, const QString& kept = {}) {
        const auto entries = m_env.openFolder(path).entries();
        if (!entries)
            return;
        for (const platform::FileEntry& entry : *entries) {
            if (!kept.isEmpty() && entry.name == kept)
                continue;
            // A folder counts with its whole tree and a regular file with its own size. Anything
            // else, such as a link, is still listed but counts as 0 bytes.
            const std::int64_t measured =
                entry.isDirectory() ? m_env.measuredSize(entry.path) : (entry.isRegularFile() ? entry.sizeBytes : 0);
            listed.push_back(platform::RemovalCandidate::of(entry, measured));
        }
    };
    listFolder(m_env.home(QStringLiteral("Library/Caches")));
    // This system's counterpart of that folder, by the same rule: each application's cache
    // in it. Only this application's own (a download of an update, the benchmark's scratch
    // file) stays while it runs.
    listFolder(m_env.baseFolder(platform::XdgBaseFolder::cache), QStringLiteral("zelvix"));
    // Without Full Disk Access only the container caches the system does not guard.
    const bool fullDiskAccess = m_env.hasFullDiskAccess();
    for (const QString& relative : containerCacheFolders()) {
        // Without the access, only the Teams container is left of the folders above.
        if (!fullDiskAccess && relative.contains(QLatin1String("Containers/com.apple")))
            continue;
        listFolder(m_env.home(relative));
    }
    return listed;
}

// Expects candidates made by listUserCaches, since each carries the entry as it was when listed. A
// part of that list can be passed as well.
platform::RemovalResult CacheCleaners::removeListed(const std::vector<platform::RemovalCandidate>& listed) const
{
    return platform::FileRemover::removeAllIfUnchanged(listed, m_env.paths.homeDirectory());
}

// Returns the bytes the removal reports, not the sum measured while listing, so entries that
// stayed do not inflate it.
std::int64_t CacheCleaners::cleanUserCaches() const
{
    return removeListed(listUserCaches()).removedBytes;
}

std::int64_t CacheCleaners::cleanBrowserAICaches() const
{
    std::int64_t total = 0;
    for (const QString& relative : browserCacheFolders()) {
        const QString folder = m_env.home(relative);
        // Most machines have only some of these browsers and applications, so an absent folder is
        // normal and not an error.
        if (!m_env.exists(folder))
            continue;
        total += m_env.emptyFolder(folder).removedBytes;
    }
    return total;
}

// Walks the user's standard folders and deletes metadata files on the way, counting files rather
// than bytes. The home folder itself is not walked; only the one metadata file directly in it is
// handled, at the end.
ItemCount CacheCleaners::cleanMetadataClutter() const
{
    // Version control data, dependencies and build output. The names are compared exactly,
    // including case, at every depth of the walk.
    static const QSet<QString> kNotEntered = {
        QStringLiteral(".git"), QStringLiteral("node_modules"), QStringLiteral(".build"),
        QStringLiteral("Pods"), QStringLiteral("DerivedData"),  QStringLiteral(".svn"),
        QStringLiteral(".hg"),
    };
    ItemCount count = 0;
    for (UserFolder start :
         {UserFolder::desktop, UserFolder::documents, UserFolder::downloads, UserFolder::pictures,
          UserFolder::movies, UserFolder::music, UserFolder::publicShare}) {
        const QString folder = m_env.userFolder(start);
        // A standard folder switched off points at the home folder; the whole home is not ours to sweep.
        if (m_env.isHomeOrAbove(folder) || !m_env.exists(folder))
            continue;
        platform::FileTreeWalker::walk(
            folder, m_env.walkOptions(folder),
            [&](const platform::FileEntry& entry, const platform::DirectoryHandle& parent) {
                // Comes before the clutter test so that nothing inside a package or one of these
                // folders is deleted.
                if (kNotEntered.contains(entry.name) || FilePackages::isPackage(entry))
                    return platform::WalkStep::skipChildren;
                // The "._" files are those macOS writes to hold extra attributes on foreign
                // volumes. "._photo.jpg" is clutter, while a file named just "._" is not.
                const bool clutter = entry.name == kFinderMetadata ||
                                     (entry.name.startsWith(QLatin1String("._")) && entry.name.size() > 2);
                // The removal stands last in the condition, so it runs only for a regular file
                // that is clutter, and the count rises only when the file went. A link or folder
                // with such a name stays.
                if (entry.isRegularFile() && clutter &&
                    platform::FileRemover::removeEntry(parent, entry).removed)
                    ++count;
                return platform::WalkStep::proceed;
            });
    }
    const QString homeMetadata = m_env.home(kFinderMetadata);
    if (m_env.exists(homeMetadata) && m_env.removeFile(homeMetadata))
        ++count;
    return count;
}

// Works from the bottom up, so that a folder holding nothing but empty folders goes too. With
// A/B/.DS_Store, B loses its metadata and is removed (1); A then reads as empty, and its own
// caller removes it (2). The result tells the caller how many went and whether this folder may
// follow; the folder itself is never removed here.
CacheCleaners::Sweep CacheCleaners::recursivelyRemoveEmptyDirs(const platform::DirectoryHandle& folder,
                                                               const QSet<QString>& skipExts,
                                                               const QSet<QString>& skipNames) const
{
    Sweep sweep;
    const auto entries = folder.entries();
    if (!entries)
        return sweep;
    for (const platform::FileEntry& entry : *entries) {
        // A skipped folder stays in place, so the second reading below finds it and keeps its
        // parents as well.
        if (!entry.isDirectory() || skipNames.contains(entry.name) ||
            skipExts.contains(FilePackages::pathExtension(entry.name).toLower()))
            continue;
        // Not past a mount point: its folders belong to what is mounted there.
        if (folder.isMountPoint(entry))
            continue;
        const platform::DirectoryHandle child = folder.openChild(entry);
        // A folder that cannot be opened is left as it is, and with it the folders above it.
        if (!child.isOpen())
            continue;
        const Sweep inner = recursivelyRemoveEmptyDirs(child, skipExts, skipNames);
        // Added before the decision about this folder, because what went below counts even if the
        // folder itself stays.
        sweep.removed += inner.removed;
        // The user's own top-level folders stay, even empty.
        if (!inner.onlyMetadata || QFileInfo(entry.path).path() == m_env.paths.homeDirectory())
            continue;
        // The metadata has to go first, as a directory can only be removed once it is empty. It is
        // deleted only after the sweep below found nothing else, so folders that stay keep theirs.
        if (const auto metadata = child.entries()) {
            for (const platform::FileEntry& file : *metadata)
                platform::FileRemover::removeEntry(child, file);
        }
        // Counted only when the folder really went.
        if (platform::FileRemover::removeEmptyDirectory(folder, entry))
            ++sweep.removed;
    }
    // Read again because the first listing still names the subfolders removed in the loop. If this
    // reading fails, the folder counts as not empty and stays.
    const auto after = folder.entries();
    sweep.onlyMetadata = after && isMetadataOnly(*after);
    return sweep;
}

ItemCount CacheCleaners::cleanEmptyDirectories() const
{
    // Folders that are units of their own, where an empty subfolder may belong to the layout.
    // Written in lower case, because the extension is lowered before the lookup:
    // "Photos.PhotosLibrary" matches "photoslibrary".
    const QSet<QString> skipExts = {
        QStringLiteral("app"),
        QStringLiteral("bundle"),
        QStringLiteral("framework"),
        QStringLiteral("plugin"),
        QStringLiteral("kext"),
        QStringLiteral("photoslibrary"),
        QStringLiteral("migratedphotolibrary"),
    };
    // Compared exactly, unlike the extensions above.
    const QSet<QString> skipNames = {
        QStringLiteral(".git"),         QStringLiteral(".svn"),   QStringLiteral(".hg"),
        QStringLiteral("node_modules"), QStringLiteral(".Trash"),
    };
    const QStringList starts = {
        m_env.userFolder(UserFolder::downloads),      m_env.userFolder(UserFolder::desktop),
        m_env.userFolder(UserFolder::documents),      m_env.userFolder(UserFolder::pictures),
        m_env.userFolder(UserFolder::movies),         m_env.userFolder(UserFolder::music),
        m_env.home(QStringLiteral("Library/Caches")),
    };
    ItemCount count = 0;
    for (const QString& start : starts) {
        const QString name = QFileInfo(start).fileName();
        // The recursion applies the skip rules only to subfolders, so a start folder that has such
        // a name or extension itself must be ruled out here.
        if (m_env.isHomeOrAbove(start) || !m_env.exists(start) || skipNames.contains(name) ||
            skipExts.contains(FilePackages::pathExtension(name).toLower()))
            continue;
        // The start folders themselves are never removed, only what they hold.
        const platform::DirectoryHandle folder = m_env.openFolder(start);
        if (folder.isOpen())
            count += recursivelyRemoveEmptyDirs(folder, skipExts, skipNames).removed;
    }
    return count;
}

// Deletes links whose destination is missing, and never the destination. Whether a link is
// dangling is decided by isBroken.
ItemCount CacheCleaners::cleanBrokenSymlinks() const
{
    ItemCount count = 0;
    for (UserFolder start : {UserFolder::desktop, UserFolder::downloads, UserFolder::documents}) {
        const QString folder = m_env.userFolder(start);
        if (m_env.isHomeOrAbove(folder) || !m_env.exists(folder))
            continue;
        platform::FileTreeWalker::walk(
            folder, m_env.walkOptions(folder),
            [&](const platform::FileEntry& entry, const platform::DirectoryHandle& parent) {
                // Links inside a package are part of it and stay, even when they lead nowhere.
                if (FilePackages::isPackage(entry))
                    return platform::WalkStep::skipChildren;
                if (!entry.isSymbolicLink())
                    return platform::WalkStep::proceed;
                const auto target = parent.linkTarget(entry);
                // With an unreadable target there is no proof that the link is broken, so it
                // stays.
                if (!target)
                    return platform::WalkStep::proceed;
                // A relative target starts at the folder holding the link, not at the working
                // directory. In /home/u/Desktop, "../notes.txt" gives
                // "/home/u/Desktop/../notes.txt", which isBroken cleans to "/home/u/notes.txt".
                const QString destination = target->startsWith(QLatin1Char('/'))
                                                ? *target
                                                : parent.path() + QLatin1Char('/') + *target;
                if (isBroken(destination) && platform::FileRemover::removeEntry(parent, entry).removed)
                    ++count;
                return platform::WalkStep::proceed;
            });
    }
    return count;
}

// Covers two folders of the user and one of the whole system, without going through a tree: only
// the entries directly in them are considered.
std::int64_t CacheCleaners::cleanDiagnosticReports(int olderThanDays) const
{
    // 30 days give 2592000 seconds. Working in double keeps large values from overflowing: 30000
    // days are 2592000000 seconds, more than a 32-bit int holds.
    const auto cutoff = detail::cutoffBefore(m_env.now(), double(olderThanDays) * 24.0 * 3600.0);
    const QStringList folders = {
        m_env.home(QStringLiteral("Library/Logs/DiagnosticReports")),
        m_env.home(QStringLiteral("Library/Logs/CrashReporter")),
        m_env.systemPath(QStringLiteral("/Library/Logs/DiagnosticReports")),
    };
    std::int64_t total = 0;
    for (const QString& path : folders) {
        if (!m_env.exists(path))
            continue;
        const platform::DirectoryHandle folder = m_env.openFolder(path);
        const auto entries = folder.entries();
        // A folder that exists but cannot be read adds nothing, and the next one is still handled.
        if (!entries)
            continue;
        for (const platform::FileEntry& entry : *entries) {
            // Hidden entries stay, and so does a report dated exactly at the cutoff, since only
            // strictly older ones go.
            if (entry.isHidden() || !(entry.modified < cutoff))
                continue;
            // Only what went counts: a report still linked elsewhere kept its bytes.
            total += platform::FileRemover::removeEntry(folder, entry).removedBytes;
        }
    }
    return total;
}

} // namespace zelvix
