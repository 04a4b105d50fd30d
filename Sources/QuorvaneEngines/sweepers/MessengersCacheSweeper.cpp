/*
 * Finds what chat clients have cached, lists what may go, and later removes just that. A scan
 * takes each table row, keeps the folders that exist, lists their entries through `listCleanable`
 * and adds up the sizes; the resulting records carry the listed items to `cleanSelectedCaches`.
 * Names are judged only while listing, so the clean relies on each item being unchanged since.
 * Whether an item may be removed directly or only moved to the Trash is decided again at the
 * clean, from its path.
 */
#include "sweepers/MessengersCacheSweeper.h"

#include "sweepers/MessengerCacheTable.h"
#include "sweepers/SweeperFiles.h"
#include "texts/Text.h"

#include "FileRemover.h"
#include "FileTreeWalker.h"
#include "TrashService.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace zelvix {
namespace {

using platform::DirectoryHandle;
using platform::FileEntry;

// A group container's name starts with a team identifier, so this text is searched for within the
// name, not compared with all of it.
const QString telegramGroupMarker = QStringLiteral("keepcoder.Telegram");
const QString accountPrefix = QStringLiteral("account-");

// Expects a name already in lower case. "cache.db" gives "db", ".plist" gives "plist", and a name
// without a dot gives an empty string.
QString lowerExtension(const QString& lowerName)
{
    const qsizetype dot = lowerName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : lowerName.mid(dot + 1);
}

// A database's write-ahead log, shared memory and rollback journal belong to the database:
// removing them while the application runs loses committed data or corrupts the store.
QString withoutJournalSuffix(const QString& lowerName)
{
    // At most one suffix is cut: "main.db-wal" loses four characters and becomes "main.db". A name
    // without any of them comes back unchanged, which is how `isSpared` tells a journal.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (lowerName.endsWith(QLatin1String(suffix)))
            return lowerName.chopped(qsizetype(qstrlen(suffix)));
    }
    return lowerName;
}

} // namespace

MessengersCacheSweeper::Environment MessengersCacheSweeper::Environment::host()
{
    Environment env;
    env.trash = &platform::TrashService::system();
    env.removeListed = &platform::FileRemover::removeIfUnchanged;
    return env;
}

MessengersCacheSweeper::MessengersCacheSweeper(Environment environment) : m_env(std::move(environment))
{
    // Calling an empty std::function throws, so an environment without a remover gets the shared
    // one. A null `trash` is left as it is; `clean` checks for it.
    if (!m_env.removeListed)
        m_env.removeListed = &platform::FileRemover::removeIfUnchanged;
}

// Judges by name alone, for files and folders alike. A journal suffix is enough whatever stands
// before it: "Index-journal" differs from "index" once lowered and cut, so it stays. The substring
// tests are wide on purpose of keeping too much over too little: "author.txt" contains "auth" and
// stays too.
bool MessengersCacheSweeper::isSpared(const QString& name)
{
    const QString lower = name.toLower();
    if (lower != withoutJournalSuffix(lower))
        return true;
    const QString extension = lowerExtension(lower);
    return extension == QLatin1String("db") || extension.startsWith(QLatin1String("sqlite")) ||
           lower.contains(QLatin1String("database")) || extension == QLatin1String("plist") ||
           extension == QLatin1String("json") || lower.contains(QLatin1String("cookie")) ||
           lower.contains(QLatin1String("preference")) || lower.contains(QLatin1String("auth"));
}

std::int64_t MessengersCacheSweeper::measure(const FileEntry& entry) const
{
    return platform::RemovalCandidate::measure(entry, m_env.paths.homeDirectory());
}

std::int64_t MessengersCacheSweeper::itemSize(const QString& path) const
{
    // Counts visible content only, while the scan's figure includes hidden entries, so the two can
    // differ for one folder.
    return SweeperFiles::visibleSize(path, m_env.paths.homeDirectory());
}

