// What the privacy scan and clean do on the disk: blocking, stateless, any thread.

#include "DirectoryHandle.h"
#include "FileRemover.h"
#include "FileTreeWalker.h"
#include "PrivacyScanner.h"
#include "sweepers/PrivacyTraceTable.h"

#include <QDir>
#include <QFile>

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

std::optional<PrivacyItem> examine(const PrivacyTraceRule& rule, const QString& home)
{
    PrivacyItem item = PrivacyTraceTable::itemOf(rule);

    int existing = 0;
    for (const QString& relative : rule.paths) {
        const QString path = QDir(home).filePath(relative);
        const bool present = exists(path, home);
        existing += present ? 1 : 0;
        if (rule.existingPathsOnly && !present)
            continue;
        item.paths.append(path);
    }
    // Measured as a clean removes: each path with its database's journal files, each entry
    // kept as it is now so the clean takes exactly these (and nothing made since).
    item.listed.emplace();
    for (const QString& path : std::as_const(item.paths)) {
        listEntry(path, home, item);
        for (const QString& companion : PrivacyTraceTable::databaseCompanions(path))
            listEntry(companion, home, item);
    }

    switch (rule.count) {
    case PrivacyTraceRule::Count::one:
        item.count = 1;
        break;
    case PrivacyTraceRule::Count::existingPaths:
        item.count = existing;
        break;
    case PrivacyTraceRule::Count::entriesOfFolders: {
        const qsizetype counted = rule.countedPaths < 0 ? item.paths.size()
                                                        : std::min<qsizetype>(rule.countedPaths, item.paths.size());
        for (qsizetype i = 0; i < counted; ++i)
            item.count += entryCount(item.paths.at(i), home);
        break;
    }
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

} // namespace

std::vector<PrivacyItem> PrivacyScanner::performPrivacyScan(const PrivacyScanInputs& inputs)
{
    std::vector<PrivacyItem> items;
    for (const PrivacyTraceRule& rule : PrivacyTraceTable::fileRules()) {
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

std::int64_t PrivacyScanner::removeItems(const std::vector<PrivacyItem>& items, const QString& home)
{
    // Each entry only while it is as the scan found it: a history database rewritten or a
    // folder made since stays, and counts nothing.
    std::int64_t freed = 0;
    for (const PrivacyItem& item : items)
        freed += platform::FileRemover::removeAllIfUnchanged(removalsOf(item, home), home).removedBytes;
    return freed;
}

} // namespace zelvix
