// What the privacy scan and clean do on the disk: blocking, stateless, any thread.

#include "DirectoryHandle.h"
#include "FileRemover.h"
#include "FileTreeWalker.h"
#include "PrivacyScanner.h"
#include "PrivacyTraceTable.h"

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
    // Measured as a clean removes: each path with its database's journal files.
    for (const QString& path : std::as_const(item.paths)) {
        item.sizeBytes += PrivacyScanner::pathSize(path, home);
        for (const QString& companion : PrivacyTraceTable::databaseCompanions(path))
            item.sizeBytes += PrivacyScanner::pathSize(companion, home);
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

/// Deletes `path` when it is there; the bytes that left the disk, also when part of it stays.
std::int64_t removePath(const QString& path, const QString& home)
{
    if (!exists(path, home))
        return 0;
    return platform::FileRemover::remove(path, home).removedBytes;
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
    std::int64_t freed = 0;
    for (const PrivacyItem& item : items) {
        for (const QString& path : item.paths) {
            freed += removePath(path, home);
            for (const QString& companion : PrivacyTraceTable::databaseCompanions(path))
                freed += removePath(companion, home);
        }
    }
    return freed;
}

} // namespace zelvix
