/*
 * Works out which items of a selection are already covered, by an earlier item with the same id or
 * by an item whose folder holds them. The overloads that take values build pointer lists, so both
 * forms share one algorithm, and the byte total skips whatever that algorithm marks. Nothing is
 * kept between calls.
 */
#include "cleanup/JunkItemSet.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace zelvix::JunkItemSet {
namespace {

// The pointers refer into `items` and hold only while that vector lives unchanged.
std::vector<const DiskScanItem*> pointersTo(const std::vector<DiskScanItem>& items)
{
    std::vector<const DiskScanItem*> pointers;
    pointers.reserve(items.size());
    for (const DiskScanItem& item : items)
        pointers.push_back(&item);
    return pointers;
}

} // namespace

std::vector<DiskScanItem> withoutRepeats(const std::vector<DiskScanItem>& items)
{
    std::vector<DiskScanItem> result;
    QSet<QString> seen;
    for (const DiskScanItem& item : items) {
        if (!seen.contains(item.id)) {
            seen.insert(item.id);
            result.push_back(item);
        }
    }
    return result;
}

std::vector<bool> carriedByOthers(const std::vector<DiskScanItem>& items)
{
    return carriedByOthers(pointersTo(items));
}

std::vector<bool> carriedByOthers(const std::vector<const DiskScanItem*>& items)
{
    // Each path is cleaned once; a selection can hold tens of thousands of items. Bytes,
    // not display text: two names that show alike are two items, neither inside the other.
    std::vector<QByteArray> cleaned;
    cleaned.reserve(items.size());
    QSet<QByteArray> paths;
    paths.reserve(qsizetype(items.size()));
    // The path set must be complete before the second loop, because a folder may stand later in
    // the list than an item inside it.
    for (const DiskScanItem* item : items) {
        cleaned.push_back(cleanBytes(*item));
        paths.insert(cleaned.back());
    }
    std::vector<bool> carried(items.size(), false);
    QSet<QString> seen;
    seen.reserve(qsizetype(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (seen.contains(items[i]->id)) {
            carried[i] = true;
            continue;
        }
        seen.insert(items[i]->id);
        // Walk up the folders above the item: one of them being an item carries it.
        const QByteArray& path = cleaned[i];
        // For "/h/.cache/pip" this tests "/h/.cache", then "/h", and stops at the leading slash.
        // Stopping there also matters for the search: a start of -1 would begin again at the end
        // of the path.
        for (qsizetype slash = path.lastIndexOf('/'); slash > 0; slash = path.lastIndexOf('/', slash - 1)) {
            if (paths.contains(path.left(slash))) {
                carried[i] = true;
                break;
            }
        }
    }
    return carried;
}

bool isInside(const QString& path, const QString& ancestor)
{
    // The length test keeps the index in range and asks for something after the slash. The slash
    // test keeps "/a/bcd" from lying inside "/a/b".
    return path.size() > ancestor.size() + 1 && path.startsWith(ancestor) &&
           path[ancestor.size()] == QLatin1Char('/');
}

bool isInside(const QByteArray& path, const QByteArray& ancestor)
{
    return path.size() > ancestor.size() + 1 && path.startsWith(ancestor) && path[ancestor.size()] == '/';
}

QByteArray cleanBytes(const DiskScanItem& item)
{
    // A path without exact text keeps its raw bytes uncleaned, since cleaning works on text.
    if (const auto text = item.nativePath.exactText())
        return QFile::encodeName(QDir::cleanPath(*text));
    return item.nativePath.bytes();
}

std::int64_t countedOnceBytes(const std::vector<DiskScanItem>& items)
{
    return countedOnceBytes(pointersTo(items));
}

std::int64_t countedOnceBytes(const std::vector<const DiskScanItem*>& items)
{
    const std::vector<bool> carried = carriedByOthers(items);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!carried[i])
            total += items[i]->sizeBytes;
    }
    return total;
}

} // namespace zelvix::JunkItemSet