// Looks for ".../account-<something>/postbox/media" in every matching group container, so each
// signed-in account adds a folder of its own, then appends the fixed places.
QStringList MessengersCacheSweeper::findTelegramCacheDirs() const
{
    const QString& home = m_env.paths.homeDirectory();
    QStringList found;
    const DirectoryHandle groups =
        DirectoryHandle::open(m_env.paths.home(QStringLiteral("Library/Group Containers")), home);
    // A listing that yields no value is replaced by an empty one, so a missing or unreadable
    // folder simply adds nothing.
    for (const FileEntry& group : groups.entries().value_or(std::vector<FileEntry>())) {
        if (!group.isDirectory() || !group.name.contains(telegramGroupMarker))
            continue;
        for (const FileEntry& account :
             groups.openChild(group).entries().value_or(std::vector<FileEntry>())) {
            if (!account.isDirectory() || !account.name.startsWith(accountPrefix))
                continue;
            const QString media = account.path + QStringLiteral("/postbox/media");
            // No entry means that nothing is there. A link is passed over, as its target may lie
            // anywhere.
            const auto entry = DirectoryHandle::describe(media, home);
            if (entry && !entry->isSymbolicLink())
                found << media;
        }
    }
    for (const QString& relative : telegramFixedCacheFolders()) {
        const QString path = SweeperFiles::throughSnapRevision(home, relative);
        const auto entry = DirectoryHandle::describe(path, home);
        if (entry && !entry->isSymbolicLink())
            found << path;
    }
    return found;
}

std::vector<MessengerAppCache> MessengersCacheSweeper::scanMessengers() const
{
    const QString& home = m_env.paths.homeDirectory();
    std::vector<MessengerAppCache> found;
    for (const MessengerCacheRow& row : messengerCacheTable()) {
        QStringList folders;
        // An empty folder list in the table is the sign for Telegram, whose account folders have
        // names that cannot be written down beforehand.
        if (row.cacheFolders.isEmpty()) {
            folders = findTelegramCacheDirs();
        } else {
            for (const QString& relative : row.cacheFolders) {
                const QString path = SweeperFiles::throughSnapRevision(home, relative);
                const auto entry = DirectoryHandle::describe(path, home);
                if (entry && !entry->isSymbolicLink())
                    folders << path;
            }
        }
        if (folders.isEmpty())
            continue;
        std::vector<platform::RemovalCandidate> items;
        for (const QString& folder : std::as_const(folders)) {
            std::vector<platform::RemovalCandidate> listed = listCleanable(folder);
            items.insert(items.end(), listed.begin(), listed.end());
        }
        // The figure is what a clean takes: the listed items, hidden ones and all they hold.
        const std::int64_t total = platform::RemovalCandidate::measuredTotal(items);
        // The limit itself is still too little: 500000 bytes are left out, 500001 are listed. An
        // application whose folders hold only spared entries drops out here as well.
        if (total <= minimumBytes)
            continue;
        found.push_back({row.id, row.appName, row.icon, total, folders, std::move(items), t(row.description), true});
    }
    // The records were added in table order, and a stable sort keeps that order among equal sizes;
    // std::sort would not promise it.
    std::stable_sort(found.begin(), found.end(), [](const MessengerAppCache& a, const MessengerAppCache& b) {
        return a.totalBytes > b.totalBytes;
    });
    return found;
}

// Both listings start from here, so a spared name is dropped at whichever level it is met.
std::vector<FileEntry> MessengersCacheSweeper::unsparedEntries(const DirectoryHandle& folder)
{
    std::vector<FileEntry> entries = folder.entries().value_or(std::vector<FileEntry>());
    std::erase_if(entries, [](const FileEntry& entry) { return isSpared(entry.name); });
    return entries;
}

// Asked about a cache folder itself while listing and about single items inside it while cleaning,
// so it has to hold for both. Cleaning both paths first keeps a doubled or trailing slash from
// hiding a match.
bool MessengersCacheSweeper::isOwnData(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    for (const QString& relative : messengerOwnDataFolders()) {
        if (SweeperFiles::isWithin(clean, QDir::cleanPath(m_env.paths.home(relative))))
            return true;
    }
    return false;
}

