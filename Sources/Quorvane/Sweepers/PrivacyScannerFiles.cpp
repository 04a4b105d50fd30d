// What the privacy scan and clean do on the disk: blocking, stateless, any thread.

#include "DirectoryHandle.h"
#include "FileRemover.h"
#include "FileTreeWalker.h"
#include "PrivacyScanner.h"
#include "sweepers/BrowserDatabaseCleaner.h"
#include "BrowserHomes.h"
#include "sweepers/BrowserProfiles.h"
#include "sweepers/PrivacyTraceTable.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace zelvix {
namespace {

/// The entry at `path` as it is, reached from `home` without following a link on the way;
/// absent when nothing is there or a link lies on the way.
std::optional<platform::FileEntry> describe(const QString& path, const QString& home)
{
    return platform::DirectoryHandle::describe(path, home);
}

bool exists(const QString& path, const QString& home)
{
    return describe(path, home).has_value();
}

/// The top-level entries of the folder at `path`, hidden ones included; 0 when it cannot be
/// listed.
int entryCount(const QString& path, const QString& home)
{
    const auto names = platform::DirectoryHandle::open(path, home).names();
    return names ? int(names->size()) : 0;
}

bool isListed(const PrivacyTraceRule& rule, const PrivacyItem& item, bool anyExists)
{
    const bool hasContent = item.sizeBytes > 0 || item.count > 0;
    switch (rule.listing) {
    case PrivacyTraceRule::Listing::always:
        return true;
    case PrivacyTraceRule::Listing::sizeOrCount:
        return hasContent;
    case PrivacyTraceRule::Listing::anyExists:
        return anyExists;
    case PrivacyTraceRule::Listing::anyExistsWithSizeOrCount:
        return anyExists && hasContent;
    }
    return false;
}

/// Adds the entry at `path` (when there) to what a clean of `item` removes, measured.
void listEntry(const QString& path, const QString& home, PrivacyItem& item)
{
    const auto entry = describe(path, home);
    if (!entry)
        return;
    const std::int64_t measured = PrivacyScanner::pathSize(path, home);
    item.sizeBytes += measured;
    if (!item.listed)
        item.listed.emplace();
    item.listed->push_back(platform::RemovalCandidate::of(*entry, measured));
}

/// One place of a row's item and how it is counted.
struct TracePlace
{
    QString path;
    BrowserCachePlace::Count count = BrowserCachePlace::Count::none;
};

/// The places of this system's browser that the row covers and that exist.
void addBrowserPlaces(const PrivacyTraceRule& rule, const QString& home, std::vector<TracePlace>& places)
{
    const platform::LinuxBrowser* browser = platform::linuxBrowser(rule.linuxBrowser);
    if (!browser || rule.browserTrace == PrivacyTraceRule::BrowserTrace::none)
        return;
    for (const BrowserProfile& profile : BrowserProfiles::find(*browser, home)) {
        std::vector<TracePlace> candidates;
        switch (rule.browserTrace) {
        case PrivacyTraceRule::BrowserTrace::none:
            break;
        case PrivacyTraceRule::BrowserTrace::cache:
            for (const BrowserCachePlace& cache : profile.caches)
                candidates.push_back({cache.path, cache.count});
            break;
        case PrivacyTraceRule::BrowserTrace::history:
            for (const QString& database : profile.historyDatabases)
                candidates.push_back({database});
            break;
        case PrivacyTraceRule::BrowserTrace::cookies:
            for (const QString& database : profile.cookieDatabases)
                candidates.push_back({database});
            break;
        }
        for (TracePlace& candidate : candidates) {
            const bool listed = std::any_of(places.begin(), places.end(),
                                            [&](const TracePlace& p) { return p.path == candidate.path; });
            if (!listed && exists(candidate.path, home))
                places.push_back(std::move(candidate));
        }
    }
}

bool isDatabaseTrace(const PrivacyTraceRule& rule)
{
    return rule.browserTrace == PrivacyTraceRule::BrowserTrace::history ||
           rule.browserTrace == PrivacyTraceRule::BrowserTrace::cookies;
}

std::optional<PrivacyItem> examine(const PrivacyTraceRule& rule, const QString& home)
{
    PrivacyItem item = PrivacyTraceTable::itemOf(rule);

    int existing = 0;
    std::vector<TracePlace> places;
    for (const QString& relative : rule.paths) {
        const QString path = QDir(home).filePath(relative);
        const bool present = exists(path, home);
        existing += present ? 1 : 0;
        if (rule.existingPathsOnly && !present)
            continue;
        places.push_back({path});
    }
    if (rule.count == PrivacyTraceRule::Count::entriesOfFolders) {
        const std::size_t counted =
            rule.countedPaths < 0 ? places.size() : std::min<std::size_t>(std::size_t(rule.countedPaths), places.size());
        for (std::size_t i = 0; i < counted; ++i)
            places[i].count = BrowserCachePlace::Count::entries;
    }
    const std::size_t macPlaces = places.size();
    addBrowserPlaces(rule, home, places);
    existing += int(places.size() - macPlaces);

    // Measured as a clean removes: each path with its database's journal files, each entry
    // kept as it is now so the clean takes exactly these (and nothing made since).
    item.listed.emplace();
    for (const TracePlace& place : places) {
        item.paths.append(place.path);
        listEntry(place.path, home, item);
        for (const QString& companion : PrivacyTraceTable::databaseCompanions(place.path))
            listEntry(companion, home, item);
    }

    switch (rule.count) {
    case PrivacyTraceRule::Count::one:
        // One database, or as many as this system's profiles hold.
        item.count = isDatabaseTrace(rule) ? std::max(1, existing) : 1;
        break;
    case PrivacyTraceRule::Count::existingPaths:
        item.count = existing;
        break;
    case PrivacyTraceRule::Count::entriesOfFolders:
        for (const TracePlace& place : places) {
            if (place.count == BrowserCachePlace::Count::entries)
                item.count += entryCount(place.path, home);
            else if (place.count == BrowserCachePlace::Count::itself)
                item.count += 1;
        }
        break;
    }
    if (!isListed(rule, item, existing > 0))
        return std::nullopt;
    return item;
}

/// What a clean of `item` removes: the scan's entries, or for an item no scan made the
/// entries at its paths as they are now.
std::vector<platform::RemovalCandidate> removalsOf(const PrivacyItem& item, const QString& home)
{
    if (item.listed)
        return *item.listed;
    PrivacyItem now = item;
    for (const QString& path : item.paths) {
        listEntry(path, home, now);
        for (const QString& companion : PrivacyTraceTable::databaseCompanions(path))
            listEntry(companion, home, now);
    }
    return now.listed.value_or(std::vector<platform::RemovalCandidate>());
}

/// Cleans one item: its databases emptied in place, everything else removed while unchanged.
/// True when a database of it was left because its browser holds it.
bool cleanItem(const PrivacyItem& item, const QString& home, std::int64_t& freed)
{
    const std::vector<platform::RemovalCandidate> listed = removalsOf(item, home);
    // A database is edited inside its own locking, which owns its journals too; a file at a
    // database's name that is no database (or an orphaned journal) is removed as listed.
    QStringList handled;
    bool heldOpen = false;
    for (const platform::RemovalCandidate& candidate : listed) {
        const auto kind = BrowserDatabaseCleaner::kindOf(candidate.path);
        if (!kind || candidate.type != platform::FileType::regular ||
            !BrowserDatabaseCleaner::isDatabaseFile(candidate.path, home))
            continue;
        handled << candidate.path << PrivacyTraceTable::databaseCompanions(candidate.path);
        const BrowserDatabaseCleaner::Outcome outcome = BrowserDatabaseCleaner::clean(candidate.path, *kind, home);
        freed += outcome.freedBytes;
        heldOpen = heldOpen || outcome.state == BrowserDatabaseCleaner::State::heldOpen;
    }
    std::vector<platform::RemovalCandidate> removals;
    for (const platform::RemovalCandidate& candidate : listed) {
        if (!handled.contains(candidate.path))
            removals.push_back(candidate);
    }
    // Each entry only while it is as the scan found it: a folder made since stays, and counts
    // nothing.
    freed += platform::FileRemover::removeAllIfUnchanged(removals, home).removedBytes;
    return heldOpen;
}

} // namespace

