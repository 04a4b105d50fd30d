/*
 * Works out which junk items repeat or lie inside another listed item, so that sizes are added up
 * once.
 */
#include "JunkItemSet.h"

#include <QDir>
#include <QSet>

namespace zelvix::JunkItemSet {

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

// The flags match `items` by index. For "/a/b" (10 bytes) and "/a/b/c" (4 bytes) they are false
// and true, so `countedOnceBytes` gives 10.
std::vector<bool> carriedByOthers(const std::vector<DiskScanItem>& items)
{
    // All paths are gathered first, so a folder listed after its contents still carries them.
    QSet<QString> paths;
    for (const DiskScanItem& item : items)
        paths.insert(QDir::cleanPath(item.path()));
    std::vector<bool> carried(items.size(), false);
    QSet<QString> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (seen.contains(items[i].id)) {
            carried[i] = true;
            continue;
        }
        seen.insert(items[i].id);
        // Walk up the folders above the item: one of them being an item carries it.
        QString above = QDir::cleanPath(items[i].path());
        // Cutting before the first test keeps an item from matching itself; the loop ends at the
        // leading slash.
        for (qsizetype slash = above.lastIndexOf(QLatin1Char('/')); slash > 0;
             slash = above.lastIndexOf(QLatin1Char('/'))) {
            above.truncate(slash);
            if (paths.contains(above)) {
                carried[i] = true;
                break;
            }
        }
    }
    return carried;
}

bool isInside(const QString& path, const QString& ancestor)
{
    // The slash test keeps "/ab/c" from counting as inside "/a"; equal paths fail the length test.
    return path.size() > ancestor.size() + 1 && path.startsWith(ancestor) &&
           path[ancestor.size()] == QLatin1Char('/');
}

std::int64_t countedOnceBytes(const std::vector<DiskScanItem>& items)
{
    const std::vector<bool> carried = carriedByOthers(items);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!carried[i])
            total += items[i].sizeBytes;
    }
    return total;
}

} // namespace zelvix::JunkItemSet