void MessengersCacheSweeper::clean(const platform::RemovalCandidate& item, bool directly,
                                   platform::CountedInodes& counted, CleanOutcome& outcome) const
{
    // What left the disk: the removal's own count, or the measure of what moved whole.
    if (directly) {
        // Three outcomes: removed, and the work is done; changed, and the item stays; neither, and
        // the Trash is tried next. The bytes are added in each case, since a folder may have gone
        // in part without counting as removed.
        const platform::RemovalResult removal = m_env.removeListed(item, m_env.paths.homeDirectory());
        outcome.freedBytes += removal.removedBytes;
        if (removal.removed)
            ++outcome.cleanedCount;
        // An item changed since the scan stays where it is, in the Trash neither.
        if (removal.removed || removal.leftChanged > 0)
            return;
    }
    // Without a Trash, own data is not touched at all, and a cache item that could not be removed
    // directly stays.
    if (!m_env.trash)
        return;
    const platform::RemovalResult moved = m_env.trash->moveIfUnchanged(item, counted, m_env.paths.homeDirectory());
    outcome.freedBytes += moved.removedBytes;
    if (moved.removed)
        ++outcome.cleanedCount;
}

// Names are checked at this level only: a subfolder that is not spared becomes one item together
// with all it holds.
void MessengersCacheSweeper::listCacheFolder(const DirectoryHandle& folder,
                                             std::vector<platform::RemovalCandidate>& listed) const
{
    for (const FileEntry& entry : unsparedEntries(folder))
        listed.push_back(platform::RemovalCandidate::of(entry, measure(entry)));
}

bool MessengersCacheSweeper::holdsSparedEntry(const FileEntry& folder) const
{
    bool spared = false;
    platform::WalkOptions options;
    options.anchor = m_env.paths.homeDirectory();
    options.stopAtMountPoints = true;
    const bool walked = platform::FileTreeWalker::walk(
        folder.path, options, [&spared](const FileEntry& entry, const DirectoryHandle&) {
            // Overwriting the flag loses nothing, because the walk stops at the first spared name.
            spared = isSpared(entry.name);
            return spared ? platform::WalkStep::stop : platform::WalkStep::proceed;
        });
    // A folder that cannot be walked may hold anything: it stays.
    return spared || !walked;
}

// A folder without a spared entry is listed whole; one that has such an entry is entered and
// sorted out in the same way. If "store" holds "main.db" and "old.tmp", only "old.tmp" is listed,
// and "store" stays along with its database.
void MessengersCacheSweeper::listOwnDataFolder(const DirectoryHandle& folder,
                                               std::vector<platform::RemovalCandidate>& listed) const
{
    for (const FileEntry& entry : unsparedEntries(folder)) {
        if (!entry.isDirectory() || !holdsSparedEntry(entry)) {
            listed.push_back(platform::RemovalCandidate::of(entry, measure(entry)));
            continue;
        }
        // A folder that could not be walked also gets here; if it cannot be opened either, nothing
        // in it is listed.
        const DirectoryHandle child = folder.openChild(entry);
        if (child.isOpen())
            listOwnDataFolder(child, listed);
    }
}

std::vector<platform::RemovalCandidate> MessengersCacheSweeper::listCleanable(const QString& folder) const
{
    std::vector<platform::RemovalCandidate> listed;
    const DirectoryHandle handle = DirectoryHandle::open(folder, m_env.paths.homeDirectory());
    if (!handle.isOpen())
        return listed;
    if (isOwnData(folder))
        listOwnDataFolder(handle, listed);
    else
        listCacheFolder(handle, listed);
    return listed;
}

MessengersCacheSweeper::CleanOutcome
MessengersCacheSweeper::cleanSelectedCaches(const std::vector<MessengerAppCache>& apps) const
{
    CleanOutcome outcome;
    // One record for the whole clean, handed to every move to the Trash.
    platform::CountedInodes counted;
    for (const MessengerAppCache& app : apps) {
        if (!app.isSelected)
            continue;
        // Decided per item, as one application can have both kinds: Zoom's entries in
        // "Library/Caches/us.zoom.xos" are removed directly, those in ".zoom/data" only go to the
        // Trash.
        for (const platform::RemovalCandidate& item : app.items)
            clean(item, !isOwnData(item.path), counted, outcome);
    }
    return outcome;
}

} // namespace zelvix