std::vector<PrivacyItem> PrivacyScanner::performPrivacyScan(const PrivacyScanInputs& inputs)
{
    std::vector<PrivacyItem> items;
    for (const PrivacyTraceRule& rule : PrivacyTraceTable::scannedRules()) {
        if (rule.needsFullDiskAccess && !inputs.hasFullDiskAccess)
            continue;
        if (auto item = examine(rule, inputs.homeDirectory))
            items.push_back(std::move(*item));
    }
    if (inputs.pasteboardTypeCount > 0) {
        PrivacyItem clipboard = PrivacyTraceTable::itemOf(PrivacyTraceTable::clipboardRule());
        clipboard.sizeBytes = PrivacyTraceTable::clipboardSizeBytes;
        clipboard.count = inputs.pasteboardTypeCount;
        items.push_back(std::move(clipboard));
    }
    return items;
}

std::int64_t PrivacyScanner::pathSize(const QString& path, const QString& home)
{
    const auto entry = describe(path, home);
    if (!entry)
        return 0;
    if (entry->isDirectory())
        // Hidden files too: a clean removes them, so the size is what a clean frees.
        return platform::FileTreeWalker::directorySize(entry->path, {.anchor = home});
    return entry->isRegularFile() ? entry->sizeBytes : 0;
}

PrivacyCleanOutcome PrivacyScanner::cleanItems(const std::vector<PrivacyItem>& items, const QString& home)
{
    PrivacyCleanOutcome outcome;
    for (const PrivacyItem& item : items) {
        if (cleanItem(item, home, outcome.freedBytes))
            outcome.heldOpen.push_back(item);
    }
    return outcome;
}

std::int64_t PrivacyScanner::removeItems(const std::vector<PrivacyItem>& items, const QString& home)
{
    return cleanItems(items, home).freedBytes;
}

} // namespace zelvix
